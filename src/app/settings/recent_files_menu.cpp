/*
 * Holds the recent paths and shows them in an attached menu, reversed so that the newest comes
 * first. The menu and the font widget can be set in either order, since each setter rebuilds the
 * entries from files_ and rebuildMenu() does nothing while no menu is attached. A click leaves
 * here as fileChosen.
 */
#include "settings/recent_files_menu.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QWidget>


namespace furloom::app {

RecentFilesMenu::RecentFilesMenu(QObject* parent) : QObject(parent) {}

void RecentFilesMenu::setMenu(QMenu* menu) {
    menu_ = menu;
    rebuildMenu();
}

void RecentFilesMenu::setFontWidget(QWidget* widget) {
    fontCanvas_ = widget;
    rebuildMenu();
}

void RecentFilesMenu::add(const QString& path) {
    for (qsizetype i = files_.size() - 1; i >= 0; --i) {
        if (files_[i].compare(path, Qt::CaseInsensitive) == 0) {
            files_.removeAt(i);
            break;
        }
    }
    files_.append(path);
    while (files_.size() > kMaxEntries) files_.removeFirst();
    rebuildMenu();
}

void RecentFilesMenu::setFiles(const QStringList& files) {
    files_ = files;
    rebuildMenu();
}

void RecentFilesMenu::rebuildMenu() {
    // QPointer turns null when the menu is destroyed elsewhere, so a late change of the list
    // touches no dead menu.
    QMenu* menu = menu_.data();
    if (menu == nullptr) return;
    menu->clear();
    QFont font = QApplication::font();
    if (QWidget* canvas = fontCanvas_.data()) font = canvas->font();
    const QFontMetrics metrics(font);
    for (qsizetype i = files_.size() - 1; i >= 0; --i) {
        const QString path = files_[i];
        if (path.size() >= kMaxListedLength) continue;
        QString caption = metrics.elidedText(path, Qt::ElideMiddle, kMaxCaptionPixels);
        if (caption.isEmpty()) caption = path;
        // '&' in a path would otherwise become a mnemonic and vanish from the caption.
        caption.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction* action = menu->addAction(caption);
        action->setToolTip(path);
        action->setData(path);
        // The lambda holds its own copy of path, because the loop variable is gone by the time the
        // entry is clicked.
        connect(action, &QAction::triggered, this, [this, path] { emit fileChosen(path); });
    }
    menu->setEnabled(!files_.isEmpty());
    if (QAction* own = menu->menuAction()) own->setEnabled(!files_.isEmpty());
}

}  // namespace furloom::app
