// The main window's widgets and menus; the behaviour is in main_window.cpp.
#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QKeySequence>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>

#include "editing/document/refresh.h"
#include "help_window.h"
#include "main_window.h"
#include "side_pages.h"
#include "tool_bar_row.h"
#include "tool_options_area.h"
#include "viewer_widget.h"

namespace furloom::app {

// Builds a left column, with the tool row above the viewer, tool options and log, beside the side
// pages. It has to run before buildMenus, which connects an action to viewer_, and before
// buildPages, which reaches into the side pages and the tool options.
void MainWindow::buildLayout() {
    auto* sideSplitter = new QSplitter(Qt::Horizontal, this);
    sideSplitter->setObjectName(QStringLiteral("splRight"));
    sideSplitter->setHandleWidth(8);
    // Neither side can be dragged shut; the minimum widths hold while the user moves the handle.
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
    // The viewer and the tool options share one pane, so the handle of this splitter moves the
    // border between the two together and the log.
    auto* upper = new QWidget(logSplitter);
    auto* upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->setSpacing(0);
    viewer_ = new ViewerWidget(upper);
    toolOptions_ = new ToolOptionsArea(upper);
    // With a fixed height here and a stretch of 1 on the viewer, extra height in this pane goes to
    // the viewer.
    toolOptions_->setFixedHeight(89);
    upperLayout->addWidget(viewer_, 1);
    upperLayout->addWidget(toolOptions_);
    log_ = new QListWidget(logSplitter);
    log_->setObjectName(QStringLiteral("lstLog"));
    log_->setMinimumHeight(30);
    logSplitter->addWidget(upper);
    logSplitter->addWidget(log_);
    // When the window grows, the upper pane takes the new height and the log keeps its own.
    logSplitter->setStretchFactor(0, 1);
    logSplitter->setStretchFactor(1, 0);
    // Starting sizes only; the splitter fits them to the height it really gets.
    logSplitter->setSizes({1000, 73});
    leftLayout->addWidget(logSplitter, 1);

    // The pages hand in their edits through this callback. pushPageEdit throws when an edit fails,
    // so the page that made it learns of the failure, whereas runEdit shows the message itself.
    sidePages_ = new SidePages([this](std::unique_ptr<EditCommand> edit) { pushPageEdit(std::move(edit)); }, nullptr,
                               sideSplitter);
    // The order of these two calls gives the left column index 0 and the pages index 1, which the
    // stretch factors and sizes below rely on.
    sideSplitter->addWidget(left);
    sideSplitter->addWidget(sidePages_);
    sideSplitter->setStretchFactor(0, 1);
    sideSplitter->setStretchFactor(1, 0);
    // The pages start at 256 pixels or at their own minimum if that is larger. The 8 taken off
    // below is the handle's width: with 256 for the pages, the left column starts at 913 - 256 - 8
    // = 649.
    const int side = std::max(256, sidePages_->minimumWidth());
    sideSplitter->setSizes({913 - side - 8, side});
    setCentralWidget(sideSplitter);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));

    // activated is sent for a choice by the user, not for setCurrentIndex, so code that changes
    // the category has to call cmbToolTypeChange itself.
    connect(toolRow_->categoryList(), &QComboBox::activated, this, [this] { cmbToolTypeChange(); });
    connect(toolRow_, &ToolBarRow::toolClicked, this, &MainWindow::selectTool);
    connect(viewer_, &ViewerWidget::viewerMouseDown, this, &MainWindow::viewerMouseDown);
    connect(viewer_, &ViewerWidget::viewerMouseMove, this, &MainWindow::viewerMouseMove);
    connect(viewer_, &ViewerWidget::viewerMouseUp, this, [this] { viewerMouseUp(); });
    connect(viewer_, &ViewerWidget::viewerMouseWheel, this, &MainWindow::viewerMouseWheel);
    connect(viewer_, &ViewerWidget::viewerLeft, this, &MainWindow::viewerLeft);
    // This is the second connection to toolClicked. Qt calls slots in the order they were
    // connected, so selectTool has run before the tool hears that it was chosen. A code without a
    // tool is passed over.
    connect(toolRow_, &ToolBarRow::toolClicked, this, [this](int code) {
        // Chosen by the user: a tool that is not built says so.
        if (Tool* tool = toolForCode(code)) tool->chosen(*this);
    });
    // The button is looked up by its object name; if the name does not match, the button is simply
    // left unconnected.
    if (auto* deselect = toolOptions_->findChild<QAbstractButton*>(QStringLiteral("btnDeselect"))) {
        connect(deselect, &QAbstractButton::clicked, this, [this] {
            // -1 stands for no ball. The selection is cleared first, so that the scene refreshed
            // after it is made without one.
            selectBall(-1, false);
            if (breed_) breed_->refresh(kRefreshScene);
            viewer_->update();
        });
    }
    // Also sent when code changes the page. afterEdit leaves the scales fields alone while another
    // page is in front, so they have to be read afresh when their page comes up.
    connect(sidePages_, &QTabWidget::currentChanged, this, [this] {
        if (sidePages_->currentWidget() == sidePages_->scalesPage()) showScales();
    });
    connect(sidePages_->applyScalesButton(), &QAbstractButton::clicked, this, &MainWindow::applyScales);
}

