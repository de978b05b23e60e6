// Nothing of the user's is lost: saving through links, a source that goes away
// or is damaged after opening, a breed damaged before, an unreadable texture,
// and which description a breed opens on.
#include <gtest/gtest.h>

#include "breedfile/breed_identity.h"
#include "breedfile/description_resource.h"
#include "breedfile/resource_module.h"
#include "breedfile/resource_update.h"
#include "core/editing/breed_file_support.h"
#include "editing/document/breed_open.h"
#include "editing/document/save_as.h"
#include "editing/tools/scales_edit.h"

namespace furloom {
namespace {

namespace fs = std::filesystem;

class BreedRescue : public testing::DemoInstallationTest {
protected:
    fs::path demoDog(const fs::path& as) const {
        fs::create_directories(as.parent_path());
        fs::copy_file(root() / "resource" / "dogz" / "demo.dog", as, fs::copy_options::overwrite_existing);
        return as;
    }
    static std::string description(const fs::path& file) {
        const auto b = readDescriptionBytes(file);
        return std::string(b.begin(), b.end());
    }
    // Every resource of made is one of from with the same bytes, but for the
    // breed's identity and description.
    static void expectSameResources(const ResourceModule& from, const ResourceModule& made) {
        for (const auto& e : listResources(made)) {
            if (e.type == ResourceId("LNZ") || e.type == ResourceId(kRtRcdata) || e.type == ResourceId(kRtString))
                continue;
            const ResourceLeaf* was = from.tree.find(e.type, e.name, e.language);
            ASSERT_NE(was, nullptr) << e.name.toDisplayString();
            EXPECT_EQ(made.tree.find(e.type, e.name, e.language)->data, was->data) << e.name.toDisplayString();
        }
    }
};

// Save, and Save As onto the open file, reached through a link: the file the
// link points to gets the bytes and keeps its permissions; the link stays.
TEST_F(BreedRescue, SavingThroughALinkWritesTheFileItPointsTo) {
    const fs::path real = demoDog(dir() / "real" / "demo.dog");
    const auto perms = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(real, perms);
    const fs::path link = dir() / "link.dog";
    fs::create_symlink("real/demo.dog", link);

    auto doc = openBreedDocument(link);
    changeScales(130, 90)->redo(*doc);
    doc->save();
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(description(real), doc->descriptionText());
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, perms);

    changeScales(70, 110)->redo(*doc);
    saveBreedAs(*doc, link, {99, "Linked"});
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(description(real), doc->descriptionText());
    EXPECT_EQ(breedIdOf(ResourceModule::load(real).tree), 99);
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, perms);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir() / "real"), fs::directory_iterator()), 1);
}

// The open file moved, deleted or damaged: Save fails saying so, and Save As
// writes the edits from the module the document holds, onto the old path too.
TEST_F(BreedRescue, EditsSurviveASourceGoneOrDamagedAfterOpening) {
    struct Case {
        const char* label;
        std::function<void(const fs::path&)> harm;
        BreedFileProblem problem;
        const char* says;
        bool saveOntoOldPath;
    };
    const Case cases[] = {
        {"moved", [&](const fs::path& p) { fs::rename(p, dir() / "elsewhere.dog"); }, BreedFileProblem::Missing,
         "is gone: it was moved, renamed or deleted", false},
        {"deleted", [](const fs::path& p) { fs::remove(p); }, BreedFileProblem::Missing, "is gone", true},
        {"damaged", [](const fs::path& p) { writeFileAtomically(p, std::vector<std::uint8_t>(4096, 'x')); },
         BreedFileProblem::NotAModule, "is not a Windows module", false},
    };
    const ResourceModule demo = ResourceModule::load(root() / "resource" / "dogz" / "demo.dog");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path source = demoDog(dir() / (std::string(c.label) + ".dog"));
        auto doc = openBreedDocument(source);
        changeScales(150, 80)->redo(*doc);
        c.harm(source);
        try {
            doc->save();
            ADD_FAILURE() << "saved";
        } catch (const BreedFileError& e) {
            EXPECT_EQ(e.problem(), c.problem);
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
        EXPECT_TRUE(doc->isModified());
        EXPECT_EQ(breedIdForSaveAs(*doc), demo::demoBreedId(demo::Species::Dog));
        const fs::path target = c.saveOntoOldPath ? source : dir() / (std::string(c.label) + "-rescued.dog");
        EXPECT_TRUE(saveBreedAs(*doc, target, {321, "Rescued"}).empty());
        EXPECT_EQ(doc->path(), target);
        EXPECT_FALSE(doc->isModified());
        const ResourceModule made = ResourceModule::load(target);
        EXPECT_EQ(description(target), doc->descriptionText());
        EXPECT_EQ(breedIdOf(made.tree), 321);
        EXPECT_EQ(breedStringOf(made.tree, kBreedNameString), "Rescued");
        expectSameResources(demo, made);
        // The rescued file is the document's file now: Save works again.
        changeScales(151, 81)->redo(*doc);
        doc->save();
        EXPECT_EQ(description(target), doc->descriptionText());
    }
}

