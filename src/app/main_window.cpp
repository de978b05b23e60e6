/*
 * Builds the editor window and keeps its shared state consistent: the selected tool and ball, the
 * display options, the title, the settings and the game installation in use. The constructor
 * builds the widgets first, then loads the settings, then detects the installation from them. Tool
 * and option changes update the stored state and, with a breed open, ask it to refresh what they
 * affect. Title and unsaved mark follow the undo stack's signals. Closing settles unsaved changes
 * before the settings are written.
 */
#include "main_window.h"
#include "common/path_text.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QToolBar>
#include <QUndoStack>
#include <cstdlib>
#include <ctime>

#include "about_dialog.h"
#include "anim_pick_dialog.h"
#include "ball_list_page.h"
#include "breedfile/installation.h"
#include "breedfile/wine_registry.h"
#include "common/editor_settings_file.h"
#include "common/errors.h"
#include "description/parse_report.h"
#include "editing/document/refresh.h"
#include "help_window.h"
#include "id_number_dialog.h"
#include "model/notifier.h"
#include "recent_files.h"
#include "settings_dialog.h"
#include "side_pages.h"
#include "tool_bar_row.h"
#include "tool_options_area.h"
#include "viewer_widget.h"

namespace furloom::app {

namespace {

// About 11 animation steps a second.
constexpr int kAnimationPeriodMs = 90;
// The hover pick runs between six and seven times a second, independent of mouse events.
constexpr int kPickPeriodMs = 150;


// Messages of the breed model that are no failure of the current operation
// (a missing animation) go to a message box and the log.
class WindowNotifier : public Notifier {
public:
    // Both pointers are borrowed. The window owns this notifier as well as the prompts and must
    // keep both alive as long as it.
    WindowNotifier(MainWindow* window, UserPrompts* prompts) : window_(window), prompts_(prompts) {}
    void showMessage(const std::string& text) override {
        const QString message = QString::fromStdString(text);
        // Logged first, so the line is already in the log while the message is being shown.
        window_->log(message);
        prompts_->information(window_, message);
    }

private:
    MainWindow* window_;
    UserPrompts* prompts_;
};

}  // namespace

MainWindow::MainWindow() : MainWindow(Services{}) {}

MainWindow::MainWindow(Services services, QWidget* parent) : QMainWindow(parent), services_(std::move(services)) {
    // The notifier below keeps a raw pointer to the prompts, so the default ones must exist before
    // it is made.
    if (!services_.prompts) services_.prompts = std::make_unique<MessageBoxPrompts>();
    notifier_ = std::make_unique<WindowNotifier>(this, services_.prompts.get());
    setObjectName(QStringLiteral("frmMain"));
    resize(913, 696);
    setMinimumWidth(400);
    recent_ = new TRecentfiles(this);
    undoStack_ = new QUndoStack(this);
    buildLayout();
    buildMenus();
    buildPages();
    wireTools();
    recent_->setParentMenuItem(openRecentMenu_);
    recent_->setFontCanvas(this);
    connect(recent_, &TRecentfiles::onRecentFileClick, this, &MainWindow::loadbreed);
    // Either signal can change the unsaved mark: the first reports a move to or from the clean
    // state, the second each step through the stack.
    connect(undoStack_, &QUndoStack::cleanChanged, this, [this] { updateTitle(); });
    connect(undoStack_, &QUndoStack::indexChanged, this, [this] { updateTitle(); });

    animTimer_.setInterval(kAnimationPeriodMs);
    connect(&animTimer_, &QTimer::timeout, this, &MainWindow::animationTick);
    pickTimer_.setObjectName(QStringLiteral("petz3dpicktimer"));
    pickTimer_.setInterval(kPickPeriodMs);
    connect(&pickTimer_, &QTimer::timeout, this, &MainWindow::petz3dpicktimerTimer);
    // The pick timer runs from here on, breed or not; the animation timer is only configured.
    pickTimer_.start();

    // Initialisation, in the order the rest of the window relies on.
    updateTitle();
    orbit_ = OrbitCamera{};
    repositiongrcamera();
    // The description model picks a random active variation where none is set.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // Has to come before detectInstallation(), which reads the folders and the Wine prefix from
    // settings_.
    loadEditorSettings(editorSettingsPath(), settings_, *recent_);
    animateAction_->setChecked(settings_.animate);
    selectToolCategory(0);
    selectTool(1);
    sidePages_->setCurrentIndex(0);
    // No breed is open yet, so there is nothing for the tools and pages to work on.
    setControlsEnabled(false);
    setDisplayOptions(kDefaultDisplayOptions);
    detectInstallation();

    about_ = new TfrmAbout(this);
    animPick_ = new TfrmAnimPick(this);
    idDialog_ = new TfrmIDNumber(this);
    settingsDialog_ = new TfrmSettings(this);
}

MainWindow::~MainWindow() {
    // The edits refer to the breed's document, and the viewer must not paint
    // a scene that belongs to a breed being freed.
    undoStack_->clear();
    setPagesDocument(nullptr);
    viewer_->setScene(nullptr);
}

void MainWindow::log(const QString& message) {
    // Constructing the item with the list as parent appends it and gives the list ownership.
    auto* item = new QListWidgetItem(message, log_);
    log_->setCurrentItem(item);
    log_->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

void MainWindow::reportParseProblem(int kind, const QString& section, const QString& message, int line) {
    // The cast is unchecked, so kind must be a ParseErrorKind value.
    std::string text = formatParseReport(static_cast<ParseErrorKind>(kind), section.toStdString(),
                                         message.toStdString(), line);
    log(QString::fromStdString(text));
}

QString MainWindow::currentBreedPath() const { return breed_ ? fromPath(breed_->document().path()) : QString(); }

// Undoing back to the clean state makes this false again, even though edits were made.
bool MainWindow::hasUnsavedChanges() const { return breed_ && !undoStack_->isClean(); }

void MainWindow::updateTitle() {
    const bool open = breed_ != nullptr;
    // The actions start out as null pointers, so this method must not run before the menus are
    // built.
    saveAction_->setEnabled(open);
    saveAsAction_->setEnabled(open);
    if (!open) {
        setWindowTitle(QStringLiteral("Furloom"));
        return;
    }
    QString shown = currentBreedPath();
    // The description is named only when the file holds several. Unsaved changes to description X
    // of a.dog give "*Furloom (a.dog — X)".
    if (descriptions_.size() > 1) {
        shown += QStringLiteral(" \u2014 ") + QString::fromStdString(breed_->document().descriptionNameUtf8());
    }
    const QString title = QStringLiteral("Furloom (%1)").arg(shown);
    setWindowTitle(hasUnsavedChanges() ? QStringLiteral("*") + title : title);
}

void MainWindow::setControlsEnabled(bool on) {
    toolRow_->ballBar()->setEnabled(on);
    toolRow_->lineBar()->setEnabled(on);
    // Qt keeps a widget that was disabled explicitly disabled when its parent is enabled again, so
    // the direct children are switched one by one as well.
    for (QWidget* w : toolRow_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->setEnabled(on);
    sidePages_->setEnabled(on);
    toolOptions_->setEnabled(on);
    QList<QWidget*> pages = toolOptions_->allPages();
    for (int i = 0; i < sidePages_->count(); ++i) pages.append(sidePages_->widget(i));
    for (QWidget* page : pages) {
        page->setEnabled(on);
        for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->setEnabled(on);
    }
    // Must follow the loops above, which have just enabled these controls along with the others.
    keepUnbuiltControlsDisabled();
    breedMenu_->menuAction()->setEnabled(on);
    renderingMenu_->menuAction()->setEnabled(on);
    viewMenu_->menuAction()->setEnabled(on);
    descriptionsMenu_->menuAction()->setEnabled(on);
    if (on) {
        for (DisplayOption bit : {kShowAddBalls, kShowMainBalls, kShowLines, kShowPaintBalls, kUseProjections, kShowTextures,
                                  kShowOutlines, kShowOmittedBalls}) {
            // Brings the check marks in line with displayOptions_. The result is used unchecked,
            // so each bit in this list needs an action carrying it.
            displayOptionAction(bit)->setChecked((displayOptions_ & bit) != 0);
        }
    }
}

void MainWindow::keepUnbuiltControlsDisabled() {
    // Controls of features that are not built yet never look alive.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w->property(kNotBuiltProperty).toBool()) w->setEnabled(false);
    }
}

void MainWindow::selectTool(int code) {
    // The old tool is told it is being left while toolCode_ still names it. toolForCode() can
    // return null, so a code need not have a Tool object.
    if (Tool* old = toolForCode(toolCode_)) old->left(*this);
    toolCode_ = code;
    toolOptions_->showToolPage(code);
    cancelLine();
    ballListPage()->setMoveToolActive(code == 0);  // "Move Ball"
}

void MainWindow::selectToolCategory(int category) {
    selectBall(-1, false);
    // Reads the category being left, which is why toolCategory_ is assigned only at the end.
    if (toolCategory_ == 2 && breed_) breed_->refresh(kRefreshScene);
    if (category == 2) {
        toolRow_->pressTool(13);
        selectTool(13);
    }
    toolCategory_ = category;
}

void MainWindow::cmbToolTypeChange() {
    // All three bars are hidden first, so at most the one of the chosen category shows; an index
    // outside 0 to 2 leaves none visible. Ball and line categories return to the tool still
    // pressed in their bar, while paint balls start with tool 13.
    toolRow_->ballBar()->hide();
    toolRow_->lineBar()->hide();
    toolRow_->paintBallBar()->hide();
    switch (toolRow_->categoryList()->currentIndex()) {
        case 0:
            toolRow_->ballBar()->show();
            selectTool(toolRow_->pressedTool(toolRow_->ballBar()));
            selectToolCategory(0);
            break;
        case 1:
            toolRow_->lineBar()->show();
            selectToolCategory(1);
            selectTool(toolRow_->pressedTool(toolRow_->lineBar()));
            break;
        case 2:
            toolRow_->paintBallBar()->show();
            selectToolCategory(2);
            toolRow_->pressTool(13);
            selectTool(13);
            break;
        default: break;
    }
}

void MainWindow::selectBall(int ball, bool paintSelection) {
    selectedBall_ = ball;
    // A ball of -1 means none. With paintSelection false the ball is still selected in the list,
    // but the tool row treats it as not selected.
    toolRow_->setBallSelected(paintSelection && ball >= 0);
    ballListPage()->selectBall(ball);
}

void MainWindow::setDisplayOptions(std::uint16_t options) {
    displayOptions_ = options;
    // Without a breed the options are only stored. No refresh is requested here;
    // toggleDisplayOption() does that itself.
    if (breed_) breed_->setDisplayOptions(options);
}

QAction* MainWindow::displayOptionAction(DisplayOption bit) const {
    for (QAction* a : displayActions_) {
        // Matches on the bit kept in the action's data; unfilled slots of the array are skipped.
        if (a && a->data().toUInt() == bit) return a;
    }
    return nullptr;
}

void MainWindow::toggleDisplayOption(DisplayOption bit, bool on) {
    // Turning bit 4 off in options 5 gives 5 & ~4 = 1. The casts are needed because | and ~
    // compute in int.
    setDisplayOptions(on ? static_cast<std::uint16_t>(displayOptions_ | bit)
                         : static_cast<std::uint16_t>(displayOptions_ & ~bit));
    if (!breed_) return;
    // Refresh work depends on the bit: omitted balls need a rebuild besides the scene, projections
    // a new frame, the other bits the scene alone.
    if (bit == kShowOmittedBalls) {
        breed_->refresh(kRefreshRebuild | kRefreshScene);
    } else if (bit == kUseProjections) {
        breed_->refresh(kRefreshFrame);
    } else {
        breed_->refresh(kRefreshScene);
    }
    viewer_->update();
}

void MainWindow::detectInstallation() {
    // Detecting from the user's own folders ends a demo session.
    demoFolder_.reset();
    InstallationConfig config;
    for (int generation = kOldestGeneration; generation <= kNewestGeneration; ++generation) {
        config.configuredFolders.at(static_cast<std::size_t>(generation - kOldestGeneration)) =
            toPath(settings_.petzPath(generation));
    }
    config.useRegistry = services_.useRegistry;
    config.winePrefix = settings_.winePrefix.isEmpty() ? defaultWinePrefix() : toPath(settings_.winePrefix);
    installInstallation(std::make_unique<GameInstallation>(config), false);
}

void MainWindow::useDemoInstallation(const QString& folder) {
    InstallationConfig config;
    // Only the newest generation's slot is filled and the registry is left out, so no folder of
    // the user's is passed in.
    config.configuredFolders.at(static_cast<std::size_t>(kNewestGeneration - kOldestGeneration)) = toPath(folder);
    config.useRegistry = false;
    // Passing true leaves settings_ alone, so saving at exit still writes the user's folders and
    // not the demo's.
    installInstallation(std::make_unique<GameInstallation>(config), true);
    demoFolder_ = folder;
}

void MainWindow::installInstallation(std::unique_ptr<GameInstallation> installation, bool keepFolders) {
    installation->detect();
    installation->report([this](const std::string& line) { log(QString::fromStdString(line)); });
    // What is kept at exit is the outcome of the last detection.
    if (!keepFolders) {
        // Has to happen before the move below, after which installation is null.
        for (int generation = kOldestGeneration; generation <= kNewestGeneration; ++generation) {
            settings_.petzPath(generation) = fromPath(installation->configuredFolder(generation));
        }
    }
    GameInstallation::setCurrent(std::move(installation));
}

PaintToolState MainWindow::paintToolState() const {
    PaintToolState state;
    state.PaintToolsActive = toolCategory_ == 2;
    state.SelectedBall = selectedBall_;
    if (const Tool* tool = toolForCode(toolCode_)) state.CurrentTool = tool->paintTool();
    // Trial paint balls are passed on only for a paint tool. The pointers are borrowed from
    // trialPaintBalls_ and are valid only until that list changes.
    if (state.CurrentTool != PaintToolState::Tool::Other) {
        state.TrialLocation = trialLocation_;
        for (const auto& trial : trialPaintBalls_) state.TrialPaintBalls.push_back(trial.get());
    }
    return state;
}

void MainWindow::saveSettings() {
    // The menu action holds the current choice, so it is copied back before saving.
    settings_.animate = animateAction_->isChecked();
    try {
        saveEditorSettings(editorSettingsPath(), settings_, *recent_, QCoreApplication::applicationFilePath());
    } catch (const Error& e) {
        // Losing the settings is no reason to keep the editor from closing.
        log(QStringLiteral("Couldn't save the settings: %1").arg(QString::fromStdString(e.what())));
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Asked before anything is saved or stopped, so that a cancelled close leaves the editor
    // running as it was.
    if (!settleUnsavedChanges()) {
        event->ignore();
        return;
    }
    saveSettings();
    animTimer_.stop();
    QMainWindow::closeEvent(event);
}

HelpWindow* MainWindow::helpWindow() {
    // Made on first use and then reused; the window owns it as its parent.
    if (!help_) help_ = new HelpWindow(this);
    return help_;
}

void MainWindow::showSettingsDialog() {
    settingsDialog_->showSettings(settings_);
    // Cancelling leaves the settings and the installation as they were. Accepting detects again,
    // which replaces the entered folders with the outcome and ends a demo session.
    if (settingsDialog_->exec() != QDialog::Accepted) return;
    settingsDialog_->storeSettings(settings_);
    detectInstallation();
}

void MainWindow::showAbout() { about_->exec(); }

}  // namespace furloom::app
