#include "recent_files.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QMenu>
#include <QSettings>
#include <QWidget>

#include "common/errors.h"
#include "recent_files_codec.h"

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
            files_.removeAt(i);
            break;
        }
    }
    files_.append(path);
    while (files_.size() > kMaxEntries) files_.removeFirst();
    rebuildMenu();
}

void TRecentfiles::load(QSettings& settings) {
    files_.clear();
    const QVariant value = settings.value(QStringLiteral("RecentFiles"));
    if (value.isValid()) {
        const QByteArray bytes = value.toByteArray();
        if (static_cast<std::size_t>(bytes.size()) <= kRecentFilesMaxBytes) {
            try {
                const auto decoded = decodeRecentFiles(std::span<const std::uint8_t>(
                    reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())));
                for (const auto& p : decoded) files_.append(QFile::decodeName(QByteArray::fromStdString(p)));
            } catch (const Error&) {
                // A damaged list is not worth a message at start-up: the user simply gets an empty one.
                files_.clear();
            }
        }
    }
    rebuildMenu();
}

void TRecentfiles::save(QSettings& settings) const {
    std::vector<std::string> paths;
    paths.reserve(static_cast<std::size_t>(files_.size()));
    for (const auto& f : files_) paths.push_back(QFile::encodeName(f).toStdString());
    const auto bytes = encodeRecentFiles(paths);
    settings.setValue(QStringLiteral("RecentFiles"),
                      QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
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
