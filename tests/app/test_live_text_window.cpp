/*
 * Types into the editor of a real main window and checks what live reading does to the breed. A
 * test changes the document through a cursor, calls pause() to have the waiting text read at once,
 * then looks at the model's default height, the description text and the undo count. The line
 * below "[Default Scales]" carries the test value, so a height of 150 in the model proves that the
 * typed 150 was applied. Each test builds a window on its own copy of the demo dog, and an edit
 * has to come before pause(), which fails when nothing is waiting.
 */
#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>

#include "dialogs/settings_dialog.h"
#include "model/breed.h"
#include "pages/description_text_page.h"
#include "pages/live_text_parser.h"
#include "window_test_support.h"

using namespace furloom;
using namespace furloom::app;
using namespace furloom::app::testing;

// QObject has to stay the first base class, because moc takes the first one as the QObject side of
// a class with several bases.
class LiveTextTest : public QObject, WindowFixture {
    Q_OBJECT

    // The pet as the viewer draws it (the frame rate written over it left out).
    static std::vector<TColor32> picture(const MainWindow& w) {
        // grab() makes the viewer paint now. Without it the buffer could still hold the picture
        // from before the latest change.
        viewer(w).grab();
        return viewer(w).buffer().pixels();
    }

    static DescriptionTextPage& page(const MainWindow& w) { return *sidePages(w).textPage(); }

    // The Text page of a shown window with its own copy of the demo dog.
    std::unique_ptr<MainWindow> textWindow(const char* name) {
        QString file;
        auto w = windowWithCopy(game_->dog(), QString::fromLatin1(name), file, QSize(1000, 800));
        if (!w) return nullptr;
        sidePages(*w).setCurrentWidget(&page(*w));
        return w;
    }

    // The line after the section header given, replaced as typing would.
    static void typeLineAfter(const MainWindow& w, const QString& header, const QString& text) {
        // The search runs from the start of the document and takes the first match. If the header
        // is missing, the null cursor gives an invalid block and the check below fails.
        QPlainTextEdit* editor = page(w).editor();
        const QTextBlock found = editor->document()->find(header).block();
        QVERIFY(found.isValid());
        QTextCursor cursor(found.next());
        // Selecting first makes insertText() replace the line instead of adding to it.
        cursor.select(QTextCursor::LineUnderCursor);
        cursor.insertText(text);
    }
    static void typeInto(const MainWindow& w, const QString& from, const QString& to) {
        QPlainTextEdit* editor = page(w).editor();
        // find() returns a cursor with the match selected, so the insertion replaces just that
        // text. Only the first match is changed.
        QTextCursor cursor = editor->document()->find(from);
        QVERIFY(!cursor.isNull());
        cursor.insertText(to);
    }
    // Typing pauses: the text is read, and the test waits for the answer.
    static bool pause(const MainWindow& w) {
        // False when no text is waiting or when no answer comes within five seconds. wait() counts
        // only a signal that arrives while it runs, so this relies on the answer to flush() coming
        // through the event loop, not from inside the call.
        QSignalSpy handled(&page(w), &DescriptionTextPage::liveTextHandled);
        if (!page(w).liveParser().pending()) return false;
        page(w).liveParser().flush();
        return handled.wait(5000);
    }
    // Read from the model and not from the editor, so that a match proves the text was applied.
    static int height(const MainWindow& w) { return breed(w)->model().GetDefaultScales().Height; }

private slots:
    void initTestCase() { setUpOnce(); }
    void init() { setUpEach(); }

    void aBurstOfTypingIsOneStep() {
        auto w = textWindow("burst.dog");
        QVERIFY(w);
        QVERIFY(page(*w).isLive());
        const std::string before = text(*w);
        const int steps = undoStack(*w).count();
        QPlainTextEdit* editor = page(*w).editor();
        for (const char* h : {"120", "130", "150"}) {
            typeLineAfter(*w, QStringLiteral("[Default Scales]"), QString::fromLatin1(h));
            // Where the user is stays where it is.
            QTextCursor at = editor->textCursor();
            // Caret and scroll position are set after the typing and before the text is read, so
            // any move seen afterwards comes from applying the text.
            at.setPosition(40);
            editor->setTextCursor(at);
            editor->verticalScrollBar()->setValue(3);
            QVERIFY(pause(*w));
            QCOMPARE(height(*w), QByteArray(h).toInt());
            QCOMPARE(editor->textCursor().position(), 40);
            QCOMPARE(editor->verticalScrollBar()->value(), 3);
        }
        // Three texts were applied, with heights 120, 130 and 150, yet the stack has grown by one:
        // the later ones joined the first step. One undo therefore goes back to the text before
        // all three, and one redo brings back 150.
        QCOMPARE(undoStack(*w).count(), steps + 1);
        QVERIFY(page(*w).problems().empty());
        action(*w, "Undo1")->trigger();
        QCOMPARE(text(*w), before);
        action(*w, "Redo1")->trigger();
        QCOMPARE(height(*w), 150);
        // Another change of the breed in between: the next typing is a step of its own.
        typeLineAfter(*w, QStringLiteral("[Default Scales]"), QStringLiteral("160"));
        QVERIFY(pause(*w));
        QCOMPARE(height(*w), 160);
        QCOMPARE(undoStack(*w).count(), steps + 2);
    }

