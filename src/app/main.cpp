/*
 * Runs the program from the command line to the event loop. A help request ends it before any
 * application object exists; otherwise the splash covers the building of the main window, which is
 * then centred and shown. At most one file, or the demo, is opened before the event loop takes
 * over. An exception that reaches main is reported and turns the exit status into 1.
 */
#include <QEventLoop>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <memory>

#include "window/crash_report.h"
#include "window/demo_session.h"
#include "window/main_window.h"
#include "window/splash_screen.h"

namespace {

// Keeps the splash painted while start-up pauses.
void pause(int milliseconds) {
    // A nested event loop handles paint and timer events while main waits here. User input is held
    // back until the pause is over, so a click can't act on a half-started program.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// The demo installation lives in the user's data folder and is made on first use.
void openDemo(furloom::app::MainWindow& window, std::unique_ptr<QTemporaryDir>& fallback) {
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/demo");
    const auto made = furloom::app::prepareDemoInstallation(
        folder, fallback, [&](const QString& line) { window.log(line); },
        [&](const QString& text) { QMessageBox::information(&window, QStringLiteral("Furloom"), text); });
    // Without a prepared folder the window simply stays open with no breed.
    if (!made) return;
    // The demo installation is made current first, so that it is in place when its dog is opened.
    window.useDemoInstallation(*made);
    window.openFile(*made + QStringLiteral("/resource/dogz/demo.dog"));
}

constexpr const char* kUsage =
    "Usage: furloom [nosplash] [--demo | BREED-FILE]\n"
    "\n"
    "Opens the editor for Petz breed files (*.dog, *.cat).\n"
    "\n"
    "  nosplash     start without the splash window (first argument only)\n"
    "  --demo       open the demo dog of a demo installation made on first use\n"
    "  BREED-FILE   open this breed file\n"
    "  --help, -h   print this text and exit\n"
    "\n"
    "In the picture: drag with the left button to orbit the pet (when the\n"
    "current tool does not take the click), turn the wheel to zoom, click a\n"
    "ball to apply the current tool to it, right-click a ball for its menu.\n"
    "Ctrl+1 to Ctrl+5 show the front, back, left, right and top views.\n";

bool asksForHelp(int argc, char** argv) {
    // Index 0 is the program name. The whole list is searched, so "furloom rex.dog -h" prints the
    // help and opens nothing.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace furloom::app;
    // Answered before any window system is asked for, so that it works anywhere.
    if (asksForHelp(argc, argv)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    FurloomApplication app(argc, argv);
    QStringList arguments = QApplication::arguments();
    const bool splash = !splashSuppressed(arguments);
    std::unique_ptr<SplashScreen> splashScreen;
    if (splash) {
        splashScreen = std::make_unique<SplashScreen>();
        splashScreen->show();
        splashScreen->setStatus(QStringLiteral("Loading Graphics Engine..."));
    } else {
        // Index 0 is the program name, so this drops the word that suppressed the splash and keeps
        // it from being taken for a file name below.
        arguments.removeAt(1);
    }
    // Both names form part of the AppLocalDataLocation path, so they must be set before openDemo
    // asks for it.
    QApplication::setApplicationName(QStringLiteral("Furloom"));
    QApplication::setOrganizationName(QStringLiteral("Vandrel"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("furloom"), QIcon(QStringLiteral(":/furloom/icon.png"))));

    int status = 0;
    // Declared outside the try block so that it outlives the window: a QTemporaryDir normally
    // deletes its folder when destroyed, and the window may be using the demo in it.
    std::unique_ptr<QTemporaryDir> demoFallback;
    try {
        MainWindow window;
        if (splashScreen) {
            splashScreen->setStatus(QStringLiteral("Loading Body Data..."));
            pause(1000);
            splashScreen->setStatus(QStringLiteral("Loading Animations..."));
            pause(1200);
            splashScreen.reset();
        }
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // move() takes the top left corner. On a free area of 1920 x 1080 at the origin, a
            // window of 913 x 696 goes to (959 - 456, 539 - 347) = (503, 192).
            window.move(screen->availableGeometry().center() - window.rect().center());
        }
        window.show();
        const QStringList rest = arguments.mid(1);
        // The first "--demo" or the first argument without a leading dash wins and the rest are
        // ignored; other options are skipped.
        for (const QString& argument : rest) {
            if (argument == QLatin1String("--demo")) {
                openDemo(window, demoFallback);
                break;
            }
            if (!argument.startsWith(QLatin1Char('-'))) {
                window.openFile(argument);
                break;
            }
        }
        status = QApplication::exec();
    } catch (...) {
        // Start-up itself failed; there is no window to keep running.
        reportCrash(std::current_exception(), QStringLiteral("start-up"));
        status = 1;
    }
    return status;
}
