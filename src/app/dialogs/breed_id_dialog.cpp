/*
 * Asks for a breed ID while a worker thread collects the IDs already taken. readIdsInUse starts
 * the read, the watcher's finished signal brings the result to readEnded, and updateWarning looks
 * up the number in the field. reading_ names the one read whose result counts, and inUseIds_ stays
 * unset until that read ends, so no warning shows before then.
 */
#include "dialogs/breed_id_dialog.h"

#include <QDialogButtonBox>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace furloom::app {

BreedIdDialog::BreedIdDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmIDNumber"));
    setWindowTitle(QStringLiteral("Enter ID Number"));
    setModal(true);
    auto* text = new QLabel(QStringLiteral("Here you can change the ID number of your breed. \n"
                                           "Every breed needs a different ID number for Petz to \n"
                                           "load them, so you need to choose a number for your \n"
                                           "ID that you haven't used for any of your other \n"
                                           "breeds."),
                            this);
    text->setObjectName(QStringLiteral("memInfo"));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* label = new QLabel(QStringLiteral("New breed ID number:"), this);
    number_ = new QSpinBox(this);
    number_->setObjectName(QStringLiteral("spnID"));
    number_->setRange(0, 65535);
    label->setBuddy(number_);
    inUse_ = new QLabel(this);
    inUse_->setObjectName(QStringLiteral("lblIdInUse"));
    inUse_->setWordWrap(true);
    inUse_->setTextFormat(Qt::PlainText);
    inUse_->setStyleSheet(QStringLiteral("color: #a04000;"));
    // Tied to the width of the explanation above, so a long file name wraps instead of stretching
    // the dialog, which follows its layout's size.
    inUse_->setFixedWidth(text->sizeHint().width());
    inUse_->setVisible(false);
    auto* buttons = new QDialogButtonBox(this);
    auto* save = buttons->addButton(QStringLiteral("Save"), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("btnSave"));
    save->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(number_, &QSpinBox::valueChanged, this, &BreedIdDialog::updateWarning);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(number_);
    row->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(row);
    layout->addWidget(inUse_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

BreedIdDialog::~BreedIdDialog() {
    // A read still running finishes on its own; its result has nowhere to go.
    if (reading_) reading_->disconnect(this);
}

void BreedIdDialog::readIdsInUse(InUseReader read) {
    if (reading_) {
        // The running read is not stopped. Cutting its signal and letting go of its watcher is
        // enough to drop the result.
        reading_->disconnect(this);
        reading_->deleteLater();
        reading_ = nullptr;
    }
    // Forgotten at once, so that the updateWarning call below hides a warning based on the earlier
    // read.
    inUseIds_.reset();
    auto* watcher = new QFutureWatcher<IdsInUse>(this);
    reading_ = watcher;
    // Connected before setFuture, so a read that ends immediately cannot finish unheard. The task
    // itself captures only the reader and no member of the dialog, which lets it outlive the
    // dialog.
    connect(watcher, &QFutureWatcher<IdsInUse>::finished, this, [this, watcher] { readEnded(watcher); });
    watcher->setFuture(QtConcurrent::run([read = std::move(read)]() -> IdsInUse {
        try {
            return read ? read() : IdsInUse();
        } catch (...) {
            // The warning is a courtesy; Save As itself reports what fails.
            return IdsInUse();
        }
    }));
    updateWarning();
}

void BreedIdDialog::readEnded(QFutureWatcher<IdsInUse>* watcher) {
    if (watcher != reading_) return;
    inUseIds_ = watcher->result();
    // Cleared before idsInUseRead goes out, so a listener finds readingIdsInUse() false and may
    // start another read. The watcher is still emitting its own signal here, hence deleteLater
    // instead of delete.
    reading_ = nullptr;
    watcher->deleteLater();
    updateWarning();
    emit idsInUseRead();
}

int BreedIdDialog::number() const { return number_->value(); }

void BreedIdDialog::setNumber(int id) {
    number_->setValue(id);
    // setValue emits valueChanged only when the number really changes, so this call covers the
    // case where it stays the same.
    updateWarning();
}

void BreedIdDialog::updateWarning() {
    QString warning;
    if (inUseIds_) {
        if (const auto it = inUseIds_->find(number_->value()); it != inUseIds_->end()) {
            warning = QStringLiteral("The breed file \"%1\" already uses this ID.").arg(it->second);
        }
    }
    inUse_->setText(warning);
    inUse_->setVisible(!warning.isEmpty());
}

}  // namespace furloom::app
