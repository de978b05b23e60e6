#include "main_window.h"

#include "model_breed_loader.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QSpinBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QWidgetAction>
#include <cstdlib>
#include <ctime>

#include "about_dialog.h"
#include "anim_pick_dialog.h"
#include "breed_loader.h"
#include "breedfile/installation.h"
#include "crash_report.h"
#include "help_window.h"
#include "recent_files.h"
#include "settings_dialog.h"
#include "side_pages.h"
#include "tool_bar_row.h"
#include "tool_options_area.h"
#include "user_prompts.h"
#include "viewer_widget.h"

namespace furloom::app {

namespace {

constexpr int kAnimationPeriodMs = 90;
constexpr int kPickPeriodMs = 150;
constexpr int kStandingAnimation = 0;
constexpr int kPrancingAnimation = 211;

std::filesystem::path toPath(const QString& s) { return std::filesystem::path(s.toStdString()); }
QString fromPath(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

}  // namespace

MainWindow::MainWindow() : MainWindow(Services{}) {}

MainWindow::MainWindow(Services services, QWidget* parent) : QMainWindow(parent), services_(std::move(services)) {
    if (!services_.prompts) services_.prompts = std::make_unique<MessageBoxPrompts>();
    if (!services_.loader) {
        services_.loader = std::make_unique<ModelBreedLoader>(
            &camera_, [this] { viewer_->update(); }, [this] { return paintToolState(); });
    }
    setObjectName(QStringLiteral("frmMain"));
    resize(913, 696);
    setMinimumWidth(400);
    recent_ = new TRecentfiles(this);
    buildLayout();
    buildMenus();
    recent_->setParentMenuItem(openRecentMenu_);
    recent_->setFontCanvas(this);
    connect(recent_, &TRecentfiles::onRecentFileClick, this, &MainWindow::loadbreed);

    animTimer_.setInterval(kAnimationPeriodMs);
    connect(&animTimer_, &QTimer::timeout, this, &MainWindow::animationTick);
    pickTimer_.setObjectName(QStringLiteral("petz3dpicktimer"));
    pickTimer_.setInterval(kPickPeriodMs);
    connect(&pickTimer_, &QTimer::timeout, this, &MainWindow::petz3dpicktimerTimer);
    pickTimer_.start();

    // Initialisation, in the order the rest of the window relies on.
    setTitle(QString());
    orbit_ = OrbitCamera{};
    repositiongrcamera();
    // The description model picks a random active variation where none is set.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    if (auto store = openEditorSettings()) loadEditorSettings(*store, settings_, *recent_);
    animateAction_->setChecked(settings_.animate);
    selectToolCategory(0);
    selectTool(1);
    sidePages_->setCurrentIndex(0);
    setControlsEnabled(false);
    setDisplayOptions(kDefaultDisplayOptions);
    detectInstallation();

    about_ = new TfrmAbout(this);
    animPick_ = new TfrmAnimPick(this);
    settingsDialog_ = new TfrmSettings(this);
}

MainWindow::~MainWindow() {
    // The viewer must not paint a scene that belongs to a breed being freed.
    viewer_->setScene(nullptr);
}

void MainWindow::log(const QString& message) {
    auto* item = new QListWidgetItem(message, log_);
    log_->setCurrentItem(item);
    log_->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

void MainWindow::reportParseProblem(int kind, const QString& section, const QString& message, int line) {
    QString word;
    switch (kind) {
        case 0: word = QStringLiteral("[Error]"); break;
        case 1: word = QStringLiteral("[Hint]"); break;
        case 2: word = QStringLiteral("[Warning]"); break;
        default: break;
    }
    const QString place = section.isEmpty() ? QStringLiteral("Line %1:").arg(line)
                                            : QStringLiteral("%1(%2):").arg(section).arg(line);
    log(word + QLatin1Char(' ') + place + QLatin1Char(' ') + message);
}

void MainWindow::setTitle(const QString& path) {
    currentBreedPath_ = path;
    setWindowTitle(path.isEmpty() ? QStringLiteral("Furloom") : QStringLiteral("Furloom (%1)").arg(path));
    saveAction_->setEnabled(!path.isEmpty());
    saveAsAction_->setEnabled(!path.isEmpty());
}

void MainWindow::setControlsEnabled(bool on) {
    toolRow_->ballBar()->setEnabled(on);
    toolRow_->lineBar()->setEnabled(on);
    for (QWidget* w : toolRow_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->setEnabled(on);
    sidePages_->setEnabled(on);
    toolOptions_->setEnabled(on);
    QList<QWidget*> pages = toolOptions_->allPages();
    for (int i = 0; i < sidePages_->count(); ++i) pages.append(sidePages_->widget(i));
    for (QWidget* page : pages) {
        page->setEnabled(on);
        for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->setEnabled(on);
    }
    breedMenu_->menuAction()->setEnabled(on);
    renderingMenu_->menuAction()->setEnabled(on);
    if (on) {
        for (DisplayOption bit : {kShowAddBalls, kShowMainBalls, kShowLines, kShowPaintBalls, kUseProjections, kShowTextures,
                                  kShowOutlines, kShowOmittedBalls}) {
            displayOptionAction(bit)->setChecked((displayOptions_ & bit) != 0);
        }
    }
}

void MainWindow::selectTool(int code) {
    const int old = toolCode_;
    if ((old == 14 || old == 17) && breed_) breed_->updateScene();
    if (old == 15 && breed_) {
        breed_->setSelectedPaintBall(-1);
        breed_->updateScene();
    }
    toolCode_ = code;
    toolOptions_->showToolPage(code);
    lineStart_ = -1;
    viewer_->unsetCursor();
}

void MainWindow::selectToolCategory(int category) {
    selectedBall_ = -1;
    toolRow_->setBallSelected(false);
    if (toolCategory_ == 2 && breed_) breed_->updateScene();
    if (category == 2) {
        toolRow_->pressTool(13);
        selectTool(13);
    }
    toolCategory_ = category;
}

void MainWindow::cmbToolTypeChange() {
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

void MainWindow::loadbreed(const QString& path) {
    const QFileInfo info(path);
    const QString extension = info.suffix().toUpper();
    const GameInstallation& installation = GameInstallation::current();
    if (extension == QLatin1String("DOG") && installation.dogzGeneration() == 0) {
        log(QStringLiteral("You don't have a path to a Dogz installation set up yet, so can't edit Dogz. Enter one in "
                           "the settings."));
        return;
    }
    if (extension == QLatin1String("CAT") && installation.catzGeneration() == 0) {
        log(QStringLiteral("You don't have a path to a Catz installation set up yet, so can't edit Catz. Enter one in "
                           "the settings."));
        return;
    }
    setControlsEnabled(false);
    animTimer_.stop();
    const QString fileName = info.fileName();
    log(QStringLiteral("Attempting to open breed \"%1\"...").arg(fileName));
    if (loadBreedSteps(path, fileName, extension == QLatin1String("DOG"))) log(QStringLiteral("Load succeeded!"));
}

// Steps 5 to 15 of loading; false when the load failed (already reported).
bool MainWindow::loadBreedSteps(const QString& path, const QString& fileName, bool dog) {
    const QString failed = QStringLiteral("Failed to open breed \"%1\"").arg(fileName);
    BreedLoader* loader = services_.loader.get();
    auto reportFailure = [&](std::exception_ptr error) {
        log(failed);
        const bool help = services_.prompts->warningWithHelp(
            this, QStringLiteral("Error loading your breedfile. It may be corrupt. Click the help \r\n"
                                 "button for instructions on sending your breed to the author for \r\n"
                                 "testing, or click Ok to continue and show a bug report."));
        if (help) helpWindow()->showTopic(HelpWindow::kTopicSendBreed);
        reportCrash(error, QStringLiteral("loading breed %1").arg(path));
    };

    std::optional<std::vector<std::string>> lines;
    try {
        lines = loader->readDescription(path);
    } catch (...) {
        // Nothing was replaced yet: the previous breed, title and "Save" stay valid.
        reportFailure(std::current_exception());
        return false;
    }
    if (!lines) {
        services_.prompts->information(this,
                                       QStringLiteral("Cannot open breed file. Make sure Petz is not running and try again"));
        log(failed);
        return false;
    }

    try {
        sidePages_->variationsTree()->clear();
        viewer_->setScene(nullptr);
        breed_.reset();
        breed_ = loader->createBreed(
            dog, *lines, path,
            [this](int kind, const QString& section, const QString& message, int line) {
                reportParseProblem(kind, section, message, line);
            },
            [this](const QString& message) { log(message); });
        sidePages_->setCurrentWidget(sidePages_->variationsPage());
        breed_->setDisplayOptions(displayOptions_);
        breed_->reinit();
        breed_->updateScene();
        breed_->updateFrame();
        viewer_->setScene(breed_->viewScene());
        // TO BE WIRED: refreshing the variations tree, ball list and texture
        // list comes with those pages.
        toolRow_->categoryList()->setCurrentIndex(0);
        cmbToolTypeChange();
        animTimer_.start();
        setControlsEnabled(true);
        recent_->add(path);
        setTitle(path);
    } catch (...) {
        // The previous breed is gone and the new one is incomplete: drop it and
        // forget the previous path, so that "Save" cannot write a partial breed
        // over the file the title still named.
        viewer_->setScene(nullptr);
        breed_.reset();
        animTimer_.stop();
        setControlsEnabled(false);
        setTitle(QString());
        reportFailure(std::current_exception());
        return false;
    }
    return true;
}

void MainWindow::setDisplayOptions(std::uint16_t options) {
    displayOptions_ = options;
    if (breed_) breed_->setDisplayOptions(options);
}

QAction* MainWindow::displayOptionAction(DisplayOption bit) const {
    for (QAction* a : displayActions_) {
        if (a && a->data().toUInt() == bit) return a;
    }
    return nullptr;
}

void MainWindow::toggleDisplayOption(DisplayOption bit, bool on) {
    setDisplayOptions(on ? static_cast<std::uint16_t>(displayOptions_ | bit)
                         : static_cast<std::uint16_t>(displayOptions_ & ~bit));
    if (!breed_) return;
    if (bit == kShowOmittedBalls) {
        breed_->reinit();
        breed_->updateScene();
    } else if (bit == kUseProjections) {
        breed_->updateFrame();
    } else {
        breed_->updateScene();
    }
    viewer_->update();
}

void MainWindow::repositiongrcamera() {
    const OrbitCamera::Eye eye = orbit_.eye();
    camera_.Position = TVector3{eye.x, eye.y, eye.z};
    camera_.SetTarget(TVector3{0, 0, 0});
    // TO BE WIRED: the paint ball tools rebuild their preview here (add) or
    // re-pick the highlighted spot (delete), both facing the camera.
    if (viewer_) viewer_->update();
}

void MainWindow::detectInstallation() {
    demoFolder_.reset();
    InstallationConfig config;
    for (int generation = kOldestGeneration; generation <= kNewestGeneration; ++generation) {
        config.configuredFolders.at(static_cast<std::size_t>(generation - kOldestGeneration)) =
            toPath(settings_.petzPath(generation));
    }
    config.useRegistry = services_.useRegistry;
    QString prefix = settings_.winePrefix;
    if (prefix.isEmpty()) prefix = qEnvironmentVariable("WINEPREFIX");
    if (prefix.isEmpty()) prefix = QDir::homePath() + QStringLiteral("/.wine");
    config.winePrefix = toPath(prefix);
    installInstallation(std::make_unique<GameInstallation>(config), false);
}

void MainWindow::useDemoInstallation(const QString& folder) {
    InstallationConfig config;
    config.configuredFolders.at(static_cast<std::size_t>(kNewestGeneration - kOldestGeneration)) = toPath(folder);
    config.useRegistry = false;
    installInstallation(std::make_unique<GameInstallation>(config), true);
    demoFolder_ = folder;
}

void MainWindow::installInstallation(std::unique_ptr<GameInstallation> installation, bool keepFolders) {
    installation->detect();
    installation->report([this](const std::string& line) { log(QString::fromStdString(line)); });
    // What is kept at exit is the outcome of the last detection.
    if (!keepFolders) {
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
    if (toolCode_ == 14) state.CurrentTool = PaintToolState::Tool::AddPaintBall;
    if (toolCode_ == 17) state.CurrentTool = PaintToolState::Tool::AddTattoo;
    // TO BE WIRED: the trial spots and their location come with the paint ball tools.
    return state;
}

void MainWindow::saveSettings() {
    settings_.animate = animateAction_->isChecked();
    if (auto store = openEditorSettings()) {
        saveEditorSettings(*store, settings_, *recent_, QCoreApplication::applicationFilePath());
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    saveSettings();
    animTimer_.stop();
    QMainWindow::closeEvent(event);
}

HelpWindow* MainWindow::helpWindow() {
    if (!help_) help_ = new HelpWindow(this);
    return help_;
}

// ---- Animation --------------------------------------------------------------

void MainWindow::loadAnimation(int animation) {
    if (!breed_) return;
    breed_->loadAnimation(animation);
    breed_->updateFrame();
    updatePickNumberCaption();
    viewer_->update();
}

void MainWindow::updatePickNumberCaption() {
    if (pickNumber_->isEnabled() && breed_) {
        pickNumber_->setText(QStringLiteral("Pick Number (%1)...").arg(breed_->currentAnimation()));
    } else {
        pickNumber_->setText(QStringLiteral("Pick Number..."));
    }
}

void MainWindow::chooseStanding() {
    standingAction_->setChecked(true);
    for (QAction* a : {previousAnimation_, nextAnimation_, pickNumber_}) a->setEnabled(false);
    loadAnimation(kStandingAnimation);
    updatePickNumberCaption();
}

void MainWindow::choosePrancing() {
    prancingAction_->setChecked(true);
    for (QAction* a : {previousAnimation_, nextAnimation_, pickNumber_}) a->setEnabled(false);
    loadAnimation(kPrancingAnimation);
    updatePickNumberCaption();
}

void MainWindow::chooseCustom() {
    customAction_->setChecked(true);
    for (QAction* a : {previousAnimation_, nextAnimation_, pickNumber_}) a->setEnabled(true);
    updatePickNumberCaption();
}

void MainWindow::previousAnimation() {
    if (breed_ && breed_->currentAnimation() > 0) loadAnimation(breed_->currentAnimation() - 1);
}

void MainWindow::nextAnimation() {
    if (breed_ && breed_->currentAnimation() < breed_->animationCount() - 1) {
        loadAnimation(breed_->currentAnimation() + 1);
    }
}

void MainWindow::pickAnimationNumber() {
    if (!breed_) return;
    animPick_->numberField()->setRange(0, std::max(0, breed_->animationCount() - 1));
    animPick_->numberField()->setValue(breed_->currentAnimation());
    if (animPick_->exec() == QDialog::Accepted) loadAnimation(animPick_->numberField()->value());
}

void MainWindow::setAnimate(bool on) {
    settings_.animate = on;
    if (on) {
        animTimer_.start(kAnimationPeriodMs);
        return;
    }
    animTimer_.stop();
    if (breed_) {
        breed_->setFrame(0);
        breed_->updateFrame();
        viewer_->update();
    }
}

void MainWindow::animationTick() {
    animTimer_.stop();
    if (animateAction_->isChecked() && breed_) {
        breed_->nextFrame();
        breed_->updateFrame();
        viewer_->update();
    }
    animTimer_.start(kAnimationPeriodMs);
}

void MainWindow::petz3dpicktimerTimer() {
    if (!breed_ || !viewer_->scene()) return;
    const QPoint p = viewer_->mapFromGlobal(QCursor::pos());
    if (p.x() < 0 || p.y() < 0 || p.x() > viewer_->width() - 1 || p.y() > viewer_->height() - 1) return;
    if (auto ball = viewer_->pickBall(p.x(), p.y(), false)) statusBar()->showMessage(breed_->displayName(*ball));
}

// ---- Viewer mouse -----------------------------------------------------------

void MainWindow::viewerMouseDown(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers) {
    lastMouse_ = QPoint(x, y);
    if (button == Qt::LeftButton) {
        if (toolCategory_ == 0) {
            const auto ball = viewer_->pickBall(x, y, false);
            selectedBall_ = -1;
            if (ball) {
                selectedBall_ = *ball;
                // TO BE WIRED: the current ball tool runs on the ball here (applybrush, dobrushinit).
                // Only "Move Ball" keeps dragging after the press; the others must not orbit.
                if (toolCode_ != 0) lastMouse_ = QPoint(-1, -1);
            }
        } else if (toolCategory_ == 1) {
            if (viewer_->pickLine(x, y)) {
                // TO BE WIRED: the current line tool runs on the line here.
                lastMouse_ = QPoint(-1, -1);
            }
        } else if (toolCategory_ == 2 && toolCode_ == 13) {
            if (const auto ball = viewer_->pickBall(x, y, true)) {
                selectedBall_ = *ball;
                toolRow_->setBallSelected(true);
                if (breed_) breed_->updateScene();
                viewer_->update();
                lastMouse_ = QPoint(-1, -1);
            }
        }
    } else if (button == Qt::RightButton) {
        if (const auto ball = viewer_->pickBall(x, y, false)) showBallMenu(*ball, viewer_->mapToGlobal(QPoint(x, y)));
    }
}

void MainWindow::viewerMouseMove(int x, int y, Qt::MouseButtons buttons, Qt::KeyboardModifiers) {
    if (!(buttons & Qt::LeftButton)) return;
    if (selectedBall_ >= 0 && toolCode_ == 0) {
        // TO BE WIRED: "Move Ball" drags the selected ball here.
        lastMouse_ = QPoint(x, y);
        viewer_->update();
        return;
    }
    if (lastMouse_ == QPoint(-1, -1)) return;
    orbit_.drag(lastMouse_.x(), lastMouse_.y(), x, y);
    repositiongrcamera();
    lastMouse_ = QPoint(x, y);
}

void MainWindow::viewerMouseUp() { lastMouse_ = QPoint(-1, -1); }

void MainWindow::viewerMouseWheel(int delta) {
    orbit_.wheel(delta);
    repositiongrcamera();
}

void MainWindow::showBallMenu(int ball, const QPoint& globalPos) {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("popBall"));
    menu.setProperty("ball", ball);
    QString name = breed_ ? breed_->displayName(ball) : QString::number(ball);
    name.remove(QLatin1Char('&'));
    auto* title = new QLabel(name, &menu);
    title->setObjectName(QStringLiteral("lblBallName"));
    title->setStyleSheet(QStringLiteral("color: blue; padding: 2px 4px;"));
    auto* titleAction = new QWidgetAction(&menu);
    titleAction->setDefaultWidget(title);
    titleAction->setEnabled(false);
    menu.addAction(titleAction);
    menu.addSeparator();
    // TO BE WIRED: "Omit/Unomit", "Delete", "Add add-ball", "Add line" and
    // "Cancel adding line" come with the ball and line tools.
    menu.addAction(QStringLiteral("Cancel"));
    menu.exec(globalPos);
}

// ---- Dialogs ----------------------------------------------------------------

void MainWindow::openFileDialog() {
    QFileDialog dialog(this, QStringLiteral("Open"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("dog"));
    if (const auto filter = GameInstallation::current().openDialogFilter()) {
        // The filter comes as "caption|patterns"; the dialog wants "caption (patterns)".
        const QStringList parts = QString::fromStdString(*filter).split(QLatin1Char('|'));
        QStringList filters;
        for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
            QString caption = parts[i];
            caption.truncate(caption.indexOf(QLatin1Char('(')) < 0 ? caption.size() : caption.indexOf(QLatin1Char('(')));
            QString patterns = parts[i + 1];
            patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
            filters << QStringLiteral("%1(%2)").arg(caption, patterns);
        }
        filters << QStringLiteral("All files (*)");
        dialog.setNameFilters(filters);
    }
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        loadbreed(dialog.selectedFiles().first());
    }
}

void MainWindow::showSettingsDialog() {
    settingsDialog_->showSettings(settings_);
    if (settingsDialog_->exec() != QDialog::Accepted) return;
    settingsDialog_->storeSettings(settings_);
    detectInstallation();
}

void MainWindow::showAbout() { about_->exec(); }

void MainWindow::saveNotAvailable() {
    log(QStringLiteral("Saving is not available in this version of the editor yet; nothing was written."));
}

}  // namespace furloom::app
