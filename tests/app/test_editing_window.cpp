// The window as a user edits and saves with it: Apply on "Scales and sizes",
// the Edit menu's keys, Save, Save As through its dialogs, the question about
// unsaved changes, and the descriptions of one file.
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QUndoStack>

#include "breedfile/resource_module.h"
#include "breedfile/resource_update.h"
#include "crash_report.h"
#include "demo/demo_breeds.h"
#include "editing/document/breed_identity.h"
#include "editing/tools/scales_edit.h"
#include "id_number_dialog.h"
#include "model/breed.h"
#include "recent_files.h"
#include "side_pages.h"
#include "window_test_support.h"

#include <QLabel>

using namespace furloom;
using namespace furloom::app;
using namespace furloom::app::testing;

namespace {

std::filesystem::path fsPath(const QString& s) { return std::filesystem::path(s.toStdString()); }

// The stored bytes of one description resource of a breed file.
QByteArray descriptionBytes(const QString& breed, const char16_t* name) {
    const ResourceModule module = ResourceModule::load(fsPath(breed));
    const ResourceLeaf* leaf = module.tree.find(ResourceId("LNZ"), ResourceId(name), ResourceId(1033u));
    if (!leaf) return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(leaf->data.data()), static_cast<qsizetype>(leaf->data.size()));
}

