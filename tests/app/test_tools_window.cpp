// The edit tools as a user applies them in the window: a ball clicked with the
// colour tool, a ball dragged with Move Ball, a line added through the ball
// menu, paint balls placed, deleted and cleared, a tattoo saved and placed,
// each undone, and the result saved and read back.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>
#include <map>

#include "widgets/palette_colour.h"
#include "pages/side_pages.h"
#include "window/crash_report.h"
#include "editing/tools/mirror.h"
#include "description/lnz_line.h"
#include "description/section.h"
#include "editing/document/edit_command.h"
#include "editing/tattoos/tattoo_placement.h"
#include "model/breed.h"
#include "model/scene_binding.h"
#include "render/fur_ball.h"
#include "tools/tattoo_add_page.h"
#include "dialogs/tattoo_settings_dialog.h"
#include "tools/tool_bar_row.h"
#include "window_test_support.h"

using namespace furloom;
using namespace furloom::app;
using namespace furloom::app::testing;

namespace {

// One pixel of each ball drawn near the middle of the viewer.
std::map<int, QPoint> ballPixels(MainWindow& w, bool includeGhosted = false) {
    // Tries each third pixel of the middle half of the viewer both ways; at a width of 1000 that
    // is from 250 up to, but not including, 750. emplace() keeps the first hit, so a ball's pixel
    // is in its topmost sampled row and often near its edge. A ball smaller than the step can be
    // missed. The map is ordered by ball number.
    std::map<int, QPoint> found;
    ViewerWidget* v = &viewer(w);
    for (int y = v->height() / 4; y < 3 * v->height() / 4; y += 3) {
        for (int x = v->width() / 4; x < 3 * v->width() / 4; x += 3) {
            if (const auto ball = v->pickBall(x, y, includeGhosted)) found.emplace(*ball, QPoint(x, y));
        }
    }
    return found;
}

// Where a ball's centre is drawn.
std::optional<QPoint> ballCentre(MainWindow& w, int ball) {
    // Projects the ball's cached position through the current camera, so the answer holds only
    // until the view changes. It is empty when the projection fails, and at() throws for a number
    // that is out of range.
    const TCachedBall& c = *breed(w)->model().BallCache.at(static_cast<std::size_t>(ball));
    int x = 0, y = 0;
    if (!viewing(w).camera().ProjectWorld(TVector3{double(c.X), double(c.Y), double(c.Z)}, x, y)) return std::nullopt;
    return QPoint(x, y);
}

// The pixel nearest a ball's drawn centre where that ball is picked.
QPoint pixelNearCentre(MainWindow& w, int ball) {
    // The centre may be hidden behind another ball, so the nearest pixel that really picks this
    // one is searched for. Without a projection the search starts from the corner (0, 0).
    const QPoint centre = ballCentre(w, ball).value_or(QPoint());
    QPoint best(-1, -1);
    // Larger than any squared distance in these windows: corner to corner at 1000 by 760 it is
    // 1,577,600.
    int bestDistance = 1 << 30;
    for (int y = 0; y < viewer(w).height(); y += 2) {
        for (int x = 0; x < viewer(w).width(); x += 2) {
            const int d = (x - centre.x()) * (x - centre.x()) + (y - centre.y()) * (y - centre.y());
            // Distance is tested first, so pickBall runs only for pixels that would be an
            // improvement. If the ball is picked nowhere, (-1, -1) is returned.
            if (d >= bestDistance) continue;
            if (viewer(w).pickBall(x, y, true) == ball) {
                best = QPoint(x, y);
                bestDistance = d;
            }
        }
    }
    return best;
}

// Gathers the ball's paint balls as a tattoo and counts them, so it reads the model and not what
// is drawn.
int spotsOn(MainWindow& w, int ball) { return tattooFromBall(breed(w)->model(), ball).Count(); }

// Chooses the item of the ball menu that the next right click opens.
void chooseInBallMenu(const QString& item) {
    // Has to be called before the press that opens the menu. The timer of 0 ms fires when events
    // are next handled, by which time the menu is up; the item is captured by value because this
    // function has returned by then.
    QTimer::singleShot(0, [item] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* menu = qobject_cast<QMenu*>(top);
            if (!menu || menu->objectName() != QStringLiteral("popBall") || !menu->isVisible()) continue;
            for (QAction* a : menu->actions()) {
                // A disabled or missing item is passed over in silence, and the caller's next
                // check then fails.
                if (a->text() == item && a->isEnabled()) a->trigger();
            }
            // Closed whether or not an item matched, so that a menu left open does not hold up the
            // test.
            menu->close();
        }
    });
}

}  // namespace

