/*
 * Keeps a list of recent paths, oldest first, and mirrors it into a menu with the newest on top.
 * Changing the list, the menu or the font widget ends in rebuildMenu(), which clears the menu and
 * fills it from scratch. Choosing an entry emits onRecentFileClick with the full path, not the
 * shortened caption.
 */
#include "recent_files.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QWidget>


namespace furloom::app {

TRecentfiles::TRecentfiles(QObject* parent) : QObject(parent) {}

void TRecentfiles::setParentMenuItem(QMenu* menu) {
    menu_ = menu;
    rebuildMenu();
}

void TRecentfiles::setFontCanvas(QWidget* widget) {
    fontCanvas_ = widget;
    rebuildMenu();
}

void TRecentfiles::add(const QString& path) {
    for (qsizetype i = files_.size() - 1; i >= 0; --i) {
        if (files_[i].compare(path, Qt::CaseInsensitive) == 0) {
            // Removal happens before the append, so re-adding a listed path moves it to the end
            // and does not push another entry out.
            files_.removeAt(i);
            break;
        }
    }
    files_.append(path);
    while (files_.size() > kMaxEntries) files_.removeFirst();
    rebuildMenu();
}

void TRecentfiles::setFiles(const QStringList& files) {
    files_ = files;
    rebuildMenu();
}

void TRecentfiles::rebuildMenu() {
    QMenu* menu = menu_.data();
    if (menu == nullptr) return;
    menu->clear();
    QFont font = QApplication::font();
    if (QWidget* canvas = fontCanvas_.data()) font = canvas->font();
    const QFontMetrics metrics(font);
    for (qsizetype i = files_.size() - 1; i >= 0; --i) {
        const QString path = files_[i];
        // A path this long gets no menu entry but stays in files_ and still counts towards
        // kMaxEntries.
        if (path.size() >= kMaxListedLength) continue;
        QString caption = metrics.elidedText(path, Qt::ElideMiddle, kMaxCaptionPixels);
        if (caption.isEmpty()) caption = path;
        // '&' in a path would otherwise become a mnemonic and vanish from the caption.
        caption.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction* action = menu->addAction(caption);
        action->setToolTip(path);
        action->setData(path);
        connect(action, &QAction::triggered, this, [this, path] { emit onRecentFileClick(path); });
    }
    menu->setEnabled(!files_.isEmpty());
    if (QAction* own = menu->menuAction()) own->setEnabled(!files_.isEmpty());
}

}  // namespace furloom::app
