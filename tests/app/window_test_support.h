#pragma once
// The editor window on project-made data: a demo installation in a temporary
// folder, copies of its breeds per test, and prompts answered by the test.
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "demo/demo_installation.h"
#include "main_window.h"
#include "user_prompts.h"
#include "viewer_widget.h"

namespace furloom::app::testing {

// Answers the window's boxes and dialogs and records what they said.
class RecordingPrompts : public UserPrompts {
public:
    void information(QWidget*, const QString& text) override { shown << text; }
    bool warningWithHelp(QWidget*, const QString& text) override {
        shown << text;
        return chooseHelp;
    }
    void warning(QWidget*, const QString& text) override { shown << text; }
    bool question(QWidget*, const QString& text) override {
        shown << text;
        return answerYes;
    }
    UnsavedChoice unsavedChanges(QWidget*, const QString& text) override {
        shown << text;
        return unsavedChoice;
    }
    std::optional<QString> saveFileName(QWidget*, const QString& directory, const QString& filter,
                                        const QString& defaultSuffix) override {
        askedDirectory = directory;
        askedFilter = filter;
        askedSuffix = defaultSuffix;
        return saveFile;
    }
    int exec(QDialog& dialog) override { return onDialog ? onDialog(dialog) : QDialog::Rejected; }

    QStringList shown;
    bool chooseHelp = false;
    bool answerYes = false;
    UnsavedChoice unsavedChoice = UnsavedChoice::Cancel;
    std::optional<QString> saveFile;
    QString askedDirectory, askedFilter, askedSuffix;
    std::function<int(QDialog&)> onDialog;
};

// The demo installation, made once per test program.
class DemoGame {
public:
    DemoGame() {
        furloom::demo::makeDemoInstallation(std::filesystem::path(root().toStdString()));
    }
    QString root() const { return dir_.filePath(QStringLiteral("game")); }
    QString dog() const { return root() + QStringLiteral("/resource/dogz/demo.dog"); }
    QString cat() const { return root() + QStringLiteral("/resource/catz/demo.cat"); }
    // A fresh copy of a demo breed in the breed folder, for tests that write.
    QString copyOf(const QString& breed, const QString& name) const {
        const QString target = QFileInfo(breed).absolutePath() + QLatin1Char('/') + name;
        QFile::remove(target);
        if (!QFile::copy(breed, target)) return QString();
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }
    QString scratch(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

inline QStringList logLines(const MainWindow& w) {
    QStringList lines;
    for (int i = 0; i < w.logList()->count(); ++i) lines << w.logList()->item(i)->text();
    return lines;
}

// A window whose installation is the demo game (or none), with its prompts.
inline std::unique_ptr<MainWindow> makeWindow(const DemoGame* game, RecordingPrompts*& prompts) {
    MainWindow::Services services;
    auto recording = std::make_unique<RecordingPrompts>();
    prompts = recording.get();
    services.prompts = std::move(recording);
    services.useRegistry = false;
    auto window = std::make_unique<MainWindow>(std::move(services));
    if (game) {
        window->settings().petzPath(5) = game->root();
        window->detectInstallation();
    }
    window->logList()->clear();
    return window;
}

// A pixel of the viewer where a ball is drawn, found by picking.
inline std::optional<QPoint> ballPixel(MainWindow& w, bool includeGhosted = false) {
    ViewerWidget* v = w.viewer();
    for (int y = v->height() / 2; y < v->height(); y += 4) {
        for (int dy : {0, -1}) {
            const int row = dy ? v->height() - y : y;
            for (int x = v->width() / 4; x < 3 * v->width() / 4; x += 4) {
                if (v->pickBall(x, row, includeGhosted)) return QPoint(x, row);
            }
        }
    }
    return std::nullopt;
}

// The editor's settings file in a folder of the test, empty.
inline void isolateSettings(const QTemporaryDir& home) {
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    QFile::remove(home.filePath(QStringLiteral("config/Vandrel/Furloom.conf")));
}

}  // namespace furloom::app::testing