// The fixture is a private base, so its members can be used here without a prefix. The
// windowWithCopy below hides the fixture's function of the same name, which it therefore calls by
// its full name.
class ToolsWindowTest : public QObject, WindowFixture {
    Q_OBJECT

    // A shown window, large enough to pick many balls, with its own copy of
    // the demo dog standing still.
    std::unique_ptr<MainWindow> windowWithCopy(const QString& name, QString& copy) {
        auto w = WindowFixture::windowWithCopy(game_->dog(), name, copy, QSize(1000, 760));
        if (w) {
            // Tests look up a ball's pixel once and click it later. A moving dog would put another
            // ball there in between.
            animation(*w).setAnimating(false);
            animation(*w).setAnimate(false);
        }
        return w;
    }

    // Goes through the menu action, as a user would, and not straight to the undo stack.
    static void undo(MainWindow& w) { action(w, "Undo1")->trigger(); }

private slots:
    void initTestCase() { setUpOnce(); }
    void init() { setUpEach(); }
    // Runs after each test and fails it if the fixture collected a crash, even when the test's own
    // checks passed.
    void cleanup() { QVERIFY2(crashes_.isEmpty(), qPrintable(crashes_.join('\n'))); }

    void colourClickIsOneUndoableEdit() {
        QString copy;
        auto w = windowWithCopy(QStringLiteral("colour.dog"), copy);
        QVERIFY(w);
        auto* picker = &child<PaletteColourButton>(*w, "pickColour");
        QVERIFY(picker);
        QVERIFY(!picker->holdsNoColour());  // a first click never writes "no colour"
        picker->setValue(77);
        toolButton(*w, ToolCode::BallColour)->trigger();
        const auto pixels = ballPixels(*w);
        QVERIFY(!pixels.empty());
        // The map is ordered, so this is the visible ball with the lowest number.
        const auto [ball, at] = *pixels.begin();
        const std::string before = text(*w);
        QTest::mouseClick(&viewer(*w), Qt::LeftButton, {}, at);
        QVERIFY(text(*w) != before);
        QCOMPARE(breed(*w)->model().BallCache.at(std::size_t(ball))->Color, 77);
        QCOMPARE(undoStack(*w).count(), 1);
        QVERIFY2(logLines(*w).join('\n').contains(QStringLiteral("Changed color of ball %1").arg(ball)),
                 qPrintable(logLines(*w).join('\n')));
        // Sent to the window as a key press, so the shortcut itself is tested here; the later
        // steps use undo().
        QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(text(*w), before);

        // A click that changes nothing (the same colour again) leaves no step.
        QTest::mouseClick(&viewer(*w), Qt::LeftButton, {}, at);
        // The click before this recoloured the ball and took the place of the undone step, so the
        // count is 1 and not 2.
        const std::string coloured = text(*w);
        QCOMPARE(undoStack(*w).count(), 1);
        QTest::mouseClick(&viewer(*w), Qt::LeftButton, {}, at);
        QCOMPARE(text(*w), coloured);
        QCOMPARE(undoStack(*w).count(), 1);
        QCOMPARE(undoStack(*w).index(), 1);

        // Undone, the step waits for redo; a click that changes nothing
        // (the ball already has the colour) must not take it away.
        undo(*w);
        QVERIFY(undoStack(*w).canRedo());
        QVERIFY(!documents(*w).isModified());
        child<QRadioButton>(*w, "rdoBaseData").setChecked(true);
        // Gives the picker the colour the ball has after the undo, so that the next click has
        // nothing to change.
        picker->setValue(breed(*w)->model().BallCache.at(std::size_t(ball))->Color);
        QTest::mouseClick(&viewer(*w), Qt::LeftButton, {}, at);
        // Pushing onto a QUndoStack throws away the steps waiting for redo. A click without effect
        // must therefore push nothing at all, not even an empty step.
        QVERIFY(undoStack(*w).canRedo());
        QVERIFY(!documents(*w).isModified());
        QVERIFY(!w->windowTitle().contains(QLatin1Char('*')));
        action(*w, "Redo1")->trigger();
        QCOMPARE(text(*w), coloured);
        // Undo and redo are in the log as the tools' edits are.
        const QStringList log = logLines(*w);
        QVERIFY2(log.filter(QStringLiteral("Undone:")).size() >= 1 && log.last().startsWith(QStringLiteral("Redone:")),
                 qPrintable(log.join('\n')));
    }

