#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include "breedfile/installation.h"
#include "demo/demo_installation.h"
#include "crash_report.h"
#include "fake_breed.h"
#include "help_window.h"
#include "main_window.h"
#include "recent_files.h"
#include "side_pages.h"
#include "tool_bar_row.h"
#include "tool_options_area.h"
#include "viewer_widget.h"

using namespace furloom;
using namespace furloom::app;
using namespace furloom::app::testing;

class MainWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir home_;
    QString game_;
    std::shared_ptr<Journal> journal_;
    FakeLoader* loader_ = nullptr;
    RecordingPrompts* prompts_ = nullptr;
    QStringList crashes_;

    std::unique_ptr<MainWindow> makeWindow(bool withLoader = true, bool withGame = true) {
        journal_ = std::make_shared<Journal>();
        MainWindow::Services services;
        if (withLoader) {
            auto loader = std::make_unique<FakeLoader>(journal_);
            loader_ = loader.get();
            services.loader = std::move(loader);
        }
        auto prompts = std::make_unique<RecordingPrompts>();
        prompts_ = prompts.get();
        services.prompts = std::move(prompts);
        services.useRegistry = false;
        auto window = std::make_unique<MainWindow>(std::move(services));
        if (withGame) {
            window->settings().petzPath(5) = game_;
            window->detectInstallation();
        }
        window->logList()->clear();
        return window;
    }

    static QStringList logLines(const MainWindow& w) {
        QStringList lines;
        for (int i = 0; i < w.logList()->count(); ++i) lines << w.logList()->item(i)->text();
        return lines;
    }

    static void touch(const QString& path) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home_.filePath(QStringLiteral("config")));
        game_ = home_.filePath(QStringLiteral("game"));
        QVERIFY(QDir().mkpath(game_ + QStringLiteral("/resource")));
        for (const char* kind : {"petz", "dogz", "catz"}) {
            touch(game_ + QStringLiteral("/resource/%1 5 rez.dll").arg(QLatin1String(kind)));
        }
        setCrashReporter([this](const CrashReport& r) { crashes_ << r.message; });
    }

    void init() {
        crashes_.clear();
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vandrel"), QStringLiteral("Furloom"))
            .clear();
    }

    void startUpState() {
        auto w = makeWindow(true, false);
        QCOMPARE(w->windowTitle(), QStringLiteral("Furloom"));
        QCOMPARE(w->size(), QSize(913, 696));
        QCOMPARE(w->minimumWidth(), 400);
        QCOMPARE(w->displayOptions(), std::uint16_t{507});
        QCOMPARE(w->toolCode(), 1);
        QCOMPARE(w->toolCategory(), 0);
        QCOMPARE(w->selectedBall(), -1);
        QVERIFY(!w->saveAction()->isEnabled());
        QVERIFY(!w->saveAsAction()->isEnabled());
        QVERIFY(!w->renderingMenu()->menuAction()->isEnabled());
        QVERIFY(!w->breedMenu()->menuAction()->isEnabled());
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
        // The named controls of the pages exist where the layout places them.
        for (const char* name : {"btnApplyTool", "spnSizechange", "spnBrushFuzz", "cmbOutlineStyle", "rdoOverrides",
                                 "stVariations", "spnHeight", "pickEyelid", "grdTextures", "btnPaintBallPlace",
                                 "lblTattooName", "cmbToolType", "bPaintBallSelect", "lDeleteLine"}) {
            QVERIFY2(w->findChild<QObject*>(QString::fromLatin1(name)), name);
        }
    }

    void startUpReportsMissingGame() {
        journal_ = std::make_shared<Journal>();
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
        const QString path = game_ + QStringLiteral("/resource/dogz/Pup.dog");
        w->loadbreed(path);
        QCOMPARE(logLines(*w), (QStringList{QStringLiteral("Attempting to open breed \"Pup.dog\"..."),
                                            QStringLiteral("[Warning] Line 12: unknown section"),
                                            QStringLiteral("Couldn't find texture 'fur.bmp'."),
                                            QStringLiteral("Load succeeded!")}));
        QCOMPARE(journal_->calls.mid(0, 5), (QStringList{QStringLiteral("create dog"), QStringLiteral("options 507"),
                                                         QStringLiteral("reinit"), QStringLiteral("updateScene"),
                                                         QStringLiteral("updateFrame")}));
        QCOMPARE(w->windowTitle(), QStringLiteral("Furloom (%1)").arg(path));
        QCOMPARE(w->currentBreedPath(), path);
        QVERIFY(w->saveAction()->isEnabled());
        QVERIFY(w->renderingMenu()->menuAction()->isEnabled());
        QVERIFY(w->breedMenu()->menuAction()->isEnabled());
        QVERIFY(w->sidePages()->isEnabled());
        QVERIFY(w->findChild<QWidget*>(QStringLiteral("btnEditTexture"))->isEnabled());
        QVERIFY(w->animationTimer()->isActive());
        QCOMPARE(w->animationTimer()->interval(), 90);
        QCOMPARE(w->recentFiles()->files(), QStringList{path});
        QVERIFY(!w->breed()->isCat());
        QCOMPARE(w->viewer()->scene(), loader_->lastBreed->viewScene());
    }

    void loadRefusedWithoutInstallation() {
        auto w = makeWindow(true, false);
        w->loadbreed(QStringLiteral("/x/a.dog"));
        w->loadbreed(QStringLiteral("/x/a.cat"));
        QCOMPARE(logLines(*w),
                 (QStringList{QStringLiteral("You don't have a path to a Dogz installation set up yet, so can't edit "
                                             "Dogz. Enter one in the settings."),
                              QStringLiteral("You don't have a path to a Catz installation set up yet, so can't edit "
                                             "Catz. Enter one in the settings.")}));
        QVERIFY(journal_->calls.isEmpty());
        // Any other extension is loaded as a cat, without the check.
        w->loadbreed(QStringLiteral("/x/a.txt"));
        QVERIFY(w->breed() && w->breed()->isCat());
    }

    void loadBreedInUse() {
        auto w = makeWindow();
        w->loadbreed(game_ + QStringLiteral("/first.dog"));
        OpenBreed* first = w->breed();
        w->logList()->clear();
        loader_->outcome = FakeLoader::Outcome::InUse;
        w->loadbreed(game_ + QStringLiteral("/second.dog"));
        QCOMPARE(prompts_->shown,
                 QStringList{QStringLiteral("Cannot open breed file. Make sure Petz is not running and try again")});
        QCOMPARE(logLines(*w), (QStringList{QStringLiteral("Attempting to open breed \"second.dog\"..."),
                                            QStringLiteral("Failed to open breed \"second.dog\"")}));
        // The previous breed stays, but the editing controls stay off until a load succeeds.
        QCOMPARE(w->breed(), first);
        QVERIFY(w->windowTitle().contains(QStringLiteral("first.dog")));
        QVERIFY(!w->sidePages()->isEnabled());
        QVERIFY(!w->animationTimer()->isActive());
        QVERIFY(crashes_.isEmpty());
    }

    void loadDamagedDescriptionLeavesNothingToSave() {
        auto w = makeWindow();
        w->loadbreed(game_ + QStringLiteral("/first.dog"));
        w->logList()->clear();
        loader_->outcome = FakeLoader::Outcome::DescriptionBroken;
        prompts_->chooseHelp = true;
        w->loadbreed(game_ + QStringLiteral("/broken.dog"));
        QCOMPARE(logLines(*w).last(), QStringLiteral("Failed to open breed \"broken.dog\""));
        QVERIFY(!logLines(*w).contains(QStringLiteral("Load succeeded!")));
        QCOMPARE(prompts_->shown.size(), 1);
        QCOMPARE(prompts_->shown.first(),
                 QStringLiteral("Error loading your breedfile. It may be corrupt. Click the help \r\nbutton for "
                                "instructions on sending your breed to the author for \r\ntesting, or click Ok to "
                                "continue and show a bug report."));
        QCOMPARE(crashes_, QStringList{QStringLiteral("damaged description")});
        QCOMPARE(w->helpWindow()->currentPage(), HelpWindow::topicUrl(HelpWindow::kTopicSendBreed));
        // The partly loaded breed is gone and nothing names the previous file.
        QVERIFY(!w->breed());
        QCOMPARE(w->windowTitle(), QStringLiteral("Furloom"));
        QVERIFY(!w->saveAction()->isEnabled());
        QVERIFY(!w->sidePages()->isEnabled());
        QVERIFY(!w->animationTimer()->isActive());
    }

    void loadReadFailureKeepsPreviousBreed() {
        auto w = makeWindow();
        w->loadbreed(game_ + QStringLiteral("/first.dog"));
        loader_->outcome = FakeLoader::Outcome::ReadFails;
        w->loadbreed(game_ + QStringLiteral("/other.dog"));
        QVERIFY(w->breed());
        QVERIFY(w->saveAction()->isEnabled());
        QVERIFY(w->windowTitle().contains(QStringLiteral("first.dog")));
        QCOMPARE(crashes_, QStringList{QStringLiteral("the file is not a breed file")});
    }

    void loadDemoDogWithTheBreedModel() {
        const QString demo = home_.filePath(QStringLiteral("demo"));
        furloom::demo::makeDemoInstallation(std::filesystem::path(demo.toStdString()));
        auto w = makeWindow(false, false);
        w->settings().petzPath(5) = QStringLiteral("/users/own/folder");
        w->useDemoInstallation(demo);
        QVERIFY(w->demoSession());
        QCOMPARE(w->settings().petzPath(5), QStringLiteral("/users/own/folder"));
        w->logList()->clear();
        const QString path = demo + QStringLiteral("/resource/dogz/demo.dog");
        w->loadbreed(path);
        const QStringList lines = logLines(*w);
        QCOMPARE(lines.first(), QStringLiteral("Attempting to open breed \"demo.dog\"..."));
        QCOMPARE(lines.last(), QStringLiteral("Load succeeded!"));
        QVERIFY(crashes_.isEmpty());
        QCOMPARE(w->windowTitle(), QStringLiteral("Furloom (%1)").arg(path));
        QVERIFY(w->sidePages()->isEnabled());
        QVERIFY(w->animationTimer()->isActive());
        QVERIFY(w->breed()->ballCount() > 0);
        QVERIFY(!w->breed()->isCat());
        // The viewer draws the pet with its frame rate.
        w->viewer()->resize(300, 300);
        w->viewer()->grab();
        QVERIFY(w->viewer()->lastFpsText().endsWith(QStringLiteral(" fps")));

        // A file that is no module at all cannot be opened for update, which
        // the resource layer reports as a breed held by the game.
        const QString junk = home_.filePath(QStringLiteral("junk.dog"));
        {
            QFile f(junk);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("MZ this is not a module");
        }
        w->loadbreed(junk);
        QCOMPARE(logLines(*w).last(), QStringLiteral("Failed to open breed \"junk.dog\""));
        QCOMPARE(prompts_->shown,
                 QStringList{QStringLiteral("Cannot open breed file. Make sure Petz is not running and try again")});
        QVERIFY(crashes_.isEmpty());
        QVERIFY(w->breed());
        QCOMPARE(w->currentBreedPath(), path);
        QVERIFY(!w->animationTimer()->isActive());
    }

    void displayOptionsRefresh_data() {
        QTest::addColumn<int>("bit");
        QTest::addColumn<QStringList>("refreshes");
        const QStringList scene{QStringLiteral("updateScene")};
        QTest::newRow("add balls") << int(kShowAddBalls) << scene;
        QTest::newRow("omitted") << int(kShowOmittedBalls)
                                 << QStringList{QStringLiteral("reinit"), QStringLiteral("updateScene")};
        QTest::newRow("projections") << int(kUseProjections) << QStringList{QStringLiteral("updateFrame")};
        QTest::newRow("fuzz") << int(kShowFuzz) << scene;
    }
    void displayOptionsRefresh() {
        QFETCH(int, bit);
        QFETCH(QStringList, refreshes);
        auto w = makeWindow();
        w->loadbreed(game_ + QStringLiteral("/a.dog"));
        QAction* item = w->displayOptionAction(static_cast<DisplayOption>(bit));
        const bool wasOn = item->isChecked();
        journal_->calls.clear();
        item->trigger();
        QCOMPARE(item->isChecked(), !wasOn);
        const auto expected = static_cast<std::uint16_t>(wasOn ? 507 & ~bit : 507 | bit);
        QCOMPARE(w->displayOptions(), expected);
        QCOMPARE(journal_->displayOptions, expected);
        QCOMPARE(journal_->calls.mid(1), refreshes);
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
        auto w = makeWindow();
        w->loadbreed(game_ + QStringLiteral("/a.dog"));
        w->prancingAction()->trigger();
        QCOMPARE(journal_->animation, 211);
        QVERIFY(!w->nextAnimationAction()->isEnabled());
        w->customAction()->trigger();
        QVERIFY(w->nextAnimationAction()->isEnabled());
        QCOMPARE(w->pickNumberAction()->text(), QStringLiteral("Pick Number (211)..."));
        journal_->animation = 2;  // the last of three
        w->nextAnimationAction()->trigger();
        QCOMPARE(journal_->animation, 2);
        w->previousAnimationAction()->trigger();
        QCOMPARE(journal_->animation, 1);
        QCOMPARE(w->pickNumberAction()->text(), QStringLiteral("Pick Number (1)..."));
        w->previousAnimationAction()->trigger();
        w->previousAnimationAction()->trigger();
        QCOMPARE(journal_->animation, 0);
        w->standingAction()->trigger();
        QCOMPARE(journal_->animation, 0);
        QVERIFY(!w->pickNumberAction()->isEnabled());
        QCOMPARE(w->pickNumberAction()->text(), QStringLiteral("Pick Number..."));
    }

    void animationTimer() {
        auto w = makeWindow();
        w->loadbreed(game_ + QStringLiteral("/a.dog"));
        w->animationTick();  // "Animate" unchecked: the frame stays
        QCOMPARE(journal_->frame, 0);
        w->animateAction()->trigger();
        QVERIFY(w->animationTimer()->isActive());
        for (int i = 0; i < 5; ++i) w->animationTick();
        QCOMPARE(journal_->frame, 5);
        QVERIFY(w->animationTimer()->isActive());
        journal_->calls.clear();
        w->animateAction()->trigger();
        QVERIFY(!w->animationTimer()->isActive());
        QCOMPARE(journal_->frame, 0);
        QCOMPARE(journal_->calls, QStringList{QStringLiteral("updateFrame")});
    }

    void selectToolCategory() {
        auto w = makeWindow();
        w->loadbreed(game_ + QStringLiteral("/a.dog"));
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
        journal_->calls.clear();
        w->viewerMouseDown(10, 10, Qt::LeftButton, Qt::NoModifier);
        QCOMPARE(w->selectedBall(), 5);
        QVERIFY(row->toolAction(14)->isEnabled());
        QCOMPARE(journal_->calls, QStringList{QStringLiteral("updateScene")});
        row->toolAction(15)->trigger();
        QCOMPARE(w->toolCode(), 15);
        journal_->calls.clear();
        row->categoryList()->setCurrentIndex(1);
        w->cmbToolTypeChange();
        // Leaving the paint balls refreshes, then leaving tool 15 clears the highlight.
        QCOMPARE(journal_->calls, (QStringList{QStringLiteral("updateScene"), QStringLiteral("selectedPaintBall -1"),
                                               QStringLiteral("updateScene")}));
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

    void ballClickSelectsBall() {
        auto w = makeWindow();
        w->loadbreed(game_ + QStringLiteral("/a.dog"));
        w->viewerMouseDown(10, 10, Qt::LeftButton, Qt::NoModifier);
        QCOMPARE(w->selectedBall(), 3);
        // With a tool other than "Move Ball" the press starts no orbit.
        const float azimuth = w->orbit().azimuth;
        w->viewerMouseMove(0, 10, Qt::LeftButton, Qt::NoModifier);
        QCOMPARE(w->orbit().azimuth, azimuth);
    }

    void orbitAndZoom() {
        auto w = makeWindow(true, false);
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

    void hoverNamesBall() {
        auto w = makeWindow();
        w->show();
        w->loadbreed(game_ + QStringLiteral("/a.dog"));
        QCursor::setPos(w->viewer()->mapToGlobal(QPoint(20, 20)));
        w->petz3dpicktimerTimer();
        QCOMPARE(w->statusBar()->currentMessage(), QStringLiteral("ball 3"));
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
