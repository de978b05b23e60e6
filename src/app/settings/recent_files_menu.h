#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QMenu;
class QWidget;

namespace furloom::app {

// The "Open recent" list: at most eight paths, oldest first, shown newest first
// in ParentMenuItem with captions shortened in FontCanvas's font.
class RecentFilesMenu : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxEntries = 8;
    static constexpr int kMaxCaptionPixels = 200;
    static constexpr int kMaxListedLength = 500;

    explicit RecentFilesMenu(QObject* parent = nullptr);

    void setMenu(QMenu* menu);
    void setFontWidget(QWidget* widget);

    // Moves an existing entry equal ignoring case to the newest place.
    void add(const QString& path);
    // Replaces the list (as the settings file keeps it, oldest first).
    void setFiles(const QStringList& files);

    const QStringList& files() const { return files_; }

signals:
    void fileChosen(const QString& fileName);

private:
    void rebuildMenu();

    QStringList files_;
    QPointer<QMenu> menu_;
    QPointer<QWidget> fontCanvas_;
};

}  // namespace furloom::app
