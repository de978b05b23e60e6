#include "pages/scales_page.h"

#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

#include "document/document_manager.h"
#include "document/editor_breed.h"
#include "editing/tools/scales_edit.h"
#include "model/breed.h"

namespace furloom::app {

namespace {

QSpinBox* scaleField(QWidget* parent, const char* name) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(kMinScale, kMaxScale);
    s->setValue(100);
    return s;
}

}  // namespace

ScalesPage::ScalesPage(DocumentManager& documents, QWidget* parent)
    : QWidget(parent),
      documents_(documents),
      height_(scaleField(this, "spnHeight")),
      fatness_(scaleField(this, "spnFatness")),
      apply_(new QPushButton(QStringLiteral("Apply"), this)) {
    setObjectName(QStringLiteral("TabSheet1"));
    apply_->setObjectName(QStringLiteral("Button1"));
    auto* l = new QFormLayout(this);
    l->addRow(QStringLiteral("Height:"), height_);
    l->addRow(QStringLiteral("Fatness:"), fatness_);
    l->addRow(apply_);
    connect(apply_, &QPushButton::clicked, this, &ScalesPage::apply);
}

void ScalesPage::showScales() {
    EditorBreed* breed = documents_.breed();
    if (!breed) return;
    const DefaultScales scales = breed->model().GetDefaultScales();
    height_->setValue(scales.Height);
    fatness_->setValue(scales.Fatness);
}

void ScalesPage::apply() {
    if (!documents_.breed()) return;
    documents_.push(changeScales(height_->value(), fatness_->value()));
}

}  // namespace furloom::app
