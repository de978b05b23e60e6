/*
 * Drives the tattoo dialogs much as a user would, finding child widgets by object name, clicking
 * them and reading the labels. Small tattoo files are written to temporary folders; the picker
 * lists them, shows the selected one on a turning ball and gives back its file name, which the add
 * page loads to enable its placement controls. The last test follows the whole path: a ball's
 * spots go to a file, through the picker, onto another ball, and off again by undo. Callbacks
 * replace the modal choosers and RecordingPrompts collects the messages, so no test waits for
 * input.
 */
#include <QFile>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>

#include "render/bitmap32.h"
#include "widgets/clickable_label.h"
#include "description/ball_records.h"
#include "description/section.h"
#include "editing/tattoos/tattoo.h"
#include "editing/tattoos/tattoo_placement.h"
#include "window_test_support.h"
#include "model/resolve.h"
#include "tools/tattoo_actions.h"
#include "tools/tattoo_add_page.h"
#include "widgets/palette_colour.h"
#include "settings/tattoo_locations.h"
#include "dialogs/tattoo_pick_dialog.h"
#include "dialogs/tattoo_settings_dialog.h"

using namespace furloom;
using namespace furloom::app;
using furloom::app::testing::RecordingPrompts;

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Version 1 is the version that loads, here with two spots of diameter 30 and 20. kOther differs
// in having Version=2, which is refused, and kPlain leaves out author, website and description to
// bring up the substitute texts.
const QByteArray kMine =
    "[Info]\r\nAuthor=Ann\r\nWebsite=https://example.org/t\r\nDescription=Two spots\r\nVersion=1\r\n"
    "[Data]\r\nBall0=30,1.00000,0.00000,0.00000,45,-1,0,-1,-1,-1\r\nBall1=20,0,1,0,9,-1,0,-1,-1,-1\r\n";
const QByteArray kOther = "[Info]\r\nAuthor=Bo\r\nVersion=2\r\n[Data]\r\nBall0=30,1,0,0,45,-1,0,-1,-1,-1\r\n";
const QByteArray kPlain = "[Info]\r\nVersion=1\r\n[Data]\r\nBall0=10,0,0,1,3,-1,0,-1,-1,-1\r\n";

// Insists on exactly one entry with this text. When the check fails, only this helper returns, and
// the calling test goes on with the old selection.
void select(QListWidget* list, const QString& text) {
    const auto items = list->findItems(text, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    list->setCurrentItem(items.front());
}

// Ball 1 has three spots, ball 2 one; ball 4 none.
std::vector<std::string> description() {
    // In each line the first number is the ball and the second the diameter. The diameters 10 to
    // 13 are all different, so they identify a spot after it has been copied to another ball.
    return {"[Paint Ballz]", "1, 10, 1, 0, 0, 3, -1, 0, -1, -1, -1", "2, 11, 0, 1, 0, 4, -1, 0, -1, -1, -1",
            "1, 12, 0, 1, 0, 5, -1, 0, -1, -1, -1", "1, 13, 0, 0, 1, 6, -1, 0, -1, -1, -1"};
}

// Reduces the section to (ball, diameter) pairs in line order, which makes both the target ball
// and the position of a line comparable. The cast to a reference throws std::bad_cast if a line is
// of another type.
std::vector<std::pair<int, int>> spots(ResolvingDecoder& d) {
    std::vector<std::pair<int, int>> out;
    for (const auto& line : d.GetSection("Paint Ballz").ActiveLines().Lines) {
        const auto& p = dynamic_cast<const TLNZPaintball&>(*line);
        out.emplace_back(p.BaseBall, p.Diameter);
    }
    return out;
}

}  // namespace

// The two folders are filled once and shared by the tests. The picker test counts the tattoos in
// them, so a test that needs further tattoo files makes a folder of its own.
class TattooDialogsTest : public QObject {
    Q_OBJECT

