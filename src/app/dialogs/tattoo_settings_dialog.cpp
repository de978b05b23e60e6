/*
 * Collects the author, website and description of a tattoo in three line edits and obtains a
 * target path from a replaceable chooser function. Pressing Save runs the chooser, and a chosen
 * path is stored before the dialog accepts, so it can be read as soon as exec() returns. An empty
 * path leaves the dialog open with the typed texts intact. Nothing is written to disk here; the
 * accessors only hand out the path and the texts.
 */
#include "dialogs/tattoo_settings_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace furloom::app {

namespace {

QLineEdit* field(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// A line edit holds one line, but pasted text may still carry breaks.
QString oneLine(const QLineEdit* edit) {
    // Breaks are dropped without putting a space in, so "one\r\ntwo" becomes "onetwo".
    QString text = edit->text();
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

}  // namespace

TattooSettingsDialog::TattooSettingsDialog(const QString& initialFolder, QWidget* parent)
    : QDialog(parent), initialFolder_(initialFolder), chooser_(&TattooSettingsDialog::runSaveDialog) {
    setObjectName(QStringLiteral("frmTattooSettings"));
    setWindowTitle(QStringLiteral("Tattoo Settings"));
    setModal(true);
    auto* intro = new QLabel(QStringLiteral("If you want to, you can fill in any of the sections below, the "
                                            "information will be shown when you pick a tattoo."),
                             this);
    intro->setWordWrap(true);
    edtAuthor_ = field(this, "edtAuthor");
    edtWebsite_ = field(this, "edtWebsite");
    edtDescription_ = field(this, "edtDescription");
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Author:"), edtAuthor_);
    fields->addRow(QStringLiteral("Website:"), edtWebsite_);
    fields->addRow(QStringLiteral("Tattoo description:"), edtDescription_);

    auto* save = new QPushButton(QStringLiteral("Save"), this);
    save->setObjectName(QStringLiteral("btnSave"));
    save->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Button2"));
    connect(save, &QPushButton::clicked, this, &TattooSettingsDialog::saveClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // sizeHint() covers the rows only once the layout above is filled, so sizing and fixing come
    // last.
    resize(420, sizeHint().height());
    setFixedSize(size());
}

QString TattooSettingsDialog::author() const { return oneLine(edtAuthor_); }
QString TattooSettingsDialog::website() const { return oneLine(edtWebsite_); }
QString TattooSettingsDialog::description() const { return oneLine(edtDescription_); }

void TattooSettingsDialog::saveClicked() {
    const QString chosen = chooser_(this, QDir(initialFolder_).filePath(QStringLiteral("New tattoo.tat")));
    // Giving up in the chooser keeps fileName_ as it was and the dialog open.
    if (chosen.isEmpty()) return;
    fileName_ = chosen;
    accept();
}

QString TattooSettingsDialog::runSaveDialog(QWidget* parent, const QString& initialPath) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("Tattoo files (*.tat)"));
    // Added only to a name typed without an extension: "cat" becomes "cat.tat".
    dialog.setDefaultSuffix(QStringLiteral("tat"));
    // Splits the proposal, so "/home/u/New tattoo.tat" opens "/home/u" with "New tattoo.tat"
    // filled in.
    const QFileInfo initial(initialPath);
    dialog.setDirectory(initial.absolutePath());
    dialog.selectFile(initial.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

}  // namespace furloom::app
