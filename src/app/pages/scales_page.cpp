/*
 * Two number fields and a button edit the breed's height and fatness. Values typed stay in the
 * fields until the button is clicked, when both go to the document manager as a single edit;
 * showScales fills the fields from the breed.
 */
#include "pages/scales_page.h"

#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

#include "document/document_manager.h"
#include "document/editor_breed.h"
#include "editing/tools/scales_edit.h"
#include "model/breed.h"
#include "widgets/named_controls.h"

namespace furloom::app {

ScalesPage::ScalesPage(DocumentManager& documents, QWidget* parent)
    : QWidget(parent),
      documents_(documents),
      height_(namedSpinBox(this, "spnHeight", kMinScale, kMaxScale, 100)),
      fatness_(namedSpinBox(this, "spnFatness", kMinScale, kMaxScale, 100)),
      apply_(namedPushButton(this, "Button1", QStringLiteral("Apply"))) {
    setObjectName(QStringLiteral("TabSheet1"));
    auto* l = new QFormLayout(this);
    l->addRow(QStringLiteral("Height:"), height_);
    l->addRow(QStringLiteral("Fatness:"), fatness_);
    l->addRow(apply_);
    connect(apply_, &QPushButton::clicked, this, &ScalesPage::apply);
}

// Overwrites both fields, so numbers typed but not applied give way to the breed's own.
void ScalesPage::showScales() {
    EditorBreed* breed = documents_.breed();
    if (!breed) return;
    const DefaultScales scales = breed->model().GetDefaultScales();
    height_->setValue(scales.Height);
    fatness_->setValue(scales.Fatness);
}

void ScalesPage::apply() {
    if (!documents_.breed()) return;
    // Both values go out even if one was touched: height 120 beside an unchanged fatness of 100
    // pushes changeScales(120, 100).
    documents_.push(changeScales(height_->value(), fatness_->value()));
}

}  // namespace furloom::app
