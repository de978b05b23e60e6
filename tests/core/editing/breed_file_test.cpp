// Opening breed files, Save and Save As, and the descriptions of one file.
#include <gtest/gtest.h>

#include "breedfile/breed_identity.h"
#include "breedfile/description_resource.h"
#include "breedfile/resource_module.h"
#include "breedfile/resource_update.h"
#include "core/editing/breed_file_support.h"
#include "description/text_utils.h"
#include "editing/document/breed_open.h"
#include "editing/document/framing.h"
#include "editing/document/refresh.h"
#include "editing/document/save_as.h"
#include "editing/tools/scales_edit.h"
#include "model/species.h"

namespace furloom {
namespace {

using testing::inChild;
namespace fs = std::filesystem;

// Each test writes its files into dir(), which the base fixture makes before the test and removes
// after it. A test may therefore overwrite, rename or lock them without touching the installation
// under root() that the whole suite shares.
class BreedFiles : public testing::DemoInstallationTest {
protected:
    fs::path demoDog() const {
        const fs::path p = dir() / "demo.dog";
        fs::copy_file(root() / "resource" / "dogz" / "demo.dog", p, fs::copy_options::overwrite_existing);
        return p;
    }
    // A dog breed holding an adult and a young description of different bodies.
    fs::path adultAndYoung(const std::string& fileName = "family.dog") const {
        const fs::path p = dir() / fileName;
        demo::writeDemoBreedFile(p, demo::Species::Dog, {{"FAMILY", adultText()}, {"FAMILYPUP", youngText()}}, 4242,
                                 "Family");
        return p;
    }
    static std::string adultText() { return demo::demoDescription(demo::Species::Dog); }
    static std::string youngText() {
        std::string text = demo::demoDescription(demo::Species::Dog);
        // A smaller pup: its own scales (the adult's first lines of the section).
        const auto at = text.find("[Default Scales]");
        EXPECT_NE(at, std::string::npos);
        const auto end = text.find("\r\n\r\n", at);
        // The tail starts at the blank line that ended the old section, so only the adult's scale
        // lines drop out and every later section is kept. The pup thus differs from the adult in
        // its scales alone: 55 and 70.
        return text.substr(0, at) + "[Default Scales]\r\n55\r\n70\r\n" + text.substr(end);
    }
    // Reads the description back from the file on disk, not from an open document, so a comparison
    // with descriptionText() shows what a save really wrote.
    static std::string description(const fs::path& file, const std::u16string& name) {
        const auto b = readDescriptionBytes(file, name);
        return std::string(b.begin(), b.end());
    }
};

TEST_F(BreedFiles, EachFailureToOpenSaysItsOwnCause) {
    const fs::path noSpecies = dir() / "pet.brd";
    // Neither source names a species here: the extension is not a known one and the text has no
    // [Species] section. The last case below relies on both being absent.
    demo::writeDemoBreedFile(noSpecies, demo::Species::Dog, {{"PET", "[Ballz Info]\r\n"}}, 1, "Pet");
    const fs::path puponly = dir() / "pup.dog";
    demo::writeDemoBreedFile(puponly, demo::Species::Dog, {{"SOMEPUP", adultText()}}, 1, "Pup");
    struct Case {
        fs::path path;
        std::u16string name;
        BreedFileProblem problem;
        std::string text;
    };
    // The table holds only paths, so notes.dog can still be written after it is built;
    // adultAndYoung() makes its file while the table is initialised. gone.dog is never made.
    const Case cases[] = {
        {dir() / "gone.dog", {}, BreedFileProblem::Missing, "does not exist"},
        {dir() / "notes.dog", {}, BreedFileProblem::NotAModule, "is not a Windows module: "},
        {puponly, {}, BreedFileProblem::NoDescription, "has no adult description"},
        {adultAndYoung(), u"FAMILYKIT", BreedFileProblem::UnknownDescription,
         "has no description named 'FAMILYKIT'; its descriptions: FAMILY, FAMILYPUP"},
        {noSpecies, {}, BreedFileProblem::UnknownSpecies, "is a dog or a cat"},
    };
    writeFileAtomically(dir() / "notes.dog", std::vector<std::uint8_t>{'h', 'i'});
    for (const auto& c : cases) {
        try {
            openBreedDocument(c.path, {}, c.name);
            ADD_FAILURE() << c.path << " opened";
        } catch (const BreedFileError& e) {
            // Both the problem value and the wording are checked, because several causes share one
            // exception type. An exception of another type is not caught here and fails the test.
            EXPECT_EQ(e.problem(), c.problem) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos) << e.what();
        }
    }
}

TEST_F(BreedFiles, TheSpeciesComesFromTheExtensionElseFromTheDescription) {
    const std::string cat = "[Species]\r\n1\r\n\r\n" + demo::demoDescription(demo::Species::Cat);
    const fs::path asCat = dir() / "cat.breed";
    demo::writeDemoBreedFile(asCat, demo::Species::Cat, {{"CAT", cat}}, 7, "Cat");
    // The document returned here is a temporary that lives until the end of the full expression,
    // so the breed is still there while the cast looks at it.
    EXPECT_NE(dynamic_cast<TCat*>(&openBreedDocument(asCat)->breed()), nullptr);
    // The adult's record tells for the young one too.
    const fs::path asDog = dir() / "dog.breed";
    // Only the adult carries a record, and that record has a trailing ";dog" remark which must not
    // spoil the number 2. The young text has none, so opening it has to consult the adult's.
    demo::writeDemoBreedFile(asDog, demo::Species::Dog,
                             {{"DOG", "[Species]\r\n2 ;dog\r\n\r\n" + adultText()}, {"DOGPUP", youngText()}}, 8, "Dog");
    // The name is asked for in lower case but reported as the file spells it, DOGPUP: lookup
    // ignores case and the document keeps the stored spelling.
    auto young = openBreedDocument(asDog, {}, u"dogpup");
    EXPECT_NE(dynamic_cast<TDog*>(&young->breed()), nullptr);
    EXPECT_EQ(young->descriptionName(), u"DOGPUP");
    // The extension wins over the record.
    const fs::path named = dir() / "named.dog";
    // The text says cat (1) while the extension says dog; a TDog shows which of the two is asked
    // first.
    demo::writeDemoBreedFile(named, demo::Species::Dog, {{"X", cat}}, 9, "X");
    EXPECT_NE(dynamic_cast<TDog*>(&openBreedDocument(named)->breed()), nullptr);
}

TEST_F(BreedFiles, EveryDescriptionOpensAndSavesAloneUnderItsOwnName) {
    const fs::path file = adultAndYoung();
    auto adult = openBreedDocument(file);
    // Both documents are opened before either is saved, so each holds a view of the file from
    // before the other's change. The saves below must not write that older view back.
    auto young = openBreedDocument(file, {}, u"FAMILYPUP");
    EXPECT_EQ(adult->descriptionName(), u"FAMILY");
    EXPECT_EQ(young->descriptionNames(), (std::vector<std::u16string>{u"FAMILY", u"FAMILYPUP"}));
    // Both stand on the same skeleton; their bodies differ.
    EXPECT_EQ(typeid(adult->breed()), typeid(young->breed()));
    EXPECT_EQ(adult->breed().BallCount(), young->breed().BallCount());
    EXPECT_NE(adult->breed().GetDefaultScales().Height, young->breed().GetDefaultScales().Height);

    const std::string youngBefore = description(file, u"FAMILYPUP");
    // redo() also applies an edit for the first time; there is no separate call for that.
    changeScales(300, 200)->redo(*adult);
    adult->save();
    EXPECT_FALSE(adult->isModified());
    EXPECT_EQ(description(file, u"FAMILY"), adult->descriptionText());
    EXPECT_EQ(description(file, u"FAMILYPUP"), youngBefore);

    // Taken after the adult's save, so it holds the new scales. If the young document's save wrote
    // back the adult text it saw when opened, the comparison with adultBefore would fail.
    const std::string adultBefore = description(file, u"FAMILY");
    changeScales(40, 50)->redo(*young);
    young->save();
    EXPECT_EQ(description(file, u"FAMILYPUP"), young->descriptionText());
    EXPECT_EQ(description(file, u"FAMILY"), adultBefore);
    // A failed open of another file changes nothing that a later Save writes.
    EXPECT_THROW(openBreedDocument(dir() / "gone.dog", {}, u"OTHER"), BreedFileError);
    // This save has no new edit behind it. It shows that the failed open left the document with
    // its own path and description name, not gone.dog or OTHER.
    young->save();
    EXPECT_EQ(description(file, u"FAMILYPUP"), young->descriptionText());
    EXPECT_EQ(description(file, u"FAMILY"), adultBefore);
}

TEST_F(BreedFiles, OpeningDrawingAndSavingAddNoSection) {
    // The demo dog without the sections a viewer and its pages look at.
    std::string text;
    bool skipping = false;
    for (const auto& line : splitIntoLines(adultText())) {
        if (!line.empty() && line[0] == '[') {
            // Set only at a heading and kept until the next one, so a whole section goes with its
            // heading. For example, "[Move]" turns skipping on, its lines are dropped, and the
            // next heading not listed here turns it off.
            skipping = line == "[Texture List]" || line == "[Move]" || line == "[Linez]" || line == "[Paint Ballz]" ||
                       line == "[256 Eyelid Color]";
        }
        if (!skipping) text += line + "\r\n";
    }
    const fs::path file = dir() / "bare.dog";
    demo::writeDemoBreedFile(file, demo::Species::Dog, {{"BARE", text}}, 1, "Bare");
    auto doc = openBreedDocument(file);
    // Refreshing and framing read the sections removed above. A getter that created a missing
    // section on demand would leave an empty heading in the saved text.
    runRefreshes(doc->breed(), kRefreshAll);
    (void)framePet(doc->breed(), 640, 480);
    doc->save();
    const std::string saved = description(file, u"BARE");
    for (const char* section : {"[Texture List]", "[Move]", "[Linez]", "[Paint Ballz]", "[256 Eyelid Color]"})
        EXPECT_EQ(saved.find(section), std::string::npos) << section;
    // Guards against an empty pass: a save that wrote nothing would also contain none of the five
    // sections.
    EXPECT_NE(saved.find("[Ballz Info]"), std::string::npos);
}

TEST_F(BreedFiles, SaveAsMakesANewBreedAndTheDocumentStandsForIt) {
    auto doc = openBreedDocument(adultAndYoung());
    // Left unsaved on purpose: Save As has to carry this edit to the target while the source file
    // keeps its bytes.
    changeScales(123, 321)->redo(*doc);
    const fs::path source = doc->path();
    const std::string sourceBefore = bytes(source);
    EXPECT_EQ(breedIdForSaveAs(source), 4242);

    const fs::path target = dir() / "Spotted Family.dog";
    // An empty name means the breed is named after the file, so "Spotted Family.dog" gives
    // "Spotted Family", checked below.
    saveBreedAs(*doc, target, {777, ""});
    EXPECT_EQ(doc->path(), target);
    EXPECT_FALSE(doc->isModified());
    EXPECT_EQ(bytes(source), sourceBefore);
    const ResourceModule made = ResourceModule::load(target);
    EXPECT_EQ(breedIdOf(made.tree), 777);
    EXPECT_EQ(breedStringOf(made.tree, kBreedNameString), "Spotted Family");
    EXPECT_EQ(breedStringOf(made.tree, kTextureFolderString), demo::kDemoTextureFolder);
    EXPECT_EQ(description(target, u"FAMILY"), doc->descriptionText());
    // The document edits only FAMILY, yet the new file must also hold the other description,
    // unchanged to the byte.
    EXPECT_EQ(description(target, u"FAMILYPUP"), youngText());

    // Onto the open file itself: ID, name and description change in place.
    changeScales(99, 98)->redo(*doc);
    // Source and target are now the same file, since the first Save As moved the document there.
    // The given name replaces the one derived from the file name.
    saveBreedAs(*doc, target, {778, "Renamed"});
    const ResourceModule again = ResourceModule::load(target);
    EXPECT_EQ(breedIdOf(again.tree), 778);
    EXPECT_EQ(breedStringOf(again.tree, kBreedNameString), "Renamed");
    EXPECT_EQ(description(target, u"FAMILY"), doc->descriptionText());
    EXPECT_EQ(doc->path(), target);
}

TEST_F(BreedFiles, ABreedWithoutAUsableSpriteResourceCannotBeSavedAs) {
    const fs::path broken = dir() / "broken.dog";
    fs::copy_file(adultAndYoung(), broken);
    {
        // The inner block ends the update's life before the file is opened again below.
        auto update = openBreedForUpdate(broken);
        // A count of three records in the space of one.
        std::vector<std::uint8_t> sprite(4 + 72, 0);
        // The low byte of a little-endian count. Three records of 72 bytes need 4 + 216 = 220
        // bytes, but the resource has only 76, so the count cannot be believed.
        sprite[0] = 3;
        ASSERT_TRUE(update->update(kRtRcdata, kSpriteResource, kLanguageUsEnglish, sprite));
        update->commit();
    }
    try {
        breedIdForSaveAs(broken);
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), kSpriteResourceInvalid);
    }
    // Opening does not depend on the sprite resource; only Save As, which has to put a new ID
    // there, is refused.
    auto doc = openBreedDocument(broken);
    const fs::path target = dir() / "other.dog";
    // The target already exists with a good breed in it, so the test can tell a refused Save As
    // from one that fails after overwriting the file.
    const std::string other = bytes(adultAndYoung("other.dog"));
    try {
        saveBreedAs(*doc, target, {5, "x"});
        ADD_FAILURE();
    } catch (const SaveAsError& e) {
        // rfind with position 0 matches only at the start, so this asks whether the message begins
        // with kMessage. The underlying reason is kept apart in cause().
        EXPECT_EQ(std::string(e.what()).rfind(SaveAsError::kMessage, 0), 0u);
        EXPECT_NE(e.cause().find("RCData section is missing or invalid"), std::string::npos) << e.cause();
    }
    EXPECT_EQ(bytes(target), other);
    EXPECT_EQ(doc->path(), broken);
}

