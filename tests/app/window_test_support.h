#pragma once
// The editor window on project-made data: a demo installation in a temporary
// folder, copies of its breeds per test, prompts answered by the test, and
// the window's parts found as a user finds them: controls by their names.
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <functional>
#include <memory>

#include "common/path_text.h"
#include "demo/demo_installation.h"
#include "document/document_manager.h"
#include "document/editor_breed.h"
#include "pages/side_pages.h"
#include "tools/tool_bar_row.h"
#include "tools/tool_controller.h"
#include "tools/tool_options_area.h"
#include "view/animation_controller.h"
#include "view/viewer_controller.h"
#include "view/viewer_widget.h"
#include "window/crash_report.h"
#include "window/main_window.h"
#include "window/user_prompts.h"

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
    DemoGame() { furloom::demo::makeDemoInstallation(toPath(root())); }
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

// A named control of the window (or of any widget); the test stops when it is missing.
template <class T>
T& child(const QObject& root, const char* name) {
    T* found = root.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) qFatal("no %s named %s", T::staticMetaObject.className(), name);
    return *found;
}

inline QAction* action(const QObject& w, const char* name) { return &child<QAction>(w, name); }

// The parts of the window that do the work.
template <class T>
T& part(const QObject& w) {
    T* found = w.findChild<T*>();
    if (found == nullptr) qFatal("no %s", T::staticMetaObject.className());
    return *found;
}

inline DocumentManager& documents(const MainWindow& w) { return part<DocumentManager>(w); }
inline ToolController& tools(const MainWindow& w) { return part<ToolController>(w); }
inline ViewerController& viewing(const MainWindow& w) { return part<ViewerController>(w); }
inline AnimationController& animation(const MainWindow& w) { return part<AnimationController>(w); }
inline EditorBreed* breed(const MainWindow& w) { return documents(w).breed(); }
inline QUndoStack& undoStack(const MainWindow& w) { return *documents(w).undoStack(); }
inline ViewerWidget& viewer(const MainWindow& w) { return child<ViewerWidget>(w, "grViewer"); }
inline SidePages& sidePages(const MainWindow& w) { return child<SidePages>(w, "pgcSide"); }
inline ToolBarRow& toolRow(const MainWindow& w) { return child<ToolBarRow>(w, "pnlTools"); }
inline ToolOptionsArea& toolOptions(const MainWindow& w) { return child<ToolOptionsArea>(w, "pnlToolOptions"); }
inline QTimer& animationTimer(const MainWindow& w) { return child<QTimer>(w, "tmrAnimation"); }
inline QAction* toolButton(const MainWindow& w, ToolCode code) { return toolRow(w).toolAction(code); }

inline QStringList logLines(const MainWindow& w) {
    QStringList lines;
    const auto& log = child<QListWidget>(w, "lstLog");
    for (int i = 0; i < log.count(); ++i) lines << log.item(i)->text();
    return lines;
}

inline std::string text(const MainWindow& w) { return breed(w)->document().descriptionText(); }

// The mouse on the viewer, as the viewer reports it (client coordinates).
inline void pressViewer(const MainWindow& w, int x, int y, Qt::MouseButton button = Qt::LeftButton,
                        Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    emit viewer(w).viewerMouseDown(x, y, button, modifiers);
}
inline void dragViewer(const MainWindow& w, int x, int y, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    emit viewer(w).viewerMouseMove(x, y, Qt::LeftButton, modifiers);
}
inline void releaseViewer(const MainWindow& w) { emit viewer(w).viewerMouseUp(0, 0, Qt::LeftButton); }
inline void wheelViewer(const MainWindow& w, int delta) { emit viewer(w).viewerMouseWheel(delta); }

// The category list chosen as the user chooses it.
inline void chooseCategory(const MainWindow& w, ToolCategory category) {
    toolRow(w).categoryList()->setCurrentIndex(static_cast<int>(category));
    tools(w).applyCategoryChoice();
}

// A pixel of the viewer where a ball is drawn, found by picking.
inline std::optional<QPoint> ballPixel(const MainWindow& w, bool includeGhosted = false) {
    const ViewerWidget& v = viewer(w);
    for (int y = v.height() / 2; y < v.height(); y += 4) {
        for (int dy : {0, -1}) {
            const int row = dy ? v.height() - y : y;
            for (int x = v.width() / 4; x < 3 * v.width() / 4; x += 4) {
                if (v.pickBall(x, row, includeGhosted)) return QPoint(x, row);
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

// What the window tests share: the demo game, the prompts of the window made
// last, the crash reports, and a settings file of their own. A test class
// derives from it and calls setUpOnce() from initTestCase and setUpEach()
// from init.
class WindowFixture {
protected:
    void setUpOnce() {
        QVERIFY(home_.isValid());
        isolateSettings(home_);
        game_ = std::make_unique<DemoGame>();
        setCrashReporter([this](const CrashReport& r) { crashes_ << r.message; });
    }
    void setUpEach() {
        crashes_.clear();
        isolateSettings(home_);
    }

    // A window whose installation is the demo game (or none), with an empty log.
    std::unique_ptr<MainWindow> makeWindow(bool withGame = true) {
        MainWindow::Services services;
        auto recording = std::make_unique<RecordingPrompts>();
        prompts_ = recording.get();
        services.prompts = std::move(recording);
        services.useRegistry = false;
        auto window = std::make_unique<MainWindow>(std::move(services));
        if (withGame) {
            window->settings().petzPath(5) = game_->root();
            window->detectInstallation();
        }
        child<QListWidget>(*window, "lstLog").clear();
        return window;
    }

    // A window showing a breed with a 400 by 400 viewer, where balls can be picked.
    std::unique_ptr<MainWindow> windowWith(const QString& path) {
        auto w = makeWindow();
        viewer(*w).resize(400, 400);
        w->openBreed(path);
        child<QListWidget>(*w, "lstLog").clear();
        return w;
    }

    // A shown window with its own copy of a demo breed open; null when that failed.
    std::unique_ptr<MainWindow> windowWithCopy(const QString& breed, const QString& name, QString& copy,
                                               QSize size = QSize()) {
        copy = game_->copyOf(breed, name);
        auto w = makeWindow();
        if (size.isValid()) w->resize(size);
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get()) || !w->openBreed(copy)) return nullptr;
        child<QListWidget>(*w, "lstLog").clear();
        return w;
    }

    QTemporaryDir home_;
    std::unique_ptr<DemoGame> game_;
    RecordingPrompts* prompts_ = nullptr;
    QStringList crashes_;
};

}  // namespace furloom::app::testing
