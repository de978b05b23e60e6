// The window as a user edits and saves with it: Apply on "Scales and sizes",
// the Edit menu's keys, Save, Save As through its dialogs, the question about
// unsaved changes, and the descriptions of one file.
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QUndoStack>

#include "breedfile/breed_identity.h"
#include "breedfile/description_resource.h"
#include "breedfile/resource_module.h"
#include "breedfile/resource_update.h"
#include "window/crash_report.h"
#include "demo/demo_breeds.h"
#include "common/file_io.h"
#include "demo/demo_installation.h"
#include "editing/document/breed_identity.h"
#include "editing/document/save_as.h"
#include "editing/tools/scales_edit.h"
#include "dialogs/breed_id_dialog.h"
#include "model/breed.h"
#include "settings/recent_files_menu.h"
#include "pages/side_pages.h"
#include "common/path_text.h"
#include "window_test_support.h"

#include <QLabel>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>

using namespace furloom;
using namespace furloom::app;
using namespace furloom::app::testing;

namespace {

// The stored bytes of one description resource of a breed file.
QByteArray descriptionBytes(const QString& breed, const char16_t* name) {
    // Loads the file afresh at each call, so the tests compare what is on disk and not what the
    // window holds. The leaf's data points into the module's bytes, and the module ends with this
    // function, so the result has to be a copy.
    const ResourceModule module = ResourceModule::load(toPath(breed));
    const ResourceLeaf* leaf = module.tree.find(ResourceId("LNZ"), ResourceId(name), ResourceId(1033u));
    // A missing resource gives an empty array, which then fails the comparison with a real
    // description instead of stopping the run here.
    if (!leaf) return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(leaf->data.data()), static_cast<qsizetype>(leaf->data.size()));
}

