/*
 * Checks the main window from start-up through opening breeds, display options, animation, tools,
 * camera and error reports. A test makes a window with or without a breed, triggers the same
 * actions and viewer events a user would, and compares the parts behind them: the log, the model,
 * the tool row and the orbit camera. The fixture's prompts_ stands in for dialogs and records
 * messages, while crashes_ collects exceptions that reached the application, so an expected
 * failure shows up in the first and leaves the second empty. A window made with makeWindow(false)
 * has no game installation and cannot open a breed until one is detected.
 */
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include "dialogs/animation_number_dialog.h"
#include "description/ball_records.h"
#include "dialogs/palette_colour_dialog.h"
#include "editing/document/edit_command.h"
#include "model/scene_binding.h"
#include "render/fur_ball.h"
#include "render/palettes.h"
#include "widgets/palette_colour.h"
#include "breedfile/installation.h"
#include "breedfile/pe_create.h"
#include "window/crash_report.h"
#include "window/demo_session.h"
#include "editing/document/framing.h"
#include "window/help_window.h"
#include "model/breed.h"
#include "settings/recent_files_menu.h"
#include "pages/side_pages.h"
#include "tools/tool_bar_row.h"
#include "tools/tool_options_area.h"
#include "window_test_support.h"

using namespace furloom;
using namespace furloom::app;
using namespace furloom::app::testing;

