#include "dialogs/folder_browser.h"

#include <QDir>
#include <QFileDialog>

namespace furloom::app {

std::optional<QString> browseForFolder(QWidget* parent, const QString& title, const QString& startFolder) {
    QFileDialog dialog(parent, title, startFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (!startFolder.isEmpty()) {
        // Opening inside the start folder's parent with it selected shows the
        // user where they are, as a folder picker with a status line would.
        const QDir start(startFolder);
        QDir parentDir(start);
        if (parentDir.cdUp()) {
            dialog.setDirectory(parentDir);
            dialog.selectFile(start.dirName());
        }
        dialog.setLabelText(QFileDialog::LookIn, startFolder);
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(chosen.first());
}

}  // namespace furloom::app