// Read-only file, a file that disappears, a disk that fills up: Save and Save
// As fail with the cause, and the original and the file at the target keep
// their bytes.
TEST_F(BreedFiles, FailedSavesLeaveEveryFileAsItWas) {
    auto doc = openBreedDocument(adultAndYoung());
    changeScales(200, 200)->redo(*doc);
    const fs::path source = doc->path();
    const fs::path target = adultAndYoung("taken.dog");
    const std::string sourceBefore = bytes(source);
    const std::string targetBefore = bytes(target);
    // Run after each failing round. Besides the bytes, the document must keep its path and still
    // count as modified, otherwise the user's edit would look saved.
    const auto unchanged = [&] {
        EXPECT_EQ(bytes(source), sourceBefore);
        EXPECT_EQ(bytes(target), targetBefore);
        EXPECT_EQ(doc->path(), source);
        EXPECT_TRUE(doc->isModified());
    };

    // A file the user may read but not write: it opens, Save says why it
    // fails, Save As elsewhere works.
    fs::permissions(dir(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(source, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The one place where the child, once it is an ordinary user, may create files; dir() itself
    // lets others only read and enter.
    const fs::path open = dir() / "open";
    fs::create_directory(open);
    fs::permissions(open, fs::perms::all);
    // The child's memory is its own, so a failed EXPECT there would not count in this process. The
    // exit status carries the result instead: 0 is success and 1 to 5 name the step that went
    // wrong.
    EXPECT_EQ(inChild(
                  [&] {
                      auto viewed = openBreedDocument(source);
                      try {
                          viewed->save();
                          return 1;
                      } catch (const BreedFileError& e) {
                          if (e.problem() != BreedFileProblem::NotWritable) return 2;
                          if (std::string(e.what()).find("cannot be written") == std::string::npos) return 3;
                      }
                      try {
                          saveBreedAs(*viewed, target, {1, "x"});
                          return 4;
                      } catch (const SaveAsError&) {
                      }
                      // Not wrapped in a try: if this Save As throws, inChild turns the escaped
                      // exception into status 100.
                      saveBreedAs(*viewed, open / "copy.dog", {1, "x"});
                      return viewed->path() == open / "copy.dog" && !viewed->isModified() ? 0 : 5;
                  },
                  true),
              0);
    unchanged();
    EXPECT_EQ(breedIdForSaveAs(open / "copy.dog"), 1);
    fs::remove_all(open);
    // Write permission comes back before the next round, so that the failures there come from the
    // size limit and not from the mode bits.
    fs::permissions(source, fs::perms::owner_read | fs::perms::owner_write);

    // A full disk: every write stops part way.
    const rlim_t limit = sourceBefore.size() / 2;
    // Each attempt that wrongly succeeds sets its own bit, so all three run and the status names
    // the culprits: 5 would mean that Save (1) and Save As to new.dog (4) both went through.
    EXPECT_EQ(inChild(
                  [&] {
                      int status = 0;
                      try {
                          doc->save();
                          status |= 1;
                      } catch (const IoError&) {
                      }
                      try {
                          saveBreedAs(*doc, target, {1, "x"});
                          status |= 2;
                      } catch (const SaveAsError&) {
                      }
                      try {
                          saveBreedAs(*doc, dir() / "new.dog", {1, "x"});
                          status |= 4;
                      } catch (const SaveAsError&) {
                      }
                      return status;
                  },
                  false, limit),
              0);
    unchanged();
    EXPECT_FALSE(fs::exists(dir() / "new.dog"));
    // Temporary files are expected to have names starting with a dot, so a failed write that did
    // not clean up after itself shows here.
    for (const auto& entry : fs::directory_iterator(dir()))
        EXPECT_NE(entry.path().filename().string()[0], '.') << "a temporary file was left: " << entry.path();

    // The file disappears while open.
    fs::rename(source, dir() / "moved.dog");
    try {
        doc->save();
        ADD_FAILURE();
    } catch (const BreedFileError& e) {
        EXPECT_EQ(e.problem(), BreedFileProblem::Missing);
    }
    // Save As still writes the edits, from the module the document holds.
    saveBreedAs(*doc, target, {1, "x"});
    // Save As must write only to the target and not bring the vanished source back.
    EXPECT_FALSE(fs::exists(source));
    EXPECT_EQ(doc->path(), target);
    EXPECT_EQ(description(target, u"FAMILY"), doc->descriptionText());
}

TEST_F(BreedFiles, AnotherBreedUsingTheIdIsFoundInTheInstallation) {
    const GameInstallation& installation = GameInstallation::current();
    const fs::path demo = root() / "resource" / "dogz" / "demo.dog";
    const int id = demo::demoBreedId(demo::Species::Dog);
    EXPECT_EQ(breedFileUsingId(installation, true, id, {}), demo);
    // The last argument is a file to leave out of the search, so a breed being saved does not
    // clash with its own ID.
    EXPECT_EQ(breedFileUsingId(installation, true, id, demo), std::nullopt);
    EXPECT_EQ(breedFileUsingId(installation, true, id + 1, {}), std::nullopt);
    // The flag picks the species, true for dogs and false for cats. IDs are looked up within one
    // species, so the dog's ID is free among the cats.
    EXPECT_EQ(breedFileUsingId(installation, false, id, {}), std::nullopt);
    EXPECT_EQ(breedFileUsingId(installation, false, demo::demoBreedId(demo::Species::Cat), {}),
              root() / "resource" / "catz" / "demo.cat");
    EXPECT_EQ(breedIdsInUse(installation, true, {}), (std::map<int, fs::path>{{id, demo}}));
}

}  // namespace
}  // namespace furloom
