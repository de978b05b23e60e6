// The edit tools as a user applies them in the window: a ball clicked with the
// colour tool, a ball dragged with Move Ball, a line added through the ball
// menu, paint balls placed, deleted and cleared, a tattoo saved and placed,
// each undone, and the result saved and read back.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>
#include <map>

#include "colour_picker.h"
#include "side_pages.h"
#include "crash_report.h"
#include "editing/tools/mirror.h"
#include "editing/tattoos/tattoo_placement.h"
#include "model/breed.h"
#include "tattoo_add_page.h"
#include "tattoo_settings_dialog.h"
#include "tool_bar_row.h"
#include "window_test_support.h"

using namespace furloom;
using namespace furloom::app;
using namespace furloom::app::testing;

namespace {

// One pixel of each ball drawn near the middle of the viewer.
std::map<int, QPoint> ballPixels(MainWindow& w, bool includeGhosted = false) {
    std::map<int, QPoint> found;
    ViewerWidget* v = w.viewer();
    for (int y = v->height() / 4; y < 3 * v->height() / 4; y += 3) {
        for (int x = v->width() / 4; x < 3 * v->width() / 4; x += 3) {
            if (const auto ball = v->pickBall(x, y, includeGhosted)) found.emplace(*ball, QPoint(x, y));
        }
    }
    return found;
}

// Where a ball's centre is drawn.
std::optional<QPoint> ballCentre(MainWindow& w, int ball) {
    const TCachedBall& c = *w.breed()->model().BallCache.at(static_cast<std::size_t>(ball));
    int x = 0, y = 0;
    if (!w.camera().ProjectWorld(TVector3{double(c.X), double(c.Y), double(c.Z)}, x, y)) return std::nullopt;
    return QPoint(x, y);
}

// The pixel nearest a ball's drawn centre where that ball is picked.
QPoint pixelNearCentre(MainWindow& w, int ball) {
    const QPoint centre = ballCentre(w, ball).value_or(QPoint());
    QPoint best(-1, -1);
    int bestDistance = 1 << 30;
    for (int y = 0; y < w.viewer()->height(); y += 2) {
        for (int x = 0; x < w.viewer()->width(); x += 2) {
            const int d = (x - centre.x()) * (x - centre.x()) + (y - centre.y()) * (y - centre.y());
            if (d >= bestDistance) continue;
            if (w.viewer()->pickBall(x, y, true) == ball) {
                best = QPoint(x, y);
                bestDistance = d;
            }
        }
    }
    return best;
}

int spotsOn(MainWindow& w, int ball) { return tattooFromBall(w.breed()->model(), ball).Count(); }

// Chooses the item of the ball menu that the next right click opens.
void chooseInBallMenu(const QString& item) {
    QTimer::singleShot(0, [item] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* menu = qobject_cast<QMenu*>(top);
            if (!menu || menu->objectName() != QStringLiteral("popBall") || !menu->isVisible()) continue;
            for (QAction* a : menu->actions()) {
                if (a->text() == item && a->isEnabled()) a->trigger();
            }
            menu->close();
        }
    });
}

}  // namespace

class ToolsWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir home_;
    std::unique_ptr<DemoGame> game_;
    RecordingPrompts* prompts_ = nullptr;
    QStringList crashes_;

    std::unique_ptr<MainWindow> windowWithCopy(const QString& name, QString& copy) {
        copy = game_->copyOf(game_->dog(), name);
        auto w = testing::makeWindow(game_.get(), prompts_);
        w->resize(1000, 760);
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get())) return nullptr;
        if (!w->openBreed(copy)) return nullptr;
        w->animateAction()->setChecked(false);
        w->setAnimate(false);
        w->logList()->clear();
        return w;
    }

    static std::string text(const MainWindow& w) { return w.breed()->document().descriptionText(); }

    static void undo(MainWindow& w) { w.undoAction()->trigger(); }

    static void chooseCategory(MainWindow& w, int category) {
        w.toolBarRow()->categoryList()->setCurrentIndex(category);
        w.cmbToolTypeChange();
    }