// The order of the calls is the order on the menu bar. Descriptions, Open recent and Breed are
// created without entries here; their pointers are kept so that they can be filled later.
void MainWindow::buildMenus() {
    buildFileMenu();
    buildEditMenu();
    buildViewMenu();
    buildRenderingMenu();

    breedMenu_ = menuBar()->addMenu(QStringLiteral("&Breed"));
    breedMenu_->setObjectName(QStringLiteral("mnuBreed"));
    // Its "Collapse All Variations" is the variations page's (buildPages).

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    QAction* contents = help->addAction(QStringLiteral("&Contents"));
    contents->setObjectName(QStringLiteral("Contents1"));
    // The platform's own key for help, which is F1 on Windows.
    contents->setShortcut(QKeySequence::HelpContents);
    connect(contents, &QAction::triggered, this, [this] { helpWindow()->showContents(); });
    help->addSeparator();
    QAction* about = help->addAction(QStringLiteral("About"));
    about->setObjectName(QStringLiteral("About1"));
    connect(about, &QAction::triggered, this, &MainWindow::showAbout);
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
    // The result can be dropped here: save() has already told the user of a failure, and only a
    // caller that wants to go on afterwards needs it.
    connect(saveAction_, &QAction::triggered, this, [this] { save(); });
    saveAsAction_ = file->addAction(QStringLiteral("Save As..."));
    saveAsAction_->setObjectName(QStringLiteral("SaveAs1"));
    connect(saveAsAction_, &QAction::triggered, this, [this] { saveAs(); });
    descriptionsMenu_ = file->addMenu(QStringLiteral("Descriptions"));
    descriptionsMenu_->setObjectName(QStringLiteral("mnuDescriptions"));
    file->addSeparator();
    QAction* settings = file->addAction(QStringLiteral("Settings"));
    settings->setObjectName(QStringLiteral("Settings1"));
    connect(settings, &QAction::triggered, this, &MainWindow::showSettingsDialog);
    file->addSeparator();
    QAction* exitAction = file->addAction(QStringLiteral("Exit"));
    exitAction->setObjectName(QStringLiteral("Exit1"));
    // close() sends the window a close event, the same way as the close button of its frame, so
    // leaving by the menu takes no path of its own.
    connect(exitAction, &QAction::triggered, this, &QWidget::close);
}

void MainWindow::buildEditMenu() {
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    // The stack must exist before this menu is built. Actions made by it enable and disable
    // themselves as the stack changes, and they show the text of the command they would act on
    // after the given word.
    undoAction_ = undoStack_->createUndoAction(this, QStringLiteral("Undo"));
    undoAction_->setObjectName(QStringLiteral("Undo1"));
    undoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoAction_ = undoStack_->createRedoAction(this, QStringLiteral("Redo"));
    redoAction_->setObjectName(QStringLiteral("Redo1"));
    // Both keys work; the first in the list is the one shown in the menu.
    redoAction_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    edit->addAction(undoAction_);
    edit->addAction(redoAction_);
}

