/*
 * Builds the editor's main window and connects the document manager, viewer, tools, animation and
 * side pages, which do the actual work. A chosen file passes the question about unsaved changes
 * and goes to DocumentManager; the window then reacts to that manager's signals, detaching the old
 * breed in closeBreed and showing the new one in showOpenedBreed. The constructor's steps depend
 * on one another: layout makes the objects, menus take actions from them, wiring connects them,
 * and start-up applies the settings. The settings are held here, changed by the dialogs and
 * written when the window closes.
 */
#include "window/main_window.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "breedfile/installation.h"
#include "breedfile/resource_id.h"
#include "breedfile/wine_registry.h"
#include "common/editor_settings_file.h"
#include "common/errors.h"
#include "common/path_text.h"
#include "description/parse_report.h"
#include "dialogs/palette_colour_dialog.h"
#include "dialogs/settings_dialog.h"
#include "document/document_manager.h"
#include "document/editor_breed.h"
#include "editing/document/tidy_description.h"
#include "pages/ball_list_page.h"
#include "pages/description_text_page.h"
#include "pages/side_pages.h"
#include "pages/variations_page.h"
#include "settings/recent_files_menu.h"
#include "tools/tool_bar_row.h"
#include "tools/tool_controller.h"
#include "tools/tool_option_pages.h"
#include "tools/tool_options_area.h"
#include "view/animation_controller.h"
#include "view/timeline_bar.h"
#include "view/viewer_controller.h"
#include "view/viewer_widget.h"
#include "window/about_dialog.h"
#include "widgets/wrapped_lines.h"
#include "window/help_window.h"

namespace furloom::app {

namespace {

QString nameText(const std::u16string& name) {
    return QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

MainWindow::MainWindow() : MainWindow(Services{}) {}

MainWindow::MainWindow(Services services, QWidget* parent) : QMainWindow(parent), services_(std::move(services)) {
    // Must come first: the objects built below are given *services_.prompts by reference, so it
    // may not be null or be replaced later.
    if (!services_.prompts) services_.prompts = std::make_unique<MessageBoxPrompts>();
    setObjectName(QStringLiteral("frmMain"));
    resize(913, 696);
    setMinimumWidth(400);
    // The callback writes to log_, which buildLayout has yet to make, so nothing may be logged
    // before that.
    documents_ = new DocumentManager(*services_.prompts, [this](const QString& line) { log(line); }, this);
    recent_ = new RecentFilesMenu(this);
    buildLayout();
    buildMenus();
    wire();
    startUp();
}

// Takes things apart by hand, because Qt would delete the child objects only after this class's
// own members are gone. The signals are cut first so that closing the breed cannot call back into
// a window being destroyed. Tools and animation hold references to documents_ and go before it;
// the viewer and side pages live on as children for a while, so they are told to show nothing.
MainWindow::~MainWindow() {
    // The tools, the viewer and the pages let go of the breed before it goes.
    disconnect(documents_, nullptr, this, nullptr);
    delete tools_;
    delete animation_;
    viewer_->showBreed(nullptr);
    sidePages_->showDocument(nullptr);
    delete documents_;
}

// ---- Layout and menus ----------------------------------------------------------------

void MainWindow::buildLayout() {
    auto* sideSplitter = new QSplitter(Qt::Horizontal, this);
    sideSplitter->setObjectName(QStringLiteral("splRight"));
    sideSplitter->setHandleWidth(8);
    sideSplitter->setChildrenCollapsible(false);

    auto* left = new QWidget(sideSplitter);
    left->setObjectName(QStringLiteral("pnlLeft"));
    left->setMinimumWidth(200);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    toolRow_ = new ToolBarRow(left);
    leftLayout->addWidget(toolRow_);

    auto* logSplitter = new QSplitter(Qt::Vertical, left);
    logSplitter->setObjectName(QStringLiteral("splLog"));
    logSplitter->setHandleWidth(8);
    logSplitter->setChildrenCollapsible(false);
    auto* upper = new QWidget(logSplitter);
    auto* upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->setSpacing(0);
    auto* viewer = new ViewerWidget(upper);
    toolOptions_ = new ToolOptionsArea(upper);
    upperLayout->addWidget(viewer, 1);
    upperLayout->addWidget(toolOptions_);
    log_ = new QListWidget(logSplitter);
    log_->setObjectName(QStringLiteral("lstLog"));
    log_->setMinimumHeight(30);
    wrapLines(*log_);
    logSplitter->addWidget(upper);
    logSplitter->addWidget(log_);
    // Extra height from resizing the window goes to the picture, while the log keeps its height.
    logSplitter->setStretchFactor(0, 1);
    logSplitter->setStretchFactor(1, 0);
    logSplitter->setSizes({1000, 73});
    leftLayout->addWidget(logSplitter, 1);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));

