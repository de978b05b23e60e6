/*
 * Answers the window's prompts with real Qt message boxes and file dialogs. Each call is modal and
 * blocks until the user has answered, then turns Qt's button or dialog code into the plain result
 * the caller expects. Nothing is kept between calls.
 */
#include "window/user_prompts.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace furloom::app {

void MessageBoxPrompts::information(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, QStringLiteral("Furloom"), text);
}

bool MessageBoxPrompts::warningWithHelp(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Furloom"), text, QMessageBox::Ok, parent);
    QPushButton* help = box.addButton(QStringLiteral("Help"), QMessageBox::HelpRole);
    box.exec();
    // Compares the button itself, because exec() gives no meaningful code for a custom button. The
    // box owns the button, so this must happen before the box goes out of scope.
    return box.clickedButton() == help;
}

void MessageBoxPrompts::warning(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, QStringLiteral("Furloom"), text);
}

bool MessageBoxPrompts::question(QWidget* parent, const QString& text) {
    // Without explicit buttons Qt offers Yes and No; dismissing the box counts as No.
    return QMessageBox::question(parent, QStringLiteral("Furloom"), text) == QMessageBox::Yes;
}

UnsavedChoice MessageBoxPrompts::unsavedChanges(QWidget* parent, const QString& text) {
    const auto answer = QMessageBox::warning(parent, QStringLiteral("Furloom"), text,
                                             QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                             QMessageBox::Save);
    if (answer == QMessageBox::Save) return UnsavedChoice::Save;
    if (answer == QMessageBox::Discard) return UnsavedChoice::Discard;
    // Escape and closing the box also end here, so unsaved work is dropped only on an explicit
    // Discard.
    return UnsavedChoice::Cancel;
}

std::optional<QString> MessageBoxPrompts::saveFileName(QWidget* parent, const QString& directory,
                                                       const QString& filter, const QString& defaultSuffix) {
    QFileDialog dialog(parent, QStringLiteral("Save As"), directory);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile lets the user type the name of a file that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    // Added only when the typed name has no suffix: with "dog", "rex" becomes "rex.dog".
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

int MessageBoxPrompts::exec(QDialog& dialog) { return dialog.exec(); }

}  // namespace furloom::app
