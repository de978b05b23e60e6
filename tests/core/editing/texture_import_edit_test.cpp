// An imported texture held by the open breed: one undoable edit with the
// record that names it, written by Save and Save As with the description.
#include <gtest/gtest.h>

#include "breedfile/description_resource.h"
#include "breedfile/resource_module.h"
#include "core/editing/breed_file_support.h"
#include "editing/document/breed_open.h"
#include "editing/document/save_as.h"
#include "editing/textures/texture_import_edit.h"
#include "model/breed.h"
#include "render/palettes.h"

namespace furloom {
namespace {

namespace fs = std::filesystem;

// Each test works on a copy of the demo breed in dir(), so that saving changes the copy and not
// the file under root().
class ImportEdits : public testing::DemoInstallationTest {
protected:
    fs::path demoDog() const {
        const fs::path p = dir() / "demo.dog";
        // The Save As test calls this twice in one folder. Without overwriting, the second call
        // would fail on the copy left by the first.
        fs::copy_file(root() / "resource" / "dogz" / "demo.dog", p, fs::copy_options::overwrite_existing);
        return p;
    }
    // No picture file has to exist: the pixels are passed in, and the file name supplies the
    // resource name, as "my spots.png" gives MY_SPOTS.
    static ImportedTexture picture(const fs::path& breed, const std::string& file, int colour) {
        return importTexture(TBitmap32(4, 4, PaletteColour(colour)), breed.parent_path() / file, breed, "demo");
    }
    // The import onto texture 0, as the texture page makes it.
    static std::unique_ptr<ImportTextureEdit> importOnto0(const ImportedTexture& t) {
        // The change holds its own copy of the import, because the edit can run it again on a
        // later redo, when the caller's object may be gone. The inner loader ignores the name it
        // is asked for and returns the held bitmap.
        return std::make_unique<ImportTextureEdit>("Import texture", 0, t, [t](TBreed& breed) {
            editTexture(breed, 0, {t.textureName, 1}, [&t](const std::string&) { return t.bitmap; });
        });
    }
    // The language is part of the lookup, so a picture stored under another language than 1033
    // would count as not found.
    static const ResourceLeaf* bmpOf(const ResourceModule& m, const std::string& name) {
        return m.tree.find(ResourceId("BMP"), ResourceId(name), ResourceId(1033u));
    }
    // Reads the description from the file on disk; the open document supplies only the resource
    // name to look for.
    static std::string description(const fs::path& file, const BreedDocument& doc) {
        const auto b = readDescriptionBytes(file, doc.descriptionName());
        return std::string(b.begin(), b.end());
    }
};

TEST_F(ImportEdits, UndoDropsThePictureAndGivesBackTheOneItReplaced) {
    auto doc = openBreedDocument(demoDog());
    const std::string name0 = doc->breed().GetTexture(0)->Name;
    const ImportedTexture first = picture(doc->path(), "spots.png", 45);
    const ImportedTexture second = picture(doc->path(), "SPOTS.png", 60);  // the same resource

    auto one = importOnto0(first);
    one->redo(*doc);
    ASSERT_EQ(doc->importedTextures().size(), 1u);
    EXPECT_EQ(doc->breed().GetTexture(0)->Name, first.textureName);
    auto two = importOnto0(second);
    two->redo(*doc);
    // Still one entry: both file names become the resource SPOTS, so the second picture takes the
    // place of the first, and the second edit has to remember the one it replaced.
    ASSERT_EQ(doc->importedTextures().size(), 1u);
    EXPECT_EQ(doc->importedTextures()[0].bmp, second.bmp);

    // Undo goes from the newest edit back. The first step returns the bytes of the first picture,
    // the next one empties the list and gives texture 0 its old name.
    two->undo(*doc);
    ASSERT_EQ(doc->importedTextures().size(), 1u);
    EXPECT_EQ(doc->importedTextures()[0].bmp, first.bmp);
    one->undo(*doc);
    EXPECT_TRUE(doc->importedTextures().empty());
    EXPECT_EQ(doc->breed().GetTexture(0)->Name, name0);
    // With both edits undone the document counts as unmodified again.
    EXPECT_FALSE(doc->isModified());
    // Redo after undo must hold the picture once more, so undo may not throw away the edit's own
    // copy.
    one->redo(*doc);
    EXPECT_EQ(doc->importedTextures().size(), 1u);

    // A change that fails holds nothing.
    auto failing = std::make_unique<ImportTextureEdit>("Import texture", 0, picture(doc->path(), "x.png", 70),
                                                       [](TBreed&) { throw Error("no"); });
    // The change throws during redo. The picture of x.png must not stay behind, so the one entry
    // left is that of the first edit.
    EXPECT_THROW(failing->redo(*doc), Error);
    EXPECT_EQ(doc->importedTextures().size(), 1u);
}

TEST_F(ImportEdits, SaveWritesThePicturesWithTheDescriptionOrNothing) {
    auto doc = openBreedDocument(demoDog());
    const ImportedTexture t = picture(doc->path(), "my spots.png", 45);
    const std::string before = bytes(doc->path());
    // The edit is a temporary that is gone after this statement; the document itself keeps the
    // held picture.
    importOnto0(t)->redo(*doc);
    EXPECT_EQ(bytes(doc->path()), before);  // held, not written

    // A failed save keeps everything held.
    const fs::path path = doc->path();
    // The document still points to the old path, so moving the file away makes the save fail.
    fs::rename(path, dir() / "away.dog");
    EXPECT_THROW(doc->save(), Error);
    EXPECT_EQ(doc->importedTextures().size(), 1u);
    EXPECT_TRUE(doc->isModified());
    fs::rename(dir() / "away.dog", path);

    // With the file back in place the same held picture is saved. Success, not the attempt,
    // empties the list and clears the modified state.
    doc->save();
    EXPECT_TRUE(doc->importedTextures().empty());
    EXPECT_FALSE(doc->isModified());
    const ResourceModule saved = ResourceModule::load(path);
    ASSERT_NE(bmpOf(saved, "MY_SPOTS"), nullptr);
    // The resource holds the very bytes made at import, with no second conversion on the way.
    EXPECT_EQ(bmpOf(saved, "MY_SPOTS")->data, t.bmp);
    EXPECT_NE(description(path, *doc).find(t.textureName), std::string::npos);
    // The reopened breed draws the texture from the file.
    auto reopened = openBreedDocument(path);
    EXPECT_EQ(reopened->breed().GetTexture(0)->Bitmap, t.bitmap);
}

TEST_F(ImportEdits, SaveAsPutsThePicturesIntoTheNewBreed) {
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "onto the open file" : "a new file");
        auto doc = openBreedDocument(demoDog());
        const ImportedTexture t = picture(doc->path(), "patch.png", 60);
        importOnto0(t)->redo(*doc);
        // The copy goes once to a new file and once onto the open one, and the held pictures must
        // reach the target in both cases.
        const fs::path target = inPlace ? doc->path() : dir() / "Copy.dog";
        saveBreedAs(*doc, target, {4321, "Copy"});
        EXPECT_TRUE(doc->importedTextures().empty());
        const ResourceModule made = ResourceModule::load(target);
        ASSERT_NE(bmpOf(made, "PATCH"), nullptr);
        EXPECT_EQ(bmpOf(made, "PATCH")->data, t.bmp);
        // The texture name was built with the folder "demo" at import and must stand unchanged in
        // the new description, although the new breed is called Copy.
        EXPECT_NE(description(target, *doc).find(t.textureName), std::string::npos);
    }
}

}  // namespace
}  // namespace furloom