    UserPrompts& prompts = *services_.prompts;
    const LogLine logLine = [this](const QString& line) { log(line); };
    // The order follows the references: tools and animation need the viewer, the timeline needs
    // the animation, and the side pages take a list from the tools' pages.
    viewer_ = new ViewerController(*viewer, *statusBar(), this);
    tools_ = new ToolController(*documents_, *viewer_, *toolRow_, *toolOptions_, prompts, logLine, this);
    toolOptions_->fitHeightToPages();
    animation_ = new AnimationController(*documents_, *viewer_, prompts, this);
    timeline_ = new TimelineBar(*animation_, upper);
    // Position 1 puts the timeline between the viewer and the tool options, which were added
    // earlier.
    upperLayout->insertWidget(1, timeline_);
    // The last function is called when a target is needed, so the side pages get the current
    // choice of the tool page and not the one at start-up.
    sidePages_ = new SidePages(*documents_, prompts, logLine, tools_->pages().ballTexture->list(),
                               [tools = tools_] { return tools->pages().applyTo->target(); }, sideSplitter);

    sideSplitter->addWidget(left);
    sideSplitter->addWidget(sidePages_);
    sideSplitter->setStretchFactor(0, 1);
    sideSplitter->setStretchFactor(1, 0);
    // With a side page minimum of 256 or less, side is 256 and the left part gets 913 - 256 - 8 =
    // 649, where 8 is the width of the handle.
    const int side = std::max(256, sidePages_->minimumWidth());
    sideSplitter->setSizes({913 - side - 8, side});
    setCentralWidget(sideSplitter);
}

// Needs buildLayout to have run, since the viewer, the animation and the side pages supply some of
// the actions. The menus kept in members are the ones setControlsEnabled greys without a breed;
// File and Help stay usable.
void MainWindow::buildMenus() {
    buildFileMenu();
    buildEditMenu();
    viewMenu_ = menuBar()->addMenu(QStringLiteral("&View"));
    viewMenu_->setObjectName(QStringLiteral("mnuView"));
    viewer_->addViewActions(*viewMenu_, *this);
    viewMenu_->addSeparator();
    QAction* genetic = viewMenu_->addAction(QStringLiteral("Genetic Colour\u2026"));
    genetic->setObjectName(QStringLiteral("GeneticColour1"));
    genetic->setStatusTip(QStringLiteral("The colour to draw balls in whose colour the game takes from the pet's genes"));
    connect(genetic, &QAction::triggered, this, &MainWindow::chooseGeneticColour);

    renderingMenu_ = menuBar()->addMenu(QStringLiteral("&Rendering"));
    renderingMenu_->setObjectName(QStringLiteral("mnuRendering"));
    animation_->addActions(*renderingMenu_, *this);
    renderingMenu_->addSeparator();
    viewer_->addDisplayActions(*renderingMenu_);

    breedMenu_ = menuBar()->addMenu(QStringLiteral("&Breed"));
    breedMenu_->setObjectName(QStringLiteral("mnuBreed"));
    breedMenu_->addAction(sidePages_->variationsPage()->collapseAllAction());
    QAction* tidy = breedMenu_->addAction(QStringLiteral("Tidy Description"));
    tidy->setObjectName(QStringLiteral("actTidyDescription"));
    connect(tidy, &QAction::triggered, documents_, [this] {
        if (documents_->breed() != nullptr) documents_->push(tidyDescriptionEdit());
    });

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    QAction* contents = help->addAction(QStringLiteral("&Contents"));
    contents->setObjectName(QStringLiteral("Contents1"));
    contents->setShortcut(QKeySequence::HelpContents);
    connect(contents, &QAction::triggered, this, [this] { helpWindow().showContents(); });
    help->addSeparator();
    QAction* about = help->addAction(QStringLiteral("About"));
    about->setObjectName(QStringLiteral("About1"));
    // about_ is still unset here; startUp makes it, and the handler reads the member only when the
    // action is chosen.
    connect(about, &QAction::triggered, this, [this] { about_->exec(); });
}

void MainWindow::buildFileMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction* open = file->addAction(QStringLiteral("Open..."));
    open->setObjectName(QStringLiteral("Open1"));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(open, &QAction::triggered, this, &MainWindow::openFileDialog);
    openRecentMenu_ = file->addMenu(QStringLiteral("Open recent"));
    openRecentMenu_->setObjectName(QStringLiteral("Openrecent1"));
    saveAction_ = file->addAction(QStringLiteral("Save"));
    saveAction_->setObjectName(QStringLiteral("Save1"));
    saveAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // With documents_ as the context object, the connection ends when documents_ is deleted.
    connect(saveAction_, &QAction::triggered, documents_, [this] { documents_->save(); });
    saveAsAction_ = file->addAction(QStringLiteral("Save As..."));
    saveAsAction_->setObjectName(QStringLiteral("SaveAs1"));
    connect(saveAsAction_, &QAction::triggered, documents_, [this] { documents_->saveAs(); });
    descriptionsMenu_ = file->addMenu(QStringLiteral("Descriptions"));
    descriptionsMenu_->setObjectName(QStringLiteral("mnuDescriptions"));
    file->addSeparator();
    QAction* settings = file->addAction(QStringLiteral("Settings"));
    settings->setObjectName(QStringLiteral("Settings1"));
    connect(settings, &QAction::triggered, this, &MainWindow::showSettingsDialog);
    file->addSeparator();
    QAction* exitAction = file->addAction(QStringLiteral("Exit"));
    exitAction->setObjectName(QStringLiteral("Exit1"));
    exitAction->setShortcut(QKeySequence::Quit);
    // Goes through closeEvent, so leaving by the menu asks about unsaved changes just as the
    // window's close button does.
    connect(exitAction, &QAction::triggered, this, &QWidget::close);
    recent_->setMenu(openRecentMenu_);
    recent_->setFontWidget(this);
}

