/*
 * Builds a modal dialog around a single spin box. Its two buttons do no more than accept or
 * reject, so the caller sets the range and the value through numberField() before showing it and
 * reads the number from there after Ok.
 */
#include "dialogs/animation_number_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace furloom::app {

AnimationNumberDialog::AnimationNumberDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAnimPick"));
    setWindowTitle(QStringLiteral("Animation Picker"));
    setModal(true);
    auto* label = new QLabel(QStringLiteral("Animation number:"), this);
    number_ = new QSpinBox(this);
    number_->setObjectName(QStringLiteral("spnAnimation"));
    // Until the caller widens this range the field can hold only 0. Widen it before setting a
    // value: the spin box clamps, so 12 set too early becomes 0.
    number_->setRange(0, 0);
    label->setBuddy(number_);
    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(number_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    // Sized by its layout once shown, so the label is never cut short.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace furloom::app
