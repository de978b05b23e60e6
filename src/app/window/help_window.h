#pragma once
#include <QUrl>
#include <QWidget>

class QTextBrowser;

namespace furloom::app {

// The pages that ship with the editor, shown in a browser window with a
// back button and the contents always one click away.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTopicSendBreed = 1034;

    explicit HelpWindow(QWidget* parent = nullptr);

    void showContents();
    // Unknown topics open the contents.
    void showTopic(int topic);

    QUrl currentPage() const;
    static QUrl topicUrl(int topic);

private:
    void present(const QUrl& page);
    QTextBrowser* browser_ = nullptr;
};

}  // namespace furloom::app
