/*
 * Shows a fixed-size picture with a status strip along its bottom edge during start-up, and tells
 * from the command line whether it is unwanted. Each status change is painted synchronously, so
 * the caller can go on with blocking work.
 */
#include "window/splash_screen.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>

#include "window/artwork.h"

namespace furloom::app {

SplashScreen::SplashScreen() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(550, 400);
    auto* picture = new QLabel(this);
    picture->setPixmap(splashPicture());
    picture->setGeometry(0, 0, 550, 400);
    status_ = new QLabel(QStringLiteral("Loading Graphics Engine..."), this);
    status_->setObjectName(QStringLiteral("lblStatus"));
    status_->setAutoFillBackground(true);
    QPalette colours = status_->palette();
    colours.setColor(QPalette::Window, Qt::black);
    colours.setColor(QPalette::WindowText, Qt::white);
    status_->setPalette(colours);
    status_->setContentsMargins(6, 0, 6, 0);
    status_->setGeometry(0, 380, 550, 20);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centres within the area left free by taskbars: for 1920x1040 at the origin, (959, 519) -
        // (274, 199) puts the corner at (685, 320).
        move(screen->availableGeometry().center() - rect().center());
    }
}

void SplashScreen::setStatus(const QString& text) {
    status_->setText(text);
    status_->repaint();
    // Lets the window system's pending events through while no event loop runs; clicks and keys
    // stay queued for later.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString SplashScreen::status() const { return status_->text(); }

bool splashSuppressed(const QStringList& arguments) {
    // The size check must come first, since at(1) needs a second element.
    return arguments.size() > 1 && arguments.at(1).compare(QStringLiteral("nosplash"), Qt::CaseInsensitive) == 0;
}

}  // namespace furloom::app
