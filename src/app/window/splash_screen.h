#pragma once
#include <QWidget>

class QLabel;

namespace furloom::app {

// The borderless start-up picture with its white-on-black status line.
class SplashScreen : public QWidget {
    Q_OBJECT
public:
    SplashScreen();
    // Shows the text and paints it at once, before start-up goes on.
    void setStatus(const QString& text);
    QString status() const;

private:
    QLabel* status_ = nullptr;
};

// True when the first argument after the program name is "nosplash", any case.
bool splashSuppressed(const QStringList& arguments);

}  // namespace furloom::app