    QTemporaryDir user_;
    QTemporaryDir shipped_;

private slots:
    // Qt Test calls this slot once, before the first test. The capital .TAT must be listed like
    // .tat, and readme.txt must be left out.
    void initTestCase() {
        writeFile(user_.filePath(QStringLiteral("Mine.tat")), kMine);
        writeFile(user_.filePath(QStringLiteral("other.TAT")), kOther);
        writeFile(user_.filePath(QStringLiteral("readme.txt")), "not a tattoo");
        writeFile(shipped_.filePath(QStringLiteral("Plain.tat")), kPlain);
    }

    void pickerListsBothFoldersAndShowsTheChosenTattoo() {
        RecordingPrompts prompts;
        // The middle folder does not exist. The picker has to pass over it and still list the
        // folder that comes after it.
        TattooPickDialog picker({toPath(user_.path()), toPath(shipped_.path() + QStringLiteral("/none")),
                               toPath(shipped_.path())},
                              prompts);
        QStringList opened;
        picker.setUrlOpener([&](const QUrl& url) { opened << url.toString(); });
        QCOMPARE(picker.windowTitle(), QStringLiteral("Pick a tattoo..."));
        picker.show();
        auto* list = picker.findChild<QListWidget*>(QStringLiteral("lstTattoos"));
        auto* pick = picker.findChild<QPushButton*>(QStringLiteral("Button2"));
        auto* author = picker.findChild<QLabel*>(QStringLiteral("lblAuthor"));
        auto* website = picker.findChild<ClickableLabel*>(QStringLiteral("lblWebsite"));
        auto* about = picker.findChild<QLabel*>(QStringLiteral("lblDescription"));
        QVERIFY(list && pick && author && website && about);
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(0)->text(), QStringLiteral("Mine"));
        QCOMPARE(list->item(1)->text(), QStringLiteral("other"));
        QCOMPARE(list->item(2)->text(), QStringLiteral("Plain"));
        QVERIFY(!pick->isEnabled());
        QVERIFY(picker.fileName().isEmpty());
        // Nothing chosen, nothing told.
        QVERIFY(author->text().isEmpty() && website->text().isEmpty() && about->text().isEmpty());

        select(list, QStringLiteral("Mine"));
        QVERIFY(pick->isEnabled());
        QCOMPARE(picker.fileName(), user_.filePath(QStringLiteral("Mine.tat")));
        QCOMPARE(author->text(), QStringLiteral("Ann"));
        QCOMPARE(about->text(), QStringLiteral("Two spots"));
        QCOMPARE(picker.previewBall().PaintBalls.size(), 2u);
        QCOMPARE(picker.previewBall().PaintBalls[0]->Diameter, 30);
        QVERIFY(website->isEnabled());
        // The click goes through the URL opener set above, so no browser starts.
        QTest::mouseClick(website, Qt::LeftButton);
        QCOMPARE(opened, QStringList{QStringLiteral("https://example.org/t")});

        // Another version: the message, the author still read, no spots.
        select(list, QStringLiteral("other"));
        QCOMPARE(prompts.shown, QStringList{QString::fromUtf8(TTattoo::kVersionMessage)});
        QCOMPARE(author->text(), QStringLiteral("Bo"));
        QVERIFY(picker.previewBall().PaintBalls.empty());

        // A file without these entries shows "Unknown" for the author and "<None>" for the other
        // two. The website label is then disabled, and clicking it must not add a second address
        // to opened.
        select(list, QStringLiteral("Plain"));
        QCOMPARE(author->text(), QStringLiteral("Unknown"));
        QCOMPARE(website->text(), QStringLiteral("<None>"));
        QCOMPARE(about->text(), QStringLiteral("<None>"));
        QVERIFY(!website->isEnabled());
        QTest::mouseClick(website, Qt::LeftButton);
        QCOMPARE(opened.size(), 1);