void MainWindow::buildViewMenu() {
    viewMenu_ = menuBar()->addMenu(QStringLiteral("&View"));
    viewMenu_->setObjectName(QStringLiteral("mnuView"));
    framePetAction_ = viewMenu_->addAction(QStringLiteral("Frame Pet"));
    framePetAction_->setObjectName(QStringLiteral("FramePet1"));
    framePetAction_->setShortcuts({QKeySequence(Qt::Key_F), QKeySequence(Qt::Key_Home)});
    connect(framePetAction_, &QAction::triggered, this, &MainWindow::framePet);
    viewMenu_->addSeparator();
    struct Item {
        OrbitCamera::View view;
        const char* caption;
        const char* name;
        Qt::Key key;
    };
    // One row for each entry of the menu. The number keys are combined with Ctrl below, so Front
    // is Ctrl+1 and Top is Ctrl+5.
    static constexpr Item kViews[] = {
        {OrbitCamera::View::Front, "Front", "ViewFront1", Qt::Key_1},
        {OrbitCamera::View::Back, "Back", "ViewBack1", Qt::Key_2},
        {OrbitCamera::View::Left, "Left", "ViewLeft1", Qt::Key_3},
        {OrbitCamera::View::Right, "Right", "ViewRight1", Qt::Key_4},
        {OrbitCamera::View::Top, "Top", "ViewTop1", Qt::Key_5},
    };
    for (const Item& item : kViews) {
        QAction* a = viewMenu_->addAction(QString::fromLatin1(item.caption));
        a->setObjectName(QString::fromLatin1(item.name));
        a->setShortcut(QKeySequence(Qt::CTRL | item.key));
        // Copied out of the row so that the lambda keeps a plain value.
        const OrbitCamera::View view = item.view;
        connect(a, &QAction::triggered, this, [this, view] { setView(view); });
        // The slot follows from the value of the view, not from the row's place in the table, so
        // rows can be reordered freely. at() throws if a value lies beyond the array.
        viewActions_.at(static_cast<std::size_t>(view)) = a;
    }
    // The shortcuts work with the menu closed and while it is disabled only
    // through the window, which carries them too.
    addAction(framePetAction_);
    // This passes over the whole array, so a view given a slot there also needs a row in kViews,
    // or an unset pointer would be added.
    for (QAction* a : viewActions_) addAction(a);
}