private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        isolateSettings(home_);
        game_ = std::make_unique<DemoGame>();
        setCrashReporter([this](const CrashReport& r) { crashes_ << r.message; });
    }

    void cleanup() { QVERIFY2(crashes_.isEmpty(), qPrintable(crashes_.join('\n'))); }

    void colourClickIsOneUndoableEdit() {
        QString copy;
        auto w = windowWithCopy(QStringLiteral("colour.dog"), copy);
        QVERIFY(w);
        auto* picker = w->colourPicker("pickColour");
        QVERIFY(picker);
        QVERIFY(!picker->holdsNoColour());  // a first click never writes "no colour"
        picker->setValue(77);
        w->toolBarRow()->toolAction(1)->trigger();
        const auto pixels = ballPixels(*w);
        QVERIFY(!pixels.empty());
        const auto [ball, at] = *pixels.begin();
        const std::string before = text(*w);
        QTest::mouseClick(w->viewer(), Qt::LeftButton, {}, at);
        QVERIFY(text(*w) != before);
        QCOMPARE(w->breed()->model().BallCache.at(std::size_t(ball))->Color, 77);
        QCOMPARE(w->undoStack()->count(), 1);
        QVERIFY2(logLines(*w).join('\n').contains(QStringLiteral("Changed color of ball %1").arg(ball)),
                 qPrintable(logLines(*w).join('\n')));
        QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(text(*w), before);

        // A click that changes nothing (the same colour again) leaves no step.
        QTest::mouseClick(w->viewer(), Qt::LeftButton, {}, at);
        const std::string coloured = text(*w);
        QCOMPARE(w->undoStack()->count(), 1);
        QTest::mouseClick(w->viewer(), Qt::LeftButton, {}, at);
        QCOMPARE(text(*w), coloured);
        QCOMPARE(w->undoStack()->count(), 1);
        QCOMPARE(w->undoStack()->index(), 1);
    }

    void textureToolTakesTheListEntry() {
        QString copy;
        auto w = windowWithCopy(QStringLiteral("texture.dog"), copy);
        QVERIFY(w);
        w->toolBarRow()->toolAction(3)->trigger();
        auto* textures = w->toolOptions()->findChild<QComboBox*>(QStringLiteral("cmbbrushtex"));
        QVERIFY(textures && textures->isEnabled());
        const int count = w->breed()->model().TextureCount();
        QCOMPARE(textures->count(), count);
        if (count == 0) QSKIP("the demo breed has no textures");
        textures->setCurrentIndex(count - 1);
        const auto [ball, at] = *ballPixels(*w).begin();
        QTest::mouseClick(w->viewer(), Qt::LeftButton, {}, at);
        QCOMPARE(w->breed()->model().BallCache.at(std::size_t(ball))->Texture, count - 1);
    }

    void moveDragIsOneUndoStep() {
        QString copy;
        auto w = windowWithCopy(QStringLiteral("move.dog"), copy);
        QVERIFY(w);
        w->toolBarRow()->toolAction(0)->trigger();
        QCOMPARE(w->toolCode(), 0);
        const auto pixels = ballPixels(*w);
        QVERIFY(!pixels.empty());
        const auto [ball, at] = *pixels.begin();
        const std::string before = text(*w);
        w->viewerMouseDown(at.x(), at.y(), Qt::LeftButton, Qt::NoModifier);
        QCOMPARE(w->selectedBall(), ball);
        // Without a key nothing moves and nothing is written.
        w->viewerMouseMove(at.x() + 5, at.y(), Qt::LeftButton, Qt::NoModifier);
        QCOMPARE(w->undoStack()->count(), 0);
        for (int step = 1; step <= 5; ++step) {
            w->viewerMouseMove(at.x() + 5, at.y() - 3 * step, Qt::LeftButton, Qt::ShiftModifier);
        }
        for (int step = 1; step <= 3; ++step) {
            w->viewerMouseMove(at.x() + 5 + 4 * step, at.y() - 15, Qt::LeftButton, Qt::ControlModifier);
        }
        for (int step = 1; step <= 3; ++step) {
            w->viewerMouseMove(at.x() + 17, at.y() - 15 + 4 * step, Qt::LeftButton, Qt::AltModifier);
        }
        w->viewerMouseUp();
        QVERIFY(text(*w) != before);
        QCOMPARE(w->undoStack()->count(), 1);
        undo(*w);
        QCOMPARE(text(*w), before);
    }

    void lineThroughTheBallMenu() {
        QString copy;
        auto w = windowWithCopy(QStringLiteral("line.dog"), copy);
        QVERIFY(w);
        const auto pixels = ballPixels(*w);
        QVERIFY(pixels.size() >= 2);
        const auto [a, atA] = *pixels.begin();
        const auto [b, atB] = *std::next(pixels.begin());
        const std::string before = text(*w);
        const int lines = w->breed()->model().LineCount();

        chooseInBallMenu(QStringLiteral("Add line"));
        w->viewerMouseDown(atA.x(), atA.y(), Qt::RightButton, Qt::NoModifier);
        QCOMPARE(w->lineStart(), a);
        QCOMPARE(w->viewer()->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(w->statusBar()->currentMessage().contains(QStringLiteral("Esc")));

        chooseInBallMenu(QStringLiteral("Connect line"));
        w->viewerMouseDown(atB.x(), atB.y(), Qt::RightButton, Qt::NoModifier);
        QCOMPARE(w->lineStart(), -1);
        QCOMPARE(w->breed()->model().LineCount(), lines + 1);
        QVERIFY2(logLines(*w).contains(QStringLiteral("Added line from %1 to %2").arg(a).arg(b)),
                 qPrintable(logLines(*w).join('\n')));
        undo(*w);
        QCOMPARE(text(*w), before);

        // A line tool on a drawn line.
        std::optional<QPoint> onLine;
        for (int y = 0; y < w->viewer()->height() && !onLine; y += 2) {
            for (int x = 0; x < w->viewer()->width() && !onLine; x += 2) {
                if (w->viewer()->pickLine(x, y)) onLine = QPoint(x, y);
            }
        }
        QVERIFY(onLine);
        {
            const int k = *w->viewer()->pickLine(onLine->x(), onLine->y());
            w->toolBarRow()->toolAction(12)->trigger();
            QTest::mouseClick(w->viewer(), Qt::LeftButton, {}, *onLine);
            if (w->breed()->model().LineCount() < lines) {
                QCOMPARE(w->undoStack()->index(), 1);
                undo(*w);
            } else {
                QVERIFY2(logLines(*w).last().contains(QString::number(k)), qPrintable(logLines(*w).last()));
            }
            QCOMPARE(text(*w), before);
        }

        // Esc gives up a pending line.
        chooseInBallMenu(QStringLiteral("Add line"));
        w->viewerMouseDown(atA.x(), atA.y(), Qt::RightButton, Qt::NoModifier);
        QCOMPARE(w->lineStart(), a);
        // The menu took the activation with it; the keys are the window's.
        QApplication::setActiveWindow(w.get());
        w->viewer()->setFocus();
        QTest::keyClick(w->viewer(), Qt::Key_Escape);
        QCOMPARE(w->lineStart(), -1);
        QCOMPARE(w->viewer()->cursor().shape(), Qt::ArrowCursor);
    }

    void paintBallsPlacedDeletedClearedAndSaved() {
        QString copy;
        auto w = windowWithCopy(QStringLiteral("paint.dog"), copy);
        QVERIFY(w);
        chooseCategory(*w, 2);
        QCOMPARE(w->toolCode(), 13);
        const auto pixels = ballPixels(*w, true);
        QVERIFY(!pixels.empty());
        // The ball with the largest drawn disc is the easiest target.
        int ball = -1;
        for (const auto& [n, at] : pixels) {
            if (ball < 0 || w->breed()->model().BallCache.at(std::size_t(n))->Size >
                                w->breed()->model().BallCache.at(std::size_t(ball))->Size) {
                ball = n;
            }
        }
        QTest::mouseClick(w->viewer(), Qt::LeftButton, {}, pixels.at(ball));
        QCOMPARE(w->selectedBall(), ball);
        QVERIFY(w->toolBarRow()->toolAction(14)->isEnabled());
        const int spots = spotsOn(*w, ball);

        std::vector<std::string> texts{text(*w)};
        w->toolBarRow()->toolAction(14)->trigger();
        auto* place = w->toolOptions()->findChild<QPushButton*>(QStringLiteral("btnPaintBallPlace"));
        QVERIFY(place && place->isEnabled());
        QTest::mouseClick(place, Qt::LeftButton);
        QCOMPARE(spotsOn(*w, ball), spots + 1);
        texts.push_back(text(*w));

        // A click on the ball places a spot where it was clicked.
        const QPoint off = pixelNearCentre(*w, ball);
        QTest::mouseClick(w->viewer(), Qt::LeftButton, {}, off);
        QCOMPARE(spotsOn(*w, ball), spots + 2);
        texts.push_back(text(*w));
        QCOMPARE(logLines(*w).count(QStringLiteral("Placed a paint ball on ball %1").arg(ball)), 2);

        // Hovering over the clicked spot with the delete tool highlights it; a click deletes it.
        w->toolBarRow()->toolAction(15)->trigger();
        w->paintToolHover(15, ToolPointer{off.x(), off.y(), Qt::NoModifier});
        const int highlighted = w->breed()->model().SelectedPaintBall;
        QVERIFY(highlighted >= 0);
        QTest::mouseClick(w->viewer(), Qt::LeftButton, {}, off);
        QCOMPARE(spotsOn(*w, ball), spots + 1);
        QVERIFY(logLines(*w).contains(QStringLiteral("Deleted paint ball %1 of ball %2").arg(highlighted).arg(ball)));
        texts.push_back(text(*w));

        // Clear, after its question.
        w->toolBarRow()->toolAction(16)->trigger();
        prompts_->answerYes = false;
        QTest::mouseClick(w->toolOptions()->findChild<QPushButton*>(QStringLiteral("btnPaintBallClear")), Qt::LeftButton);
        QCOMPARE(spotsOn(*w, ball), spots + 1);
        prompts_->answerYes = true;
        QTest::mouseClick(w->toolOptions()->findChild<QPushButton*>(QStringLiteral("btnPaintBallClear")), Qt::LeftButton);
        QCOMPARE(spotsOn(*w, ball), 0);
        QVERIFY(logLines(*w).contains(QStringLiteral("Removed %1 paint balls from ball %2").arg(spots + 1).arg(ball)));
        QCOMPARE(w->undoStack()->count(), 4);

        for (int i = 3; i >= 0; --i) {
            undo(*w);
            QCOMPARE(text(*w), texts.at(std::size_t(i)));
        }
        // Redo the two placements and read them back from the saved file.
        w->undoStack()->redo();
        w->undoStack()->redo();
        QCOMPARE(text(*w), texts.at(2));
        QVERIFY(w->save());
        QVERIFY(w->openBreed(copy));
        // (Which variation is in use after opening is the model's choice; the text is the file's.)
        QCOMPARE(text(*w), texts.at(2));
    }

    void tattooSavedAndPlacedOnAnotherBall() {
        QString copy;
        auto w = windowWithCopy(QStringLiteral("tattoo.dog"), copy);
        QVERIFY(w);
        chooseCategory(*w, 2);
        const auto pixels = ballPixels(*w, true);
        QVERIFY(pixels.size() >= 2);
        const auto [from, atFrom] = *pixels.begin();
        const auto [to, atTo] = *std::next(pixels.begin());
        QTest::mouseClick(w->viewer(), Qt::LeftButton, {}, atFrom);
        QCOMPARE(w->selectedBall(), from);
        w->toolBarRow()->toolAction(14)->trigger();
        auto* place = w->toolOptions()->findChild<QPushButton*>(QStringLiteral("btnPaintBallPlace"));
        w->setView(OrbitCamera::View::Front);
        QTest::mouseClick(place, Qt::LeftButton);
        w->setView(OrbitCamera::View::Left);
        QTest::mouseClick(place, Qt::LeftButton);
        const int count = spotsOn(*w, from);
        QVERIFY(count >= 2);

        // Save the ball as a tattoo through the settings dialog.
        const QString file = game_->scratch(QStringLiteral("mine.tat"));
        prompts_->onDialog = [file](QDialog& d) {
            auto* settings = dynamic_cast<TfrmTattooSettings*>(&d);
            if (!settings) return int(QDialog::Rejected);
            settings->setSaveFileChooser([file](QWidget*, const QString&) { return file; });
            QTest::mouseClick(settings->findChild<QPushButton*>(QStringLiteral("btnSave")), Qt::LeftButton);
            return settings->result();
        };
        w->toolBarRow()->toolAction(18)->trigger();
        QTest::mouseClick(w->toolOptions()->findChild<QPushButton*>(QStringLiteral("btnTattooSave")), Qt::LeftButton);
        QVERIFY(QFileInfo::exists(file));
        prompts_->onDialog = nullptr;

        // Pick it for another ball and place it.
        w->toolBarRow()->toolAction(13)->trigger();
        w->setView(OrbitCamera::View::Front);
        QTest::mouseClick(w->viewer(), Qt::LeftButton, {}, atTo);
        QCOMPARE(w->selectedBall(), to);
        const int before = spotsOn(*w, to);
        w->toolBarRow()->toolAction(17)->trigger();
        w->tattooAddPage()->setPickerRunner([file](QWidget*) { return file; });
        w->tattooAddPage()->lblTattooNameClick();
        QVERIFY(w->tattooAddPage()->hasTattoo());
        auto* placeTattoo = w->toolOptions()->findChild<QPushButton*>(QStringLiteral("btnTattooPlace"));
        QVERIFY(placeTattoo && placeTattoo->isEnabled());
        const std::string unplaced = text(*w);
        QTest::mouseClick(placeTattoo, Qt::LeftButton);
        QCOMPARE(spotsOn(*w, to), before + count);
        QVERIFY(logLines(*w).join('\n').contains(QStringLiteral("Placed tattoo")));
        undo(*w);
        QCOMPARE(text(*w), unplaced);
        w->undoStack()->redo();
        QCOMPARE(spotsOn(*w, to), before + count);
        const std::string placed = text(*w);
        QVERIFY(w->save());
        QVERIFY(w->openBreed(copy));
        QCOMPARE(text(*w), placed);
    }

    void eyesPagePickersEditTheColours() {
        QString copy;
        auto w = windowWithCopy(QStringLiteral("eyes.dog"), copy);
        QVERIFY(w);
        auto* eyes = w->sidePages()->findChild<QWidget*>(QStringLiteral("tabEyes"));
        QVERIFY(eyes);
        w->sidePages()->setCurrentWidget(eyes);
        auto* eyelid = w->colourPicker("pickEyelid");
        auto* left = w->colourPicker("pickLeftIris");
        QVERIFY(eyelid && left);
        const std::string before = text(*w);
        for (auto [picker, colour] : {std::pair{eyelid, 44}, std::pair{left, 45}}) {
            picker->setValue(colour);
            emit picker->changed(colour);
        }
        QCOMPARE(w->undoStack()->count(), 2);
        QVERIFY(text(*w) != before);
        // Shown again, the page reads what the breed now says.
        w->sidePages()->setCurrentIndex(0);
        eyelid->setValue(1);
        w->sidePages()->setCurrentWidget(eyes);
        QCOMPARE(eyelid->Value(), 44);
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
            if (const auto p = mirrorPartner(w->breed()->model(), n); p && *p != n) {
                ball = n;
                partner = *p;
                at = pixel;
                break;
            }
        }
        QVERIFY2(ball >= 0, "no ball with a mirror partner in view");
        w->mirrorAction()->trigger();
        w->colourPicker("pickColour")->setValue(91);
        w->toolBarRow()->toolAction(1)->trigger();
        QTest::mouseClick(w->viewer(), Qt::LeftButton, {}, at);
        QCOMPARE(w->breed()->model().BallCache.at(std::size_t(ball))->Color, 91);
        QCOMPARE(w->breed()->model().BallCache.at(std::size_t(partner))->Color, 91);
        QCOMPARE(w->undoStack()->count(), 1);
    }

    void toolKeysAndMirrorToggle() {
        QString copy;
        auto w = windowWithCopy(QStringLiteral("keys.dog"), copy);
        QVERIFY(w);
        w->viewer()->setFocus();
        QTest::keyClick(w->viewer(), Qt::Key_3);
        QCOMPARE(w->toolCode(), 2);
        QTest::keyClick(w->viewer(), Qt::Key_2, Qt::AltModifier);
        QCOMPARE(w->toolCategory(), 1);
        QTest::keyClick(w->viewer(), Qt::Key_5);
        QCOMPARE(w->toolCode(), 12);
        QTest::keyClick(w->viewer(), Qt::Key_1, Qt::AltModifier);
        QCOMPARE(w->toolCategory(), 0);
        // A number field being typed in keeps its digits.
        auto* size = w->toolOptions()->findChild<QSpinBox*>(QStringLiteral("spnSizechange"));
        QVERIFY(size && size->isVisible());
        size->setFocus();
        size->selectAll();
        QTest::keyClick(size, Qt::Key_7);
        QCOMPARE(size->value(), 7);
        QCOMPARE(w->toolCode(), 2);
        QVERIFY(w->mirrorAction());
        QVERIFY(!w->mirrorEditing());
        w->mirrorAction()->trigger();
        QVERIFY(w->mirrorEditing());
    }
};

QTEST_MAIN(ToolsWindowTest)
#include "test_tools_window.moc"