        list->clearSelection();
        QVERIFY(!pick->isEnabled());
        QVERIFY(picker.fileName().isEmpty());
        // With nothing selected the button is disabled, so the click must not close the dialog.
        QTest::mouseClick(pick, Qt::LeftButton);
        QVERIFY(picker.isVisible());
    }

    // What a tattoo file says is shown as written: markup in it stays text.
    void pickerShowsTheTextsAsWritten() {
        QTemporaryDir folder;
        writeFile(folder.filePath(QStringLiteral("Marked.tat")),
                  "[Info]\r\nAuthor=<b>Ann</b>\r\nWebsite=<a href=\"x\">site</a>\r\n"
                  "Description=<img src=\"y.png\">&amp;\r\nVersion=1\r\n[Data]\r\n");
        RecordingPrompts prompts;
        TattooPickDialog picker({toPath(folder.path())}, prompts);
        picker.show();
        select(picker.findChild<QListWidget*>(QStringLiteral("lstTattoos")), QStringLiteral("Marked"));
        const std::pair<const char*, QString> shown[] = {
            {"lblAuthor", QStringLiteral("<b>Ann</b>")},
            {"lblWebsite", QStringLiteral("<a href=\"x\">site</a>")},
            {"lblDescription", QStringLiteral("<img src=\"y.png\">&amp;")}};
        for (const auto& [name, text] : shown) {
            auto* label = picker.findChild<QLabel*>(QString::fromLatin1(name));
            QVERIFY(label);
            QCOMPARE(label->text(), text);
            // text() returns the same string in any format, so this is the check that matters: a
            // QLabel left on its automatic format would render text that looks like markup.
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
    }

    void shippedTattoosAreFoundBesideTheProgram() {
        const auto folders = tattooFolders();
        QCOMPARE(folders.size(), 2u);
        QVERIFY(fromPath(folders[0]).endsWith(QStringLiteral("/Tattoos")));
        std::vector<std::string> names;
        // Lists the second folder alone. The names are compared as a whole list, so adding,
        // removing or renaming a shipped tattoo means changing the expected names too.
        for (const auto& e : listTattooFiles({folders[1]})) names.push_back(e.Name);
        QCOMPARE(names, (std::vector<std::string>{"Spots", "Star", "Stripes"}));
    }

    void shippedTattoosStandOutOnThePreview() {
        RecordingPrompts prompts;
        TattooPickDialog picker({tattooFolders().at(1)}, prompts);
        picker.show();  // the list is read when the dialog is shown
        auto* list = picker.findChild<QListWidget*>(QStringLiteral("lstTattoos"));
        QVERIFY(list && list->count() >= 3);
        const TColor32 coat = picker.previewBall().Colour;
        // Sums the differences of the three channels, giving 0 for equal colours and 3 * 255 = 765
        // between black and white. The limit of 150 used below is met, for example, by a
        // difference of 50 in each channel.
        auto distance = [](TColor32 a, TColor32 b) {
            return std::abs(int(redOf(a)) - int(redOf(b))) + std::abs(int(greenOf(a)) - int(greenOf(b))) +
                   std::abs(int(blueOf(a)) - int(blueOf(b)));
        };
        for (int i = 0; i < list->count(); ++i) {
            const QString name = list->item(i)->text();
            select(list, name);
            QVERIFY2(!picker.previewBall().PaintBalls.empty(), qPrintable(name));
            for (const auto& spot : picker.previewBall().PaintBalls) {
                QVERIFY2(distance(spot->Colour, coat) >= 150, qPrintable(name));
            }
        }
    }

    void previewTurnsEverySixtyMilliseconds() {
        RecordingPrompts prompts;
        TattooPickDialog picker({toPath(user_.path())}, prompts);
        auto* timer = picker.findChild<QTimer*>(QStringLiteral("Timer1"));
        QVERIFY(timer);
        QCOMPARE(timer->interval(), 60);
        picker.show();
        select(picker.findChild<QListWidget*>(QStringLiteral("lstTattoos")), QStringLiteral("Mine"));
        // Keeps the event loop running until the timer has turned the preview far enough. No
        // events are handled between here and the angle check below, so the camera position and
        // the angle read there belong to the same step.
        QTRY_VERIFY(picker.previewAngle() >= 0.3f);
        const TVector3 p = picker.previewCamera().Position;
        QCOMPARE(p.y, 0.0);
        // The camera circles at a constant distance of 500 in the plane y = 0.
        QVERIFY(std::abs(std::hypot(p.x, p.z) - 500.0) < 1e-9);
        // atan2 gives an angle between -pi and pi, while the preview angle may have grown beyond
        // that. remainder() brings it into the same range: 4.0, for example, becomes 4.0 - 6.2832
        // = -2.2832.
        QVERIFY(std::abs(std::atan2(p.z, p.x) - std::remainder(double(picker.previewAngle()), 2 * M_PI)) < 1e-4);
        // The ball is drawn: the middle of the preview is not the background.
        auto* viewer = picker.findChild<ViewerWidget*>(QStringLiteral("grviewer"));
        QTRY_VERIFY(!viewer->buffer().empty());
        // The background has to be painted at the same size as the buffer, since its colours
        // depend on the position within the bitmap.
        TBitmap32 background(viewer->buffer().width(), viewer->buffer().height());
        paintViewBackground(background);
        const int cx = viewer->buffer().width() / 2;
        const int cy = viewer->buffer().height() / 2;
        QVERIFY(viewer->buffer().pixel(cx, cy) != background.pixel(cx, cy));
        picker.hide();
        // Hiding the dialog has to stop the timer, or it would keep turning a preview that cannot
        // be seen.
        QVERIFY(!timer->isActive());
    }

    void settingsDialogAsksForTheFile() {
        TattooSettingsDialog dialog(user_.path());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Tattoo Settings"));
        QStringList asked;
        QString answer;
        // The callback captures answer by reference. It is empty for the first click, which stands
        // for a cancelled chooser, and is filled in before the second.
        dialog.setSaveFileChooser([&](QWidget*, const QString& initial) {
            asked << initial;
            return answer;
        });
        // The line break must be gone from author(), because a tattoo file keeps each entry on one
        // line and a break would split the value.
        dialog.findChild<QLineEdit*>(QStringLiteral("edtAuthor"))->setText(QStringLiteral("Ann\r\nLee"));
        dialog.findChild<QLineEdit*>(QStringLiteral("edtWebsite"))->setText(QStringLiteral("example.org"));
        dialog.findChild<QLineEdit*>(QStringLiteral("edtDescription"))->setText(QStringLiteral("Dots"));
        dialog.show();
        auto* save = dialog.findChild<QPushButton*>(QStringLiteral("btnSave"));
        QTest::mouseClick(save, Qt::LeftButton);  // no file chosen: stays open
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.fileName().isEmpty());
        // The chooser is offered a default name inside the folder that was passed to the dialog.
        QCOMPARE(asked, QStringList{user_.filePath(QStringLiteral("New tattoo.tat"))});
        answer = user_.filePath(QStringLiteral("dots.tat"));
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.fileName(), answer);
        QCOMPARE(dialog.author(), QStringLiteral("AnnLee"));
        QCOMPARE(dialog.website(), QStringLiteral("example.org"));
        QCOMPARE(dialog.description(), QStringLiteral("Dots"));

        TattooSettingsDialog cancelled(user_.path());
        cancelled.show();
        QTest::mouseClick(cancelled.findChild<QPushButton*>(QStringLiteral("Button2")), Qt::LeftButton);
        QCOMPARE(cancelled.result(), int(QDialog::Rejected));
    }

    void addPageStaysDisabledUntilATattooIsPicked() {
        RecordingPrompts prompts;
        QStringList log;
        TattooAddPage controller(nullptr, prompts, [&](const QString& l) { log << l; });
        // The controller is itself the page widget; the second name is used where child widgets
        // are looked up.
        TattooAddPage* page = &controller;
        // A reference to the page's own tattoo, so the count read further down reflects the pick
        // made in between.
        const TTattoo& tattoo = controller.tattoo();
        QString chosen;
        int pickerRuns = 0;
        // Stands in for running the picker dialog. An empty name means the user cancelled.
        controller.setPickerRunner([&](QWidget*) {
            ++pickerRuns;
            return chosen;
        });
        QSignalSpy trial(&controller, &TattooAddPage::trialChanged);
        QSignalSpy place(&controller, &TattooAddPage::placeRequested);
        auto* label = page->findChild<QLabel*>(QStringLiteral("lblTattooName"));
        auto* lr = page->findChild<QSpinBox*>(QStringLiteral("spnLRRot"));
        auto* placeButton = page->findChild<QPushButton*>(QStringLiteral("btnTattooPlace"));
        const QString initial = QStringLiteral("<Click here to pick a tattoo>");
        page->show();

        QTest::mouseClick(label, Qt::LeftButton);  // cancelled
        QCOMPARE(pickerRuns, 1);
        chosen = user_.filePath(QStringLiteral("gone.tat"));
        controller.pickTattoo();  // missing file
        chosen = user_.filePath(QStringLiteral("other.TAT"));
        controller.pickTattoo();  // another version
        // Two messages for three attempts: the missing file and the other version each report one,
        // while cancelling stays silent.
        QCOMPARE(prompts.shown.size(), 2);
        QCOMPARE(prompts.shown.back(), QString::fromUtf8(TTattoo::kVersionMessage));
        QCOMPARE(label->text(), initial);
        QVERIFY(!controller.hasTattoo());
        QVERIFY(!lr->isEnabled() && !placeButton->isEnabled());
        // setValue() works on a disabled spin box too and changes its value. The page itself must
        // therefore hold back trialChanged while it has no tattoo.
        lr->setValue(10);
        QCOMPARE(trial.count(), 0);

        chosen = user_.filePath(QStringLiteral("Mine.tat"));
        controller.pickTattoo();
        QCOMPARE(label->text(), QStringLiteral("Selected tattoo: Mine by \"Ann\""));
        QVERIFY(controller.hasTattoo());
        QCOMPARE(tattoo.Count(), 2);
        QVERIFY(lr->isEnabled() && placeButton->isEnabled());
        QCOMPARE(trial.count(), 1);

        lr->setValue(50);
        page->findChild<QSpinBox*>(QStringLiteral("spnTattooFatness"))->setValue(150);
        page->findChild<QComboBox*>(QStringLiteral("cmbTattooLocation"))->setCurrentIndex(1);
        page->findChild<PaletteColourButton*>(QStringLiteral("pickTattooColour"))->setValue(77);
        page->findChild<QCheckBox*>(QStringLiteral("chkChangeColour"))->setChecked(true);
        // The pick already counted 1, so the five changes above add only four signals. Keep this
        // in mind when adding a control to the sequence.
        QCOMPARE(trial.count(), 5);
        const TattooPlacement s = controller.placement();
        QCOMPARE(s.RotateLR, 50);
        QCOMPARE(s.RotateUD, 0);
        // RotateUD and Spread were not touched, so these are their starting values.
        QCOMPARE(s.Spread, 100);
        QCOMPARE(s.Fatness, 150);
        QVERIFY(s.ChangeColour);
        QCOMPARE(s.Colour, 77);
        QVERIFY(s.Location == TattooLocation::Underneath);
        QTest::mouseClick(placeButton, Qt::LeftButton);
        QCOMPARE(place.count(), 1);
    }

    // Save a ball's spots as a tattoo, pick it, place it on another ball, undo,
    // place again, save the description and read it back.
    void saveBallPickPlaceUndoAndSave() {
        QTemporaryDir folder;
        RecordingPrompts prompts;
        QStringList log;
        const auto logLine = [&](const QString& line) { log << line; };
        ResolvingDecoder breed(nullptr);
        breed.LoadFromStrings(description());

        // A ball without spots is refused before any dialog.
        bool dialogRan = false;
        // Ball 4 has no spots. The callback stands in for running the dialog, and the flag shows
        // that the refusal comes first.
        QVERIFY(!saveBallAsTattoo(nullptr, breed, 4, prompts, folder.path(), logLine, [&](TattooSettingsDialog&) {
            dialogRan = true;
            return true;
        }));
        QVERIFY(!dialogRan);
        QCOMPARE(prompts.shown, QStringList{QString::fromUtf8(kNoPaintBallsToSaveMessage)});

        const QString file = folder.filePath(QStringLiteral("Ball one.tat"));
        // Plays the user inside the dialog: enters an author, answers the file chooser and clicks
        // save. The returned bool tells saveBallAsTattoo whether the dialog was accepted.
        QVERIFY(saveBallAsTattoo(nullptr, breed, 1, prompts, folder.path(), logLine, [&](TattooSettingsDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("edtAuthor"))->setText(QStringLiteral("Ann"));
            d.setSaveFileChooser([&](QWidget*, const QString&) { return file; });
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("btnSave")), Qt::LeftButton);
            return d.result() == QDialog::Accepted;
        }));
        // One line in the log, for the saved file; the refused attempt before it wrote none.
        QCOMPARE(log.size(), 1);
        QVERIFY(log.front().contains(QStringLiteral("Ball one.tat")));

        TattooPickDialog picker({toPath(folder.path())}, prompts);
        picker.show();
        select(picker.findChild<QListWidget*>(QStringLiteral("lstTattoos")), QStringLiteral("Ball one"));
        QCOMPARE(picker.previewBall().PaintBalls.size(), 3u);

        TTattoo tattoo;
        const auto label = loadPickedTattoo(nullptr, picker.fileName(), tattoo, prompts, logLine);
        // The name in the label comes from the file name and the author from the file's contents.
        QCOMPARE(label, std::optional<QString>(QStringLiteral("Selected tattoo: Ball one by \"Ann\"")));
        QCOMPARE(tattoo.Count(), 3);
        // A failed pick keeps the tattoo picked before.
        QVERIFY(!loadPickedTattoo(nullptr, folder.filePath(QStringLiteral("gone.tat")), tattoo, prompts, logLine));
        QCOMPARE(tattoo.Count(), 3);

        const auto before = spots(breed);
        PlacedTattoo placed = placeTattoo(breed, buildTrialTattoo(tattoo, {}, 2), TattooLocation::OnTop);
        // The tattoo holds the spots 10, 12 and 13 saved from ball 1, now set on ball 2. OnTop
        // puts them ahead of the four existing lines, which keep their order: {1, 10}, {2, 11},
        // {1, 12}, {1, 13}.
        const std::vector<std::pair<int, int>> placedSpots{{2, 10}, {2, 12}, {2, 13}, {1, 10}, {2, 11}, {1, 12}, {1, 13}};
        QCOMPARE(spots(breed), placedSpots);
        // Undo takes the placed lines out of the section and hands them back, so the same tattoo
        // can be placed again without building it anew.
        auto undone = takePlacedTattoo(placed);
        QCOMPARE(spots(breed), before);
        // The lines are moved back in, so undone must not be used after this.
        placed = placeTattoo(breed, std::move(undone), TattooLocation::OnTop);

        std::vector<std::string> text;
        breed.SaveToStrings(text);
        // Reading the saved text into a fresh decoder shows that the order of the lines, and not
        // just the state in memory, survives saving.
        ResolvingDecoder reloaded(nullptr);
        reloaded.LoadFromStrings(text);
        QCOMPARE(spots(reloaded), placedSpots);
    }
};

// The moc file follows the class for which it defines the Q_OBJECT members, as the class is
// declared in this .cpp file.
QTEST_MAIN(TattooDialogsTest)
#include "test_tattoo_dialogs.moc"