    void aTextWithErrorsLeavesPictureAndBreed() {
        auto w = textWindow("errors.dog");
        QVERIFY(w);
        typeLineAfter(*w, QStringLiteral("[Default Scales]"), QStringLiteral("140"));
        QVERIFY(pause(*w));
        QCOMPARE(height(*w), 140);
        // The reference values are taken after 140 was applied, so the step count already includes
        // that typing.
        const std::string good = text(*w);
        const int steps = undoStack(*w).count();
        const std::vector<TColor32> shown = picture(*w);

        // A header not closed yet: a load would drop the section and its scales.
        typeInto(*w, QStringLiteral("[Default Scales]"), QStringLiteral("[Default Scales"));
        // Text with errors is answered too. The breed staying as it was therefore means that the
        // text was read and turned down, not that nothing was read.
        QVERIFY(pause(*w));
        QCOMPARE(text(*w), good);
        QCOMPARE(height(*w), 140);
        QCOMPARE(undoStack(*w).count(), steps);
        QVERIFY(picture(*w) == shown);
        auto& listed = child<QListWidget>(*w, "lstTextProblems");
        QVERIFY(listed.count() > 0);
        QVERIFY2(listed.item(0)->text().contains(QStringLiteral("closing ']'")), qPrintable(listed.item(0)->text()));

        // Mended, the text applies again, in the same step as before.
        typeInto(*w, QStringLiteral("[Default Scales"), QStringLiteral("[Default Scales]"));
        // Both edits come before a single pause(), so the mended header and the new height are
        // read together. The count stays at steps because 170 joins the step that 140 opened.
        typeLineAfter(*w, QStringLiteral("[Default Scales]"), QStringLiteral("170"));
        QVERIFY(pause(*w));
        QCOMPARE(height(*w), 170);
        QCOMPARE(listed.count(), 0);
        QCOMPARE(undoStack(*w).count(), steps);
    }

    void liveOffLeavesApplyOnly() {
        auto w = textWindow("off.dog");
        QVERIFY(w);
        // Switched off in the settings dialog, as the user does.
        prompts_->onDialog = [](QDialog& dialog) {
            // The dialog must open with live reading on and the delay at 300. Otherwise the
            // handler rejects it, the setting stays on and the isLive() check below fails.
            auto& settings = dynamic_cast<SettingsDialog&>(dialog);
            if (!settings.liveTextField()->isChecked() || settings.liveTextDelayField()->value() != 300)
                return int(QDialog::Rejected);
            settings.liveTextField()->setChecked(false);
            return int(QDialog::Accepted);
        };
        action(*w, "Settings1")->trigger();
        QVERIFY(!page(*w).isLive());
        QVERIFY(!w->settings().liveText);
        const std::string before = text(*w);
        typeLineAfter(*w, QStringLiteral("[Default Scales]"), QStringLiteral("180"));
        QVERIFY(!page(*w).liveParser().pending());
        // 400 ms is longer than the delay of 300 ms, so a reading started by the typing would have
        // shown its effect by now.
        QTest::qWait(400);
        QCOMPARE(text(*w), before);
        child<QPushButton>(*w, "btnApplyText").click();
        QCOMPARE(height(*w), 180);
    }

    void theDelayIsASetting() {
        auto w = textWindow("delay.dog");
        QVERIFY(w);
        QCOMPARE(page(*w).liveParser().delay(), 300);
        // The setting is changed directly and the dialog then accepted with no field touched, so
        // 100 has to come through the dialog unchanged and reach the parser.
        w->settings().liveTextDelay = 100;
        prompts_->onDialog = [](QDialog&) { return int(QDialog::Accepted); };
        action(*w, "Settings1")->trigger();
        QCOMPARE(page(*w).liveParser().delay(), 100);
        // Left to itself, the pause applies the text.
        QSignalSpy handled(&page(*w), &DescriptionTextPage::liveTextHandled);
        // No flush() here: the parser's own delay has to run out and bring the answer.
        typeLineAfter(*w, QStringLiteral("[Default Scales]"), QStringLiteral("110"));
        QVERIFY(handled.wait(5000));
        QCOMPARE(height(*w), 110);
    }
};

// Written out in place of QTEST_MAIN because the application object has to be a
// FurloomApplication. It must exist before the first widget is made.
int main(int argc, char** argv) {
    FurloomApplication app(argc, argv);
    LiveTextTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_live_text_window.moc"
