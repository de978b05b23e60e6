/*
 * Builds the tabbed side panel in one constructor and keeps pointers to the pages and controls
 * that the header's accessors hand out. The Variations, Balls and Text pages are classes of their
 * own, while the scales, eyes and textures pages are plain widgets filled here. Variations and
 * Text receive the push callback; the other pages get none. Qt's parent ownership frees the
 * widgets together with the panel.
 */
#include "side_pages.h"

#include <QFormLayout>
#include <QTabBar>
#include <algorithm>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ball_list_page.h"
#include "description_text_page.h"
#include "editing/tools/scales_edit.h"
#include "tool_options_area.h"
#include "variations_page.h"

namespace furloom::app {

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// QSpinBox's default range ends at 99, so the range must be set before the value, or 100 would be
// cut to 99. Should the given range not contain 100, the nearest bound is used.
QSpinBox* spin(QWidget* parent, const char* name, int min, int max) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(min, max);
    s->setValue(100);
    return s;
}

}  // namespace

SidePages::SidePages(PushEdit push, std::shared_ptr<VariationsPrompts> variationsPrompts, QWidget* parent)
    : QTabWidget(parent) {
    setObjectName(QStringLiteral("pgcSide"));
    setMinimumSize(200, 350);
    // Every page's tab is in sight: no scroll arrows, no shortened captions;
    // the pages are as wide as their tabs need.
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);

    // push must not be moved here, because the Text page below still needs it.
    variations_ = new VariationsPage(push, std::move(variationsPrompts), this);
    variations_->setObjectName(QStringLiteral("tabVariations"));
    addTab(variations_, QStringLiteral("Variations"));

    auto* scales = new QWidget(this);
    scales->setObjectName(QStringLiteral("TabSheet1"));
    scales_ = scales;
    {
        auto* l = new QFormLayout(scales);
        height_ = spin(scales, "spnHeight", kMinScale, kMaxScale);
        fatness_ = spin(scales, "spnFatness", kMinScale, kMaxScale);
        applyScales_ = button(scales, "Button1", QStringLiteral("Apply"));
        l->addRow(QStringLiteral("Height:"), height_);
        l->addRow(QStringLiteral("Fatness:"), fatness_);
        l->addRow(applyScales_);
    }
    addTab(scales, QStringLiteral("Scales and sizes"));

    auto* eyes = new QWidget(this);
    eyes->setObjectName(QStringLiteral("tabEyes"));
    {
        auto* l = new QFormLayout(eyes);
        // Each slot comes back from makeColourPickerSlot() as a disabled frame, told apart from
        // the others by its object name.
        l->addRow(QStringLiteral("Left Iris Colour:"), makeColourPickerSlot(eyes, "pickLeftIris"));
        l->addRow(QStringLiteral("Right Iris Colour:"), makeColourPickerSlot(eyes, "pickRightIris"));
        l->addRow(QStringLiteral("Eyelid Colour:"), makeColourPickerSlot(eyes, "pickEyelid"));
    }
    addTab(eyes, QStringLiteral("Eyes"));

    auto* texturesPage = new QWidget(this);
    texturesPage_ = texturesPage;
    texturesPage->setObjectName(QStringLiteral("tabTextures"));
    {
        auto* l = new QVBoxLayout(texturesPage);
        textures_ = new QTableWidget(1, 2, texturesPage);
        textures_->setObjectName(QStringLiteral("grdTextures"));
        textures_->horizontalHeader()->hide();
        textures_->verticalHeader()->hide();
        textures_->setSelectionBehavior(QAbstractItemView::SelectRows);
        textures_->setColumnWidth(0, 70);
        textures_->setColumnWidth(1, 160);
        textures_->verticalHeader()->setDefaultSectionSize(90);
        // Without this a double click would open a text editor inside a cell.
        textures_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        l->addWidget(textures_);
        auto* row = new QHBoxLayout;
        for (auto [name, text] : {std::pair{"btnAddTexture", "Add"}, std::pair{"btnDeleteTexture", "Delete"},
                                  std::pair{"btnEditTexture", "Edit"}}) {
            row->addWidget(button(texturesPage, name, QString::fromLatin1(text)));
        }
        l->addLayout(row);
    }
    addTab(texturesPage, QStringLiteral("Textures"));

    balls_ = new BallListPage(this);
    balls_->setObjectName(QStringLiteral("tabBalls"));
    addTab(balls_, QStringLiteral("Balls"));

    text_ = new DescriptionTextPage(std::move(push), this);
    text_->setObjectName(QStringLiteral("tabText"));
    addTab(text_, QStringLiteral("Text"));
    setCurrentIndex(0);
    // Wide enough for all the tabs side by side.
    ensurePolished();
    // The width hint depends on the style, which is why ensurePolished() comes first. The larger
    // value wins: a tab bar hint of 420 gives a minimum of 424, while one of 150 leaves the 200
    // set at the top.
    setMinimumWidth(std::max(minimumWidth(), tabBar()->sizeHint().width() + 4));
}

}  // namespace furloom::app
