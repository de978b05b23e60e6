/*
 * Checks where a texture named in a breed description is found and that the right image is loaded
 * from there. The search goes through files under the Dogz and Catz roots first, then BMP
 * resources in the breed, the Dogz library, the Catz library and the Petz library. The fixture
 * builds two small game folders and a breed whose one-pixel bitmaps differ in colour by source, so
 * the colour of a loaded pixel tells which source was used. locateTexture reports the place,
 * loadTextureBitmap turns it into an image, and the texture record does both through the
 * process-wide installation.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "breedfile/bmp_codec.h"
#include "breedfile/installation.h"
#include "breedfile/pe_create.h"
#include "breedfile/resource_update.h"
#include "breedfile/texture_loading.h"
#include "breedfile/texture_location.h"
#include "common/errors.h"
#include "core/breedfile/installation_test_support.h"
#include "description/list_records.h"
#include "description/lnz_line.h"

namespace furloom {
namespace {

using testing::TempDir;
using testing::writeTestFile;
namespace fs = std::filesystem;

// A one-pixel 8-bit bitmap file of the given colour, to tell sources apart.
std::vector<std::uint8_t> pixelBmp(TColor32 colour) {
    // One palette entry and one pixel with index 0, so the loaded pixel has exactly the given
    // colour.
    IndexedBitmap image{1, 1, {colour}, {0}};
    return encodeBmp8(image);
}

// A module holding "BMP" resources name -> colour, built through the resource layer.
void makeModule(const fs::path& path, const std::map<std::string, TColor32>& textures,
                std::uint32_t language = kLanguageUsEnglish) {
    // The folder must exist before the module is created, and the module before open can take it.
    // Names are stored in the spelling given, which the "Mixed" case relies on. If an update
    // fails, the ASSERT returns before the commit and the module stays empty.
    fs::create_directories(path.parent_path());
    createEmptyResourceModule(path);
    auto update = ResourceUpdate::open(path);
    for (const auto& [name, colour] : textures) {
        ASSERT_TRUE(update->update(ResourceId("BMP"), ResourceId(name), ResourceId(language), pixelBmp(colour)));
    }
    update->commit();
}

// The channel tells the kind of source, red for files and green for resources, and the value tells
// which one.
constexpr TColor32 kDogzFile = makeColor32(10, 0, 0);
constexpr TColor32 kCatzFile = makeColor32(20, 0, 0);
constexpr TColor32 kInBreed = makeColor32(0, 10, 0);
constexpr TColor32 kInDogz = makeColor32(0, 20, 0);
constexpr TColor32 kInCatz = makeColor32(0, 30, 0);
constexpr TColor32 kInPetz = makeColor32(0, 40, 0);

// Dogz from generation 4 and Catz from generation 5, in folders whose letter
// case differs from the game's names as under Wine; every source holds some
// textures, some of them under the same name in several places.
class TextureLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        dogzRoot = dir / "Petz4";
        catzRoot = dir / "Petz5";
        makeModule(dogzRoot / "Resource" / "Dogz 4 Rez.dll", {{"INDOGZ", kInDogz}, {"EVERYWHERE", kInDogz}});
        // Left without textures, so a hit such as INPETZ can come only from the generation 5
        // library.
        makeModule(dogzRoot / "Resource" / "PETZ 4 REZ.DLL", {});
        makeModule(catzRoot / "resource" / "catz 5 rez.dll",
                   {{"INCATZ", kInCatz}, {"EVERYWHERE", kInCatz}, {"CATZANDPETZ", kInCatz}});
        makeModule(catzRoot / "resource" / "petz 5 rez.dll",
                   {{"INPETZ", kInPetz}, {"EVERYWHERE", kInPetz}, {"CATZANDPETZ", kInPetz}});
        // HAIR10 in the breed competes with the two hair10 files, and EVERYWHERE with three
        // libraries, so a wrong search order changes the result.
        breed = dir / "breeds" / "Mine.dog";
        makeModule(breed, {{"INBREED", kInBreed}, {"EVERYWHERE", kInBreed}, {"HAIR10", kInBreed},
                           {"Mixed", kInBreed}});
        writeTestFile(dogzRoot / "Art" / "Textures" / "HAIR10.BMP", pixelBmp(kDogzFile));
        writeTestFile(catzRoot / "art" / "textures" / "hair10.bmp", pixelBmp(kCatzFile));
        writeTestFile(catzRoot / "art" / "textures" / "catonly.bmp", pixelBmp(kCatzFile));
        writeTestFile(dogzRoot / "bare.bmp", pixelBmp(kDogzFile));
        // Lies directly above both roots, as the target for paths that try to leave them.
        writeTestFile(dir / "secret.bmp", pixelBmp(kDogzFile));

        // The array has one root per generation: positions 2 and 3 come out as generations 4 and
        // 5, as the checks below confirm. The folders are filled before detect so that it has
        // something to find.
        installation = std::make_unique<GameInstallation>(
            std::array<fs::path, 4>{fs::path(), fs::path(), dogzRoot, catzRoot}, nullptr);
        installation->detect();
        ASSERT_EQ(installation->dogzGeneration(), 4);
        ASSERT_EQ(installation->catzGeneration(), 5);
    }

    TempDir dir;
    fs::path dogzRoot, catzRoot, breed;
    std::unique_ptr<GameInstallation> installation;
};

TEST_F(TextureLookupTest, FilesComeFirstThenResourcesInOrder) {
    // For a file, location has the spelling on disk while name keeps that of the request:
    // "CatOnly.bmp" is found as catonly.bmp. For a resource, location is the module and name the
    // stored resource name.
    struct Case {
        std::string texture;
        bool withBreed;
        TextureLocationKind kind;
        fs::path location;
        std::string name;
    };
    const fs::path dogzLib = installation->dogzLibrary();
    const fs::path catzLib = installation->catzLibrary();
    const fs::path petzLib = installation->petzLibrary();
    const std::vector<Case> cases = {
        // A file under the Dogz root beats the same file under the Catz root and a resource in the breed.
        {"\\art\\textures\\hair10.bmp", true, TextureLocationKind::File,
         dogzRoot / "Art" / "Textures" / "HAIR10.BMP", "hair10.bmp"},
        {"\\art\\textures\\CatOnly.bmp", true, TextureLocationKind::File,
         catzRoot / "art" / "textures" / "catonly.bmp", "CatOnly.bmp"},
        // A bare file name is looked up in the root folder itself, then by its stem.
        {"bare.bmp", false, TextureLocationKind::File, dogzRoot / "bare.bmp", "bare.bmp"},
        {"inbreed.bmp", true, TextureLocationKind::Resource, breed, "INBREED"},
        {"\\art\\textures\\everywhere.bmp", true, TextureLocationKind::Resource, breed, "EVERYWHERE"},
        {"\\art\\textures\\everywhere.bmp", false, TextureLocationKind::Resource, dogzLib, "EVERYWHERE"},
        {"\\art\\catzandpetz.bmp", true, TextureLocationKind::Resource, catzLib, "CATZANDPETZ"},
        {"\\art\\inpetz.bmp", true, TextureLocationKind::Resource, petzLib, "INPETZ"},
        {"\\art\\inbreed.bmp", false, TextureLocationKind::NotFound, {}, ""},
        {"\\art\\nowhere.bmp", true, TextureLocationKind::NotFound, {}, ""},
        // Leaving the root is not allowed; the stem "SECRET" is nowhere either.
        {"\\..\\secret.bmp", true, TextureLocationKind::NotFound, {}, ""},
        {(dir / "secret.bmp").string(), true, TextureLocationKind::NotFound, {}, ""},
        // A resource stored as "Mixed" answers to the stem "MIXED" under its stored name.
        {"\\art\\mixed.bmp", true, TextureLocationKind::Resource, breed, "Mixed"},
    };
    for (const auto& c : cases) {
        // Without a breed an empty path is passed, and EVERYWHERE then falls through to the Dogz
        // library.
        auto found = locateTexture(*installation, c.withBreed ? breed : fs::path(), c.texture);
        EXPECT_EQ(found.kind, c.kind) << c.texture;
        EXPECT_EQ(found.location, c.location) << c.texture;
        EXPECT_EQ(found.name, c.name) << c.texture;
    }
}

TEST_F(TextureLookupTest, LoadsTheImageOfEachKindOfLocation) {
    struct Case {
        std::string texture;
        TColor32 colour;
    };
    for (const auto& c : std::vector<Case>{{"\\art\\textures\\hair10.bmp", kDogzFile},
                                           {"\\art\\textures\\catonly.bmp", kCatzFile},
                                           {"\\art\\inbreed.bmp", kInBreed},
                                           {"\\art\\incatz.bmp", kInCatz},
                                           {"\\art\\inpetz.bmp", kInPetz},
                                           {"\\art\\mixed.bmp", kInBreed}}) {
        // This overload locates and loads in one call. The width is asserted first, because
        // reading pixel 0, 0 needs an image that is not empty.
        TBitmap32 bmp = loadTextureBitmap(*installation, breed, c.texture);
        ASSERT_EQ(bmp.width(), 1) << c.texture;
        EXPECT_EQ(bmp.pixel(0, 0), c.colour) << c.texture;
    }
}

TEST_F(TextureLookupTest, TheTextureRecordLoadsThroughTheProcessWideInstallation) {
    // Ownership moves to the process-wide slot, so the fixture's own pointer is null from here on.
    GameInstallation::setCurrent(std::move(installation));
    tLNZtexturelist record;
    record.Name = "\\art\\inbreed.bmp";
    record.LoadTexture(breed.string());
    EXPECT_EQ(record.Bitmap.pixel(0, 0), kInBreed);

    record.Name = "\\art\\nowhere.bmp";
    try {
        record.LoadTexture(breed.string());
        ADD_FAILURE() << "no exception";
    } catch (const ETexturenotfound& e) {
        EXPECT_STREQ(e.what(), "Texture '\\art\\nowhere.bmp' not found!");
    }
    // The failed load must leave the bitmap from the successful one in place.
    EXPECT_EQ(record.Bitmap.pixel(0, 0), kInBreed);  // left as it was
    // Cleared so that later tests in this process do not see an installation whose temporary
    // folders are gone.
    GameInstallation::setCurrent(nullptr);
}

TEST_F(TextureLookupTest, AResourceUnderAnotherLanguageIsListedButCannotBeRead) {
    const fs::path other = dir / "breeds" / "Other.dog";
    // Stores the texture under language 1036 instead of the default. Locating it ignores the
    // language, but reading asks for a specific one, so the two steps disagree.
    makeModule(other, {{"FRENCH", kInBreed}}, 1036);
    auto found = locateTexture(*installation, other, "\\french.bmp");
    EXPECT_EQ(found.kind, TextureLocationKind::Resource);
    // Not ETexturenotfound: the breed file is damaged rather than incomplete.
    EXPECT_THROW(loadTextureBitmap(found, "\\french.bmp"), FormatError);
}

TEST_F(TextureLookupTest, AFileThatIsNotABitmapFailsToLoad) {
    writeTestFile(dogzRoot / "broken.bmp", "not a bitmap");
    // The file is found by name and fails when it is decoded. The error reaches the caller; the
    // search does not go on to the next source.
    EXPECT_THROW(loadTextureBitmap(*installation, {}, "\\broken.bmp"), FormatError);
}

TEST(TextureStemTest, IsTheUpperCaseFileNameWithoutExtension) {
    EXPECT_EQ(textureStem("\\art\\textures\\hair10.bmp"), "HAIR10");
    // Only the part after the last dot is removed, so earlier dots stay in the stem.
    EXPECT_EQ(textureStem("a.b.bmp"), "A.B");
    EXPECT_EQ(textureStem("noext"), "NOEXT");
    EXPECT_EQ(textureStem("\\art\\caf\xE9.bmp"), "CAF\xC9");  // code page letters too
}

TEST(TextureLookupWithoutGameTest, FindsOnlyTheBreedsOwnTextures) {
    TempDir dir;
    makeModule(dir / "a.cat", {{"OWN", kInBreed}});
    // Without any roots detect finds no game, which leaves the breed file as the sole source.
    GameInstallation none;
    none.detect();
    EXPECT_EQ(locateTexture(none, dir / "a.cat", "own.bmp").kind, TextureLocationKind::Resource);
    // A missing breed file counts as a texture that is not found and does not throw, the same as
    // passing no breed.
    EXPECT_EQ(locateTexture(none, dir / "missing.cat", "own.bmp").kind, TextureLocationKind::NotFound);
    EXPECT_EQ(locateTexture(none, {}, "own.bmp").kind, TextureLocationKind::NotFound);
}

}  // namespace
}  // namespace furloom