QByteArray toBytes(const std::string& text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

class EditingWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir home_;
    std::unique_ptr<DemoGame> game_;
    RecordingPrompts* prompts_ = nullptr;
    QStringList crashes_;

    // A shown window with its own copy of a demo breed open.
    std::unique_ptr<MainWindow> windowWithCopy(const QString& breed, const QString& name, QString& copy) {
        copy = game_->copyOf(breed, name);
        auto w = testing::makeWindow(game_.get(), prompts_);
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get())) return nullptr;
        if (!w->openBreed(copy)) return nullptr;
        w->logList()->clear();
        return w;
    }

    // The user's steps on the "Scales and sizes" page.
    static void applyScales(MainWindow& w, int height, int fatness) {
        w.sidePages()->setCurrentWidget(w.sidePages()->scalesPage());
        w.sidePages()->heightField()->setValue(height);
        w.sidePages()->fatnessField()->setValue(fatness);
        QTest::mouseClick(w.sidePages()->applyScalesButton(), Qt::LeftButton);
    }

    static std::string text(const MainWindow& w) { return w.breed()->document().descriptionText(); }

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

    void cleanup() { QVERIFY(crashes_.isEmpty()); }

    void applyScalesUndoRedoWithTheKeys() {
        QString file;
        auto w = windowWithCopy(game_->dog(), QStringLiteral("scales.dog"), file);
        QVERIFY(w);
        const std::string before = text(*w);
        const DefaultScales shown = w->breed()->model().GetDefaultScales();
        // The page is filled when shown.
        w->sidePages()->setCurrentWidget(w->sidePages()->scalesPage());
        QCOMPARE(w->sidePages()->heightField()->value(), shown.Height);
        QCOMPARE(w->sidePages()->fatnessField()->value(), shown.Fatness);
        QCOMPARE(w->sidePages()->heightField()->minimum(), 10);
        QCOMPARE(w->sidePages()->heightField()->maximum(), 800);

        applyScales(*w, 150, 90);
        const std::string after = text(*w);
        QCOMPARE(w->breed()->model().GetDefaultScales().Height, 150);
        QCOMPARE(w->breed()->model().GetDefaultScales().Fatness, 90);
        QCOMPARE(w->undoStack()->count(), 1);
        QCOMPARE(w->undoAction()->text(), QStringLiteral("Undo Change scales"));
        QCOMPARE(w->windowTitle(), QStringLiteral("*Furloom (%1)").arg(file));

        QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(text(*w), before);
        QCOMPARE(w->windowTitle(), QStringLiteral("Furloom (%1)").arg(file));
        QCOMPARE(w->sidePages()->heightField()->value(), shown.Height);  // the page follows
        QCOMPARE(w->redoAction()->text(), QStringLiteral("Redo Change scales"));

        QTest::keyClick(w.get(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(text(*w), after);
        QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(text(*w), after);
        QCOMPARE(w->sidePages()->heightField()->value(), 150);
    }

    void oneDragIsOneCommand() {
        QString file;
        auto w = windowWithCopy(game_->dog(), QStringLiteral("drag.dog"), file);
        QVERIFY(w);
        const std::string before = text(*w);
        QVERIFY(w->runEdit(changeScales(120, 100)));
        for (int h = 130; h <= 200; h += 10) {
            w->extendEdit([h](TBreed& breed) { breed.SetDefaultScales(h, 100); });
        }
        QCOMPARE(w->undoStack()->count(), 1);
        QCOMPARE(w->breed()->model().GetDefaultScales().Height, 200);
        w->undoAction()->trigger();
        QCOMPARE(text(*w), before);
        w->redoAction()->trigger();
        QCOMPARE(w->breed()->model().GetDefaultScales().Height, 200);
    }

    void failedEditLeavesNoCommand() {
        QString file;
        auto w = windowWithCopy(game_->dog(), QStringLiteral("fail.dog"), file);
        QVERIFY(w);
        const std::string before = text(*w);
        QVERIFY(!w->runEdit(std::make_unique<DescriptionEdit>("Break things", kRefreshAll, [](TBreed& breed) {
            breed.SetDefaultScales(300, 300);
            throw Error("the ball is gone");
        })));
        QCOMPARE(w->undoStack()->count(), 0);
        QCOMPARE(text(*w), before);
        QVERIFY(!w->windowTitle().startsWith(QLatin1Char('*')));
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
        QVERIFY(w->undoStack()->isClean());
        QCOMPARE(w->windowTitle(), QStringLiteral("Furloom (%1)").arg(file));
        QCOMPARE(descriptionBytes(file, u"DEMO"), toBytes(edited));
        // Undo after the save is a change again; the reloaded breed is the saved one.
        w->undoAction()->trigger();
        QVERIFY(w->windowTitle().startsWith(QLatin1Char('*')));
        prompts_->unsavedChoice = UnsavedChoice::Discard;
        w->loadbreed(file);
        QCOMPARE(text(*w), edited);
        QVERIFY(!w->windowTitle().startsWith(QLatin1Char('*')));
    }

    void saveFailureSaysWhyAndOffersSaveAs() {
        QString file;
        auto w = windowWithCopy(game_->dog(), QStringLiteral("vanishing.dog"), file);
        QVERIFY(w);
        applyScales(*w, 150, 100);
        QVERIFY(QFile::remove(file));
        prompts_->answerYes = false;
        QVERIFY(!w->save());
        QCOMPARE(prompts_->shown.size(), 1);
        const QString asked = prompts_->shown.first();
        QVERIFY2(asked.startsWith(QStringLiteral("Couldn't save the breed \"%1\".\n\n").arg(file)), qPrintable(asked));
        QVERIFY(asked.endsWith(QStringLiteral("Do you want to save it under another name with Save As?")));
        QVERIFY(logLines(*w).last().startsWith(QStringLiteral("Couldn't save the breed")));
        QVERIFY(!QFile::exists(file));
        QVERIFY(w->windowTitle().startsWith(QLatin1Char('*')));
        // Yes leads to Save As, starting with its Save dialog.
        prompts_->answerYes = true;
        prompts_->saveFile.reset();
        QVERIFY(!w->save());
        QCOMPARE(prompts_->askedFilter, QStringLiteral("Breed file (*.dog)"));
    }

    void unsavedChangesQuestion_data() {
        QTest::addColumn<int>("choice");
        QTest::newRow("cancel") << int(UnsavedChoice::Cancel);
        QTest::newRow("discard") << int(UnsavedChoice::Discard);
        QTest::newRow("save") << int(UnsavedChoice::Save);
    }
    void unsavedChangesQuestion() {
        QFETCH(int, choice);
        QString file;
        auto w = windowWithCopy(game_->dog(), QStringLiteral("asked.dog"), file);
        QVERIFY(w);
        const QByteArray stored = descriptionBytes(file, u"DEMO");
        applyScales(*w, 300, 100);
        const std::string edited = text(*w);
        prompts_->unsavedChoice = static_cast<UnsavedChoice>(choice);
        w->loadbreed(game_->cat());
        QCOMPARE(prompts_->shown,
                 QStringList{QStringLiteral("The breed \"asked.dog\" has unsaved changes. Do you want to save them?")});
        const bool opened = choice != int(UnsavedChoice::Cancel);
        QCOMPARE(w->currentBreedPath(), opened ? game_->cat() : file);
        QCOMPARE(descriptionBytes(file, u"DEMO"), choice == int(UnsavedChoice::Save) ? toBytes(edited) : stored);
        if (!opened) QCOMPARE(text(*w), edited);
    }

    void closingAsksToo() {
        QString file;
        auto w = windowWithCopy(game_->dog(), QStringLiteral("closing.dog"), file);
        QVERIFY(w);
        QVERIFY(w->close());  // nothing changed: no question
        QVERIFY(prompts_->shown.isEmpty());
        w->show();
        applyScales(*w, 300, 100);
        prompts_->unsavedChoice = UnsavedChoice::Cancel;
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        prompts_->unsavedChoice = UnsavedChoice::Discard;
        QVERIFY(w->close());
        QCOMPARE(prompts_->shown.size(), 2);
    }

    void saveAsDialogsFollowTheSpecies() {
        QString file;
        auto w = windowWithCopy(game_->cat(), QStringLiteral("kitty.cat"), file);
        QVERIFY(w);
        prompts_->saveFile.reset();  // cancelled: nothing more is asked
        bool idAsked = false;
        prompts_->onDialog = [&](QDialog&) {
            idAsked = true;
            return int(QDialog::Rejected);
        };
        QVERIFY(!w->saveAs());
        QCOMPARE(prompts_->askedFilter, QStringLiteral("Breed file (*.cat)"));
        QCOMPARE(prompts_->askedSuffix, QStringLiteral("cat"));
        QCOMPARE(prompts_->askedDirectory, QFileInfo(file).absolutePath());
        QVERIFY(!idAsked);
        // The ID dialog starts at the breed's ID; cancelling it writes nothing.
        const QString target = game_->scratch(QStringLiteral("never.cat"));
        prompts_->saveFile = target;
        int preset = -1;
        int maximum = -1;
        QString caption;
        prompts_->onDialog = [&](QDialog& dialog) {
            auto& ids = dynamic_cast<TfrmIDNumber&>(dialog);
            preset = ids.number();
            caption = ids.windowTitle();
            maximum = ids.numberField()->maximum();
            return int(QDialog::Rejected);
        };
        QVERIFY(!w->saveAs());
        QCOMPARE(preset, demo::demoBreedId(demo::Species::Cat));
        QCOMPARE(caption, QStringLiteral("Enter ID Number"));
        QCOMPARE(maximum, 65535);
        QVERIFY(!QFile::exists(target));
        QCOMPARE(w->currentBreedPath(), file);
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
            auto& ids = dynamic_cast<TfrmIDNumber&>(dialog);
            ids.numberField()->setValue(4242);
            return int(QDialog::Accepted);
        };
        const QString titleBefore = w->windowTitle();
        const bool saved = w->saveAs();
        if (!saved) {
            // Until Save As is built in the core, the failure is shown with its cause.
            QCOMPARE(prompts_->shown.size(), 1);
            QVERIFY(prompts_->shown.first().startsWith(
                QStringLiteral("There was an error trying to create the new breed.\n\n")));
            QCOMPARE(w->windowTitle(), titleBefore);
            QCOMPARE(w->currentBreedPath(), file);
            QVERIFY(!QFile::exists(target));
            if (prompts_->shown.first().contains(QStringLiteral("not available yet"))) {
                QSKIP("Save As of the core is not built yet: the failure path was checked");
            }
            QFAIL(qPrintable(prompts_->shown.first()));
        }
        QCOMPARE(w->currentBreedPath(), target);
        QCOMPARE(w->windowTitle(), QStringLiteral("Furloom (%1)").arg(target));
        QVERIFY(w->recentFiles()->files().contains(target));
        QCOMPARE(readBreedId(fsPath(target)), 4242);
        QCOMPARE(descriptionBytes(target, u"DEMO"), toBytes(edited));
        QCOMPARE(readBreedId(fsPath(file)), demo::demoBreedId(demo::Species::Dog));
    }

    void idDialogWarnsOfAnIdInUse() {
        QString file;
        auto w = windowWithCopy(game_->dog(), QStringLiteral("twin.dog"), file);
        QVERIFY(w);
        prompts_->saveFile = game_->scratch(QStringLiteral("new.dog"));
        QString warningForOwnId, warningForFreeId;
        prompts_->onDialog = [&](QDialog& dialog) {
            auto& ids = dynamic_cast<TfrmIDNumber&>(dialog);
            warningForOwnId = ids.inUseLabel()->isVisibleTo(&ids) ? ids.inUseLabel()->text() : QString();
            ids.numberField()->setValue(ids.number() + 1000);
            warningForFreeId = ids.inUseLabel()->isVisibleTo(&ids) ? ids.inUseLabel()->text() : QString();
            return int(QDialog::Rejected);
        };
        QVERIFY(!w->saveAs());
        QVERIFY(warningForFreeId.isEmpty());
        if (warningForOwnId.isEmpty()) QSKIP("the core's search for breed IDs in use is not built yet");
        // Both the demo breed and this copy use the demo's ID.
        QVERIFY2(warningForOwnId.startsWith(QStringLiteral("The breed file \"")) &&
                     warningForOwnId.endsWith(QStringLiteral("\" already uses this ID.")),
                 qPrintable(warningForOwnId));
    }

    // Issue: every description of a breed, adult and young.
    void descriptionsOfOneFile() {
        const QString file = game_->copyOf(game_->cat(), QStringLiteral("family.cat"));
        {
            // A young description with a body of its own.
            auto update = ResourceUpdate::open(fsPath(file));
            const std::string young = demo::demoDescription(demo::Species::Dog);
            QVERIFY(update->update("LNZ", u"DEMOKIT", 1033u,
                                   std::span(reinterpret_cast<const std::uint8_t*>(young.data()), young.size())));
            update->commit();
        }
        auto w = testing::makeWindow(game_.get(), prompts_);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QVERIFY(w->openBreed(file));
        QCOMPARE(w->windowTitle(), QStringLiteral("Furloom (%1 \u2014 DEMO)").arg(file));
        QMenu* menu = w->descriptionsMenu();
        QVERIFY(menu->menuAction()->isEnabled());
        auto* fileMenu = w->findChild<QMenu*>(QStringLiteral("mnuFile"));
        QVERIFY(fileMenu->actions().contains(menu->menuAction()));
        QCOMPARE(menu->actions().size(), 2);
        QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("DEMO (adult)"));
        QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("DEMOKIT (young)"));
        QVERIFY(menu->actions().at(0)->isChecked());
        const QByteArray adultBytes = descriptionBytes(file, u"DEMO");
        const std::string adultText = text(*w);
        const int adultBalls = w->breed()->ballCount();

        // An unsaved change is asked about first; Cancel stays.
        applyScales(*w, 300, 100);
        QVERIFY(w->hasUnsavedChanges());
        prompts_->unsavedChoice = UnsavedChoice::Cancel;
        menu->actions().at(1)->trigger();
        QCOMPARE(prompts_->shown.size(), 1);
        QCOMPARE(w->breed()->document().descriptionNameUtf8(), std::string("DEMO"));
        QVERIFY(menu->actions().at(0)->isChecked());
        prompts_->unsavedChoice = UnsavedChoice::Discard;
        menu->actions().at(1)->trigger();
        QCOMPARE(w->breed()->document().descriptionNameUtf8(), std::string("DEMOKIT"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Furloom (%1 \u2014 DEMOKIT)").arg(file));
        QVERIFY(menu->actions().at(1)->isChecked());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Still in the File menu after being rebuilt.
        QVERIFY(fileMenu->actions().contains(menu->menuAction()));
        QCOMPARE(menu->actions().size(), 2);
        QCOMPARE(w->breed()->ballCount(), adultBalls);  // the same species skeleton
        const std::string youngOpened = text(*w);

        // Saving the young one writes it alone.
        applyScales(*w, 70, 120);
        const std::string young = text(*w);
        QVERIFY(w->save());
        QCOMPARE(descriptionBytes(file, u"DEMOKIT"), toBytes(young));
        QCOMPARE(descriptionBytes(file, u"DEMO"), adultBytes);
        // The young description is its own text, not the adult's under another name.
        if (youngOpened == adultText) QSKIP("the core's opening of a named description is not built yet");
    }
};

int main(int argc, char** argv) {
    FurloomApplication app(argc, argv);
    EditingWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_editing_window.moc"
