// The whole path on a game as players have it: installed in a Wine prefix,
// found through the prefix's registry, textures read from the game's own
// libraries as the fixture toolchain builds them.
#include <gtest/gtest.h>

#include "breedfile/installation.h"
#include "breedfile/texture_loading.h"
#include "breedfile/texture_location.h"
#include "core/breedfile/installation_test_support.h"

namespace furloom {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

// Lays out a fake prefix, lets GameInstallation detect the game from the prefix alone, then sends
// four textures through locateTexture and loadTextureBitmap. The fixture layout returns an empty
// path when its modules were not built, and the test is then skipped instead of failing.
TEST(TextureWineFixtureTest, FindsTheGameAndReadsItsTextures) {
    TempDir prefix;
    const fs::path game = testing::layOutWinePetz5(prefix.path());
    if (game.empty()) GTEST_SKIP() << "fixture modules not built (no mingw toolchain)";

    InstallationConfig config;
    config.winePrefix = prefix.path();
    GameInstallation inst(config);
    inst.detect();
    // Fatal on purpose: the expected locations below are built from the detected libraries, so
    // they mean nothing unless both generations were found.
    ASSERT_EQ(inst.dogzGeneration(), 5);
    ASSERT_EQ(inst.catzGeneration(), 5);
    EXPECT_EQ(inst.dogzLibrary(), game / "Resource" / "Dogz 5 Rez.dll");
    EXPECT_EQ(inst.petzLibrary(), game / "Resource" / "Petz 5 Rez.dll");
    EXPECT_EQ(inst.configuredFolder(5), game);

    struct Case {
        std::string texture;
        TextureLocationKind kind;
        fs::path location;
        std::string name;
        TColor32 colour;
    };
    // The first path is asked for in lower case but expected in the spelling it has on disk. The
    // others are expected as resources, named by the upper-case file name without folder or
    // extension. Each has its own colour, so a mix-up between libraries shows in the pixel.
    const std::vector<Case> cases = {
        {"\\art\\textures\\hair10.bmp", TextureLocationKind::File, game / "Art" / "Textures" / "Hair10.BMP",
         "hair10.bmp", makeColor32(50, 0, 0)},
        {"\\art\\textures\\everywhere.bmp", TextureLocationKind::Resource, inst.dogzLibrary(), "EVERYWHERE",
         makeColor32(0, 20, 0)},
        {"\\art\\textures\\catzandpetz.bmp", TextureLocationKind::Resource, inst.catzLibrary(), "CATZANDPETZ",
         makeColor32(0, 30, 0)},
        {"\\art\\textures\\inpetz.bmp", TextureLocationKind::Resource, inst.petzLibrary(), "INPETZ",
         makeColor32(0, 40, 0)},
    };
    for (const auto& c : cases) {
        const auto found = locateTexture(inst, {}, c.texture);
        EXPECT_EQ(found.kind, c.kind) << c.texture;
        EXPECT_EQ(found.location, c.location) << c.texture;
        EXPECT_EQ(found.name, c.name) << c.texture;
        const TBitmap32 bmp = loadTextureBitmap(found, c.texture);
        // Fatal so that pixel(0, 0) is not read from an empty bitmap.
        ASSERT_EQ(bmp.width(), 1) << c.texture;
        EXPECT_EQ(bmp.pixel(0, 0), c.colour) << c.texture;
    }
}

}  // namespace
}  // namespace furloom