void MainWindow::buildRenderingMenu() {
    renderingMenu_ = menuBar()->addMenu(QStringLiteral("&Rendering"));
    renderingMenu_->setObjectName(QStringLiteral("mnuRendering"));
    animateAction_ = renderingMenu_->addAction(QStringLiteral("Animate"));
    animateAction_->setObjectName(QStringLiteral("Animate1"));
    animateAction_->setCheckable(true);
    // triggered comes from the user and carries the new checked state; calling setChecked from
    // code does not lead to setAnimate.
    connect(animateAction_, &QAction::triggered, this, &MainWindow::setAnimate);

    QMenu* animation = renderingMenu_->addMenu(QStringLiteral("Animation"));
    animation->setObjectName(QStringLiteral("Animation1"));
    auto* choice = new QActionGroup(animation);
    choice->setExclusive(true);
    // Makes one checkable entry and puts it into the exclusive group, so that checking it unchecks
    // the others. The action is returned to be stored and connected further down.
    auto radio = [&](const QString& caption, const char* name) {
        QAction* a = animation->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        choice->addAction(a);
        return a;
    };
    standingAction_ = radio(QStringLiteral("Standing"), "Standing1");
    prancingAction_ = radio(QStringLiteral("Prancing"), "Prancing1");
    customAction_ = radio(QStringLiteral("Custom"), "Custom1");
    // Only the mark is set; chooseStanding does not run for it.
    standingAction_->setChecked(true);
    animation->addSeparator();
    previousAnimation_ = animation->addAction(QStringLiteral("Previous Animation"));
    previousAnimation_->setObjectName(QStringLiteral("PreviousAnimation1"));
    previousAnimation_->setShortcut(QKeySequence(Qt::Key_F3));
    nextAnimation_ = animation->addAction(QStringLiteral("Next Animation"));
    nextAnimation_->setObjectName(QStringLiteral("NextAnimation1"));
    nextAnimation_->setShortcut(QKeySequence(Qt::Key_F4));
    pickNumber_ = animation->addAction(QStringLiteral("Pick Number..."));
    pickNumber_->setObjectName(QStringLiteral("PickNumber1"));
    for (QAction* a : {previousAnimation_, nextAnimation_, pickNumber_}) {
        // A disabled action ignores its shortcut as well, so F3 and F4 do nothing until these are
        // enabled.
        a->setEnabled(false);
        // The shortcuts must work with the menu closed, so the window carries them too.
        addAction(a);
    }
    connect(standingAction_, &QAction::triggered, this, &MainWindow::chooseStanding);
    connect(prancingAction_, &QAction::triggered, this, &MainWindow::choosePrancing);
    connect(customAction_, &QAction::triggered, this, &MainWindow::chooseCustom);
    connect(previousAnimation_, &QAction::triggered, this, &MainWindow::previousAnimation);
    connect(nextAnimation_, &QAction::triggered, this, &MainWindow::nextAnimation);
    connect(pickNumber_, &QAction::triggered, this, &MainWindow::pickAnimationNumber);

    renderingMenu_->addSeparator();
    struct Item {
        DisplayOption bit;
        const char* caption;
        const char* name;
    };
    // Each row ties a display bit to its entry. The rows also fill displayActions_ in this order,
    // so the array needs a slot for every row; at() throws if there are too few.
    static constexpr Item kItems[] = {
        {kShowAddBalls, "Show Add Balls", "ShowAddBalls1"},
        {kShowLines, "Show Lines", "ShowLines1"},
        {kShowOmittedBalls, "Show Omitted Balls", "ShowOmittedBalls1"},
        {kShowMainBalls, "Show Main Balls", "ShowMainBalls1"},
        {kShowPaintBalls, "Show Paint Balls", "ShowPaintBalls1"},
        {kUseProjections, "Use Projections", "UseProjections1"},
        {kShowTextures, "Show Textures", "ShowTextures1"},
        {kShowOutlines, "Show Outlines", "ShowOutlines1"},
        {kShowFuzz, "Show Fuzz", "ShowFuzz1"},
    };
    std::size_t i = 0;
    for (const Item& item : kItems) {
        QAction* a = renderingMenu_->addAction(QString::fromLatin1(item.caption));
        a->setObjectName(QString::fromLatin1(item.name));
        a->setCheckable(true);
        // The entry starts checked if its bit is in the default mask: a mask of 6 and a bit of 4
        // give 4, so checked, while a bit of 1 gives 0.
        a->setChecked((kDefaultDisplayOptions & item.bit) != 0);
        // The bit travels with the action, so its meaning can be read back without knowing its
        // place in the menu.
        a->setData(static_cast<uint>(item.bit));
        const DisplayOption bit = item.bit;
        // The new state is passed along with the bit, so the handler can set or clear it rather
        // than flip it.
        connect(a, &QAction::triggered, this, [this, bit](bool on) { toggleDisplayOption(bit, on); });
        displayActions_.at(i++) = a;
    }
    drawLinesBeforeBalls_ = renderingMenu_->addAction(QStringLiteral("Draw Lines before Balls"));
    drawLinesBeforeBalls_->setObjectName(QStringLiteral("DrawLinesbeforeBalls1"));
    drawLinesBeforeBalls_->setCheckable(true);
    // This does not emit triggered, so the viewer is not told. Its own starting value has to agree
    // with the mark. The option goes straight to the viewer and has no display bit.
    drawLinesBeforeBalls_->setChecked(true);
    connect(drawLinesBeforeBalls_, &QAction::triggered, viewer_, &ViewerWidget::setLinesBeforeBalls);
}

}  // namespace furloom::app
