/*
 * Shows the main window's messages as modal Qt boxes and returns once the user has answered.
 */
#include "user_prompts.h"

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
    // Closing the box by Ok or Escape gives false, since the comparison is with the Help button
    // itself.
    return box.clickedButton() == help;
}

}  // namespace furloom::app