// A breed cut short inside its resource section opens, says at once that it
// is damaged and what to do; Save refuses it with that cause and leaves it
// alone; Save As writes a sound breed of everything that could be read and
// names what it could not keep.
TEST_F(BreedRescue, ABreedCutShortOpensWarnsAndSavesAsASoundBreed) {
    // An extra resource whose data lies last in the section, with room after it.
    const fs::path whole = demoDog(dir() / "whole.dog");
    {
        auto update = openBreedForUpdate(whole);
        ASSERT_TRUE(update->update(2000u, 1u, kLanguageUsEnglish, std::vector<std::uint8_t>(65536 + 100, 7)));
        update->commit();
    }
    const ResourceModule sound = ResourceModule::load(whole);
    const ResourceLeaf* extra = sound.tree.find(2000u, 1u, kLanguageUsEnglish);
    ASSERT_NE(extra, nullptr);
    const std::size_t extraAt = static_cast<std::size_t>(extra->data.data() - sound.bytes->data());
    const auto wholeBytes = readFile(whole);
    ASSERT_LT(extraAt + extra->data.size(), wholeBytes.size()) << "the section has padding after the data";

    struct Case {
        const char* label;
        std::size_t size;
        bool extraKept;
    };
    const Case cases[] = {
        {"cut in the padding", extraAt + extra->data.size(), true},
        {"cut inside a resource", extraAt + 1000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path cut = dir() / "cut.dog";
        writeFileAtomically(cut, std::span(wholeBytes.data(), c.size));
        std::vector<std::string> log;
        BreedFileLoad how;
        how.Log = [&](const std::string& line) { log.push_back(line); };
        auto doc = openBreedDocument(cut, how);
        ASSERT_EQ(doc->openWarnings().size(), 1u);
        const std::string& warning = doc->openWarnings().front();
        EXPECT_NE(warning.find("'cut.dog' is damaged"), std::string::npos) << warning;
        EXPECT_NE(warning.find(c.extraKept ? "section '.rsrc' is cut short" : "the resource 2000 1 (language 1033)"),
                  std::string::npos)
            << warning;
        EXPECT_NE(warning.find("use Save As"), std::string::npos) << warning;
        EXPECT_NE(std::find(log.begin(), log.end(), warning), log.end()) << "said at once";

        changeScales(140, 60)->redo(*doc);
        try {
            doc->save();
            ADD_FAILURE() << "saved";
        } catch (const BreedFileError& e) {
            EXPECT_EQ(e.problem(), BreedFileProblem::Damaged);
            EXPECT_NE(std::string(e.what()).find("Save As"), std::string::npos) << e.what();
        }
        EXPECT_EQ(readFile(cut).size(), c.size);

        const fs::path target = dir() / "sound.dog";
        const std::vector<std::string> lost = saveBreedAs(*doc, target, {77, "Sound"});
        const ResourceModule made = ResourceModule::load(target);  // reads as a sound module
        EXPECT_EQ(description(target), doc->descriptionText());
        EXPECT_EQ(breedIdOf(made.tree), 77);
        expectSameResources(sound, made);
        EXPECT_EQ(made.tree.find(2000u, 1u, kLanguageUsEnglish) != nullptr, c.extraKept);
        EXPECT_EQ(listResources(made).size(), listResources(sound).size() - (c.extraKept ? 0 : 1));
        if (c.extraKept) {
            EXPECT_TRUE(lost.empty());
        } else {
            ASSERT_EQ(lost.size(), 1u);
            EXPECT_EQ(lost.front().rfind("the resource 2000 1 (language 1033): ", 0), 0u) << lost.front();
        }
        EXPECT_TRUE(openBreedDocument(target)->openWarnings().empty());
    }
}

// One texture that is not a readable bitmap: the breed opens, the log names
// the texture and the cause, and the texture is drawn as missing.
TEST_F(BreedRescue, AnUnreadableTextureCostsOnlyThatTexture) {
    std::string text = demo::demoDescription(demo::Species::Dog);
    const auto list = text.find("[Texture List]");
    ASSERT_NE(list, std::string::npos);
    const auto end = text.find("\r\n\r\n", list);
    text.insert(end, "\r\n\\art\\textures\\broken.bmp  1");
    const fs::path file = dir() / "broken.dog";
    demo::writeDemoBreedFile(file, demo::Species::Dog, {{"BROKEN", text}}, 5, "Broken");
    {
        auto update = openBreedForUpdate(file);
        ASSERT_TRUE(update->update("BMP", "BROKEN", kLanguageUsEnglish, std::vector<std::uint8_t>{'n', 'o', 't'}));
        update->commit();
    }
    std::vector<std::string> log;
    BreedFileLoad how;
    how.Log = [&](const std::string& line) { log.push_back(line); };
    auto doc = openBreedDocument(file, how);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.front().rfind("Couldn't read texture '\\art\\textures\\broken.bmp': ", 0), 0u) << log.front();
    EXPECT_NE(log.front().find("drawn as missing"), std::string::npos) << log.front();
    EXPECT_GT(doc->breed().BallCount(), 0);
}

// "PUP" and "KIT" mark the young pet's descriptions, in the menu's label and
// in the choice of the description a breed opens on: a kitten's description
// stored first is passed over.
TEST_F(BreedRescue, OneRuleTellsYoungDescriptionsAndPassesThemOver) {
    const std::pair<std::u16string, bool> names[] = {{u"DACHSPUP", true}, {u"apup", true},   {u"TABBYKIT", true},
                                                     {u"Kitten", true},   {u"DACHS", false}, {u"TABBY", false}};
    for (const auto& [name, young] : names) EXPECT_EQ(isYoungDescriptionName(name), young);

    const fs::path file = dir() / "tabby.cat";
    demo::writeDemoBreedFile(file, demo::Species::Cat,
                             {{"ATABBYKIT", demo::demoDescription(demo::Species::Cat)},
                              {"TABBY", demo::demoDescription(demo::Species::Cat)}},
                             6, "Tabby");
    auto doc = openBreedDocument(file);
    EXPECT_EQ(doc->descriptionName(), u"TABBY");
    const auto entries = describeDescriptions(doc->descriptionNames());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[0].Young);
    EXPECT_FALSE(entries[1].Young);
}

}  // namespace
}  // namespace furloom
