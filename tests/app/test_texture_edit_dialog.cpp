/*
 * Drives the texture dialog, the texture grid and picker, and the textures page without a real
 * game or a person at the screen. The set-up builds a small game tree in a temporary directory,
 * with one 2 by 2 texture per module, each in its own palette colour, so that the colour of a
 * loaded bitmap shows which module it came from. The dialog's messages and file choice go through
 * replaced prompts: the tests set the answers in members beforehand and read the texts collected
 * in others. The page is tested in the same way, with hooks that change a breed in memory and
 * record each edit.
 */
#include <QComboBox>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QFileInfo>
#include <QApplication>

#include "breedfile/bmp_codec.h"
#include "breedfile/installation.h"
#include "breedfile/pe_create.h"
#include "breedfile/resource_update.h"
#include "breedfile/string_table.h"
#include "breedfile/texture_loading.h"
#include "common/file_io.h"
#include "description/list_records.h"
#include "picture/texture_conversion.h"
#include "editing/textures/texture_names.h"
#include "render/palettes.h"
#include "description/text_utils.h"
#include "model/breed.h"
#include "dialogs/texture_edit_dialog.h"
#include "fitting_checks.h"
#include "pages/texture_list_widgets.h"
#include "pages/textures_page.h"

using namespace furloom;
using namespace furloom::app;

namespace {

// The palette has a single entry and the four pixel indexes are all 0, so each pixel shows the
// given colour. Tests compare loaded bitmaps with the same 2 by 2 picture in true colour.
std::vector<std::uint8_t> solidBmp(TColor32 colour) {
    return encodeBmp8(IndexedBitmap{2, 2, {colour}, std::vector<std::uint8_t>(4, 0)});
}

// The module has to exist, empty, before ResourceUpdate can open it, and its directory before
// that. The resource is in the file only after commit().
void makeModule(const std::filesystem::path& path, const std::string& texture, TColor32 colour) {
    std::filesystem::create_directories(path.parent_path());
    createEmptyResourceModule(path);
    auto update = ResourceUpdate::open(path);
    update->update(ResourceId("BMP"), ResourceId(texture), ResourceId(kLanguageUsEnglish), solidBmp(colour));
    update->commit();
}

}  // namespace

// The members are destroyed in reverse order, so the installation goes before the temporary
// directory that holds its files. The prompts made in open() capture this object, which therefore
// has to outlive each dialog.
class TextureEditDialogTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Set at the end of initTestCase. The lambdas in open() read it through this when they are
    // called, not when they are made.
    std::filesystem::path breed_;
    std::unique_ptr<GameInstallation> game_;
    // Both lists are emptied by each open(), so what an earlier dialog said has to be checked
    // before the next one is opened in the same test.
    QStringList refusals_;
    QStringList questions_;
    // The answer given to the question about replacing a texture. open() does not reset it, so a
    // test that expects the question sets it before pressing OK.
    bool replace_ = false;
    // The path handed back in place of a file chooser. It has to be set before btnImport is
    // clicked, and it keeps its value from one test to the next.
    QString picture_;

    // Builds the dialog on a record that names DOGFUR, the texture of the dogz module. The
    // argument and the preview bitmap are the caller's; the default bitmap is what that module
    // really holds, colour 45.
    std::unique_ptr<TextureEditDialog> open(int argument, TBitmap32 bitmap = TBitmap32(2, 2, PaletteColour(45))) {
        tLNZtexturelist record;
        record.Name = "\\art\\textures\\DOGFUR.bmp";
        record.Argument = argument;
        record.Bitmap = std::move(bitmap);
        TextureEditContext context;
        context.breedPath = breed_;
        // The dialog gets a plain pointer; the fixture keeps ownership of the installation.
        context.installation = game_.get();
        // Looks names up in the real files made by initTestCase, so a name is accepted or refused
        // by the same lookup that the rest of the program links to.
        context.loader = [this](const std::string& name) { return loadTextureBitmap(*game_, breed_, name); };
        context.resourceExists = [this](const std::string& name) { return breedHasTextureResource(breed_, name); };
        TextureEditPrompts prompts;
        prompts.refuse = [this](QWidget*, const QString& text) { refusals_ << text; };
        prompts.askReplace = [this](QWidget*, const QString& text) {
            questions_ << text;
            return replace_;
        };
        prompts.choosePicture = [this](QWidget*) { return picture_; };
        refusals_.clear();
        questions_.clear();
        return std::make_unique<TextureEditDialog>(record, std::move(context), std::move(prompts));
    }

    // Ends the whole run when the widget is missing or of another type, so callers may use the
    // pointer unchecked. A renamed widget shows up here and not as a crash later.
    template <class T>
    static T* child(QWidget& w, const char* name) {
        T* found = w.findChild<T*>(QString::fromLatin1(name));
        if (found == nullptr) qFatal("no child %s", name);
        return found;
    }

    static void ok(TextureEditDialog& dialog) { child<QPushButton>(dialog, "btnOk")->click(); }
    // A mouse click and not setChecked(), which emits nothing on a button that is already checked.
    // enterNameRefusesAndAccepts clicks "rdoUnchanged" while it is checked and expects the
    // argument to change from 5 to 0.
    static void choose(TextureEditDialog& dialog, const char* radio) {
        QTest::mouseClick(child<QRadioButton>(dialog, radio), Qt::LeftButton);
    }

    // PNG keeps each pixel as it is, so the colours set in a test reach the conversion unaltered.
    QString writePicture(const QString& name, const QImage& image) {
        const QString path = dir_.filePath(name);
        image.save(path, "PNG");
        return path;
    }