class MainWindowTest : public QObject, WindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() { setUpOnce(); }
    void init() { setUpEach(); }

    void startUpState() {
        auto w = makeWindow(false);
        QCOMPARE(w->windowTitle(), QStringLiteral("Furloom"));
        QCOMPARE(w->size(), QSize(913, 696));
        QCOMPARE(w->minimumWidth(), 400);
        // 507 is 511 - 4, so the nine lowest bits are set except the one worth 4.
        // displayOptionsReachTheModel() works out its expected values from this same start.
        QCOMPARE(viewing(*w).displayOptions(), std::uint16_t{507});
        QCOMPARE(tools(*w).currentTool(), ToolCode::BallColour);
        QCOMPARE(tools(*w).category(), ToolCategory::Balls);
        // -1 means that no ball is selected.
        QCOMPARE(tools(*w).selectedBall(), -1);
        QVERIFY(!action(*w, "Save1")->isEnabled());
        QVERIFY(!action(*w, "SaveAs1")->isEnabled());
        QVERIFY(!action(*w, "Undo1")->isEnabled());
        for (const char* menu : {"mnuRendering", "mnuBreed", "mnuDescriptions"}) {
            QVERIFY2(!child<QMenu>(*w, menu).menuAction()->isEnabled(), menu);
        }
        QVERIFY(!sidePages(*w).isEnabled());
        QVERIFY(!toolRow(*w).bar(ToolCategory::Balls)->isEnabled());
        // The qualifier is needed: this class has a test slot called animationTimer(), which hides
        // the helper of the same name.
        QVERIFY(!testing::animationTimer(*w).isActive());
        QCOMPARE(child<QTimer>(*w, "petz3dpicktimer").interval(), 150);
        QCOMPARE(sidePages(*w).tabText(sidePages(*w).currentIndex()), QStringLiteral("Variations"));
        QCOMPARE(toolOptions(*w).visiblePage(), ToolOptionsArea::Colour);
        QVERIFY(toolButton(*w, ToolCode::BallColour)->isChecked());
        QVERIFY(action(*w, "DrawLinesbeforeBalls1")->isChecked());
        QVERIFY(action(*w, "Standing1")->isChecked());
        QVERIFY(!action(*w, "PickNumber1")->isEnabled());
        QVERIFY(!action(*w, "ShowOmittedBalls1")->isChecked());
        QVERIFY(action(*w, "ShowFuzz1")->isChecked());
        // The camera looks from (1000, 0, 0) toward the origin.
        QCOMPARE(viewing(*w).camera().Position.x, 1000.0);
        QCOMPARE(viewing(*w).camera().Position.z, 0.0);
        // The keys of the File, Edit and View menus.
        QCOMPARE(action(*w, "Exit1")->shortcut(), QKeySequence(QKeySequence::Quit));
        QCOMPARE(action(*w, "Undo1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
        QCOMPARE(action(*w, "Redo1")->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))}));
        // The whole list is compared, so the order counts as well. Qt shows the first key of the
        // list in the menu.
        QCOMPARE(action(*w, "FramePet1")->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(Qt::Key_F), QKeySequence(Qt::Key_Home)}));
        QCOMPARE(action(*w, "ViewTop1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+5")));
        // The named controls of the pages exist where the layout places them.
        for (const char* name : {"btnApplyTool", "spnSizechange", "spnBrushFuzz", "cmbOutlineStyle", "rdoOverrides",
                                 "stVariations", "spnHeight", "pickEyelid", "grdTextures", "btnPaintBallPlace",
                                 "lblTattooName", "cmbToolType", "bPaintBallSelect", "lDeleteLine"}) {
            // Searching for a plain QObject finds the name whatever its type is, be it widget,
            // action or page. Other tests look these names up, so a renamed control fails here
            // with its name in the message.
            QVERIFY2(w->findChild<QObject*>(QString::fromLatin1(name)), name);
        }
    }

    void allPageTabsInSight() {
        auto w = makeWindow(false);
        w->show();
        // Tab rectangles are final only after the window has been laid out, so it has to be on
        // screen before they are measured.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTabBar* tabs = sidePages(*w).tabBar();
        QCOMPARE(tabs->count(), 6);
        for (int i = 0; i < tabs->count(); ++i) {
            const QRect r = tabs->tabRect(i);
            // When tabs do not fit, a tab bar scrolls and the last ones lie outside its own
            // rectangle. The test catches that case here.
            QVERIFY2(tabs->rect().contains(r), qPrintable(tabs->tabText(i)));
            // The caption is whole, not elided.
            QVERIFY(r.width() >= tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)));
        }
        // The animation picker's label has room for its whole text.
        auto& picker = child<AnimationNumberDialog>(*w, "frmAnimPick");
        // The picker belongs to the window and is hidden until used. Showing it makes its layout
        // give the label a real width to compare with the size hint.
        picker.show();
        // Without a name, findChild() returns the first label it meets. The text check below
        // confirms that it is the right one.
        auto* label = picker.findChild<QLabel*>();
        QVERIFY(label->width() >= label->sizeHint().width());
        QCOMPARE(label->text(), QStringLiteral("Animation number:"));
        picker.hide();
    }

    void startUpReportsMissingGame() {
        // Built by hand so that nothing is set up between the constructor and the check: the
        // message has to be in the log as soon as the window exists. The services own the
        // recording prompts and are moved into the window with them.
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
        // An empty text still adds a line of its own and takes the selection, which moves from row
        // 0 to row 1.
        w->log(QString());
        auto& log = child<QListWidget>(*w, "lstLog");
        QCOMPARE(log.count(), 2);
        QCOMPARE(log.currentRow(), 1);
        QCOMPARE(log.item(1)->text(), QString());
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
        w->openFile(path);
        const QStringList lines = logLines(*w);
        // first() works because makeWindow() hands over a window with an empty log, which
        // logSelectsNewLine() relies on too. A line logged earlier would break both tests.
        QCOMPARE(lines.first(), QStringLiteral("Attempting to open breed \"demo.dog\"..."));
        QCOMPARE(lines.last(), QStringLiteral("Load succeeded!"));
        QVERIFY(crashes_.isEmpty());
        QVERIFY(prompts_->shown.isEmpty());
        // The program is named once; one description, so none is named.
        QCOMPARE(w->windowTitle(), QStringLiteral("Furloom (%1)").arg(path));
        QCOMPARE(documents(*w).path(), path);
        QVERIFY(action(*w, "Save1")->isEnabled());
        QVERIFY(child<QMenu>(*w, "mnuRendering").menuAction()->isEnabled());
        QVERIFY(child<QMenu>(*w, "mnuBreed").menuAction()->isEnabled());
        QVERIFY(sidePages(*w).isEnabled());
        // The timer starts with the breed although "Animate" is still off. animationTimer() shows
        // that a tick in that state leaves the frame alone.
        QVERIFY(testing::animationTimer(*w).isActive());
        QCOMPARE(testing::animationTimer(*w).interval(), 90);
        QCOMPARE(part<RecentFilesMenu>(*w).files(), QStringList{path});
        QVERIFY(!breed(*w)->isCat());
        QVERIFY(breed(*w)->ballCount() > 0);
        // QCOMPARE needs the same type on both sides. The cast also turns the breed's address into
        // that of its ViewScene part, which can differ when a class has several bases.
        QCOMPARE(viewer(*w).scene(), static_cast<ViewScene*>(breed(*w)));
        // Every feature's controls are on with a breed open.
        for (const char* name : {"pickColour", "btnPaintBallPlace", "btnAddTexture", "btnEditTexture", "btnDeleteTexture"}) {
            QVERIFY2(w->findChild<QWidget*>(QString::fromLatin1(name))->isEnabled(), name);
        }
        QVERIFY(w->findChild<QWidget*>(QStringLiteral("spnHeight"))->isEnabled());
        // The viewer draws the pet with its frame rate.
        viewer(*w).resize(300, 300);
        // The frame rate text is read after grab() because that call makes the viewer paint, with
        // no need to show the window.
        viewer(*w).grab();
        QVERIFY(viewer(*w).lastFpsText().endsWith(QStringLiteral(" fps")));
    }

    // Each failed open names its own cause and leaves the breed that was open
    // as it was: drawn, named, editable, animated.
    void openFailureKeepsOpenBreed_data() {
        QTest::addColumn<QString>("file");
        const QString missing = game_->scratch(QStringLiteral("missing.dog"));
        // Three files that fail for different reasons: one does not exist, one is no module, and
        // one is a module without a description.
        const QString junk = game_->scratch(QStringLiteral("junk.dog"));
        {
            // The block closes the file before any row runs, so the bytes are on disk when it is
            // opened. They begin with the MZ signature of a Windows executable but have no headers
            // behind it, so a look at the first two letters alone would accept the file.
            QFile f(junk);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("MZ this is not a module");
        }
        // An empty module gets past the module check, so the open has to fail later, when no
        // description is found in it.
        const QString bare = game_->scratch(QStringLiteral("bare.dog"));
        createEmptyResourceModule(toPath(bare));
        QTest::newRow("missing") << missing;
        QTest::newRow("not a module") << junk;
        QTest::newRow("no description") << bare;
    }
    void openFailureKeepsOpenBreed() {
        QFETCH(QString, file);
        auto w = windowWith(game_->dog());
        // The address is kept to prove that the very same breed object stays open, and not a fresh
        // load of the same file.
        EditorBreed* first = breed(*w);
        const QString title = w->windowTitle();
        w->openFile(file);
        // The log names the file without its folder.
        const QString name = QFileInfo(file).fileName();
        QCOMPARE(logLines(*w).first(), QStringLiteral("Attempting to open breed \"%1\"...").arg(name));
        QVERIFY2(logLines(*w).last().startsWith(QStringLiteral("Failed to open breed \"%1\": ").arg(name)),
                 qPrintable(logLines(*w).last()));
        // The user gets one message besides the log line. crashes_ stays empty because a file that
        // cannot be opened is an expected failure and must not come out as a stray exception.
        QCOMPARE(prompts_->shown.size(), 1);
        QVERIFY(crashes_.isEmpty());
        QCOMPARE(breed(*w), first);
        QCOMPARE(w->windowTitle(), title);
        QVERIFY(action(*w, "Save1")->isEnabled());
        QVERIFY(sidePages(*w).isEnabled());
        QVERIFY(child<QMenu>(*w, "mnuRendering").menuAction()->isEnabled());
        QVERIFY(testing::animationTimer(*w).isActive());
        QCOMPARE(viewer(*w).scene(), static_cast<ViewScene*>(first));
    }

    // With no earlier breed to fall back on, a failed open has to leave the window as
    // startUpState() describes it: plain title, pages and saving off, timer stopped, and no scene
    // in the viewer.
    void openFailureWithoutBreedLeavesNone() {
        auto w = makeWindow();
        w->openFile(game_->scratch(QStringLiteral("nothing.dog")));
        QVERIFY(!breed(*w));
        QCOMPARE(w->windowTitle(), QStringLiteral("Furloom"));
        QVERIFY(!action(*w, "Save1")->isEnabled());
        QVERIFY(!sidePages(*w).isEnabled());
        QVERIFY(!testing::animationTimer(*w).isActive());
        QVERIFY(!viewer(*w).scene());
    }

    void speciesWithoutInstallationIsRefused() {
        // The same file opens in loadSucceeds(), so the missing installation is the one reason for
        // the refusal here.
        auto w = makeWindow(false);
        w->openFile(game_->dog());
        QVERIFY(logLines(*w).contains(
            QStringLiteral("Failed to open breed \"demo.dog\": You don't have a path to a Dogz installation set up yet, "
                           "so can't edit Dogz. Enter one in the settings.")));
        QVERIFY(!breed(*w));
        QVERIFY(crashes_.isEmpty());
    }

    void demoMadeElsewhereWhenDataFolderFails() {
        // A folder below a plain file can never be made, whoever runs the test.
        const QString plain = game_->scratch(QStringLiteral("plain-file"));
        {
            // Opening for writing is enough to create the file, which stays empty. It then blocks
            // the folder "/demo" below it.
            QFile f(plain);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // Owns the temporary folder. A QTemporaryDir removes its folder when it is destroyed, so
        // this pointer has to outlive every use of the path that comes back.
        std::unique_ptr<QTemporaryDir> fallback;
        QStringList logged, told;
        // The first callback takes log lines and the second takes messages meant for the user.
        // Only the second is checked, since the user must learn that the demo is not where it was
        // expected.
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
        // Called again with the folder just made, it returns that same path, says nothing and
        // leaves the second pointer null, so no further temporary folder comes into being.
        QCOMPARE(prepareDemoInstallation(*folder, none, [](const QString&) {}, [&](const QString& t) { told << t; }),
                 folder);
        QVERIFY(told.isEmpty() && !none);
    }

    void displayOptionsReachTheModel_data() {
        QTest::addColumn<int>("bit");
        QTest::addColumn<QByteArray>("item");
        QTest::newRow("add balls") << int(kShowAddBalls) << QByteArray("ShowAddBalls1");
        QTest::newRow("omitted") << int(kShowOmittedBalls) << QByteArray("ShowOmittedBalls1");
        QTest::newRow("projections") << int(kUseProjections) << QByteArray("UseProjections1");
        QTest::newRow("fuzz") << int(kShowFuzz) << QByteArray("ShowFuzz1");
    }
    void displayOptionsReachTheModel() {
        QFETCH(int, bit);
        QFETCH(QByteArray, item);
        auto w = windowWith(game_->dog());
        QAction* option = action(*w, item.constData());
        // The start state is read from the action, so a row works both for options that begin on,
        // such as fuzz, and for those that begin off, such as omitted balls.
        const bool wasOn = option->isChecked();
        option->trigger();
        QCOMPARE(option->isChecked(), !wasOn);
        // An option that was on has its bit cleared, and one that was off has it set. With a bit
        // of 1, 507 & ~1 gives 506; with a bit of 4, 507 | 4 gives 511. The cast is there because
        // the arithmetic is done in int.
        const auto expected = static_cast<std::uint16_t>(wasOn ? 507 & ~bit : 507 | bit);
        QCOMPARE(viewing(*w).displayOptions(), expected);
        // The view and the model each hold the options, and the picture follows the model, so both
        // have to change.
        QCOMPARE(breed(*w)->model().DisplayOptions, expected);
        QVERIFY(crashes_.isEmpty());
    }

    void controlsEnabledSetsChecksFromOptions() {
        auto w = makeWindow();
        // setChecked() does not emit triggered(), so the marks change while the display options
        // keep their values. That leaves mark and option apart on purpose.
        action(*w, "ShowLines1")->setChecked(false);
        action(*w, "ShowFuzz1")->setChecked(false);
        // Enabling the controls writes the marks again from the options, which brings "ShowLines1"
        // back. The fuzz mark is not among those written, so it stays off.
        w->setControlsEnabled(true);
        QVERIFY(action(*w, "ShowLines1")->isChecked());
        QVERIFY(!action(*w, "ShowFuzz1")->isChecked());  // keeps its own mark
    }

    void drawLinesBeforeBalls() {
        auto w = makeWindow();
        // The option starts checked, as startUpState() shows, so the first trigger turns it off
        // and the second turns it on again.
        action(*w, "DrawLinesbeforeBalls1")->trigger();
        QVERIFY(!viewer(*w).linesBeforeBalls());
        action(*w, "DrawLinesbeforeBalls1")->trigger();
        QVERIFY(viewer(*w).linesBeforeBalls());
    }

    void animationChoice() {
        auto w = windowWith(game_->dog());
        // Animations are numbered from 0, so the last is one less than the count. Prancing is
        // number 211, and without that many animations the test would have nothing to choose.
        const int last = breed(*w)->animationCount() - 1;
        QVERIFY(last >= 211);
        action(*w, "Prancing1")->trigger();
        QCOMPARE(breed(*w)->currentAnimation(), 211);
        // The step actions work only in Custom mode. Choosing a named animation such as Prancing
        // leaves them off.
        QVERIFY(!action(*w, "NextAnimation1")->isEnabled());
        action(*w, "Custom1")->trigger();
        // Going to Custom keeps the animation that was playing, 211, and puts its number in the
        // caption of Pick Number. Each step then updates the caption.
        QVERIFY(action(*w, "NextAnimation1")->isEnabled());
        QCOMPARE(action(*w, "PickNumber1")->text(), QStringLiteral("Pick Number (211)..."));
        action(*w, "PreviousAnimation1")->trigger();
        QCOMPARE(breed(*w)->currentAnimation(), 210);
        QCOMPARE(action(*w, "PickNumber1")->text(), QStringLiteral("Pick Number (210)..."));
        action(*w, "Standing1")->trigger();
        QCOMPARE(breed(*w)->currentAnimation(), 0);
        action(*w, "Custom1")->trigger();
        action(*w, "PreviousAnimation1")->trigger();  // nothing before the first
        QCOMPARE(breed(*w)->currentAnimation(), 0);
        // Pick Number goes through the picker, limited to the animations there are.
        prompts_->onDialog = [&](QDialog& dialog) {
            // The captured last is compared with the field's maximum. If they differ the dialog is
            // rejected, the animation stays at 0 and the comparison with 5 fails.
            auto* field = dynamic_cast<AnimationNumberDialog&>(dialog).numberField();
            if (field->maximum() != last) return int(QDialog::Rejected);
            field->setValue(5);
            return int(QDialog::Accepted);
        };
        action(*w, "PickNumber1")->trigger();
        QCOMPARE(breed(*w)->currentAnimation(), 5);
        action(*w, "Standing1")->trigger();
        // Leaving Custom mode turns the picker off and takes the number out of its caption.
        QVERIFY(!action(*w, "PickNumber1")->isEnabled());
        QCOMPARE(action(*w, "PickNumber1")->text(), QStringLiteral("Pick Number..."));
        QVERIFY(prompts_->shown.isEmpty());
    }

    void missingAnimationIsTold() {
        // A game without the loose prancing animation.
        QTemporaryDir other;
        // This test removes a file, so it makes an installation of its own. Using the shared one
        // would spoil the game for the tests that run after it.
        furloom::demo::makeDemoInstallation(toPath(other.path()));
        QVERIFY(QFile::remove(other.filePath(QStringLiteral("ptzfiles/dog/DOG211.bdt"))));
        auto w = makeWindow(false);
        // The path has to be set before detectInstallation(), and both before the breed is opened.
        // The window was made without an installation and would refuse the dog otherwise.
        w->settings().petzPath(5) = other.path();
        w->detectInstallation();
        QVERIFY(w->openBreed(other.filePath(QStringLiteral("resource/dogz/demo.dog"))));
        action(*w, "Custom1")->trigger();
        // From animation 0, 210 steps lead to animation 210, the last one before the removed
        // DOG211. No message may appear on the way.
        for (int i = 0; i < 210; ++i) action(*w, "NextAnimation1")->trigger();
        QCOMPARE(breed(*w)->currentAnimation(), 210);
        QVERIFY(prompts_->shown.isEmpty());
        // The step to 211 fails. The breed stays on 210, and the user gets a single message that
        // also ends up in the log.
        action(*w, "NextAnimation1")->trigger();
        QCOMPARE(breed(*w)->currentAnimation(), 210);
        QCOMPARE(prompts_->shown.size(), 1);
        QVERIFY2(prompts_->shown.first().startsWith(QStringLiteral("Couldn't find a required animation")),
                 qPrintable(prompts_->shown.first()));
        QVERIFY(logLines(*w).last().startsWith(QStringLiteral("Couldn't find a required animation")));
    }

    void animationTimer() {
        auto w = windowWith(game_->dog());
        TBaseBallManager* balls = breed(*w)->model().BaseBalls;
        // More than two frames are needed so that the tick from 0 to 1 is a plain step and cannot
        // be mistaken for a return to the start.
        QVERIFY(balls && balls->FrameCount() > 2);
        // Ticks are called by hand, which keeps the count exact. No event loop runs between these
        // calls, so the 90 ms timer adds none of its own.
        animation(*w).tick();  // "Animate" unchecked: the frame stays
        QCOMPARE(balls->CurrentFrame(), 0);
        action(*w, "Animate1")->trigger();
        QVERIFY(testing::animationTimer(*w).isActive());
        animation(*w).tick();
        QCOMPARE(balls->CurrentFrame(), 1);
        QVERIFY(testing::animationTimer(*w).isActive());
        // Turning "Animate" off does more than stop the timer: the pet goes back from frame 1 to
        // frame 0.
        action(*w, "Animate1")->trigger();
        QVERIFY(!testing::animationTimer(*w).isActive());
        QCOMPARE(balls->CurrentFrame(), 0);
    }

    void selectToolCategory() {
        auto w = windowWith(game_->dog());
        ToolBarRow* row = &toolRow(*w);
        // Setting the index from code does not emit activated(), the signal for a choice made by
        // the user, so applyCategoryChoice() is called explicitly. Index 2 is the paint balls and
        // index 1, used further down, the lines.
        row->categoryList()->setCurrentIndex(2);
        tools(*w).applyCategoryChoice();
        QCOMPARE(tools(*w).category(), ToolCategory::PaintBalls);
        QCOMPARE(tools(*w).currentTool(), ToolCode::SelectPaintBallTarget);
        // isVisibleTo() asks whether the bar would show if the window did. The window is not shown
        // here, so isVisible() would be false for both bars.
        QVERIFY(row->bar(ToolCategory::PaintBalls)->isVisibleTo(w.get()));
        QVERIFY(!row->bar(ToolCategory::Balls)->isVisibleTo(w.get()));
        QVERIFY(!row->toolAction(ToolCode::AddPaintBall)->isEnabled());
        QCOMPARE(toolOptions(*w).visiblePage(), ToolOptionsArea::Deselect);
        // Selecting a ball (ghosted ones count) enables the paint ball buttons.
        const auto at = ballPixel(*w, true);
        QVERIFY(at);
        // The ball is picked before the press, with the same ghosted flag that ballPixel() got, so
        // that the expected number does not depend on what the click changes.
        const auto ball = viewer(*w).pickBall(at->x(), at->y(), true);
        pressViewer(*w, at->x(), at->y(), Qt::LeftButton, Qt::NoModifier);
        QCOMPARE(tools(*w).selectedBall(), *ball);
        QVERIFY(row->toolAction(ToolCode::AddPaintBall)->isEnabled());
        row->toolAction(ToolCode::DeletePaintBall)->trigger();
        QCOMPARE(tools(*w).currentTool(), ToolCode::DeletePaintBall);
        // Sets the highlight directly, as if a paint ball were marked while its delete tool is
        // active. Without it the check for -1 below would pass even if nothing were reset.
        breed(*w)->setSelectedPaintBall(0);
        row->categoryList()->setCurrentIndex(1);
        tools(*w).applyCategoryChoice();
        // Leaving "Delete a paint ball" takes its highlight away.
        QCOMPARE(breed(*w)->model().SelectedPaintBall, -1);
        QCOMPARE(tools(*w).category(), ToolCategory::Lines);
        QCOMPARE(tools(*w).currentTool(), ToolCode::LineColour);
        // A change of category also drops the selected ball, and with it the paint ball buttons
        // that need one.
        QCOMPARE(tools(*w).selectedBall(), -1);
        QVERIFY(!row->toolAction(ToolCode::AddPaintBall)->isEnabled());
        row->toolAction(ToolCode::DeleteLine)->trigger();
        QCOMPARE(toolOptions(*w).visiblePage(), ToolOptionsArea::NoPage);
        // "Apply changes to" is there only for the tools it steers.
        const std::pair<ToolCode, bool> steered[] = {
            {ToolCode::DeleteLine, false},    {ToolCode::BallColour, true},     {ToolCode::BallSize, true},
            {ToolCode::OutlineFuzz, true},    {ToolCode::OutlineColour, true},  {ToolCode::MoveBall, false},
            {ToolCode::BallTexture, false},   {ToolCode::AddPaintBall, false},  {ToolCode::AddTattoo, false}};
        // The tools are selected by code, across categories, in the same window. Shown and hidden
        // pages take turns in the list, so a page left over from the tool before would be noticed.
        for (const auto& [code, shown] : steered) {
            tools(*w).selectTool(code);
            QVERIFY2(toolOptions(*w).applyChangesPage()->isVisibleTo(w.get()) == shown,
                     qPrintable(tools(*w).tool(code).hint()));
        }
    }

    void toolPages_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("page");
        QTest::newRow("move") << int(ToolCode::MoveBall) << int(ToolOptionsArea::MoveHints);
        QTest::newRow("outline colour") << int(ToolCode::OutlineColour) << int(ToolOptionsArea::Colour);
        QTest::newRow("line size") << int(ToolCode::LineSize) << int(ToolOptionsArea::SizeChange);
        QTest::newRow("line fuzz") << int(ToolCode::LineFuzz) << int(ToolOptionsArea::Fuzz);
        QTest::newRow("delete line") << int(ToolCode::DeleteLine) << int(ToolOptionsArea::NoPage);
        QTest::newRow("tattoo save") << int(ToolCode::SaveTattoo) << int(ToolOptionsArea::TattooSave);
    }
    // Two things have to agree: the page a tool names as its own and the page the options area
    // shows after the tool is selected. No breed is needed for either.
    void toolPages() {
        QFETCH(int, code);
        QFETCH(int, page);
        auto w = makeWindow(false);
        tools(*w).selectTool(static_cast<ToolCode>(code));
        QCOMPARE(int(tools(*w).tool(static_cast<ToolCode>(code)).optionPage()), page);
        QCOMPARE(int(toolOptions(*w).visiblePage()), page);
    }

    void toolsAreRegisteredOnce() {
        // Every tool button belongs to one tool of the window, named by its
        // hint; no button says its tool is missing.
        auto w = makeWindow(false);
        // An equal count together with the lookups below ties tools and buttons together: a tool
        // without a button, or a button without a tool, would upset one of them.
        QCOMPARE(int(tools(*w).tools().size()), ToolBarRow::kToolCount);
        for (const auto& tool : tools(*w).tools()) {
            QAction* button = toolRow(*w).toolAction(tool->code());
            QCOMPARE(button->objectName(), QString::fromLatin1(tool->objectName()));
            // Only the start is compared, since the tool tip may go on after the hint.
            QVERIFY(button->toolTip().startsWith(tool->hint()));
            QVERIFY(!button->toolTip().contains(QStringLiteral("not available")));
        }
        // Each window has tools of its own: a drag in one is not another's.
        auto other = makeWindow(false);
        // Both windows are alive at this point, so different addresses do mean different objects
        // and not memory used a second time.
        QVERIFY(&tools(*other).tool(ToolCode::MoveBall) != &tools(*w).tool(ToolCode::MoveBall));
    }

    void ballClickSelectsBallAndAppliesTheTool() {
        auto w = windowWith(game_->dog());
        const auto at = ballPixel(*w);
        QVERIFY(at);
        pressViewer(*w, at->x(), at->y(), Qt::LeftButton, Qt::NoModifier);
        // The current tool is still the one for ball colour, as at start-up. The single press
        // therefore selects the ball and recolours it, and the log line names the ball just
        // picked.
        const int ball = *viewer(*w).pickBall(at->x(), at->y(), false);
        QCOMPARE(tools(*w).selectedBall(), ball);
        QVERIFY(logLines(*w).last().startsWith(QStringLiteral("Changed color of ball %1").arg(ball)));
        // The tool took the press: the drag does not orbit.
        const float azimuth = viewing(*w).orbit().azimuth;
        // The button is still down, so a press not taken by the tool would turn this sideways drag
        // into an orbit and change the azimuth.
        dragViewer(*w, 0, at->y(), Qt::NoModifier);
        QCOMPARE(viewing(*w).orbit().azimuth, azimuth);
        releaseViewer(*w);
        QVERIFY(crashes_.isEmpty());
    }

    void orbitAndZoom() {
        auto w = makeWindow(false);
        pressViewer(*w, 100, 100, Qt::LeftButton, Qt::NoModifier);  // no breed: nothing picked
        // With no breed the press hits nothing, and the drag orbits. Going 50 pixels to the left
        // brings the azimuth to 1.
        dragViewer(*w, 50, 100, Qt::NoModifier);
        QCOMPARE(viewing(*w).orbit().azimuth, 1.0f);
        // x stays at 50, so the azimuth keeps its value while y runs from 200 to 1100. That is far
        // more than the camera allows, and the elevation stops at its limit.
        for (int i = 0; i < 10; ++i) dragViewer(*w, 50, 100 + 100 * (i + 1), Qt::NoModifier);
        QCOMPARE(viewing(*w).orbit().elevation, -OrbitCamera::kMaxElevation);
        releaseViewer(*w);
        // After the release a move with no button held must not turn the camera, however far it
        // goes.
        dragViewer(*w, 0, 0, Qt::NoModifier);
        QCOMPARE(viewing(*w).orbit().azimuth, 1.0f);
        // The camera starts 1000 away, and ten notches bring it to 1120, which is 12 for each. A
        // hundred notches the other way would lead to 1120 - 1200 = -80, so the distance stops at
        // its lower limit of 400.
        for (int i = 0; i < 10; ++i) wheelViewer(*w, 120);
        QCOMPARE(viewing(*w).orbit().distance, 1120.0f);
        for (int i = 0; i < 100; ++i) wheelViewer(*w, -120);
        QCOMPARE(viewing(*w).orbit().distance, 400.0f);
        const TVector3& eye = viewing(*w).camera().Position;
        // With no pet framed, the orbit's target is the origin, so the length of the eye's
        // position has to equal the orbit distance.
        QVERIFY(std::abs(std::hypot(eye.x, eye.y, eye.z) - 400.0) < 1e-3);
    }

    void framingAndFixedViews() {
        auto w = windowWith(game_->dog());
        // The expected values come from framePet() itself. The test therefore shows that the
        // window uses the framing for its viewer's size, not that the framing is a good one.
        PetFraming framing = furloom::framePet(breed(*w)->model(), viewer(*w).width(), viewer(*w).height());
        // Takes framing by reference, so the same check works after framing is computed again for
        // the shown window. The distance gets a wider tolerance than the target.
        auto targetIsFramed = [&] {
            return std::abs(viewing(*w).orbit().targetX - framing.Target.x) < 1e-6 &&
                   std::abs(viewing(*w).orbit().targetY - framing.Target.y) < 1e-6 &&
                   std::abs(viewing(*w).orbit().targetZ - framing.Target.z) < 1e-6 &&
                   std::abs(viewing(*w).orbit().distance - framing.Distance) < 1e-3;
        };
        // Opening the breed has already framed it, with no key pressed.
        QVERIFY(targetIsFramed());
        const OrbitCamera& orbit = viewing(*w).orbit();
        // The framed distance has to lie within the zoom limits, or the next wheel step would make
        // the camera jump to a limit.
        QVERIFY(orbit.minDistance <= orbit.distance && orbit.distance <= orbit.maxDistance);
        // Orbiting and the wheel work around the target; F brings the framing back.
        pressViewer(*w, 10, 10, Qt::LeftButton, Qt::NoModifier);
        // The press was made in the corner at (10, 10), where it has to miss the pet: a press on a
        // ball goes to the tool and the drag would not orbit.
        dragViewer(*w, 60, 30, Qt::NoModifier);
        releaseViewer(*w);
        wheelViewer(*w, 1200);
        QVERIFY(!targetIsFramed());
        const TVector3 eye = viewing(*w).orbit().eye();
        // The distance is measured from the pet's target and not from the origin, which proves
        // that orbit and wheel leave the target where it was.
        QVERIFY(std::abs(std::hypot(eye.x - framing.Target.x, eye.y - framing.Target.y, eye.z - framing.Target.z) -
                         viewing(*w).orbit().distance) < 1e-3);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // The framing follows the viewer's size, which showing the window changed.
        framing = furloom::framePet(breed(*w)->model(), viewer(*w).width(), viewer(*w).height());
        // The key goes to the window itself, so this covers the shortcut as well as the framing.
        QTest::keyClick(w.get(), Qt::Key_F);
        QVERIFY(targetIsFramed());
        // Each fixed view shows what its name says: of two balls, the one on
        // the side it names is nearer the eye (52 head, 62 tail end, 4 and 28
        // the left and right ear, 12 the left foot).
        const TBreed& pet = breed(*w)->model();
        auto distanceToEye = [&](int ball) {
            // at() throws on a number outside the cache, so a pet with fewer balls fails here and
            // does not give a meaningless distance.
            const TCachedBall& c = *pet.BallCache.at(std::size_t(ball));
            const TVector3& at = viewing(*w).camera().Position;
            return std::hypot(at.x - c.X, at.y - c.Y, at.z - c.Z);
        };
        // One key with two balls, of which the first has to be nearer the eye. Opposite views use
        // the same pair the other way round, so a swapped front and back or left and right fails
        // both rows.
        struct Shown {
            Qt::Key key;
            int nearer, farther;
        };
        for (const Shown& v : {Shown{Qt::Key_1, 52, 62}, Shown{Qt::Key_2, 62, 52}, Shown{Qt::Key_3, 4, 28},
                               Shown{Qt::Key_4, 28, 4}, Shown{Qt::Key_5, 52, 12}}) {
            QTest::keyClick(w.get(), v.key, Qt::ControlModifier);
            QVERIFY2(distanceToEye(v.nearer) < distanceToEye(v.farther), qPrintable(QKeySequence(v.key).toString()));
        }
        // Holds because Ctrl+5, the view from the top, is the last row of the loop. Adding a row
        // after it would break this check.
        QCOMPARE(viewing(*w).orbit().elevation, -OrbitCamera::kMaxElevation);
        QTest::keyClick(w.get(), Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(viewing(*w).orbit().elevation, 0.0f);
        // The front view is level and looks along z from the negative side: the eye lies exactly
        // one orbit distance before the target.
        QCOMPARE(viewing(*w).camera().Position.z, framing.Target.z - viewing(*w).orbit().distance);
    }

    void geneticColourIsChosenShownAndRemembered() {
        QString copy;
        auto w = windowWithCopy(game_->dog(), QStringLiteral("genes.dog"), copy);
        QVERIFY(w);
        // A ball the game colours from genes.
        QVERIFY(documents(*w).push(std::make_unique<DescriptionEdit>("Genes", kRefreshAll, [](TBreed& b) {
            // -1 in place of a palette number leaves the colour to the genes. The change goes
            // through the document as an edit, so it counts as one step on the undo stack.
            b.GetBallInfo(52)->Color = -1;
        })));
        // Reads the colour from the ball that is really drawn, not from the setting. The result is
        // 0 when the ball has no drawn counterpart.
        auto drawn = [&] {
            const auto* gl = dynamic_cast<const TGLCachedBall*>(breed(*w)->model().BallCache.at(52).get());
            return gl && gl->SceneBall ? gl->SceneBall->Colour : 0u;
        };
        QCOMPARE(drawn(), makeColor32(0, 0, 0));
        prompts_->onDialog = [](QDialog& d) {
            // Another kind of dialog is turned down. In the picker the handler switches to
            // picking, selects entry 100 and clicks OK, so the result comes from the dialog's own
            // button and not from the handler.
            auto* picker = dynamic_cast<PaletteColourDialog*>(&d);
            if (!picker) return int(QDialog::Rejected);
            picker->pickButton()->setChecked(true);
            picker->grid()->setSelectedIndex(100);
            QTest::mouseClick(picker->okButton(), Qt::LeftButton);
            return picker->result();
        };
        action(*w, "GeneticColour1")->trigger();
        prompts_->onDialog = nullptr;
        // The handler was taken away first, so that closing the window and making the next one do
        // not run into it.
        QCOMPARE(drawn(), PaletteColour(100));
        QCOMPARE(undoStack(*w).count(), 1);  // a way of drawing, no edit
        // Remembered: a window made later draws the same.
        prompts_->unsavedChoice = UnsavedChoice::Discard;
        // The edit to ball 52 is not saved, so closing asks what to do, and Discard lets the
        // window close. The second window gets a fresh copy and can know the 100 only from the
        // stored settings.
        QVERIFY(w->close());
        auto again = windowWithCopy(game_->dog(), QStringLiteral("genes2.dog"), copy);
        QVERIFY(again);
        QCOMPARE(viewing(*again).geneticColour(), 100);
    }

    void hoverNamesBallAndLeaving() {
        auto w = windowWith(game_->dog());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const auto at = ballPixel(*w);
        QVERIFY(at);
        const int ball = *viewer(*w).pickBall(at->x(), at->y(), false);
        // The pointer is really moved, which is why the window has to be on screen first.
        // pickUnderPointer() is then called directly, so the test need not wait for the pick timer
        // of 150 ms.
        QCursor::setPos(viewer(*w).mapToGlobal(*at));
        viewing(*w).pickUnderPointer();
        QCOMPARE(w->statusBar()->currentMessage(), breed(*w)->displayName(ball));
        // Off the pet, the name goes.
        QCursor::setPos(viewer(*w).mapToGlobal(QPoint(1, 1)));
        // The corner at (1, 1) has to lie beside the pet for the message to go.
        viewing(*w).pickUnderPointer();
        QCOMPARE(w->statusBar()->currentMessage(), QString());
        QCursor::setPos(viewer(*w).mapToGlobal(*at));
        viewing(*w).pickUnderPointer();
        QVERIFY(!w->statusBar()->currentMessage().isEmpty());
        // The pointer is still over the ball, so only the signal can have cleared the name.
        // Without this path the last name would stay in the status bar after the pointer had left.
        emit viewer(*w).viewerLeft();
        QCOMPARE(w->statusBar()->currentMessage(), QString());
    }

    void exceptionInHandlerIsReported() {
        QObject target;
        target.setObjectName(QStringLiteral("thrower"));
        // The exception is thrown from a slot, the way a failing handler of a control would throw
        // it.
        connect(&target, &QObject::objectNameChanged, [] { throw std::runtime_error("boom"); });
        // The timer makes the throw happen inside event handling, where the application can catch
        // it. A direct call to setObjectName() would throw into the test function itself.
        QTimer::singleShot(0, &target, [&target] { target.setObjectName(QStringLiteral("x")); });
        // Runs the event loop long enough for the timer to fire. The report then has to hold the
        // exception's own text, and only once.
        QTest::qWait(20);
        QCOMPARE(crashes_, QStringList{QStringLiteral("boom")});
    }
};

// A FurloomApplication is needed here in place of the plain one QTEST_MAIN would make, so that the
// exception test runs with the program's own event handling.
int main(int argc, char** argv) {
    FurloomApplication app(argc, argv);
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_main_window.moc"