void MainWindow::buildEditMenu() {
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    // Actions made by the stack enable and disable themselves as commands come and go, so the
    // window doesn't have to update them.
    QAction* undo = documents_->undoStack()->createUndoAction(this, QStringLiteral("Undo"));
    undo->setObjectName(QStringLiteral("Undo1"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction* redo = documents_->undoStack()->createRedoAction(this, QStringLiteral("Redo"));
    redo->setObjectName(QStringLiteral("Redo1"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    edit->addAction(undo);
    edit->addAction(redo);
}

// ---- Wiring and start-up ----------------------------------------------------------------

void MainWindow::wire() {
    // breedClosing is the moment to let go of the old breed; handlers must not keep pointers to it
    // afterwards.
    connect(documents_, &DocumentManager::breedClosing, this, &MainWindow::closeBreed);
    connect(documents_, &DocumentManager::breedOpened, this, &MainWindow::showOpenedBreed);
    connect(documents_, &DocumentManager::changed, viewer_, &ViewerController::repaint);
    connect(documents_, &DocumentManager::stateChanged, this, &MainWindow::updateTitle);
    // Besides the recent files, the descriptions menu is rebuilt here, because the file used may
    // hold a different set of descriptions.
    connect(documents_, &DocumentManager::fileUsed, this, [this](const QString& path) {
        recent_->add(path);
        rebuildDescriptionsMenu();
    });
    connect(documents_, &DocumentManager::helpRequested, this, [this](int topic) { helpWindow().showTopic(topic); });
    connect(recent_, &RecentFilesMenu::fileChosen, this, &MainWindow::openFile);

    BallListPage* balls = sidePages_->ballListPage();
    // Selection runs both ways between list and picture. The picture highlights one ball, so a
    // selection of 5 and 9 highlights 5, and an empty one passes -1 for none.
    connect(balls, &BallListPage::ballsSelected, tools_,
            [this](const QList<int>& selected) { tools_->highlightBall(selected.isEmpty() ? -1 : selected.first()); });
    connect(balls, &BallListPage::showInText, this, &MainWindow::showBallInText);
    connect(balls, &BallListPage::applyToolRequested, tools_, &ToolController::applyToBalls);
    connect(tools_, &ToolController::ballSelected, balls, &BallListPage::selectBall);
    connect(documents_, &DocumentManager::renumbered, balls, &BallListPage::followNumbering);
    // Tells the ball list why the current tool cannot be applied to its selection. An empty text
    // means that it can, so it has to be sent for the other tools too, to clear an earlier
    // refusal.
    connect(tools_, &ToolController::toolChanged, balls, [this, balls](ToolCode code) {
        QString why;
        if (code == ToolCode::MoveBall) {
            why = QStringLiteral("Move Ball moves the ball you drag in the picture; choose another ball tool to apply it to the balls chosen here.");
        } else if (tools_->tool(code).category() == ToolCategory::Lines) {
            why = QStringLiteral("Line tools change lines; choose a ball tool to apply it to the balls chosen here.");
        } else if (tools_->tool(code).category() == ToolCategory::PaintBalls) {
            why = QStringLiteral("Paint ball tools work on the ball chosen in the picture; choose a ball tool to apply it to the balls chosen here.");
        }
        balls->setApplyRefusal(why);
    });
}

// The settings must be loaded before the lines that hand them out and before detectInstallation,
// which reads the game folders from them. Choosing the first tool comes after wire, so the ball
// list hears of it through toolChanged. The controls stay off until showOpenedBreed turns them on.
void MainWindow::startUp() {
    updateTitle();
    viewer_->placeCamera();
    // The description model picks a random active variation where none is set.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    loadEditorSettings(editorSettingsPath(), settings_, *recent_);
    animation_->setAnimating(settings_.animate);
    sidePages_->textPage()->setLive(settings_.liveText, settings_.liveTextDelay);
    viewer_->setGeneticColour(settings_.geneticColour);
    tools_->selectCategory(ToolCategory::Balls);
    tools_->selectTool(ToolCode::BallColour);
    sidePages_->setCurrentIndex(0);
    setControlsEnabled(false);
    viewer_->setDisplayOptions(kDefaultDisplayOptions);
    detectInstallation();
    about_ = new AboutDialog(this);
    settingsDialog_ = new SettingsDialog(this);
}

// ---- The log and the title ---------------------------------------------------------------

void MainWindow::log(const QString& message) {
    // Giving log_ as the parent already appends the item. Scrolling its top into view lets a long
    // wrapped message be read from its first line.
    auto* item = new QListWidgetItem(message, log_);
    log_->setCurrentItem(item);
    log_->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

void MainWindow::reportParseProblem(int kind, const QString& section, const QString& message, int line) {
    // kind carries a ParseErrorKind as a plain int and is turned back before formatting.
    log(QString::fromStdString(
        formatParseReport(static_cast<ParseErrorKind>(kind), section.toStdString(), message.toStdString(), line)));
}

// Also switches Save and Save As, which need an open breed. The description's name is added only
// when the file has more than one: "*Furloom (/pets/rex.dog — Rex)" is a modified file with
// several descriptions, "Furloom (/pets/rex.dog)" an unmodified one with a single description.
void MainWindow::updateTitle() {
    EditorBreed* breed = documents_->breed();
    saveAction_->setEnabled(breed != nullptr);
    saveAsAction_->setEnabled(breed != nullptr);
    if (!breed) {
        setWindowTitle(QStringLiteral("Furloom"));
        return;
    }
    QString shown = documents_->path();
    if (documents_->descriptions().size() > 1) {
        shown += QStringLiteral(" \u2014 ") + QString::fromStdString(breed->document().descriptionNameUtf8());
    }
    const QString title = QStringLiteral("Furloom (%1)").arg(shown);
    setWindowTitle(documents_->isModified() ? QStringLiteral("*") + title : title);
}

// ---- Opening -----------------------------------------------------------------------------

void MainWindow::openFile(const QString& path) {
    // False means that the user chose to stay with the current breed, which then remains open and
    // unchanged.
    if (!documents_->settleUnsavedChanges()) return;
    openBreed(path);
}

// Asks nothing about unsaved changes; callers settle those first. The viewer's present display
// options go along to the document manager.
bool MainWindow::openBreed(const QString& path, const std::u16string& descriptionName) {
    return documents_->open(path, descriptionName, viewer_->displayOptions());
}

void MainWindow::closeBreed() {
    // The animation stops first, so that it doesn't go on stepping a breed the viewer has dropped.
    animation_->stop();
    viewer_->showBreed(nullptr);
    sidePages_->showDocument(nullptr);
}

// Runs on breedOpened, when documents_->breed() must not be null, as it is dereferenced below. The
// viewer gets the breed before the tools are told of it and before the camera is framed on the
// pet.
void MainWindow::showOpenedBreed() {
    EditorBreed* breed = documents_->breed();
    sidePages_->setCurrentWidget(sidePages_->variationsPage());
    viewer_->showBreed(breed);
    tools_->breedOpened();
    viewer_->framePet();
    animation_->start();
    setControlsEnabled(true);
    // Comes after setControlsEnabled, which switches on the pages' direct children without regard
    // to their state; what a page disables to suit the document must be set later than that.
    sidePages_->showDocument(&breed->document());
}

// Switches everything that needs an open breed. Besides the containers it sets their direct child
// widgets one by one, since a widget disabled explicitly stays disabled when its parent is
// enabled. This also overrides a child that its page had switched off for itself.
void MainWindow::setControlsEnabled(bool on) {
    for (ToolCategory c : {ToolCategory::Balls, ToolCategory::Lines}) toolRow_->bar(c)->setEnabled(on);
    for (QWidget* w : toolRow_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->setEnabled(on);
    sidePages_->setEnabled(on);
    toolOptions_->setEnabled(on);
    timeline_->setEnabled(on);
    QList<QWidget*> pages = toolOptions_->allPages();
    for (int i = 0; i < sidePages_->count(); ++i) pages.append(sidePages_->widget(i));
    for (QWidget* page : pages) {
        page->setEnabled(on);
        for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->setEnabled(on);
    }
    // A menu in the menu bar is greyed through its menuAction.
    for (QMenu* menu : {breedMenu_, renderingMenu_, viewMenu_, descriptionsMenu_}) menu->menuAction()->setEnabled(on);
    if (on) viewer_->checkDisplayOptions();
}

void MainWindow::rebuildDescriptionsMenu() {
    // The choice that led here may be running from one of these actions:
    // they go once it has returned.
    for (QAction* action : descriptionsMenu_->actions()) {
        descriptionsMenu_->removeAction(action);
        // Removed from the menu at once but deleted only when control is back in the event loop,
        // as the handler of this very action may still be on the call stack.
        action->deleteLater();
    }
    for (QActionGroup* group : descriptionsMenu_->findChildren<QActionGroup*>(Qt::FindDirectChildrenOnly)) {
        group->deleteLater();
    }
    // Without a breed the menu is left empty.
    if (!documents_->breed()) return;
    auto* group = new QActionGroup(descriptionsMenu_);
    group->setExclusive(true);
    for (const DescriptionEntry& entry : documents_->descriptions()) {
        const QString text = QStringLiteral("%1 (%2)").arg(nameText(entry.Name),
                                                          entry.Young ? QStringLiteral("young") : QStringLiteral("adult"));
        QAction* action = descriptionsMenu_->addAction(text);
        action->setCheckable(true);
        // The bare name is stored beside the shown text, such as "Rex (adult)", so that
        // checkOpenDescription can compare it without taking the label apart.
        action->setData(nameText(entry.Name));
        group->addAction(action);
        // The handler keeps its own copy, because entry is a reference that is good only inside
        // this loop.
        const std::u16string name = entry.Name;
        connect(action, &QAction::triggered, this, [this, name] { chooseDescription(name); });
    }
    checkOpenDescription();
}

// Opens another description of the same file. Names are compared in upper case, so "Rex" and "REX"
// count as the same and choosing the open one does nothing. Opening replaces the current breed,
// hence the question about unsaved changes here too.
void MainWindow::chooseDescription(const std::u16string& name) {
    EditorBreed* breed = documents_->breed();
    if (!breed || upperCase(name) == upperCase(breed->document().descriptionName())) return;
    if (documents_->settleUnsavedChanges()) openBreed(documents_->path(), name);
    // A cancelled or failed choice leaves the mark on the description still open.
    checkOpenDescription();
}

// Sets the mark from the open document and not from the last click. Clicking a checkable action
// marks it right away, even if the opening is then cancelled, so the mark has to be put back.
void MainWindow::checkOpenDescription() {
    EditorBreed* breed = documents_->breed();
    if (!breed) return;
    const std::u16string open = upperCase(breed->document().descriptionName());
    for (QAction* action : descriptionsMenu_->actions()) {
        action->setChecked(upperCase(action->data().toString().toStdU16String()) == open);
    }
}

void MainWindow::showBallInText(int ball) {
    EditorBreed* breed = documents_->breed();
    if (!breed) return;
    // A false result means there is no record to jump to, and the log says so instead of leaving
    // the click without an answer.
    if (!sidePages_->showBallInText(ball)) {
        log(QStringLiteral("The ball \"%1\" has no record of its own in the description.").arg(breed->displayName(ball)));
    }
}

void MainWindow::openFileDialog() {
    QFileDialog dialog(this, QStringLiteral("Open"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("dog"));
    if (const auto filter = GameInstallation::current().openDialogFilter()) {
        // The filter comes as "caption|patterns"; the dialog wants "caption (patterns)".
        const QStringList parts = QString::fromStdString(*filter).split(QLatin1Char('|'));
        QStringList filters;
        // Captions and patterns alternate, so the loop takes two parts at a time; a last caption
        // without patterns is skipped. "Dog files (*.dog)|*.dog;*.cat" becomes "Dog files (*.dog
        // *.cat)".
        for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
            QString caption = parts[i];
            // Cuts the caption before its own bracketed patterns, since Qt reads the patterns from
            // the brackets added below; a caption without a bracket is kept whole.
            caption.truncate(caption.indexOf(QLatin1Char('(')) < 0 ? caption.size() : caption.indexOf(QLatin1Char('(')));
            QString patterns = parts[i + 1];
            patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
            filters << QStringLiteral("%1(%2)").arg(caption, patterns);
        }
        filters << QStringLiteral("All files (*)");
        dialog.setNameFilters(filters);
    }
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        openFile(dialog.selectedFiles().first());
    }
}

// ---- The game, the settings, the dialogs ----------------------------------------------------

void MainWindow::detectInstallation() {
    InstallationConfig config;
    for (int generation = kOldestGeneration; generation <= kNewestGeneration; ++generation) {
        // The folders are stored from index 0, so the oldest generation takes the first place; at
        // throws if the array is too short for the range.
        config.configuredFolders.at(static_cast<std::size_t>(generation - kOldestGeneration)) =
            toPath(settings_.petzPath(generation));
    }
    config.useRegistry = services_.useRegistry;
    // An empty setting means the default Wine prefix.
    config.winePrefix = settings_.winePrefix.isEmpty() ? defaultWinePrefix() : toPath(settings_.winePrefix);
    installInstallation(std::make_unique<GameInstallation>(config), false);
}

// Puts the folder in the place of the newest generation and leaves the others empty. With the
// registry off, an installed game is not picked up from there. The true argument keeps the demo's
// folder out of the user's settings.
void MainWindow::useDemoInstallation(const QString& folder) {
    InstallationConfig config;
    config.configuredFolders.at(static_cast<std::size_t>(kNewestGeneration - kOldestGeneration)) = toPath(folder);
    config.useRegistry = false;
    installInstallation(std::make_unique<GameInstallation>(config), true);
}

// Detection must run before the report and before the folders are read back. Handing the object to
// setCurrent comes last, because the pointer is empty after the move.
void MainWindow::installInstallation(std::unique_ptr<GameInstallation> installation, bool keepFolders) {
    installation->detect();
    installation->report([this](const std::string& line) { log(QString::fromStdString(line)); });
    // What is kept at exit is the outcome of the last detection.
    if (!keepFolders) {
        for (int generation = kOldestGeneration; generation <= kNewestGeneration; ++generation) {
            // petzPath returns a reference into settings_, so this overwrites the configured
            // folder with the detected one, and saveSettings later writes it out.
            settings_.petzPath(generation) = fromPath(installation->configuredFolder(generation));
        }
    }
    GameInstallation::setCurrent(std::move(installation));
}

void MainWindow::chooseGeneticColour() {
    // "No colour/default colour" draws them black.
    PaletteColourDialog dialog(false, true, settings_.geneticColour, this);
    dialog.setWindowTitle(QStringLiteral("Genetic Colour"));
    // The dialog runs through the prompts service, so a caller that supplies its own prompts can
    // answer it. Anything but acceptance leaves the colour as it was.
    if (services_.prompts->exec(dialog) != QDialog::Accepted) return;
    settings_.geneticColour = dialog.value();
    viewer_->setGeneticColour(settings_.geneticColour);
}

void MainWindow::saveSettings() {
    // The animation can be switched from the menu without touching settings_, so its state is
    // fetched just before writing.
    settings_.animate = animation_->animating();
    try {
        saveEditorSettings(editorSettingsPath(), settings_, *recent_, QCoreApplication::applicationFilePath());
    } catch (const Error& e) {
        // Losing the settings is no reason to keep the editor from closing.
        log(QStringLiteral("Couldn't save the settings: %1").arg(QString::fromStdString(e.what())));
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Asked before anything is saved or stopped, so that a cancelled close leaves the editor
    // running as before.
    if (!documents_->settleUnsavedChanges()) {
        event->ignore();
        return;
    }
    // Saved before the animation is stopped, because saveSettings reads whether it is animating.
    saveSettings();
    animation_->stop();
    QMainWindow::closeEvent(event);
}

HelpWindow& MainWindow::helpWindow() {
    // Made on first use and kept afterwards, so later requests reuse one window and its page
    // history; this window deletes it as its parent.
    if (!help_) help_ = new HelpWindow(this);
    return *help_;
}

void MainWindow::showSettingsDialog() {
    // The dialog object is reused, so its fields are filled from settings_ at each opening, which
    // drops entries left from a cancelled one.
    settingsDialog_->showSettings(settings_);
    if (services_.prompts->exec(*settingsDialog_) != QDialog::Accepted) return;
    settingsDialog_->storeSettings(settings_);
    sidePages_->textPage()->setLive(settings_.liveText, settings_.liveTextDelay);
    // Folders or the Wine prefix may have changed, so the game is looked for again. This replaces
    // the current installation, a demo one included.
    detectInstallation();
}

}  // namespace furloom::app