private slots:
    // Qt Test runs this once before the other slots. The colours tell the sources apart: 45 for
    // dogz, 60 for catz, 70 for petz and 80 for the breed file.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        const std::filesystem::path root = dir_.filePath(QStringLiteral("Petz5")).toStdString();
        makeModule(root / "resource" / "dogz 5 rez.dll", "DOGFUR", PaletteColour(45));
        makeModule(root / "resource" / "catz 5 rez.dll", "CATFUR", PaletteColour(60));
        makeModule(root / "resource" / "petz 5 rez.dll", "PETFUR", PaletteColour(70));
        game_ = std::make_unique<GameInstallation>(
            std::array<std::filesystem::path, 4>{std::filesystem::path(), std::filesystem::path(), root, root}, nullptr);
        // The modules above have to be on disk by now, since detect() is what looks for them.
        game_->detect();
        breed_ = dir_.filePath(QStringLiteral("Mine.dog")).toStdString();
        makeModule(breed_, "SPOTS", PaletteColour(80));
        // Opens the breed file a second time, after makeModule has committed, and adds a string
        // table next to the SPOTS bitmap.
        auto update = ResourceUpdate::open(breed_);
        // Windows keeps strings in blocks of sixteen, so a string is written as part of its block
        // and the block's number is the resource name. String 1002 lies in block 1002 / 16 + 1 =
        // 63.
        TStringtabledecoder table(TStringtabledecoder::blockOf(1002));
        // This folder name comes back in the texture names the dialog builds, as in
        // "\ptzfiles\dog\MineFolder\SPOTS.bmp".
        table.set(1002, "MineFolder");
        std::vector<std::uint8_t> bytes;
        table.write(bytes);
        update->update(kRtString, table.block(), kLanguageUsEnglish, bytes);
        update->commit();
    }

    void openingShowsTheRecord() {
        auto dialog = open(5);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Texture Editor"));
        // The dialog starts in the mode for typing a name, so the name field can be used while the
        // list and the import button cannot.
        QVERIFY(child<QRadioButton>(*dialog, "rdoEnterName")->isChecked());
        QCOMPARE(child<QLineEdit>(*dialog, "edtName")->text(), QStringLiteral("\\art\\textures\\DOGFUR.bmp"));
        QVERIFY(child<QLineEdit>(*dialog, "edtName")->isEnabled());
        QVERIFY(!child<QListWidget>(*dialog, "lstTextures")->isEnabled());
        QVERIFY(!child<QPushButton>(*dialog, "btnImport")->isEnabled());
        // The list is filled and has a current item even while it is disabled, so switching to
        // "rdoSelect" has something to offer at once.
        QCOMPARE(child<QComboBox>(*dialog, "cmbSource")->currentText(), QStringLiteral("Dogz textures"));
        QCOMPARE(child<QListWidget>(*dialog, "lstTextures")->currentItem()->text(), QStringLiteral("DOGFUR"));
        QCOMPARE(child<QLabel>(*dialog, "lblImportName")->text(), QStringLiteral("(none)"));
        // 5 has no choice of its own.
        QVERIFY(child<QRadioButton>(*dialog, "rdoUnchanged")->isChecked());

        // An argument without a radio button of its own can still be a custom one: 40 goes to the
        // number field, while 5 above falls back to "rdoUnchanged".
        auto custom = open(40);
        QVERIFY(child<QRadioButton>(*custom, "rdoCustom")->isChecked());
        QCOMPARE(child<QSpinBox>(*custom, "spnCustom")->value(), 40);
        // The dialog is a temporary that lives to the end of the full expression, which is long
        // enough for the check of its button.
        QVERIFY(child<QRadioButton>(*open(1), "rdoColourWithBall")->isChecked());
    }

    void enterNameRefusesAndAccepts() {
        auto dialog = open(5);
        auto* name = child<QLineEdit>(*dialog, "edtName");
        name->setText(QStringLiteral("\\art\\textures\\nothere.bmp"));
        ok(*dialog);
        QCOMPARE(refusals_, QStringList{QStringLiteral("The texture name you have entered cannot be found! Try again!")});
        // A refused OK leaves no result and the dialog usable, so the same dialog is corrected and
        // tried again below.
        QVERIFY(!dialog->editResult().has_value());
        // This texture does not exist either, yet the message differs from the one above: the
        // refusal for the form of the name goes before the one for a failed lookup.
        name->setText(QStringLiteral("\\art\\textures\\my fur.bmp"));
        ok(*dialog);
        QCOMPARE(refusals_.last(), QString::fromLatin1(kTextureNameRefusal));

        // A name the lookup finds; the untouched argument 5 is kept.
        name->setText(QStringLiteral("\\art\\textures\\PETFUR.bmp"));
        ok(*dialog);
        QCOMPARE(dialog->editResult()->edit.name, std::string("\\art\\textures\\PETFUR.bmp"));
        QCOMPARE(dialog->editResult()->edit.argument, 5);
        // Colour 70 is that of the petz module, so the preview was loaded again for the new name
        // and is not the bitmap of the opened record.
        QCOMPARE(dialog->editResult()->bitmap, TBitmap32(2, 2, PaletteColour(70)));

        // Choosing "Show texture unchanged" again stores 0; another choice its value.
        auto again = open(5);
        choose(*again, "rdoUnchanged");
        ok(*again);
        QCOMPARE(again->editResult()->edit.argument, 0);
        auto ball = open(5);
        choose(*ball, "rdoColourWithBall");
        ok(*ball);
        QCOMPARE(ball->editResult()->edit.argument, 1);
    }

    void selectListsEachSource() {
        auto dialog = open(1);
        choose(*dialog, "rdoSelect");
        QVERIFY(child<QListWidget>(*dialog, "lstTextures")->isEnabled());
        QVERIFY(!child<QLineEdit>(*dialog, "edtName")->isEnabled());
        auto* source = child<QComboBox>(*dialog, "cmbSource");
        // The dogz list is shown on opening, so each of these three is a real change of the box.
        // "Breed file" comes last because OK takes whatever is selected when the loop ends.
        const std::pair<const char*, const char*> expected[] = {
            {"Catz textures", "CATFUR"}, {"Petz textures", "PETFUR"}, {"Breed file", "SPOTS"}};
        for (const auto& [caption, item] : expected) {
            source->setCurrentText(QString::fromLatin1(caption));
            // One item each time shows that the list is replaced on a change of source and does
            // not grow.
            QCOMPARE(dialog->sourceItems().size(), std::size_t{1});
            QCOMPARE(dialog->sourceItems()[0].name, std::string(item));
        }
        // No item has been clicked: OK takes the one the list made current. Its name is joined
        // from the breed's folder string, the resource name and ".bmp".
        ok(*dialog);
        QVERIFY(refusals_.isEmpty());
        QCOMPARE(dialog->editResult()->edit.name, std::string("\\ptzfiles\\dog\\MineFolder\\SPOTS.bmp"));
        QCOMPARE(dialog->editResult()->bitmap, TBitmap32(2, 2, PaletteColour(80)));
    }

    void aLongPictureNameLeavesTheCaptionsWhole() {
        auto dialog = open(1);
        // Widths mean something only once the window is laid out on the screen, so the dialog is
        // shown and waited for, unlike in the other tests.
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        child<QRadioButton>(*dialog, "rdoImport")->click();
        QImage image(3, 3, QImage::Format_ARGB32);
        image.fill(Qt::white);
        const QString name = QStringLiteral("the spots of our old dalmatian photographed in the garden on a bright afternoon at the end of last summer, cropped and cleaned up.png");
        picture_ = writePicture(name, image);
        QVERIFY(QFileInfo::exists(picture_));
        child<QPushButton>(*dialog, "btnImport")->click();
        // A changed label asks for a new layout through a posted event. Without handling it here
        // the checks below would measure the old layout.
        QApplication::processEvents();
        QLabel* shown = child<QLabel>(*dialog, "lblImportName");
        // Longer than the dialog is wide, so that something has to give.
        QVERIFY2(shown->fontMetrics().horizontalAdvance(shown->text()) > dialog->width(),
                 qPrintable(QStringLiteral("%1 / %2: %3").arg(shown->fontMetrics().horizontalAdvance(shown->text())).arg(dialog->width()).arg(shown->text())));
        // The label may have no room for the whole name, so the tooltip has to carry it.
        QVERIFY(shown->toolTip().contains(name));
        const QStringList problems = furloom::app::testing::cramped(*dialog, QStringLiteral("texture editor"));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void importConvertsAndAsksBeforeReplacing() {
        // The file's bytes before the import, compared after OK to show that the dialog only holds
        // the new texture in its result.
        const auto before = readFile(breed_);
        auto dialog = open(1);
        choose(*dialog, "rdoImport");
        ok(*dialog);
        QCOMPARE(refusals_, QStringList{QStringLiteral("You have not yet selected a texture to be imported.")});

        // One pixel differs from the fill so that a mirrored, shifted or wholly flat conversion
        // would not match the expected picture below.
        QImage image(3, 3, QImage::Format_ARGB32);
        image.fill(QColor(0xBB, 0xA2, 0x7A));
        image.setPixelColor(1, 0, QColor(255, 0, 255));
        picture_ = writePicture(QStringLiteral("my spots.png"), image);
        QTest::mouseClick(child<QPushButton>(*dialog, "btnImport"), Qt::LeftButton);
        // The resource name comes from the file name: "my spots.png" loses its suffix, is put in
        // capitals and has its space turned into an underscore.
        QVERIFY(child<QLabel>(*dialog, "lblImportName")->text().contains(QStringLiteral("MY_SPOTS")));
        QVERIFY(!child<QLabel>(*dialog, "imgImport")->pixmap().isNull());
        ok(*dialog);
        QVERIFY(dialog->editResult().has_value());
        const auto& imported = *dialog->editResult()->imported;
        QCOMPARE(imported.resourceName, std::string("MY_SPOTS"));
        QCOMPARE(dialog->editResult()->edit.name, std::string("\\ptzfiles\\dog\\MineFolder\\MY_SPOTS.bmp"));
        // Built from palette entry 45 and passed through the same conversion. The bytes agree only
        // if the fill colour of the PNG ends up as that entry.
        TBitmap32 expected(3, 3, PaletteColour(45));
        expected.setPixel(1, 0, makeColor32(255, 0, 255));
        QCOMPARE(imported.bmp, convertPictureToTextureBmp(expected));
        QCOMPARE(dialog->editResult()->bitmap, imported.bitmap);
        // The breed holds only SPOTS, so MY_SPOTS replaces nothing and no question is due.
        QVERIFY(questions_.isEmpty());
        QVERIFY(readFile(breed_) == before);  // held, not written

        // A picture named like a texture of the breed asks first.
        auto replace = open(1);
        choose(*replace, "rdoImport");
        // This name becomes SPOTS, the texture that initTestCase put in the breed file.
        picture_ = writePicture(QStringLiteral("spots.png"), image);
        QTest::mouseClick(child<QPushButton>(*replace, "btnImport"), Qt::LeftButton);
        replace_ = false;
        ok(*replace);
        QCOMPARE(questions_.size(), 1);
        QVERIFY(questions_[0].contains(QStringLiteral("SPOTS")));
        QVERIFY(!replace->editResult().has_value());
        // The dialog still holds the picture after the answer no, so a second OK is enough and the
        // picture is not chosen again.
        replace_ = true;
        ok(*replace);
        QCOMPARE(replace->editResult()->imported->resourceName, std::string("SPOTS"));

        auto broken = open(1);
        choose(*broken, "rdoImport");
        picture_ = dir_.filePath(QStringLiteral("junk.png"));
        // Three bytes that are no picture under a name ending in ".png", so the refusal has to
        // come from reading the file, not from its name.
        writeFileAtomically(picture_.toStdString(), std::vector<std::uint8_t>{1, 2, 3});
        QTest::mouseClick(child<QPushButton>(*broken, "btnImport"), Qt::LeftButton);
        ok(*broken);
        QCOMPARE(refusals_.last(), QString::fromLatin1(kImportReadRefusal));
        QVERIFY(!broken->editResult().has_value());
    }

    // A picture past the readers' allocation limit is refused for its size,
    // naming the limit. The fixture is a bitmap header alone, of 9000 by
    // 9000 pixels of 24 bits.
    void importRefusesAPictureTooLarge() {
        // 54 bytes are the file header of 14 and the information header of 40. Fields not written
        // below stay 0, among them the compression, which means plain pixels.
        QByteArray header(54, '\0');
        // Writes a value with its lowest byte first, as the bitmap format wants it. For put(18,
        // 9000, 4), 9000 is 0x2328 and the bytes are 28 23 00 00.
        const auto put = [&header](int at, quint32 value, int bytes) {
            for (int i = 0; i < bytes; ++i) header[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        };
        header[0] = 'B';
        header[1] = 'M';
        // The size a complete file would have: 54 + 243,000,000 bytes, which fits 32 bits. A row
        // of 27,000 bytes is a multiple of four and needs no padding.
        put(2, 54 + 9000u * 9000u * 3u, 4);
        put(10, 54, 4);
        put(14, 40, 4);
        put(18, 9000, 4);
        put(22, 9000, 4);
        put(26, 1, 2);
        put(28, 24, 2);
        picture_ = dir_.filePath(QStringLiteral("huge.bmp"));
        QFile out(picture_);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(header);
        out.close();
        // A limit of 0 switches Qt's check off, and then no picture would be refused for its size.
        QVERIFY(QImageReader::allocationLimit() > 0);
        // At four bytes a pixel the picture needs 324,000,000 bytes. The limit counts in units of
        // 1,048,576 bytes, and working in doubles keeps a large limit from overflowing an int.
        QVERIFY(9000.0 * 9000.0 * 4 > QImageReader::allocationLimit() * 1048576.0);

        auto dialog = open(1);
        choose(*dialog, "rdoImport");
        QTest::mouseClick(child<QPushButton>(*dialog, "btnImport"), Qt::LeftButton);
        ok(*dialog);
        QVERIFY(!dialog->editResult().has_value());
        // Choosing the picture and pressing OK together give one message, not one each.
        QCOMPARE(refusals_.size(), 1);
        const QString said = refusals_.first();
        QVERIFY2(said.startsWith(QStringLiteral("The picture is too large to load: it has 9000 \u00d7 9000 pixels")),
                 qPrintable(said));
        // The number is read from Qt and not written out, so the test holds under another limit
        // too.
        QVERIFY2(said.contains(QStringLiteral("(%1 MB)").arg(QImageReader::allocationLimit())), qPrintable(said));
    }

    void clickingThePreviewPicksATransparentColour() {
        TBitmap32 bitmap(2, 1, PaletteColour(45));
        bitmap.setPixel(1, 0, makeColor32(255, 0, 255));  // only entry 253
        auto dialog = open(1, bitmap);
        auto* number = child<QSpinBox>(*dialog, "spnCustom");
        dialog->previewClicked(0, 0);
        // Argument 1 is not a custom colour, so the number field still has its starting value and
        // the click has not touched it.
        QCOMPARE(number->value(), kFirstCustomTransparentIndex);  // not chosen: nothing happens
        choose(*dialog, "rdoCustom");
        dialog->previewClicked(0, 0);
        QCOMPARE(number->value(), 45);
        // Neither click may change the 45: the first hits the pixel that offers no colour to pick,
        // the second lies outside the 2 by 1 picture.
        dialog->previewClicked(1, 0);
        dialog->previewClicked(5, 5);
        QCOMPARE(number->value(), 45);
        ok(*dialog);
        QCOMPARE(dialog->editResult()->edit.argument, 45);
    }

    void gridAndPickerFollowTheBreed() {
        QTableWidget grid;
        QComboBox picker;
        // Without a breed the function counts 0 textures, yet the grid keeps one row. Its return
        // value and rowCount() differ only in this case.
        QCOMPARE(refreshTextureGrid(grid, nullptr), 0);
        QCOMPARE(grid.rowCount(), 1);
        refreshTexturePicker(picker, nullptr);
        QCOMPARE(picker.count(), 0);

        TBreed breed(nullptr);
        breed.LoadFromStrings(splitIntoLines("[Texture List]\na.bmp 1\nb.bmp 40\n"));
        // The bitmap is larger than the grid's cell and the icon, so both have to fit it to their
        // own size.
        breed.GetTexture(1)->Bitmap = TBitmap32(100, 100, PaletteColour(45));
        QCOMPARE(refreshTextureGrid(grid, &breed), 2);
        QCOMPARE(grid.rowCount(), 2);
        QCOMPARE(grid.columnWidth(0), 70);
        QCOMPARE(grid.columnWidth(1), 160);
        QCOMPARE(grid.rowHeight(1), 90);
        // The number shown counts from 0, so the second texture is "1".
        QCOMPARE(grid.item(1, 1)->text(), QStringLiteral("Number: \"1\"\r\nFilename: \"b.bmp\"\r\nArgument: \"40\""));
        auto* picture = qobject_cast<QLabel*>(grid.cellWidget(1, 0));
        QVERIFY(picture != nullptr);
        QCOMPARE(picture->pixmap().toImage().pixel(0, 0), PaletteColour(45));

        refreshTexturePicker(picker, &breed);
        QCOMPARE(picker.count(), 2);
        QCOMPARE(picker.itemText(1), QStringLiteral("b.bmp"));
        // value(0) gives an invalid size when the icon has no pixmap, so a missing icon fails the
        // comparison and does not read past the list.
        QCOMPARE(picker.itemIcon(1).availableSizes().value(0), QSize(50, 50));
        // A refresh fills the box anew, and the user's choice has to survive that.
        picker.setCurrentIndex(1);
        refreshTexturePicker(picker, &breed);
        QCOMPARE(picker.currentIndex(), 1);
    }

    void texturesPageMakesOneEditPerChange() {
        QTableWidget grid;
        QPushButton add, remove, edit;
        QComboBox picker;
        TBreed breed(nullptr);
        breed.LoadFromStrings(splitIntoLines("[Texture List]\na.bmp 1\nb.bmp 40\n"));
        // Null stands for no breed being open. The hook below reads it anew on each call, so
        // setting it later is enough to open one.
        TBreed* open = nullptr;
        QStringList edits;
        QStringList reports;
        std::vector<std::string> imports;
        int editorRuns = 0;
        std::optional<TextureEditResult> editorAnswer;
        // Switches the loader between finding every name and finding none.
        bool findTextures = true;
        TexturesPageHooks hooks;
        // The hooks capture these locals by reference. The page is declared after them and so is
        // destroyed first.
        hooks.breed = [&] { return open; };
        // Carries the change out at once and notes its caption, so the list of captions is the
        // exact record of the edits the page made.
        hooks.apply = [&](const std::string& text, const TexturesPageHooks::Change& change) {
            change(*open);
            edits << QString::fromStdString(text);
        };
        hooks.applyImport = [&](const std::string& text, const ImportedTexture& imported,
                                const TexturesPageHooks::Change& change) {
            change(*open);
            edits << QString::fromStdString(text);
            imports.push_back(imported.resourceName);
        };
        // Stands in for the dialog and gives a prepared answer; an empty one means that the user
        // cancelled.
        hooks.runEditor = [&](const tLNZtexturelist&) {
            ++editorRuns;
            return editorAnswer;
        };
        // The hook hands out a loader and is not one itself. The loader reports a missing texture
        // by throwing ETexturenotfound, which the page has to turn into a report.
        hooks.loader = [&]() -> TextureLoader {
            return [&](const std::string& name) {
                if (!findTextures) throw ETexturenotfound(name);
                return TBitmap32(4, 4, PaletteColour(45));
            };
        };
        hooks.report = [&](const QString& text) { reports << text; };
        TexturesPage page(grid, add, remove, edit, &picker, hooks);
        QVERIFY(!add.isEnabled());
        QVERIFY(!remove.isEnabled());

        open = &breed;
        // Setting the pointer tells the page nothing; refresh() makes it read the breed and enable
        // its buttons.
        page.refresh();
        QVERIFY(add.isEnabled() && remove.isEnabled() && edit.isEnabled());
        QCOMPARE(picker.count(), 2);
        page.deleteClicked();  // nothing selected
        QVERIFY(edits.isEmpty());

        add.click();
        QCOMPARE(breed.TextureCount(), 3);
        QCOMPARE(breed.GetTexture(2)->Name, std::string(kDefaultTextureName));
        QCOMPARE(grid.rowCount(), 3);
        QCOMPARE(picker.count(), 3);
        findTextures = false;
        // The texture is loaded before anything is changed, so a failure leaves the count at 3 and
        // adds no caption to the edits.
        add.click();
        QCOMPARE(breed.TextureCount(), 3);
        QCOMPARE(reports, QStringList{QStringLiteral("Texture '\\art\\textures\\hair10.bmp' not found!")});

        grid.setCurrentCell(1, 1);
        // With no imported texture in the answer the page takes the apply hook, and the caption is
        // "Edit texture".
        editorAnswer = TextureEditResult{{"\\art\\textures\\new.bmp", 12}, TBitmap32(2, 2), std::nullopt};
        edit.click();
        QCOMPARE(breed.GetTexture(1)->Name, std::string("\\art\\textures\\new.bmp"));
        QCOMPARE(breed.GetTexture(1)->Argument, 12);
        QCOMPARE(breed.GetTexture(1)->Bitmap, TBitmap32(2, 2));
        // With an imported texture the same answer goes through applyImport. The record's name has
        // to be that of the new resource, hence the line after this one.
        editorAnswer->imported = ImportedTexture{"SPOTS", "\\ptzfiles\\dog\\F\\SPOTS.bmp", {}, TBitmap32(1, 1)};
        editorAnswer->edit.name = editorAnswer->imported->textureName;
        // Sends the grid's own signal, so a double click is shown to run the editor just as the
        // Edit button does.
        emit grid.cellDoubleClicked(1, 1);
        QCOMPARE(editorRuns, 2);
        QCOMPARE(imports, std::vector<std::string>{"SPOTS"});
        editorAnswer.reset();
        edit.click();  // cancelled: no edit
        QCOMPARE(edits, (QStringList{QStringLiteral("Add texture"), QStringLiteral("Edit texture"),
                                     QStringLiteral("Import texture")}));

        // Row 1 is still current. Deleting it moves the added texture from number 2 to number 1,
        // where the next check finds it.
        remove.click();
        QCOMPARE(breed.TextureCount(), 2);
        QCOMPARE(breed.GetTexture(1)->Name, std::string(kDefaultTextureName));
        QCOMPARE(edits.last(), QStringLiteral("Delete texture"));

        // With no texture left, Delete and Edit make no edit.
        grid.setCurrentCell(0, 0);
        remove.click();
        grid.setCurrentCell(0, 0);
        remove.click();
        QCOMPARE(breed.TextureCount(), 0);
        QVERIFY(!remove.isEnabled());
        const auto count = edits.size();
        // Called directly because a click on a disabled button does nothing; the page has to guard
        // these methods itself.
        page.deleteClicked();
        page.editClicked();
        QCOMPARE(edits.size(), count);
    }
};

QTEST_MAIN(TextureEditDialogTest)
#include "test_texture_edit_dialog.moc"
