/*
 * Lists textures from small resource modules made in a temporary folder. The fixture lays out a
 * game folder with three libraries, each holding one picture with its own name and colour, so
 * reading the wrong library shows at once. textureSourceModule turns a source into a module path,
 * listTextureSource reads names and preview pictures from that module, and textureSourceName
 * builds the name a record would store. Tests that need a breed file make their own.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "breedfile/bmp_codec.h"
#include "breedfile/installation.h"
#include "breedfile/pe_create.h"
#include "breedfile/resource_update.h"
#include "breedfile/string_table.h"
#include "core/breedfile/installation_test_support.h"
#include "editing/textures/texture_names.h"
#include "editing/textures/texture_sources.h"

namespace furloom {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

std::vector<std::uint8_t> solidBmp(int w, int h, TColor32 colour) {
    // The palette has one colour and all w * h indices are 0, so the whole picture has that
    // colour.
    IndexedBitmap image{w, h, {colour}, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h), 0)};
    return encodeBmp8(image);
}

// A module with "BMP" resources name -> bytes, language 1033 unless given.
void makeModule(const fs::path& path, const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& bmps,
                std::uint32_t language = kLanguageUsEnglish) {
    fs::create_directories(path.parent_path());
    createEmptyResourceModule(path);
    auto update = ResourceUpdate::open(path);
    for (const auto& [name, bytes] : bmps) {
        // A failed ASSERT leaves this helper but not the test that called it; the commit below is
        // then skipped.
        ASSERT_TRUE(update->update(ResourceId("BMP"), ResourceId(name), ResourceId(language), bytes));
    }
    update->commit();
}

constexpr TColor32 kDogz = makeColor32(10, 0, 0);
constexpr TColor32 kCatz = makeColor32(20, 0, 0);
constexpr TColor32 kPetz = makeColor32(30, 0, 0);

class TextureSourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path root = dir / "Petz5";
        makeModule(root / "resource" / "dogz 5 rez.dll", {{"DOGFUR", solidBmp(2, 2, kDogz)}});
        makeModule(root / "resource" / "catz 5 rez.dll", {{"CATFUR", solidBmp(2, 2, kCatz)}});
        makeModule(root / "resource" / "petz 5 rez.dll", {{"PETFUR", solidBmp(2, 2, kPetz)}});
        // Only the last of the four game folders is given; the others stay empty.
        installation = std::make_unique<GameInstallation>(std::array<fs::path, 4>{fs::path(), fs::path(), fs::path(), root},
                                                          nullptr);
        // The libraries are looked up by detect, so it must run before a path is asked for. If the
        // made folder is not recognised, the fatal check below keeps the test body from running.
        installation->detect();
        ASSERT_FALSE(installation->petzLibrary().empty());
    }

    std::vector<std::string> namesOf(TextureSource source, const fs::path& breed = {}) {
        std::vector<std::string> names;
        // The library tests pass no breed path, and no log function is given here.
        for (const auto& item : listTextureSource(textureSourceModule(source, *installation, breed), nullptr)) {
            names.push_back(item.name);
        }
        return names;
    }

    // Declared before the installation, so it is destroyed after it and the folder outlives its
    // user.
    TempDir dir;
    std::unique_ptr<GameInstallation> installation;
};

TEST_F(TextureSourcesTest, EachSourceListsItsOwnLibrary) {
    EXPECT_EQ(namesOf(TextureSource::DogzTextures), std::vector<std::string>{"DOGFUR"});
    EXPECT_EQ(namesOf(TextureSource::CatzTextures), std::vector<std::string>{"CATFUR"});
    EXPECT_EQ(namesOf(TextureSource::PetzTextures), std::vector<std::string>{"PETFUR"});
    EXPECT_STREQ(textureSourceCaption(TextureSource::CatzTextures), "Catz textures");
    EXPECT_STREQ(textureSourceCaption(TextureSource::BreedFile), "Breed file");
}

TEST_F(TextureSourcesTest, PicturesAreCutOrWidenedAndUnreadableOnesStayBlank) {
    const fs::path breed = dir / "breeds" / "Mine.dog";
    std::vector<std::uint8_t> broken = solidBmp(2, 2, kDogz);
    // 20 bytes end inside the bitmap's header, so the resource exists and has a name but cannot be
    // decoded.
    broken.resize(20);
    makeModule(breed, {{"BIG", solidBmp(100, 70, kCatz)}, {"BROKEN", broken}, {"SMALL", solidBmp(3, 2, kPetz)}});
    // The library stays readable when it may not be written (an installation
    // the user cannot change, or a running game).
    ::chmod(breed.c_str(), 0444);

    std::vector<std::string> log;
    const auto items = listTextureSource(breed, [&](const std::string& line) { log.push_back(line); });
    // The broken picture keeps its entry, so its name can still be listed.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].name, "BIG");
    // Previews are 64 by 64 whatever the source: 100 by 70 is cut to the corner, and 3 by 2 is
    // filled up with empty pixels.
    EXPECT_EQ(items[0].picture, TBitmap32(64, 64, kCatz));
    EXPECT_EQ(items[1].name, "BROKEN");
    EXPECT_EQ(items[1].picture, TBitmap32(64, 64));
    const TBitmap32& small = items[2].picture;
    ASSERT_EQ(small.width(), 64);
    // (2, 1) is the last pixel of the 3 by 2 picture. The next column and the next row, checked
    // below, lie outside it and hold 0.
    EXPECT_EQ(small.pixel(2, 1), kPetz);
    EXPECT_EQ(small.pixel(3, 1), 0u);
    EXPECT_EQ(small.pixel(2, 2), 0u);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("'BROKEN'"), std::string::npos) << log[0];

    log.clear();
    // A module that does not exist gives an empty list and one log line instead of an exception.
    EXPECT_TRUE(listTextureSource(dir / "nothing.dll", [&](const std::string& line) { log.push_back(line); }).empty());
    EXPECT_EQ(log.size(), 1u);
    ::chmod(breed.c_str(), 0644);
}

TEST_F(TextureSourcesTest, BreedFileNamesUseTheSpeciesAndTheTextureFolder) {
    const fs::path breed = dir / "breeds" / "Mine.dog";
    makeModule(breed, {{"SPOTS", solidBmp(2, 2, kDogz)}});
    {
        auto update = ResourceUpdate::open(breed);
        // Windows keeps strings in blocks of 16, so string 1002 lies in block 1002 / 16 + 1 = 63
        // and is written with its whole block. This string is the one read back as the texture
        // folder.
        TStringtabledecoder table(TStringtabledecoder::blockOf(1002));
        table.set(1002, "MineFolder");
        std::vector<std::uint8_t> bytes;
        table.write(bytes);
        ASSERT_TRUE(update->update(kRtString, table.block(), kLanguageUsEnglish, bytes));
        update->commit();
    }
    const std::string folder = readBreedTextureFolder(breed);
    EXPECT_EQ(folder, "MineFolder");
    EXPECT_EQ(textureSourceName(TextureSource::BreedFile, breed, folder, "SPOTS"), "\\ptzfiles\\dog\\MineFolder\\SPOTS.bmp");
    // For a library source the breed path and the folder have no part in the name.
    EXPECT_EQ(textureSourceName(TextureSource::PetzTextures, breed, folder, "PETFUR"), "\\art\\textures\\PETFUR.bmp");
    // Asking a missing breed file for its folder must not throw.
    EXPECT_EQ(readBreedTextureFolder(dir / "missing.dog"), "");
}

}  // namespace
}  // namespace furloom