    void textureToolTakesTheListEntry() {
        QString copy;
        auto w = windowWithCopy(QStringLiteral("texture.dog"), copy);
        QVERIFY(w);
        toolButton(*w, ToolCode::BallTexture)->trigger();
        auto* textures = toolOptions(*w).findChild<QComboBox*>(QStringLiteral("cmbbrushtex"));
        QVERIFY(textures && textures->isEnabled());
        const int count = breed(*w)->model().TextureCount();
        // The dog's texture list is read without loss here, so the box has a row for each texture
        // and row and number agree. The next test breaks that match.
        QCOMPARE(textures->count(), count);
        QVERIFY(count > 0);
        textures->setCurrentIndex(count - 1);
        // The pair is copied out of the map, so it outlives the temporary map it came from.
        const auto [ball, at] = *ballPixels(*w).begin();
        QTest::mouseClick(&viewer(*w), Qt::LeftButton, {}, at);
        QCOMPARE(breed(*w)->model().BallCache.at(std::size_t(ball))->Texture, count - 1);
    }

    void textureToolWritesTheNumberOfTheTextureShown() {
        QString copy;
        auto w = windowWithCopy(QStringLiteral("texture-unread.dog"), copy);
        QVERIFY(w);
        // A line of the texture list that cannot be read comes first: it keeps
        // its place among the texture numbers, but shows no row in the list.
        QVERIFY(documents(*w).push(std::make_unique<DescriptionEdit>("Unreadable texture", kRefreshAll, [](TBreed& b) {
            tvariation& lines = b.FindSectionByKind(SectionKind::skTextureList)->GroupLines(0);
            // Put at the front, the unreadable line takes number 0 and moves each real texture up
            // by one.
            lines.Lines.insert(lines.Lines.begin(), std::make_unique<TLNZUnparsedLine>("not a texture", "unreadable"));
        })));
        toolButton(*w, ToolCode::BallTexture)->trigger();
        auto* textures = toolOptions(*w).findChild<QComboBox*>(QStringLiteral("cmbbrushtex"));
        QVERIFY(textures);
        const int count = breed(*w)->model().TextureCount();
        // The model counts the unreadable line, the box does not. With two real textures the
        // numbers are 0 to 2, and rows 0 and 1 stand for textures 1 and 2.
        QCOMPARE(textures->count(), count - 1);
        textures->setCurrentIndex(0);
        const auto [ball, at] = *ballPixels(*w).begin();
        QTest::mouseClick(&viewer(*w), Qt::LeftButton, {}, at);
        // Row 0 has to be written as texture 1. Writing the row number would give the ball the
        // line that cannot be read.
        QCOMPARE(breed(*w)->model().BallCache.at(std::size_t(ball))->Texture, 1);
    }

    void moveDragIsOneUndoStep() {
        QString copy;
        auto w = windowWithCopy(QStringLiteral("move.dog"), copy);
        QVERIFY(w);
        toolButton(*w, ToolCode::MoveBall)->trigger();
        QCOMPARE(tools(*w).currentTool(), ToolCode::MoveBall);
        const auto pixels = ballPixels(*w);
        QVERIFY(!pixels.empty());
        const auto [ball, at] = *pixels.begin();
        const std::string before = text(*w);
        // The press selects the ball and begins the drag. Everything up to releaseViewer() belongs
        // to one edit.
        pressViewer(*w, at.x(), at.y(), Qt::LeftButton, Qt::NoModifier);
        QCOMPARE(tools(*w).selectedBall(), ball);
        // Without a key nothing moves and nothing is written.
        dragViewer(*w, at.x() + 5, at.y(), Qt::NoModifier);
        QCOMPARE(undoStack(*w).count(), 0);
        // The three loops go on from one another so that the pointer never jumps: up to (+5, -15)
        // with Shift, right to (+17, -15) with Ctrl, then down to (+17, -3) with Alt. Changing the
        // key in mid-drag must not split the edit.
        for (int step = 1; step <= 5; ++step) {
            dragViewer(*w, at.x() + 5, at.y() - 3 * step, Qt::ShiftModifier);
        }
        for (int step = 1; step <= 3; ++step) {
            dragViewer(*w, at.x() + 5 + 4 * step, at.y() - 15, Qt::ControlModifier);
        }
        for (int step = 1; step <= 3; ++step) {
            dragViewer(*w, at.x() + 17, at.y() - 15 + 4 * step, Qt::AltModifier);
        }
        releaseViewer(*w);
        QVERIFY(text(*w) != before);
        // Eleven moves with a key held and three different keys still make one step, so a single
        // undo restores the text.
        QCOMPARE(undoStack(*w).count(), 1);
        undo(*w);
        QCOMPARE(text(*w), before);
    }

