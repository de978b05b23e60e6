#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include "anim_pick_dialog.h"
#include "breedfile/installation.h"
#include "breedfile/pe_create.h"
#include "crash_report.h"
#include "demo_session.h"
#include "editing/document/framing.h"
#include "help_window.h"
#include "model/breed.h"
#include "recent_files.h"
#include "side_pages.h"
#include "tool_bar_row.h"
#include "tool_options_area.h"
#include "window_test_support.h"

using namespace furloom;
using namespace furloom::app;
using namespace furloom::app::testing;

class MainWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir home_;
    std::unique_ptr<DemoGame> game_;
    RecordingPrompts* prompts_ = nullptr;
    QStringList crashes_;

    std::unique_ptr<MainWindow> makeWindow(bool withGame = true) {
        return testing::makeWindow(withGame ? game_.get() : nullptr, prompts_);
    }

    // A window showing the demo dog (or cat) at a size where balls can be picked.
    std::unique_ptr<MainWindow> windowWith(const QString& path) {
        auto w = makeWindow();
        w->viewer()->resize(400, 400);
        w->openBreed(path);
        w->logList()->clear();
        return w;
    }

private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        isolateSettings(home_);
        game_ = std::make_unique<DemoGame>();
        setCrashReporter([this](const CrashReport& r) { crashes_ << r.message; });
    }

    void init() {
        crashes_.clear();
        isolateSettings(home_);
    }

    void startUpState() {
        auto w = makeWindow(false);
        QCOMPARE(w->windowTitle(), QStringLiteral("Furloom"));
        QCOMPARE(w->size(), QSize(913, 696));
        QCOMPARE(w->minimumWidth(), 400);
        QCOMPARE(w->displayOptions(), std::uint16_t{507});
        QCOMPARE(w->toolCode(), 1);
        QCOMPARE(w->toolCategory(), 0);
        QCOMPARE(w->selectedBall(), -1);
        QVERIFY(!w->saveAction()->isEnabled());
        QVERIFY(!w->saveAsAction()->isEnabled());
        QVERIFY(!w->undoAction()->isEnabled());
        QVERIFY(!w->renderingMenu()->menuAction()->isEnabled());
        QVERIFY(!w->breedMenu()->menuAction()->isEnabled());
        QVERIFY(!w->descriptionsMenu()->menuAction()->isEnabled());
        QVERIFY(!w->sidePages()->isEnabled());
        QVERIFY(!w->toolBarRow()->ballBar()->isEnabled());
        QVERIFY(!w->animationTimer()->isActive());
        QCOMPARE(w->pickTimer()->interval(), 150);
        QCOMPARE(w->sidePages()->tabText(w->sidePages()->currentIndex()), QStringLiteral("Variations"));
        QCOMPARE(w->toolOptions()->visiblePage(), ToolOptionsArea::Colour);
        QVERIFY(w->toolBarRow()->toolAction(1)->isChecked());
        QVERIFY(w->drawLinesBeforeBallsAction()->isChecked());
        QVERIFY(w->standingAction()->isChecked());
        QVERIFY(!w->pickNumberAction()->isEnabled());
        QVERIFY(!w->displayOptionAction(kShowOmittedBalls)->isChecked());
        QVERIFY(w->displayOptionAction(kShowFuzz)->isChecked());
        // The camera looks from (1000, 0, 0) toward the origin.
        QCOMPARE(w->camera().Position.x, 1000.0);
        QCOMPARE(w->camera().Position.z, 0.0);
        // The keys of the Edit and View menus.
        QCOMPARE(w->undoAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
        QCOMPARE(w->redoAction()->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))}));
        QCOMPARE(w->framePetAction()->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(Qt::Key_F), QKeySequence(Qt::Key_Home)}));
        QCOMPARE(w->viewAction(OrbitCamera::View::Top)->shortcut(), QKeySequence(QStringLiteral("Ctrl+5")));
        // The named controls of the pages exist where the layout places them.
        for (const char* name : {"btnApplyTool", "spnSizechange", "spnBrushFuzz", "cmbOutlineStyle", "rdoOverrides",
                                 "stVariations", "spnHeight", "pickEyelid", "grdTextures", "btnPaintBallPlace",
                                 "lblTattooName", "cmbToolType", "bPaintBallSelect", "lDeleteLine"}) {
            QVERIFY2(w->findChild<QObject*>(QString::fromLatin1(name)), name);
        }
    }

    void allPageTabsInSight() {
        auto w = makeWindow(false);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTabBar* tabs = w->sidePages()->tabBar();
        QCOMPARE(tabs->count(), 6);
        for (int i = 0; i < tabs->count(); ++i) {
            const QRect r = tabs->tabRect(i);
            QVERIFY2(tabs->rect().contains(r), qPrintable(tabs->tabText(i)));
            // The caption is whole, not elided.
            QVERIFY(r.width() >= tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)));
        }
        // The animation picker's label has room for its whole text.
        w->animPicker()->show();
        auto* label = w->animPicker()->findChild<QLabel*>();
        QVERIFY(label->width() >= label->sizeHint().width());
        QCOMPARE(label->text(), QStringLiteral("Animation number:"));
        w->animPicker()->hide();
    }

    void startUpReportsMissingGame() {
        MainWindow::Services services;
        services.useRegistry = false;
        services.prompts = std::make_unique<RecordingPrompts>();
        MainWindow w(std::move(services));
        QVERIFY(logLines(w).contains(QStringLiteral(
            "Petz not found. You must set up your Petz folders in the settings before you can edit Petz")));
    }

    void logSelectsNewLine() {
        auto w = makeWindow();
        w->log(QStringLiteral("one"));
        w->log(QString());
        QCOMPARE(w->logList()->count(), 2);
        QCOMPARE(w->logList()->currentRow(), 1);
        QCOMPARE(w->logList()->item(1)->text(), QString());
    }

    void reportParseProblem_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("expected");
        QTest::newRow("warning without section") << 2 << QString() << QStringLiteral("[Warning] Line 12: bad");
        QTest::newRow("error in section") << 0 << QStringLiteral("Ballz Info") << QStringLiteral("[Error] Ballz Info(12): bad");
        QTest::newRow("hint") << 1 << QString() << QStringLiteral("[Hint] Line 12: bad");
        QTest::newRow("unknown kind") << 7 << QString() << QStringLiteral(" Line 12: bad");
    }
    void reportParseProblem() {
        QFETCH(int, kind);
        QFETCH(QString, section);
        QFETCH(QString, expected);
        auto w = makeWindow();
        w->reportParseProblem(kind, section, QStringLiteral("bad"), 12);
        QCOMPARE(logLines(*w).last(), expected);
    }

    void loadSucceeds() {
        auto w = makeWindow();
        const QString path = game_->dog();
        w->loadbreed(path);
        const QStringList lines = logLines(*w);
        QCOMPARE(lines.first(), QStringLiteral("Attempting to open breed \"demo.dog\"..."));
        QCOMPARE(lines.last(), QStringLiteral("Load succeeded!"));
        QVERIFY(crashes_.isEmpty());
        QVERIFY(prompts_->shown.isEmpty());
        // The program is named once; one description, so none is named.
        QCOMPARE(w->windowTitle(), QStringLiteral("Furloom (%1)").arg(path));
        QCOMPARE(w->currentBreedPath(), path);
        QVERIFY(w->saveAction()->isEnabled());
        QVERIFY(w->renderingMenu()->menuAction()->isEnabled());
        QVERIFY(w->breedMenu()->menuAction()->isEnabled());
        QVERIFY(w->sidePages()->isEnabled());
        QVERIFY(w->animationTimer()->isActive());
        QCOMPARE(w->animationTimer()->interval(), 90);
        QCOMPARE(w->recentFiles()->files(), QStringList{path});
        QVERIFY(!w->breed()->isCat());
        QVERIFY(w->breed()->ballCount() > 0);
        QCOMPARE(w->viewer()->scene(), static_cast<ViewScene*>(w->breed()));
        // Every feature's controls are on with a breed open.
        for (const char* name : {"pickColour", "btnPaintBallPlace", "btnAddTexture", "btnEditTexture", "btnDeleteTexture"}) {
            QVERIFY2(w->findChild<QWidget*>(QString::fromLatin1(name))->isEnabled(), name);
        }
        QVERIFY(w->findChild<QWidget*>(QStringLiteral("spnHeight"))->isEnabled());
        // The viewer draws the pet with its frame rate.
        w->viewer()->resize(300, 300);
        w->viewer()->grab();
        QVERIFY(w->viewer()->lastFpsText().endsWith(QStringLiteral(" fps")));
    }

    // Each failed open names its own cause and leaves the breed that was open
    // as it was: drawn, named, editable, animated.
    void openFailureKeepsOpenBreed_data() {
        QTest::addColumn<QString>("file");
        const QString missing = game_->scratch(QStringLiteral("missing.dog"));
        const QString junk = game_->scratch(QStringLiteral("junk.dog"));
        {
            QFile f(junk);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("MZ this is not a module");
        }
        const QString bare = game_->scratch(QStringLiteral("bare.dog"));
        createEmptyResourceModule(std::filesystem::path(bare.toStdString()));
        QTest::newRow("missing") << missing;
        QTest::newRow("not a module") << junk;
        QTest::newRow("no description") << bare;
    }
    void openFailureKeepsOpenBreed() {
        QFETCH(QString, file);
        auto w = windowWith(game_->dog());
        EditorBreed* first = w->breed();
        const QString title = w->windowTitle();
        w->loadbreed(file);
        const QString name = QFileInfo(file).fileName();
        QCOMPARE(logLines(*w).first(), QStringLiteral("Attempting to open breed \"%1\"...").arg(name));
        QVERIFY2(logLines(*w).last().startsWith(QStringLiteral("Failed to open breed \"%1\": ").arg(name)),
                 qPrintable(logLines(*w).last()));
        QCOMPARE(prompts_->shown.size(), 1);
        QVERIFY(crashes_.isEmpty());
        QCOMPARE(w->breed(), first);
        QCOMPARE(w->windowTitle(), title);
        QVERIFY(w->saveAction()->isEnabled());
        QVERIFY(w->sidePages()->isEnabled());
        QVERIFY(w->renderingMenu()->menuAction()->isEnabled());
        QVERIFY(w->animationTimer()->isActive());
        QCOMPARE(w->viewer()->scene(), static_cast<ViewScene*>(first));
    }

    void openFailureWithoutBreedLeavesNone() {
        auto w = makeWindow();
        w->loadbreed(game_->scratch(QStringLiteral("nothing.dog")));
        QVERIFY(!w->breed());
        QCOMPARE(w->windowTitle(), QStringLiteral("Furloom"));
        QVERIFY(!w->saveAction()->isEnabled());
        QVERIFY(!w->sidePages()->isEnabled());
        QVERIFY(!w->animationTimer()->isActive());
        QVERIFY(!w->viewer()->scene());
    }

    void speciesWithoutInstallationIsRefused() {
        auto w = makeWindow(false);
        w->loadbreed(game_->dog());
        QVERIFY(logLines(*w).contains(
            QStringLiteral("Failed to open breed \"demo.dog\": You don't have a path to a Dogz installation set up yet, "
                           "so can't edit Dogz. Enter one in the settings.")));
        QVERIFY(!w->breed());
        QVERIFY(crashes_.isEmpty());
    }

    void demoMadeElsewhereWhenDataFolderFails() {
        // A folder below a plain file can never be made, whoever runs the test.
        const QString plain = game_->scratch(QStringLiteral("plain-file"));
        {
            QFile f(plain);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        std::unique_ptr<QTemporaryDir> fallback;
        QStringList logged, told;
        const auto folder = prepareDemoInstallation(
            plain + QStringLiteral("/demo"), fallback, [&](const QString& l) { logged << l; },
            [&](const QString& t) { told << t; });
        QVERIFY(folder.has_value());
        QVERIFY(fallback && *folder == fallback->path());
        QVERIFY(QFileInfo::exists(*folder + QStringLiteral("/resource/dogz/demo.dog")));
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().contains(QStringLiteral("could not be made in ")) &&
                     told.first().contains(QStringLiteral("temporary folder")),
                 qPrintable(told.first()));
        // The demo that exists is used as it is.
        told.clear();
        std::unique_ptr<QTemporaryDir> none;
        QCOMPARE(prepareDemoInstallation(*folder, none, [](const QString&) {}, [&](const QString& t) { told << t; }),
                 folder);
        QVERIFY(told.isEmpty() && !none);
    }

    void displayOptionsReachTheModel_data() {
        QTest::addColumn<int>("bit");
        QTest::newRow("add balls") << int(kShowAddBalls);
        QTest::newRow("omitted") << int(kShowOmittedBalls);
        QTest::newRow("projections") << int(kUseProjections);
        QTest::newRow("fuzz") << int(kShowFuzz);
    }
    void displayOptionsReachTheModel() {
        QFETCH(int, bit);
        auto w = windowWith(game_->dog());
        QAction* item = w->displayOptionAction(static_cast<DisplayOption>(bit));
        const bool wasOn = item->isChecked();
        item->trigger();
        QCOMPARE(item->isChecked(), !wasOn);
        const auto expected = static_cast<std::uint16_t>(wasOn ? 507 & ~bit : 507 | bit);
        QCOMPARE(w->displayOptions(), expected);
        QCOMPARE(w->breed()->model().DisplayOptions, expected);
        QVERIFY(crashes_.isEmpty());
    }

    void controlsEnabledSetsChecksFromOptions() {
        auto w = makeWindow();
        w->displayOptionAction(kShowLines)->setChecked(false);
        w->displayOptionAction(kShowFuzz)->setChecked(false);
        w->setControlsEnabled(true);
        QVERIFY(w->displayOptionAction(kShowLines)->isChecked());
        QVERIFY(!w->displayOptionAction(kShowFuzz)->isChecked());  // keeps its own mark
    }

    void drawLinesBeforeBalls() {
        auto w = makeWindow();
        w->drawLinesBeforeBallsAction()->trigger();
        QVERIFY(!w->viewer()->linesBeforeBalls());
        w->drawLinesBeforeBallsAction()->trigger();
        QVERIFY(w->viewer()->linesBeforeBalls());
    }

    void animationChoice() {
        auto w = windowWith(game_->dog());
        const int last = w->breed()->animationCount() - 1;
        QVERIFY(last >= 211);
        w->prancingAction()->trigger();
        QCOMPARE(w->breed()->currentAnimation(), 211);
        QVERIFY(!w->nextAnimationAction()->isEnabled());
        w->customAction()->trigger();
        QVERIFY(w->nextAnimationAction()->isEnabled());
        QCOMPARE(w->pickNumberAction()->text(), QStringLiteral("Pick Number (211)..."));
        w->previousAnimationAction()->trigger();
        QCOMPARE(w->breed()->currentAnimation(), 210);
        QCOMPARE(w->pickNumberAction()->text(), QStringLiteral("Pick Number (210)..."));
        w->standingAction()->trigger();
        QCOMPARE(w->breed()->currentAnimation(), 0);
        w->customAction()->trigger();
        w->previousAnimationAction()->trigger();  // nothing before the first
        QCOMPARE(w->breed()->currentAnimation(), 0);
        // Pick Number goes through the picker, limited to the animations there are.
        prompts_->onDialog = [&](QDialog& dialog) {
            auto* field = dynamic_cast<TfrmAnimPick&>(dialog).numberField();
            if (field->maximum() != last) return int(QDialog::Rejected);
            field->setValue(5);
            return int(QDialog::Accepted);
        };
        w->pickNumberAction()->trigger();
        QCOMPARE(w->breed()->currentAnimation(), 5);
        w->standingAction()->trigger();
        QVERIFY(!w->pickNumberAction()->isEnabled());
        QCOMPARE(w->pickNumberAction()->text(), QStringLiteral("Pick Number..."));
        QVERIFY(prompts_->shown.isEmpty());
    }

    void missingAnimationIsTold() {
        // A game without the loose prancing animation.
        QTemporaryDir other;
        furloom::demo::makeDemoInstallation(std::filesystem::path(other.path().toStdString()));
        QVERIFY(QFile::remove(other.filePath(QStringLiteral("ptzfiles/dog/DOG211.bdt"))));
        auto w = makeWindow(false);
        w->settings().petzPath(5) = other.path();
        w->detectInstallation();
        QVERIFY(w->openBreed(other.filePath(QStringLiteral("resource/dogz/demo.dog"))));
        w->customAction()->trigger();
        for (int i = 0; i < 210; ++i) w->nextAnimationAction()->trigger();
        QCOMPARE(w->breed()->currentAnimation(), 210);
        QVERIFY(prompts_->shown.isEmpty());
        w->nextAnimationAction()->trigger();
        QCOMPARE(w->breed()->currentAnimation(), 210);
        QCOMPARE(prompts_->shown.size(), 1);
        QVERIFY2(prompts_->shown.first().startsWith(QStringLiteral("Couldn't find a required animation")),
                 qPrintable(prompts_->shown.first()));
        QVERIFY(logLines(*w).last().startsWith(QStringLiteral("Couldn't find a required animation")));
    }

    void animationTimer() {
        auto w = windowWith(game_->dog());
        TBaseBallManager* balls = w->breed()->model().BaseBalls;
        QVERIFY(balls && balls->FrameCount() > 2);
        w->animationTick();  // "Animate" unchecked: the frame stays
        QCOMPARE(balls->CurrentFrame(), 0);
        w->animateAction()->trigger();
        QVERIFY(w->animationTimer()->isActive());
        w->animationTick();
        QCOMPARE(balls->CurrentFrame(), 1);
        QVERIFY(w->animationTimer()->isActive());
        w->animateAction()->trigger();
        QVERIFY(!w->animationTimer()->isActive());
        QCOMPARE(balls->CurrentFrame(), 0);
    }

    void selectToolCategory() {
        auto w = windowWith(game_->dog());
        ToolBarRow* row = w->toolBarRow();
        row->categoryList()->setCurrentIndex(2);
        w->cmbToolTypeChange();
        QCOMPARE(w->toolCategory(), 2);
        QCOMPARE(w->toolCode(), 13);
        QVERIFY(row->paintBallBar()->isVisibleTo(w.get()));
        QVERIFY(!row->ballBar()->isVisibleTo(w.get()));
        QVERIFY(!row->toolAction(14)->isEnabled());
        QCOMPARE(w->toolOptions()->visiblePage(), ToolOptionsArea::Deselect);
        // Selecting a ball (ghosted ones count) enables the paint ball buttons.
        const auto at = ballPixel(*w, true);
        QVERIFY(at);
        const auto ball = w->viewer()->pickBall(at->x(), at->y(), true);
        w->viewerMouseDown(at->x(), at->y(), Qt::LeftButton, Qt::NoModifier);
        QCOMPARE(w->selectedBall(), *ball);
        QVERIFY(row->toolAction(14)->isEnabled());
        row->toolAction(15)->trigger();
        QCOMPARE(w->toolCode(), 15);
        w->breed()->setSelectedPaintBall(0);
        row->categoryList()->setCurrentIndex(1);
        w->cmbToolTypeChange();
        // Leaving "Delete a paint ball" takes its highlight away.
        QCOMPARE(w->breed()->model().SelectedPaintBall, -1);
        QCOMPARE(w->toolCategory(), 1);
        QCOMPARE(w->toolCode(), 8);
        QCOMPARE(w->selectedBall(), -1);
        QVERIFY(!row->toolAction(14)->isEnabled());
        row->toolAction(12)->trigger();
        QCOMPARE(w->toolOptions()->visiblePage(), ToolOptionsArea::NoPage);
        QVERIFY(w->toolOptions()->applyChangesPage()->isVisibleTo(w.get()));
    }

    void toolPages_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("page");
        QTest::newRow("move") << 0 << int(ToolOptionsArea::MoveHints);
        QTest::newRow("outline colour") << 5 << int(ToolOptionsArea::Colour);
        QTest::newRow("line size") << 9 << int(ToolOptionsArea::SizeChange);
        QTest::newRow("line fuzz") << 10 << int(ToolOptionsArea::Fuzz);
        QTest::newRow("delete line") << 12 << int(ToolOptionsArea::NoPage);
        QTest::newRow("tattoo save") << 18 << int(ToolOptionsArea::TattooSave);
        QTest::newRow("unknown") << 19 << int(ToolOptionsArea::NoPage);
    }
    void toolPages() {
        QFETCH(int, code);
        QFETCH(int, page);
        QCOMPARE(int(ToolOptionsArea::pageForTool(code)), page);
    }

    void toolsAreRegisteredOnce() {
        // Every tool button belongs to one registered tool, named by its hint;
        // tools that do nothing yet say so on their buttons.
        auto w = makeWindow(false);
        QCOMPARE(int(allTools().size()), ToolBarRow::kToolCount);
        for (const auto& tool : allTools()) {
            QAction* button = w->toolBarRow()->toolAction(tool->code());
            QCOMPARE(button->objectName(), QString::fromLatin1(tool->objectName()));
            QVERIFY(button->toolTip().startsWith(tool->hint()));
            QCOMPARE(button->toolTip().contains(QStringLiteral("not available")), !tool->built());
        }
    }

    void ballClickSelectsBallAndAppliesTheTool() {
        auto w = windowWith(game_->dog());
        const auto at = ballPixel(*w);
        QVERIFY(at);
        w->viewerMouseDown(at->x(), at->y(), Qt::LeftButton, Qt::NoModifier);
        const int ball = *w->viewer()->pickBall(at->x(), at->y(), false);
        QCOMPARE(w->selectedBall(), ball);
        QVERIFY(logLines(*w).last().startsWith(QStringLiteral("Changed color of ball %1").arg(ball)));
        // The tool took the press: the drag does not orbit.
        const float azimuth = w->orbit().azimuth;
        w->viewerMouseMove(0, at->y(), Qt::LeftButton, Qt::NoModifier);
        QCOMPARE(w->orbit().azimuth, azimuth);
        w->viewerMouseUp();
        QVERIFY(crashes_.isEmpty());
    }

    void orbitAndZoom() {
        auto w = makeWindow(false);
        w->viewerMouseDown(100, 100, Qt::LeftButton, Qt::NoModifier);  // no breed: nothing picked
        w->viewerMouseMove(50, 100, Qt::LeftButton, Qt::NoModifier);
        QCOMPARE(w->orbit().azimuth, 1.0f);
        for (int i = 0; i < 10; ++i) w->viewerMouseMove(50, 100 + 100 * (i + 1), Qt::LeftButton, Qt::NoModifier);
        QCOMPARE(w->orbit().elevation, -OrbitCamera::kMaxElevation);
        w->viewerMouseUp();
        w->viewerMouseMove(0, 0, Qt::LeftButton, Qt::NoModifier);
        QCOMPARE(w->orbit().azimuth, 1.0f);
        for (int i = 0; i < 10; ++i) w->viewerMouseWheel(120);
        QCOMPARE(w->orbit().distance, 1120.0f);
        for (int i = 0; i < 100; ++i) w->viewerMouseWheel(-120);
        QCOMPARE(w->orbit().distance, 400.0f);
        QVERIFY(std::abs(std::hypot(w->camera().Position.x, w->camera().Position.y, w->camera().Position.z) - 400.0) <
                1e-3);
    }

    void framingAndFixedViews() {
        auto w = windowWith(game_->dog());
        PetFraming framing = furloom::framePet(w->breed()->model(), w->viewer()->width(), w->viewer()->height());
        auto targetIsFramed = [&] {
            return std::abs(w->orbit().targetX - framing.Target.x) < 1e-6 &&
                   std::abs(w->orbit().targetY - framing.Target.y) < 1e-6 &&
                   std::abs(w->orbit().targetZ - framing.Target.z) < 1e-6 &&
                   std::abs(w->orbit().distance - framing.Distance) < 1e-3;
        };
        QVERIFY(targetIsFramed());
        QVERIFY(w->orbit().minDistance <= w->orbit().distance && w->orbit().distance <= w->orbit().maxDistance);
        // Orbiting and the wheel work around the target; F brings the framing back.
        w->viewerMouseDown(10, 10, Qt::LeftButton, Qt::NoModifier);
        w->viewerMouseMove(60, 30, Qt::LeftButton, Qt::NoModifier);
        w->viewerMouseUp();
        w->viewerMouseWheel(1200);
        QVERIFY(!targetIsFramed());
        const TVector3 eye = w->orbit().eye();
        QVERIFY(std::abs(std::hypot(eye.x - framing.Target.x, eye.y - framing.Target.y, eye.z - framing.Target.z) -
                         w->orbit().distance) < 1e-3);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // The framing follows the viewer's size, which showing the window changed.
        framing = furloom::framePet(w->breed()->model(), w->viewer()->width(), w->viewer()->height());
        QTest::keyClick(w.get(), Qt::Key_F);
        QVERIFY(targetIsFramed());
        QTest::keyClick(w.get(), Qt::Key_3, Qt::ControlModifier);
        QCOMPARE(w->orbit().azimuth, -OrbitCamera::kQuarterTurn);
        QCOMPARE(w->orbit().elevation, 0.0f);
        QTest::keyClick(w.get(), Qt::Key_5, Qt::ControlModifier);
        QCOMPARE(w->orbit().elevation, -OrbitCamera::kMaxElevation);
        QTest::keyClick(w.get(), Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(w->orbit().azimuth, 0.0f);
        QCOMPARE(w->orbit().elevation, 0.0f);
        QCOMPARE(w->camera().Position.x, framing.Target.x + w->orbit().distance);
    }

    void hoverNamesBallAndLeaving() {
        auto w = windowWith(game_->dog());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const auto at = ballPixel(*w);
        QVERIFY(at);
        const int ball = *w->viewer()->pickBall(at->x(), at->y(), false);
        QCursor::setPos(w->viewer()->mapToGlobal(*at));
        w->petz3dpicktimerTimer();
        QCOMPARE(w->statusBar()->currentMessage(), w->breed()->displayName(ball));
        // Off the pet, the name goes.
        QCursor::setPos(w->viewer()->mapToGlobal(QPoint(1, 1)));
        w->petz3dpicktimerTimer();
        QCOMPARE(w->statusBar()->currentMessage(), QString());
        QCursor::setPos(w->viewer()->mapToGlobal(*at));
        w->petz3dpicktimerTimer();
        QVERIFY(!w->statusBar()->currentMessage().isEmpty());
        w->viewerLeft();
        QCOMPARE(w->statusBar()->currentMessage(), QString());
    }

    void exceptionInHandlerIsReported() {
        QObject target;
        target.setObjectName(QStringLiteral("thrower"));
        connect(&target, &QObject::objectNameChanged, [] { throw std::runtime_error("boom"); });
        QTimer::singleShot(0, &target, [&target] { target.setObjectName(QStringLiteral("x")); });
        QTest::qWait(20);
        QCOMPARE(crashes_, QStringList{QStringLiteral("boom")});
    }
};

int main(int argc, char** argv) {
    FurloomApplication app(argc, argv);
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_main_window.moc"