// Turns the editor's text into the type descriptionBytes() returns. The size is passed along, so a
// zero byte inside the text wouldn't end it early.
QByteArray toBytes(const std::string& text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

// Each test works on its own copy or newly written breed in the scratch folder. The fixture's
// prompts_ plays the user: a test sets the answers (answerYes, saveFile, unsavedChoice, onDialog)
// before the step that asks, and afterwards reads from `shown` what was said. An answer stays in
// force until it is set again. QObject has to stay the first base, as moc requires.
class EditingWindowTest : public QObject, WindowFixture {
    Q_OBJECT

    // The user's steps on the "Scales and sizes" page.
    static void applyScales(MainWindow& w, int height, int fatness) {
        // The page is filled from the breed when it is shown, so it is brought to the front before
        // the fields are set; the other way round the filling could overwrite the new values.
        sidePages(w).setCurrentWidget(&child<QWidget>(w, "TabSheet1"));
        child<QSpinBox>(w, "spnHeight").setValue(height);
        child<QSpinBox>(w, "spnFatness").setValue(fatness);
        // The breed changes with this click, not while the fields are set, and both values go in
        // as one undo step.
        QTest::mouseClick(&child<QPushButton>(w, "Button1"), Qt::LeftButton);
    }

    // A copy of the demo dog with one more resource, stored last, and cut
    // short 1000 bytes into that resource's data.
    QString cutBreed(const QString& name) {
        const QString file = game_->copyOf(game_->dog(), name);
        {
            // The block ends the life of the update before the file is loaded again below.
            auto update = openBreedForUpdate(toPath(file));
            // The data is far longer than the 1000 bytes kept of it, so the cut falls inside this
            // resource: 64636 of its 65636 bytes go missing. When the resource can't be added, the
            // caller gets an empty path.
            if (!update->update(2000u, 1u, kLanguageUsEnglish, std::vector<std::uint8_t>(65636, 7))) return {};
            update->commit();
        }
        const ResourceModule whole = ResourceModule::load(toPath(file));
        const ResourceLeaf* extra = whole.tree.find(2000u, 1u, kLanguageUsEnglish);
        if (!extra) return {};
        // The leaf's data lies inside the module's bytes, so the difference of the two pointers is
        // its offset in the file. Were it at 50000, the file would be cut to 51000 bytes.
        QFile::resize(file, (extra->data.data() - whole.bytes->data()) + 1000);
        return file;
    }

private slots:
    // Qt Test calls initTestCase() once, and init() and cleanup() around every test function, or
    // around every row when it has a data table.
    void initTestCase() { setUpOnce(); }
    void init() { setUpEach(); }
    // A crash report gathered during a test fails that test, even when its own checks passed.
    void cleanup() { QVERIFY(crashes_.isEmpty()); }

    void applyScalesUndoRedoWithTheKeys() {
        QString file;
        // windowWithCopy() also fills in `file` with the path of the copy, which the title and the
        // saved bytes are checked against.
        auto w = windowWithCopy(game_->dog(), QStringLiteral("scales.dog"), file);
        QVERIFY(w);
        // The whole description text is kept, so undo is held to restoring it exactly and not just
        // the two numbers.
        const std::string before = text(*w);
        const DefaultScales shown = breed(*w)->model().GetDefaultScales();
        // The page is filled when shown.
        auto& height = child<QSpinBox>(*w, "spnHeight");
        sidePages(*w).setCurrentWidget(&child<QWidget>(*w, "TabSheet1"));
        QCOMPARE(height.value(), shown.Height);
        QCOMPARE(child<QSpinBox>(*w, "spnFatness").value(), shown.Fatness);
        QCOMPARE(height.minimum(), 10);
        QCOMPARE(height.maximum(), 800);

        applyScales(*w, 150, 90);
        const std::string after = text(*w);
        QCOMPARE(breed(*w)->model().GetDefaultScales().Height, 150);
        QCOMPARE(breed(*w)->model().GetDefaultScales().Fatness, 90);
        // Height and fatness changed together, yet one Apply is one step on the stack.
        QCOMPARE(undoStack(*w).count(), 1);
        QCOMPARE(action(*w, "Undo1")->text(), QStringLiteral("Undo Change scales"));
        // A leading star in the title marks unsaved changes; undoing back to the opened state has
        // to take it away again.
        QCOMPARE(w->windowTitle(), QStringLiteral("*Furloom (%1)").arg(file));

        QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(text(*w), before);
        QCOMPARE(w->windowTitle(), QStringLiteral("Furloom (%1)").arg(file));
        QCOMPARE(height.value(), shown.Height);  // the page follows
        QCOMPARE(action(*w, "Redo1")->text(), QStringLiteral("Redo Change scales"));

        QTest::keyClick(w.get(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(text(*w), after);
        // Undone once more, so that Ctrl+Shift+Z has something to redo: it is the second key for
        // Redo, next to Ctrl+Y.
        QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(text(*w), after);
        QCOMPARE(height.value(), 150);
    }

    void oneDragIsOneCommand() {
        QString file;
        auto w = windowWithCopy(game_->dog(), QStringLiteral("drag.dog"), file);
        QVERIFY(w);
        const std::string before = text(*w);
        DocumentManager& history = documents(*w);
        // Edits pushed with the same merge key join into one command. A drag therefore takes one
        // key at its start and uses it for each of its moves.
        const int drag = history.newMergeKey();
        QVERIFY(history.push(changeScales(120, 100), nullptr, drag));
        // Eight more edits, 130 to 200, follow the one at 120. They are merged by their key,
        // although they are made in another way and carry a text of their own.
        for (int h = 130; h <= 200; h += 10) {
            QVERIFY(history.push(std::make_unique<DescriptionEdit>(
                                     "Move ball", kRefreshFrame, [h](TBreed& breed) { breed.SetDefaultScales(h, 100); }),
                                 nullptr, drag));
        }
        QCOMPARE(undoStack(*w).count(), 1);
        // The next drag is a step of its own.
        QVERIFY(history.push(changeScales(210, 100), nullptr, history.newMergeKey()));
        QCOMPARE(undoStack(*w).count(), 2);
        // The first Undo takes back just the second drag, from 210 to 200, the height at which the
        // first one ended.
        action(*w, "Undo1")->trigger();
        QCOMPARE(breed(*w)->model().GetDefaultScales().Height, 200);
        // The second Undo passes over the nine merged edits at once, back to the text before the
        // drag and not to the height 190.
        action(*w, "Undo1")->trigger();
        QCOMPARE(text(*w), before);
        // Redo likewise goes straight to the end of the drag; stopping at 120 would mean that the
        // merged command had kept its first edit alone.
        action(*w, "Redo1")->trigger();
        QCOMPARE(breed(*w)->model().GetDefaultScales().Height, 200);
    }

    void failedEditLeavesNoCommand() {
        QString file;
        auto w = windowWithCopy(game_->dog(), QStringLiteral("fail.dog"), file);
        QVERIFY(w);
        const std::string before = text(*w);
        // The edit changes the breed first and throws afterwards, so push() has to put the old
        // text back besides reporting the failure. An edit that threw at once wouldn't show
        // whether it does.
        QVERIFY(!documents(*w).push(std::make_unique<DescriptionEdit>("Break things", kRefreshAll, [](TBreed& breed) {
            breed.SetDefaultScales(300, 300);
            throw Error("the ball is gone");
        })));
        QCOMPARE(undoStack(*w).count(), 0);
        QCOMPARE(text(*w), before);
        QVERIFY(!w->windowTitle().startsWith(QLatin1Char('*')));
        // The message is made of the command's name and the text of the error, and it is shown
        // once.
        QCOMPARE(prompts_->shown, QStringList{QStringLiteral("Break things failed.\n\nthe ball is gone")});
    }

    void saveWithTheKeyAndReload() {
        QString file;
        auto w = windowWithCopy(game_->dog(), QStringLiteral("save.dog"), file);
        QVERIFY(w);
        applyScales(*w, 222, 111);
        const std::string edited = text(*w);
        QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(logLines(*w).last(), QStringLiteral("Saved the breed \"%1\".").arg(file));
        QVERIFY(!documents(*w).isModified());
        QCOMPARE(w->windowTitle(), QStringLiteral("Furloom (%1)").arg(file));
        // Read back from the file, since a cleared star and a line in the log don't prove that the
        // bytes arrived.
        QCOMPARE(descriptionBytes(file, u"DEMO"), toBytes(edited));
        // Undo after the save is a change again; the reloaded breed is the saved one.
        action(*w, "Undo1")->trigger();
        // The clean state belongs to the saved text and not to the bottom of the stack: undoing
        // past the save leaves the opened text in the window and the edited one in the file.
        QVERIFY(w->windowTitle().startsWith(QLatin1Char('*')));
        // Has to be set before openFile(), which asks about the undone edit. With Discard the text
        // comes from the file again, so it must equal `edited`.
        prompts_->unsavedChoice = UnsavedChoice::Discard;
        w->openFile(file);
        QCOMPARE(text(*w), edited);
        QVERIFY(!w->windowTitle().startsWith(QLatin1Char('*')));
    }

    void saveFailureSaysWhyAndOffersSaveAs() {
        QString file;
        auto w = windowWithCopy(game_->dog(), QStringLiteral("vanishing.dog"), file);
        QVERIFY(w);
        applyScales(*w, 150, 100);
        // The file is removed behind the window's back, so Save has nothing left to update.
        QVERIFY(QFile::remove(file));
        // The user declines Save As, so save() must return false, create no file and keep the star
        // in the title.
        prompts_->answerYes = false;
        QVERIFY(!documents(*w).save());
        QCOMPARE(prompts_->shown.size(), 1);
        const QString asked = prompts_->shown.first();
        QVERIFY2(asked.startsWith(QStringLiteral("Couldn't save the breed \"%1\".\n\n").arg(file)), qPrintable(asked));
        QVERIFY(asked.endsWith(QStringLiteral("Do you want to save it under another name with Save As?")));
        QVERIFY(logLines(*w).last().startsWith(QStringLiteral("Couldn't save the breed")));
        QVERIFY(!QFile::exists(file));
        QVERIFY(w->windowTitle().startsWith(QLatin1Char('*')));
        // Yes leads to Save As, starting with its Save dialog.
        prompts_->answerYes = true;
        // An empty saveFile stands for cancelling the Save dialog. save() fails again, but the
        // recorded filter proves that the dialog was reached.
        prompts_->saveFile.reset();
        QVERIFY(!documents(*w).save());
        QCOMPARE(prompts_->askedFilter, QStringLiteral("Breed file (*.dog)"));
        // ... and Save As saves the edits from what was opened, though the file is gone.
        const std::string edited = text(*w);
        const QString rescued = game_->scratch(QStringLiteral("rescued.dog"));
        prompts_->saveFile = rescued;
        prompts_->onDialog = [](QDialog& dialog) {
            // The cast to a reference throws if another kind of dialog comes up here, so a wrong
            // order of dialogs can't pass unnoticed.
            dynamic_cast<BreedIdDialog&>(dialog).numberField()->setValue(4711);
            return int(QDialog::Accepted);
        };
        QVERIFY2(documents(*w).save(), qPrintable(prompts_->shown.join('\n')));
        QCOMPARE(documents(*w).path(), rescued);
        QVERIFY(!documents(*w).isModified());
        QCOMPARE(descriptionBytes(rescued, u"DEMO"), toBytes(edited));
        QCOMPARE(readBreedId(toPath(rescued)), 4711);
        // One question for each of the three calls of save(): declined, accepted but cancelled in
        // the Save dialog, and accepted through to the end.
        QCOMPARE(prompts_->shown.size(), 3);  // the three questions, no failure
    }

    // A breed cut short inside the data of its last resource opens, and the
    // user is told at once; Save refuses it and offers Save As, which writes
    // a sound breed and names what it could not keep.
    void aDamagedBreedSaysSoAndSavesAsASoundOne() {
        const QString file = cutBreed(QStringLiteral("cut.dog"));
        auto w = makeWindow();
        // Damage in a resource other than the description doesn't keep the breed from opening:
        // openBreed() returns true and the warning comes besides.
        QVERIFY(w->openBreed(file));
        QVERIFY(breed(*w));
        QCOMPARE(prompts_->shown.size(), 1);
        const QString told = prompts_->shown.first();
        QVERIFY2(told.contains(QStringLiteral("'cut.dog' is damaged")) && told.contains(QStringLiteral("Save As")),
                 qPrintable(told));
        QVERIFY(logLines(*w).contains(told));

        applyScales(*w, 160, 100);
        const std::string edited = text(*w);
        // Taken before the save; the same size afterwards shows that the refused Save neither
        // completed nor shortened the damaged file.
        const qint64 cutSize = QFileInfo(file).size();
        const QString target = game_->scratch(QStringLiteral("Sound.dog"));
        // Emptied so that the messages below count from the save on: [0] is the offer of Save As,
        // [1] the list of what was lost.
        prompts_->shown.clear();
        prompts_->answerYes = true;
        prompts_->saveFile = target;
        // Accepts the ID dialog as it stands, so the new breed takes the number the dialog started
        // with.
        prompts_->onDialog = [](QDialog&) { return int(QDialog::Accepted); };
        QVERIFY(documents(*w).save());
        QCOMPARE(QFileInfo(file).size(), cutSize);  // the damaged file is left alone
        QCOMPARE(prompts_->shown.size(), 2);
        QVERIFY2(prompts_->shown[0].contains(QStringLiteral("Do you want to save it under another name with Save As?")),
                 qPrintable(prompts_->shown[0]));
        const QString notKept = prompts_->shown[1];
        // The resource named here is the one cutBreed() added: type 2000, name 1, language 1033.
        // Its reason follows the colon and is left open.
        QVERIFY2(notKept.startsWith(QStringLiteral("The new breed \"Sound.dog\" was saved, but these parts of the "
                                                   "damaged breed could not be read and are not in it:\n\n"
                                                   "\u2022 the resource 2000 1 (language 1033): ")),
                 qPrintable(notKept));
        QVERIFY(logLines(*w).filter(QStringLiteral("Not kept in \"Sound.dog\": the resource 2000 1")).size() == 1);
        QCOMPARE(documents(*w).path(), target);
        QCOMPARE(descriptionBytes(target, u"DEMO"), toBytes(edited));

        // The new breed is sound: it opens without a word.
        prompts_->shown.clear();
        // Opening the target again shows that the cut resource was left out as a whole. Had its
        // 1000 bytes been taken over as a broken entry, the warning would come back.
        QVERIFY(w->openBreed(target));
        QVERIFY2(prompts_->shown.isEmpty(), qPrintable(prompts_->shown.join('\n')));
    }

    void unsavedChangesQuestion_data() {
        QTest::addColumn<int>("choice");
        // The choices go through the table as int, and the test casts them back to the enum.
        QTest::newRow("cancel") << int(UnsavedChoice::Cancel);
        QTest::newRow("discard") << int(UnsavedChoice::Discard);
        QTest::newRow("save") << int(UnsavedChoice::Save);
    }
    void unsavedChangesQuestion() {
        QFETCH(int, choice);
        QString file;
        auto w = windowWithCopy(game_->dog(), QStringLiteral("asked.dog"), file);
        QVERIFY(w);
        // The bytes before the edit, which Cancel and Discard must both leave in the file.
        const QByteArray stored = descriptionBytes(file, u"DEMO");
        applyScales(*w, 300, 100);
        const std::string edited = text(*w);
        prompts_->unsavedChoice = static_cast<UnsavedChoice>(choice);
        // Opening another breed is what raises the question. Its answer decides twice: whether the
        // cat is opened, and whether the dog's edit is written first.
        w->openFile(game_->cat());
        QCOMPARE(prompts_->shown,
                 QStringList{QStringLiteral("The breed \"asked.dog\" has unsaved changes. Do you want to save them?")});
        const bool opened = choice != int(UnsavedChoice::Cancel);
        QCOMPARE(documents(*w).path(), opened ? game_->cat() : file);
        QCOMPARE(descriptionBytes(file, u"DEMO"), choice == int(UnsavedChoice::Save) ? toBytes(edited) : stored);
        // After Cancel the edit has to be still in the window, not merely the old path.
        if (!opened) QCOMPARE(text(*w), edited);
    }

    void closingAsksToo() {
        QString file;
        auto w = windowWithCopy(game_->dog(), QStringLiteral("closing.dog"), file);
        QVERIFY(w);
        QVERIFY(w->close());  // nothing changed: no question
        QVERIFY(prompts_->shown.isEmpty());
        // The accepted close hid the window, so it is shown again before the next round.
        w->show();
        applyScales(*w, 300, 100);
        prompts_->unsavedChoice = UnsavedChoice::Cancel;
        // Cancel has to refuse the close itself; the window then stays on screen with its edit.
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        prompts_->unsavedChoice = UnsavedChoice::Discard;
        QVERIFY(w->close());
        // Two questions for three closes, as the first had nothing to ask about.
        QCOMPARE(prompts_->shown.size(), 2);
    }

    void saveAsDialogsFollowTheSpecies() {
        QString file;
        auto w = windowWithCopy(game_->cat(), QStringLiteral("kitty.cat"), file);
        QVERIFY(w);
        prompts_->saveFile.reset();  // cancelled: nothing more is asked
        bool idAsked = false;
        // The flag records whether the ID dialog came up at all: cancelling the Save dialog must
        // end Save As before it.
        prompts_->onDialog = [&](QDialog&) {
            idAsked = true;
            return int(QDialog::Rejected);
        };
        QVERIFY(!documents(*w).saveAs());
        QCOMPARE(prompts_->askedFilter, QStringLiteral("Breed file (*.cat)"));
        QCOMPARE(prompts_->askedSuffix, QStringLiteral("cat"));
        QCOMPARE(prompts_->askedDirectory, QFileInfo(file).absolutePath());
        QVERIFY(!idAsked);
        // The ID dialog starts at the breed's ID; cancelling it writes nothing.
        const QString target = game_->scratch(QStringLiteral("never.cat"));
        prompts_->saveFile = target;
        // Neither -1 is a value the dialog could give, so the comparisons below fail if it never
        // opens.
        int preset = -1;
        int maximum = -1;
        QString caption;
        prompts_->onDialog = [&](QDialog& dialog) {
            auto& ids = dynamic_cast<BreedIdDialog&>(dialog);
            preset = ids.number();
            caption = ids.windowTitle();
            maximum = ids.numberField()->maximum();
            return int(QDialog::Rejected);
        };
        QVERIFY(!documents(*w).saveAs());
        QCOMPARE(preset, demo::demoBreedId(demo::Species::Cat));
        QCOMPARE(caption, QStringLiteral("Enter ID Number"));
        QCOMPARE(maximum, 65535);
        // The file name was already chosen when the ID dialog was cancelled, so this shows that
        // nothing is written until both dialogs are accepted.
        QVERIFY(!QFile::exists(target));
        QCOMPARE(documents(*w).path(), file);
        QVERIFY(prompts_->shown.isEmpty());
    }

    void saveAsThroughTheDialogs() {
        QString file;
        auto w = windowWithCopy(game_->dog(), QStringLiteral("original.dog"), file);
        QVERIFY(w);
        applyScales(*w, 180, 100);
        const std::string edited = text(*w);
        const QString target = game_->scratch(QStringLiteral("Spotty Dog.dog"));
        prompts_->saveFile = target;
        prompts_->onDialog = [&](QDialog& dialog) {
            auto& ids = dynamic_cast<BreedIdDialog&>(dialog);
            ids.numberField()->setValue(4242);
            return int(QDialog::Accepted);
        };
        QVERIFY2(documents(*w).saveAs(), qPrintable(prompts_->shown.join('\n')));
        QVERIFY(prompts_->shown.isEmpty());
        // After Save As the window works on the new file: the path, the title without a star and
        // the list of recent files all follow it.
        QCOMPARE(documents(*w).path(), target);
        QCOMPARE(w->windowTitle(), QStringLiteral("Furloom (%1)").arg(target));
        QVERIFY(part<RecentFilesMenu>(*w).files().contains(target));
        QCOMPARE(readBreedId(toPath(target)), 4242);
        QCOMPARE(descriptionBytes(target, u"DEMO"), toBytes(edited));
        // The new ID goes into the copy alone; the breed it was made from keeps its own.
        QCOMPARE(readBreedId(toPath(file)), demo::demoBreedId(demo::Species::Dog));
    }

    // The game folder holds hundreds of breeds: they are read once, off the
    // user interface thread, and the warning follows the number at once.
    void idDialogWarnsOfAnIdInUse() {
        QString file;
        auto w = windowWithCopy(game_->dog(), QStringLiteral("twin.dog"), file);
        QVERIFY(w);
        const QString folder = QFileInfo(file).absolutePath();
        QStringList herd;
        // The herd takes the IDs 20000 to 20299, one for each file, so the number in a warning
        // tells which file it must name: 20250 belongs to herd250.dog.
        for (int i = 0; i < 300; ++i) {
            const QString other = folder + QStringLiteral("/herd%1.dog").arg(i);
            copyBreedAs(toPath(file), toPath(other), {20000 + i, "Herd"});
            herd << other;
        }
        prompts_->saveFile = game_->scratch(QStringLiteral("new.dog"));
        // The four flags start at the opposite of what is expected, so the test fails if the
        // dialog never opens.
        bool readingAtFirst = false, warnedBeforeRead = true, read = false, readAgain = true;
        QString warningForOwnId, warningForHerdId, warningForFreeId;
        // isVisibleTo() asks whether the label would show together with the dialog, so the answer
        // doesn't depend on the dialog being on screen.
        const auto warning = [](BreedIdDialog& ids) {
            return ids.inUseLabel()->isVisibleTo(&ids) ? ids.inUseLabel()->text() : QString();
        };
        // The findings are stored here and checked after saveAs() has returned: QVERIFY leaves a
        // function without a value, which a lambda returning int can't do.
        prompts_->onDialog = [&](QDialog& dialog) {
            auto& ids = dynamic_cast<BreedIdDialog&>(dialog);
            readingAtFirst = ids.readingIdsInUse();
            warnedBeforeRead = !warning(ids).isEmpty();
            QSignalSpy done(&ids, &BreedIdDialog::idsInUseRead);
            // wait() runs the event loop, through which the result of the worker thread reaches
            // the dialog; it gives up after 30 seconds.
            read = done.wait(30000);
            warningForOwnId = warning(ids);
            ids.numberField()->setValue(20250);
            warningForHerdId = warning(ids);
            // The first number past the herd, 20000 + 300, so the warning has to go away again.
            ids.numberField()->setValue(20300);
            warningForFreeId = warning(ids);
            // A second signal or a read still running would mean that changing the number read the
            // folder anew.
            readAgain = ids.readingIdsInUse() || done.size() != 1;
            return int(QDialog::Rejected);
        };
        QVERIFY(!documents(*w).saveAs());
        // Removed before the checks, since a failing check leaves the function at once and would
        // leave 300 files for the tests that follow.
        for (const QString& other : herd) QFile::remove(other);
        QVERIFY(readingAtFirst);
        QVERIFY(!warnedBeforeRead);
        QVERIFY(read);
        QVERIFY(!readAgain);
        // Both the demo breed and this copy use the demo's ID.
        QVERIFY2(warningForOwnId.startsWith(QStringLiteral("The breed file \"")) &&
                     warningForOwnId.endsWith(QStringLiteral("\" already uses this ID.")),
                 qPrintable(warningForOwnId));
        // This ID has a single owner, so the whole message can be compared, unlike the one for the
        // demo's ID.
        QCOMPARE(warningForHerdId,
                 QStringLiteral("The breed file \"%1/herd250.dog\" already uses this ID.").arg(folder));
        QVERIFY(warningForFreeId.isEmpty());
    }

    // The reader runs on a worker thread; the dialog answers meanwhile and
    // drops what an earlier read brings late.
    void idDialogReadsOffTheInterfaceThread() {
        BreedIdDialog ids;
        // Holds both readers back until the dialog has been looked at. Their waits end after 10
        // seconds, so a test that fails before the release doesn't block them for good.
        QSemaphore release;
        QThread* readOn = nullptr;
        // This read is overtaken by the next one. Both report the ID 7 with different file names,
        // so the label shows whose result was used.
        ids.readIdsInUse([&] {
            release.tryAcquire(1, 10000);
            return BreedIdDialog::IdsInUse{{7, QStringLiteral("stale.dog")}};
        });
        ids.readIdsInUse([&] {
            readOn = QThread::currentThread();
            release.tryAcquire(1, 10000);
            return BreedIdDialog::IdsInUse{{7, QStringLiteral("seven.dog")}};
        });
        QSignalSpy done(&ids, &BreedIdDialog::idsInUseRead);
        ids.setNumber(7);
        QCoreApplication::processEvents();
        // Both readers still wait at the semaphore, so a dialog that read on this thread would
        // have been stuck before reaching this line.
        QVERIFY(ids.readingIdsInUse());
        QVERIFY(!ids.inUseLabel()->isVisibleTo(&ids));
        // One permit for each reader; which of them ends first is left open, and the result must
        // not depend on it.
        release.release(2);
        QVERIFY(done.wait(10000));
        QTest::qWait(50);  // the earlier read ends too, and changes nothing
        // The overtaken read must not even send the signal, besides leaving the label alone.
        QCOMPARE(done.size(), 1);
        QVERIFY(readOn != nullptr && readOn != QThread::currentThread());
        QCOMPARE(ids.inUseLabel()->text(), QStringLiteral("The breed file \"seven.dog\" already uses this ID."));
        QVERIFY(ids.inUseLabel()->isVisibleTo(&ids));
    }

    // Every description of a breed, adult and young, is offered.
    void descriptionsOfOneFile() {
        const QString file = game_->copyOf(game_->cat(), QStringLiteral("family.cat"));
        {
            // A young description with a body of its own.
            auto update = ResourceUpdate::open(toPath(file));
            // A dog's description inside a cat's file: its text is sure to differ from the
            // adult's, so opening the wrong one can't go unnoticed.
            const std::string young = demo::demoDescription(demo::Species::Dog);
            // The span is a view of `young` and no copy; the string is declared in the same block
            // and so lives through the commit.
            QVERIFY(update->update("LNZ", u"DEMOKIT", 1033u,
                                   std::span(reinterpret_cast<const std::uint8_t*>(young.data()), young.size())));
            update->commit();
        }
        auto w = makeWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QVERIFY(w->openBreed(file));
        // With more than one description in the file the title names the open one as well; the
        // breeds with a single one show just the path.
        QCOMPARE(w->windowTitle(), QStringLiteral("Furloom (%1 \u2014 DEMO)").arg(file));
        QMenu* menu = &child<QMenu>(*w, "mnuDescriptions");
        QVERIFY(menu->menuAction()->isEnabled());
        auto* fileMenu = w->findChild<QMenu*>(QStringLiteral("mnuFile"));
        QVERIFY(fileMenu->actions().contains(menu->menuAction()));
        QCOMPARE(menu->actions().size(), 2);
        QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("DEMO (adult)"));
        QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("DEMOKIT (young)"));
        QVERIFY(menu->actions().at(0)->isChecked());
        // Kept to prove at the end that saving the young description leaves the adult's bytes as
        // they are.
        const QByteArray adultBytes = descriptionBytes(file, u"DEMO");
        const std::string adultText = text(*w);
        const int adultBalls = breed(*w)->ballCount();

        // An unsaved change is asked about first; Cancel stays.
        applyScales(*w, 300, 100);
        QVERIFY(documents(*w).isModified());
        prompts_->unsavedChoice = UnsavedChoice::Cancel;
        menu->actions().at(1)->trigger();
        QCOMPARE(prompts_->shown.size(), 1);
        QCOMPARE(breed(*w)->document().descriptionNameUtf8(), std::string("DEMO"));
        // Triggering the entry could move the check mark by itself, so after Cancel it has to be
        // back at the adult one.
        QVERIFY(menu->actions().at(0)->isChecked());
        prompts_->unsavedChoice = UnsavedChoice::Discard;
        menu->actions().at(1)->trigger();
        QCOMPARE(breed(*w)->document().descriptionNameUtf8(), std::string("DEMOKIT"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Furloom (%1 \u2014 DEMOKIT)").arg(file));
        QVERIFY(menu->actions().at(1)->isChecked());
        // Objects given to deleteLater() go now. Without this a menu due for deletion could still
        // look present in the checks below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Still in the File menu after being rebuilt.
        QVERIFY(fileMenu->actions().contains(menu->menuAction()));
        QCOMPARE(menu->actions().size(), 2);
        QCOMPARE(breed(*w)->ballCount(), adultBalls);  // the same species skeleton
        const std::string youngOpened = text(*w);

        // Saving the young one writes it alone.
        applyScales(*w, 70, 120);
        const std::string young = text(*w);
        QVERIFY(documents(*w).save());
        // The file is compared under both names: the edit has to arrive under DEMOKIT, and DEMO
        // must match the bytes read at the start.
        QCOMPARE(descriptionBytes(file, u"DEMOKIT"), toBytes(young));
        QCOMPARE(descriptionBytes(file, u"DEMO"), adultBytes);
        // The young description is its own text, not the adult's under another name.
        QVERIFY(youngOpened != adultText);
    }

    // A kitten's description stored first: the breed opens on the adult one,
    // and the menu labels them by the same rule.
    void aYoungDescriptionStoredFirstIsPassedOver() {
        const QString file = game_->scratch(QStringLiteral("tabby.cat"));
        const std::string body = demo::demoDescription(demo::Species::Cat);
        // Both descriptions have the same body, so nothing but their names and order can tell them
        // apart, and the order points to the wrong one.
        demo::writeDemoBreedFile(toPath(file), demo::Species::Cat, {{"ATABBYKIT", body}, {"TABBY", body}}, 6, "Tabby");
        auto w = makeWindow();
        QVERIFY(w->openBreed(file));
        QCOMPARE(breed(*w)->document().descriptionNameUtf8(), std::string("TABBY"));
        const QList<QAction*> entries = child<QMenu>(*w, "mnuDescriptions").actions();
        QCOMPARE(entries.size(), 2);
        // The menu keeps the stored order, with the young one first; the check mark is therefore
        // on the second entry.
        QCOMPARE(entries[0]->text(), QStringLiteral("ATABBYKIT (young)"));
        QCOMPARE(entries[1]->text(), QStringLiteral("TABBY (adult)"));
        QVERIFY(entries[1]->isChecked());
    }

    // A texture that is no bitmap costs that texture only: the log names it
    // and the cause, and the breed opens.
    void anUnreadableTextureStillOpensTheBreed() {
        std::string body = demo::demoDescription(demo::Species::Dog);
        const auto list = body.find("[Texture List]");
        QVERIFY(list != std::string::npos);
        // The first blank line after the heading ends the texture list. Inserting before its first
        // line break makes the new texture the last line of the list and leaves the blank line in
        // place.
        body.insert(body.find("\r\n\r\n", list), "\r\n\\art\\textures\\broken.bmp  1");
        const QString file = game_->scratch(QStringLiteral("broken.dog"));
        demo::writeDemoBreedFile(toPath(file), demo::Species::Dog, {{"BROKEN", body}}, 5, "Broken");
        {
            auto update = openBreedForUpdate(toPath(file));
            // Three bytes are too few for any bitmap header. The resource does exist under the
            // texture's name, so the reading fails and not the search.
            QVERIFY(update->update("BMP", "BROKEN", kLanguageUsEnglish, std::vector<std::uint8_t>{'n', 'o', 't'}));
            update->commit();
        }
        auto w = makeWindow();
        QVERIFY(w->openBreed(file));
        const QStringList said =
            logLines(*w).filter(QStringLiteral("Couldn't read texture '\\art\\textures\\broken.bmp': "));
        // Said once for the one texture, with the cause after the colon and what becomes of it in
        // the drawing.
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.first().contains(QStringLiteral("drawn as missing")), qPrintable(said.first()));
        QCOMPARE(logLines(*w).last(), QStringLiteral("Load succeeded!"));
        // Unlike a damaged file, an unreadable texture is a matter for the log and interrupts
        // nobody.
        QVERIFY(prompts_->shown.isEmpty());
    }
};

// Written out instead of QTEST_MAIN because the window runs under the program's own application
// class. It has to exist before the test creates widgets. qExec() returns the number of failures,
// so the exit code is 0 when all tests pass.
int main(int argc, char** argv) {
    FurloomApplication app(argc, argv);
    EditingWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_editing_window.moc"