    void lineThroughTheBallMenu() {
        QString copy;
        auto w = windowWithCopy(QStringLiteral("line.dog"), copy);
        QVERIFY(w);
        const auto pixels = ballPixels(*w);
        // A line needs two different balls, and both pixels are taken before the menus are opened.
        QVERIFY(pixels.size() >= 2);
        const auto [a, atA] = *pixels.begin();
        const auto [b, atB] = *std::next(pixels.begin());
        const std::string before = text(*w);
        const int lines = breed(*w)->model().LineCount();

        chooseInBallMenu(QStringLiteral("Add line"));
        pressViewer(*w, atA.x(), atA.y(), Qt::RightButton, Qt::NoModifier);
        // The first choice only remembers where the line begins. The hand cursor and the hint in
        // the status bar show that the second ball is awaited.
        QCOMPARE(tools(*w).lineStart(), a);
        QCOMPARE(viewer(*w).cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(w->statusBar()->currentMessage().contains(QStringLiteral("Esc")));

        chooseInBallMenu(QStringLiteral("Connect line"));
        pressViewer(*w, atB.x(), atB.y(), Qt::RightButton, Qt::NoModifier);
        // -1 means that no line is pending.
        QCOMPARE(tools(*w).lineStart(), -1);
        QCOMPARE(breed(*w)->model().LineCount(), lines + 1);
        QVERIFY2(logLines(*w).contains(QStringLiteral("Added line from %1 to %2").arg(a).arg(b)),
                 qPrintable(logLines(*w).join('\n')));
        // Leaves the text and the line count as they were, so the deletion below starts from the
        // original number of lines.
        undo(*w);
        QCOMPARE(text(*w), before);

        // A line tool on a drawn line.
        std::optional<QPoint> onLine;
        // Both loops stop at the first pixel on which a line can be picked, going row by row from
        // the top.
        for (int y = 0; y < viewer(*w).height() && !onLine; y += 2) {
            for (int x = 0; x < viewer(*w).width() && !onLine; x += 2) {
                if (viewer(*w).pickLine(x, y)) onLine = QPoint(x, y);
            }
        }
        QVERIFY(onLine);
        {
            // Read before the click, since the line cannot be picked once it is deleted; the log
            // has to name this number.
            const int k = *viewer(*w).pickLine(onLine->x(), onLine->y());
            toolButton(*w, ToolCode::DeleteLine)->trigger();
            QTest::mouseClick(&viewer(*w), Qt::LeftButton, {}, *onLine);
            QCOMPARE(breed(*w)->model().LineCount(), lines - 1);
            QVERIFY2(logLines(*w).last().contains(QString::number(k)), qPrintable(logLines(*w).last()));
            // The added line was undone, so the deletion takes its place on the stack and the
            // index is 1 again.
            QCOMPARE(undoStack(*w).index(), 1);
            undo(*w);
            QCOMPARE(text(*w), before);
            QCOMPARE(breed(*w)->model().LineCount(), lines);
        }

        // Esc gives up a pending line.
        chooseInBallMenu(QStringLiteral("Add line"));
        pressViewer(*w, atA.x(), atA.y(), Qt::RightButton, Qt::NoModifier);
        QCOMPARE(tools(*w).lineStart(), a);
        // The menu took the activation with it; the keys are the window's.
        QApplication::setActiveWindow(w.get());
        viewer(*w).setFocus();
        QTest::keyClick(&viewer(*w), Qt::Key_Escape);
        QCOMPARE(tools(*w).lineStart(), -1);
        QCOMPARE(viewer(*w).cursor().shape(), Qt::ArrowCursor);
    }

    void paintBallsPlacedDeletedClearedAndSaved() {
        QString copy;
        auto w = windowWithCopy(QStringLiteral("paint.dog"), copy);
        QVERIFY(w);
        chooseCategory(*w, ToolCategory::PaintBalls);
        QCOMPARE(tools(*w).currentTool(), ToolCode::SelectPaintBallTarget);
        const auto pixels = ballPixels(*w, true);
        QVERIFY(!pixels.empty());
        // The ball with the largest drawn disc is the easiest target.
        int ball = -1;
        for (const auto& [n, at] : pixels) {
            // Compares the cached sizes, and on a tie the ball with the lower number stays. A
            // large disc is less likely to be missed when the view is clicked again.
            if (ball < 0 || breed(*w)->model().BallCache.at(std::size_t(n))->Size >
                                breed(*w)->model().BallCache.at(std::size_t(ball))->Size) {
                ball = n;
            }
        }
        QTest::mouseClick(&viewer(*w), Qt::LeftButton, {}, pixels.at(ball));
        QCOMPARE(tools(*w).selectedBall(), ball);
        QVERIFY(toolButton(*w, ToolCode::AddPaintBall)->isEnabled());
        const int spots = spotsOn(*w, ball);

        // texts[i] is the description after i edits: untouched, one spot, two spots, one deleted.
        // The undo loop at the end walks back through them.
        std::vector<std::string> texts{text(*w)};
        // The adding tool shows the spot it would place on the ball, and only
        // while it is the tool.
        auto drawnSpots = [&] {
            // Looks at the ball in the drawn scene and not at the description, because the trial
            // spot exists only there. It gives -1 when the ball has no scene ball.
            const auto* cached = dynamic_cast<const TGLCachedBall*>(breed(*w)->model().BallCache.at(std::size_t(ball)).get());
            return cached && cached->SceneBall ? int(cached->SceneBall->PaintBalls.size()) : -1;
        };
        const int drawn = drawnSpots();
        toolButton(*w, ToolCode::AddPaintBall)->trigger();
        QCOMPARE(breed(*w)->paintToolState().TrialPaintBalls.size(), std::size_t{1});
        QCOMPARE(drawnSpots(), drawn + 1);
        // Choosing this tool removes no spots by itself, which takes its button. It only ends the
        // adding tool, and the trial spot has to go with it.
        toolButton(*w, ToolCode::ClearPaintBalls)->trigger();
        QVERIFY(breed(*w)->paintToolState().TrialPaintBalls.empty());
        QCOMPARE(drawnSpots(), drawn);
        // Nor when the tool is left for another family, or by its key.
        for (ToolCategory family : {ToolCategory::Balls, ToolCategory::Lines}) {
            chooseCategory(*w, ToolCategory::PaintBalls);
            // The ball is chosen anew in each round, because the round before ended in another
            // family of tools.
            QTest::mouseClick(&viewer(*w), Qt::LeftButton, {}, pixels.at(ball));
            toolButton(*w, ToolCode::AddPaintBall)->trigger();
            QCOMPARE(drawnSpots(), drawn + 1);
            chooseCategory(*w, family);
            QCOMPARE(drawnSpots(), drawn);
        }
        chooseCategory(*w, ToolCategory::PaintBalls);
        QTest::mouseClick(&viewer(*w), Qt::LeftButton, {}, pixels.at(ball));
        QCOMPARE(tools(*w).selectedBall(), ball);
        toolButton(*w, ToolCode::AddPaintBall)->trigger();
        auto* place = toolOptions(*w).findChild<QPushButton*>(QStringLiteral("btnPaintBallPlace"));
        QVERIFY(place && place->isEnabled());
        QTest::mouseClick(place, Qt::LeftButton);
        QCOMPARE(spotsOn(*w, ball), spots + 1);
        texts.push_back(text(*w));

        // A click on the ball places a spot where it was clicked.
        const QPoint off = pixelNearCentre(*w, ball);
        // Aimed near the centre, where the ball is sure to be hit, since the pixel search has just
        // picked it there.
        QTest::mouseClick(&viewer(*w), Qt::LeftButton, {}, off);
        QCOMPARE(spotsOn(*w, ball), spots + 2);
        texts.push_back(text(*w));
        // The button and the click on the ball write the same log line, one for each spot.
        QCOMPARE(logLines(*w).count(QStringLiteral("Placed a paint ball on ball %1").arg(ball)), 2);

        // Hovering over the clicked spot with the delete tool highlights it;
        // the pointer leaves for "Delete", which deletes that very spot, not
        // the one facing the camera.
        toolButton(*w, ToolCode::DeletePaintBall)->trigger();
        // The spot that the delete tool marks by itself on being chosen, before the pointer has
        // touched the ball.
        const int facing = breed(*w)->model().SelectedPaintBall;
        tools(*w).pointerRests(std::nullopt, ToolPointer{off.x(), off.y(), Qt::NoModifier});
        const int highlighted = breed(*w)->model().SelectedPaintBall;
        QVERIFY(highlighted >= 0);
        // If both were the same spot, the deletion below could not show which of the two rules
        // chose it.
        QVERIFY(highlighted != facing);
        // No pointer at all means that it has left the viewer. The highlight has to stay, or the
        // button would delete a different spot.
        tools(*w).pointerRests(std::nullopt, std::nullopt);
        QCOMPARE(breed(*w)->model().SelectedPaintBall, highlighted);
        QTest::mouseClick(toolOptions(*w).findChild<QPushButton*>(QStringLiteral("btnPaintBallDelete")), Qt::LeftButton);
        QCOMPARE(spotsOn(*w, ball), spots + 1);
        QVERIFY(logLines(*w).contains(QStringLiteral("Deleted paint ball %1 of ball %2").arg(highlighted).arg(ball)));
        texts.push_back(text(*w));

        // Clear, after its question.
        toolButton(*w, ToolCode::ClearPaintBalls)->trigger();
        // Answering no has to leave the spots alone and add no undo step.
        prompts_->answerYes = false;
        QTest::mouseClick(toolOptions(*w).findChild<QPushButton*>(QStringLiteral("btnPaintBallClear")), Qt::LeftButton);
        QCOMPARE(spotsOn(*w, ball), spots + 1);
        prompts_->answerYes = true;
        QTest::mouseClick(toolOptions(*w).findChild<QPushButton*>(QStringLiteral("btnPaintBallClear")), Qt::LeftButton);
        QCOMPARE(spotsOn(*w, ball), 0);
        QVERIFY(logLines(*w).contains(QStringLiteral("Removed %1 paint balls from ball %2").arg(spots + 1).arg(ball)));
        // Two placed, one deleted and one clearing. The refused question, the trial spots and the
        // changes of tool count for nothing.
        QCOMPARE(undoStack(*w).count(), 4);

        // From four edits, the first undo gives texts[3], the state before the clearing, and the
        // last gives texts[0], the untouched text.
        for (int i = 3; i >= 0; --i) {
            undo(*w);
            QCOMPARE(text(*w), texts.at(std::size_t(i)));
        }
        // Redo the two placements and read them back from the saved file.
        undoStack(*w).redo();
        undoStack(*w).redo();
        QCOMPARE(text(*w), texts.at(2));
        QVERIFY(documents(*w).save());
        // Opens the saved copy again, so that the comparison is with the file and not with the
        // text in memory.
        QVERIFY(w->openBreed(copy));
        // (Which variation is in use after opening is the model's choice; the text is the file's.)
        QCOMPARE(text(*w), texts.at(2));
    }

    void tattooSavedAndPlacedOnAnotherBall() {
        QString copy;
        auto w = windowWithCopy(QStringLiteral("tattoo.dog"), copy);
        QVERIFY(w);
        chooseCategory(*w, ToolCategory::PaintBalls);
        // The balls are found in the view the target is later picked in.
        viewing(*w).setView(OrbitCamera::View::Front);
        const auto pixels = ballPixels(*w, true);
        QVERIFY(pixels.size() >= 2);
        const auto [from, atFrom] = *pixels.begin();
        const auto [to, atTo] = *std::next(pixels.begin());
        QTest::mouseClick(&viewer(*w), Qt::LeftButton, {}, atFrom);
        QCOMPARE(tools(*w).selectedBall(), from);
        toolButton(*w, ToolCode::AddPaintBall)->trigger();
        auto* place = toolOptions(*w).findChild<QPushButton*>(QStringLiteral("btnPaintBallPlace"));
        viewing(*w).setView(OrbitCamera::View::Front);
        QTest::mouseClick(place, Qt::LeftButton);
        viewing(*w).setView(OrbitCamera::View::Left);
        // Placed from a second view, so the spots are not both on the same side of the ball.
        QTest::mouseClick(place, Qt::LeftButton);
        const int count = spotsOn(*w, from);
        QVERIFY(count >= 2);

        // Save the ball as a tattoo through the settings dialog.
        const QString file = game_->scratch(QStringLiteral("mine.tat"));
        // Called in place of showing a dialog, and only the tattoo settings are answered. The path
        // is captured by value because the function is stored in the prompts. The dialog's own
        // file chooser is replaced too, or the click on Save would open a real one.
        prompts_->onDialog = [file](QDialog& d) {
            auto* settings = dynamic_cast<TattooSettingsDialog*>(&d);
            if (!settings) return int(QDialog::Rejected);
            settings->setSaveFileChooser([file](QWidget*, const QString&) { return file; });
            QTest::mouseClick(settings->findChild<QPushButton*>(QStringLiteral("btnSave")), Qt::LeftButton);
            return settings->result();
        };
        toolButton(*w, ToolCode::SaveTattoo)->trigger();
        QTest::mouseClick(toolOptions(*w).findChild<QPushButton*>(QStringLiteral("btnTattooSave")), Qt::LeftButton);
        QVERIFY(QFileInfo::exists(file));
        // Taken away again so that a later dialog is not answered by this function.
        prompts_->onDialog = nullptr;

        // Pick it for another ball and place it.
        toolButton(*w, ToolCode::SelectPaintBallTarget)->trigger();
        // The view was left on the side, but atTo was found from the front and hits the second
        // ball only there.
        viewing(*w).setView(OrbitCamera::View::Front);
        QTest::mouseClick(&viewer(*w), Qt::LeftButton, {}, atTo);
        QCOMPARE(tools(*w).selectedBall(), to);
        const int before = spotsOn(*w, to);
        toolButton(*w, ToolCode::AddTattoo)->trigger();
        auto& tattooPage = child<TattooAddPage>(*w, "tabTattooAdd");
        // Hands back the file just saved, so that the page reads it from disk as it would a tattoo
        // the user picked.
        tattooPage.setPickerRunner([file](QWidget*) { return file; });
        tattooPage.pickTattoo();
        QVERIFY(tattooPage.hasTattoo());
        auto* placeTattoo = toolOptions(*w).findChild<QPushButton*>(QStringLiteral("btnTattooPlace"));
        QVERIFY(placeTattoo && placeTattoo->isEnabled());
        const std::string unplaced = text(*w);
        QTest::mouseClick(placeTattoo, Qt::LeftButton);
        // The tattoo is added to the spots the ball already had and does not replace them, so the
        // two counts add up.
        QCOMPARE(spotsOn(*w, to), before + count);
        QVERIFY(logLines(*w).join('\n').contains(QStringLiteral("Placed tattoo")));
        undo(*w);
        QCOMPARE(text(*w), unplaced);
        // Redone so that the placed tattoo is in the saved file and can be read back from it.
        undoStack(*w).redo();
        QCOMPARE(spotsOn(*w, to), before + count);
        const std::string placed = text(*w);
        QVERIFY(documents(*w).save());
        QVERIFY(w->openBreed(copy));
        QCOMPARE(text(*w), placed);
    }

    void eyesPagePickersEditTheColours() {
        QString copy;
        auto w = windowWithCopy(QStringLiteral("eyes.dog"), copy);
        QVERIFY(w);
        auto* eyes = sidePages(*w).findChild<QWidget*>(QStringLiteral("tabEyes"));
        QVERIFY(eyes);
        sidePages(*w).setCurrentWidget(eyes);
        auto* eyelid = &child<PaletteColourButton>(*w, "pickEyelid");
        auto* left = &child<PaletteColourButton>(*w, "pickLeftIris");
        QVERIFY(eyelid && left);
        const std::string before = text(*w);
        for (auto [picker, colour] : {std::pair{eyelid, 44}, std::pair{left, 45}}) {
            // setValue() only shows the colour. The signal is what makes the edit, as when a user
            // picks one, so it is sent by hand.
            picker->setValue(colour);
            emit picker->changed(colour);
        }
        QCOMPARE(undoStack(*w).count(), 2);
        QVERIFY(text(*w) != before);
        // Shown again, the page reads what the breed now says.
        sidePages(*w).setCurrentIndex(0);
        // A false value put in the picker without the signal, so it is no edit. The page has to
        // overwrite it with the breed's 44 when it is shown again.
        eyelid->setValue(1);
        sidePages(*w).setCurrentWidget(eyes);
        QCOMPARE(eyelid->value(), 44);
        // Two undos reach the original text, which also shows that the false value above added no
        // step.
        undo(*w);
        undo(*w);
        QCOMPARE(text(*w), before);
    }

    void mirrorColoursThePartnerInOneStep() {
        QString copy;
        auto w = windowWithCopy(QStringLiteral("mirror.dog"), copy);
        QVERIFY(w);
        int ball = -1, partner = -1;
        QPoint at;
        for (const auto& [n, pixel] : ballPixels(*w)) {
            // A ball can be its own partner, and then one coloured ball would satisfy both checks.
            // Such balls are passed over.
            if (const auto p = mirrorPartner(breed(*w)->model(), n); p && *p != n) {
                ball = n;
                partner = *p;
                at = pixel;
                break;
            }
        }
        QVERIFY2(ball >= 0, "no ball with a mirror partner in view");
        action(*w, "actMirror")->trigger();
        child<PaletteColourButton>(*w, "pickColour").setValue(91);
        toolButton(*w, ToolCode::BallColour)->trigger();
        QTest::mouseClick(&viewer(*w), Qt::LeftButton, {}, at);
        QCOMPARE(breed(*w)->model().BallCache.at(std::size_t(ball))->Color, 91);
        QCOMPARE(breed(*w)->model().BallCache.at(std::size_t(partner))->Color, 91);
        // Both balls are changed by one command, so one undo would take back the pair and never
        // leave half of it.
        QCOMPARE(undoStack(*w).count(), 1);
    }

    void toolKeysAndMirrorToggle() {
        QString copy;
        auto w = windowWithCopy(QStringLiteral("keys.dog"), copy);
        QVERIFY(w);
        viewer(*w).setFocus();
        // A digit alone chooses a tool within the current family; with Alt it chooses the family.
        // So 5 means DeleteLine here only because Alt+2 came first.
        QTest::keyClick(&viewer(*w), Qt::Key_3);
        QCOMPARE(tools(*w).currentTool(), ToolCode::BallSize);
        QTest::keyClick(&viewer(*w), Qt::Key_2, Qt::AltModifier);
        QCOMPARE(tools(*w).category(), ToolCategory::Lines);
        QTest::keyClick(&viewer(*w), Qt::Key_5);
        QCOMPARE(tools(*w).currentTool(), ToolCode::DeleteLine);
        QTest::keyClick(&viewer(*w), Qt::Key_1, Qt::AltModifier);
        QCOMPARE(tools(*w).category(), ToolCategory::Balls);
        // A number field being typed in keeps its digits.
        auto* size = toolOptions(*w).findChild<QSpinBox*>(QStringLiteral("spnSizechange"));
        QVERIFY(size && size->isVisible());
        size->setFocus();
        // With the old number selected, the 7 replaces it. Otherwise it would be joined to the
        // digits already there.
        size->selectAll();
        QTest::keyClick(size, Qt::Key_7);
        QCOMPARE(size->value(), 7);
        // Coming back to the family with Alt+1 brought back the tool chosen there before, and the
        // 7 typed in the field did not switch it.
        QCOMPARE(tools(*w).currentTool(), ToolCode::BallSize);
        QVERIFY(action(*w, "actMirror"));
        QVERIFY(!tools(*w).mirrorEditing());
        action(*w, "actMirror")->trigger();
        QVERIFY(tools(*w).mirrorEditing());
    }
};

QTEST_MAIN(ToolsWindowTest)
#include "test_tools_window.moc"
