/*
 * Three colour pickers are wired to the document manager: a change in one pushes one edit at once,
 * with no Apply step. In the other direction showEyeColours reads the breed's eye colours and
 * writes them into the pickers, and SidePages calls it when the page comes up or the breed
 * changes.
 */
#include "pages/eyes_page.h"

#include <QFormLayout>

#include "document/document_manager.h"
#include "document/editor_breed.h"
#include "editing/tools/eyes_page.h"
#include "editing/tools/tool_edits.h"
#include "widgets/palette_colour.h"

namespace furloom::app {

EyesPage::EyesPage(DocumentManager& documents, std::function<ApplyTo()> target, QWidget* parent)
    : QWidget(parent),
      documents_(documents),
      target_(std::move(target)),
      leftIris_(makePaletteColourButton(this, "pickLeftIris", true, -1)),
      rightIris_(makePaletteColourButton(this, "pickRightIris", true, -1)),
      eyelid_(makePaletteColourButton(this, "pickEyelid", true, -1)) {
    setObjectName(QStringLiteral("tabEyes"));
    auto* l = new QFormLayout(this);
    l->addRow(QStringLiteral("Left Iris Colour:"), leftIris_);
    l->addRow(QStringLiteral("Right Iris Colour:"), rightIris_);
    l->addRow(QStringLiteral("Eyelid Colour:"), eyelid_);
    connect(eyelid_, &PaletteColourButton::changed, this, [this](int c) { documents_.push(eyelidColourEdit(c)); });
    // target_ is called at each change, not stored as a value, so the choice in force at that
    // moment decides where the iris colour goes. The eyelid edit takes no target.
    connect(leftIris_, &PaletteColourButton::changed, this,
            [this](int c) { documents_.push(irisColourEdit(true, c, target_())); });
    connect(rightIris_, &PaletteColourButton::changed, this,
            [this](int c) { documents_.push(irisColourEdit(false, c, target_())); });
}

void EyesPage::showEyeColours() {
    EditorBreed* breed = documents_.breed();
    // With no breed open the pickers keep what they last showed.
    if (!breed) return;
    const EyeColours colours = readEyeColours(breed->model());
    // What the breed lacks shows as no colour, never as the last breed's.
    eyelid_->setValue(colours.Eyelid.value_or(-1));
    leftIris_->setValue(colours.LeftIris.value_or(-1));
    rightIris_->setValue(colours.RightIris.value_or(-1));
}

}  // namespace furloom::app
