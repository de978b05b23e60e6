/*
 * Plays, pauses and steps the demo dog's animation in a real main window, through the slider, the
 * buttons, the menu and the keys, and compares the breed's current frame with what the controls
 * show. The animation's tick() is called by hand instead of waiting for the timer, so the expected
 * frames can be counted. Other tests check the timer's period for each speed, that typing in a
 * text field does not steer the animation, and that an edit made while paused is drawn on the
 * frame shown.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include "model/breed.h"
#include "pages/description_text_page.h"
#include "view/timeline_bar.h"
#include "window_test_support.h"

using namespace furloom;
using namespace furloom::app;
using namespace furloom::app::testing;

class TimelineTest : public QObject, WindowFixture {
    Q_OBJECT

    // The pet as the viewer draws it (the frame rate written over it left out).
    static std::vector<TColor32> picture(const MainWindow& w) {
        // grab() makes the viewer paint, which brings its buffer up to date; the grabbed image
        // itself is not needed.
        viewer(w).grab();
        return viewer(w).buffer().pixels();
    }

    static QSlider& slider(const MainWindow& w) { return child<QSlider>(w, "sldFrame"); }
    static int frame(const MainWindow& w) { return breed(w)->currentFrame(); }
    static int frames(const MainWindow& w) { return breed(w)->frameCount(); }

    // A shown, active window with the demo dog, its animation paused.
    std::unique_ptr<MainWindow> activeWindow(const char* name) {
        QString file;
        auto w = windowWithCopy(game_->dog(), QString::fromLatin1(name), file);
        if (!w) return nullptr;
        w->activateWindow();
        // Key events and focus depend on an active window. Null is returned when it does not
        // become active, so callers check the pointer first.
        if (!QTest::qWaitForWindowActive(w.get())) return nullptr;
        animation(*w).setPlaying(false);
        return w;
    }

private slots:
    // Qt Test calls initTestCase once and init before each test, so each test gets the fixture's
    // fresh state.
    void initTestCase() { setUpOnce(); }
    void init() { setUpEach(); }

    void sliderReachesEveryFrame() {
        auto w = windowWith(game_->dog());
        action(*w, "Prancing1")->trigger();
        const int count = frames(*w);
        QVERIFY(count > 2);
        QCOMPARE(slider(*w).minimum(), 0);
        QCOMPARE(slider(*w).maximum(), count - 1);
        // Started on purpose, so that the check after the loop can tell that moving the slider
        // stopped it.
        animation(*w).setPlaying(true);
        // Backwards from the last, so that every value is a change of the slider.
        for (int f = count - 1; f >= 0; --f) {
            slider(*w).setValue(f);
            QCOMPARE(frame(*w), f);
            QCOMPARE(child<QLabel>(*w, "lblFrame").text(), QStringLiteral("Frame %1 (%2 frames)").arg(f).arg(count));
        }
        // Moving the slider pauses: the frame chosen stays.
        QVERIFY(!animation(*w).animating());
        // The loop ended at 0, so this is a change again. The tick that follows must leave a
        // paused animation where it is.
        slider(*w).setValue(count - 1);
        animation(*w).tick();
        QCOMPARE(frame(*w), count - 1);
        // A new animation: the slider spans its frames and starts at 0.
        child<QToolButton>(*w, "btnPreviousAnimation").click();
        QCOMPARE(breed(*w)->currentAnimation(), 210);
        QVERIFY(action(*w, "Custom1")->isChecked());
        QCOMPARE(slider(*w).maximum(), frames(*w) - 1);
        QCOMPARE(slider(*w).value(), 0);
        QCOMPARE(child<QPushButton>(*w, "btnAnimationNumber").text(), QStringLiteral("Animation 210"));
    }

    void playingStepsAsTheGameDoes() {
        auto w = windowWith(game_->dog());
        const int count = frames(*w);
        QVERIFY(count > 3);
        // Compared at the end: playing, pausing and choosing frames are no edits and must leave
        // neither an undo step nor a modified document.
        const int steps = undoStack(*w).count();
        child<QToolButton>(*w, "btnPlay").click();
        QVERIFY(animation(*w).animating());
        QVERIFY(action(*w, "Animate1")->isChecked());
        // The cycle leaves out the last frame.
        QList<int> seen;
        for (int i = 0; i < count; ++i) {
            animation(*w).tick();
            seen << frame(*w);
            QCOMPARE(slider(*w).value(), frame(*w));
        }
        // With 6 frames the cycle is 0 to 4, so six ticks from frame 0 give 1, 2, 3, 4, 0, 1. The
        // two values appended below show that it wraps and goes on.
        QList<int> cycle;
        for (int f = 1; f <= count - 2; ++f) cycle << f;
        cycle << 0 << 1;
        QCOMPARE(seen, cycle);
        // From the last frame, shown by the slider, playing goes on to frame 1.
        slider(*w).setValue(count - 1);
        child<QToolButton>(*w, "btnPlay").click();
        animation(*w).tick();
        QCOMPARE(frame(*w), 1);
        // Pausing keeps the frame; the menu's "Animate" switched off returns to 0.
        child<QToolButton>(*w, "btnPlay").click();
        QVERIFY(!action(*w, "Animate1")->isChecked());
        QCOMPARE(frame(*w), 1);
        // The button has switched "Animate" off, so the first trigger starts it and the second
        // stops it. Stopping it here goes back to frame 0, unlike the button.
        action(*w, "Animate1")->trigger();
        action(*w, "Animate1")->trigger();
        QCOMPARE(frame(*w), 0);
        QCOMPARE(undoStack(*w).count(), steps);
        QVERIFY(undoStack(*w).isClean());
    }

    void speedSetsTheTimer() {
        auto w = windowWith(game_->dog());
        QTimer& timer = animationTimer(*w);
        auto& speed = child<QComboBox>(*w, "cmbSpeed");
        QCOMPARE(speed.count(), 5);
        QCOMPARE(speed.currentText(), QStringLiteral("1\u00d7"));
        QCOMPARE(timer.interval(), 90);
        // The periods are 90 ms divided by the speed; at the fastest, 90 / 4 = 22.5 becomes 23.
        // Index 2 is the one set at the start, so it comes last, where choosing it is a change.
        const struct {
            int index;
            int period;
        } cases[] = {{0, 360}, {1, 180}, {3, 45}, {4, 23}, {2, 90}};
        for (const auto& c : cases) {
            speed.setCurrentIndex(c.index);
            QCOMPARE(timer.interval(), c.period);
            animation(*w).tick();  // the timer starts again at the chosen period
            QCOMPARE(timer.interval(), c.period);
        }
    }

    void keysWorkUnlessATextFieldHasTheFocus() {
        auto w = activeWindow("keys.dog");
        QVERIFY(w);
        const int count = frames(*w);
        viewer(*w).setFocus();
        QTest::keyClick(&viewer(*w), Qt::Key_Comma);
        QCOMPARE(frame(*w), count - 1);  // back from the first wraps to the last
        QTest::keyClick(&viewer(*w), Qt::Key_Period);
        QCOMPARE(frame(*w), 0);
        QTest::keyClick(&viewer(*w), Qt::Key_Period);
        QCOMPARE(frame(*w), 1);
        QTest::keyClick(&viewer(*w), Qt::Key_Space);
        QVERIFY(animation(*w).animating());
        QTest::keyClick(&viewer(*w), Qt::Key_Space);
        QVERIFY(!animation(*w).animating());
        QCOMPARE(frame(*w), 1);

        // In a text field the keys are typing.
        auto& pages = sidePages(*w);
        // A widget on a hidden page cannot take the focus, so the text page is brought to the
        // front first.
        pages.setCurrentWidget(pages.textPage());
        QPlainTextEdit* text = pages.textPage()->editor();
        QLineEdit& find = child<QLineEdit>(*w, "edtFind");
        for (QWidget* field : {static_cast<QWidget*>(text), static_cast<QWidget*>(&find)}) {
            field->setFocus();
            QVERIFY(field->hasFocus());
            QTest::keyClicks(field, QStringLiteral(" ,."));
            QVERIFY(!animation(*w).animating());
            QCOMPARE(frame(*w), 1);
        }
        // Shows that the characters arrived in the fields and were not merely swallowed.
        QCOMPARE(find.text(), QStringLiteral(" ,."));
        QVERIFY(text->toPlainText().contains(QStringLiteral(" ,.")));
    }

    void pausedEditsShowOnTheShownFrame() {
        auto w = windowWith(game_->dog());
        const int last = frames(*w) - 1;
        slider(*w).setValue(last);
        const std::vector<TColor32> before = picture(*w);
        // Goes through the documents as a tool's edit does, so the refresh under test is the one a
        // user's change sets off.
        QVERIFY(documents(*w).push(std::make_unique<DescriptionEdit>(
            "Change scales", kRefreshAll, [](TBreed& b) { b.SetDefaultScales(160, 100); })));
        QCOMPARE(frame(*w), last);
        QCOMPARE(slider(*w).value(), last);
        QVERIFY(picture(*w) != before);
        // The same picture as the frame chosen anew after the edit.
        const std::vector<TColor32> edited = picture(*w);
        // Setting the slider to the value it already has emits nothing, so the frame is left and
        // chosen again to have it built afresh.
        slider(*w).setValue(0);
        slider(*w).setValue(last);
        QVERIFY(picture(*w) == edited);
    }
};

// Used in place of QTEST_MAIN so that the tests run under FurloomApplication and not a plain
// QApplication.
int main(int argc, char** argv) {
    FurloomApplication app(argc, argv);
    TimelineTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_timeline_window.moc"
