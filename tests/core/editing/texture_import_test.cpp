/*
 * Follows one imported picture from conversion to the saved breed file. The import stays in
 * memory, and withImportedTextures wraps a loader so that an edit can draw it before it is saved.
 * writeImportedTextures puts it into a resource update, and after the commit the ordinary texture
 * lookup reads it from the file. The breed file is compared byte for byte before the save to show
 * that importing and editing leave it alone.
 */
#include <gtest/gtest.h>

#include "breedfile/bmp_codec.h"
#include "breedfile/installation.h"
#include "breedfile/pe_create.h"
#include "breedfile/resource_update.h"
#include "breedfile/texture_loading.h"
#include "common/file_io.h"
#include "core/breedfile/installation_test_support.h"
#include "core/model/resolve_test_support.h"
#include "description/lnz_line.h"
#include "picture/texture_conversion.h"
#include "editing/textures/texture_import.h"
#include "editing/textures/texture_list_edits.h"
#include "model/breed.h"
#include "render/palettes.h"

namespace furloom {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

TEST(TextureImport, HeldUntilSavedThenReadBackThroughTheResourceLayer) {
    TempDir dir;
    const fs::path breedPath = dir / "Mine.dog";
    createEmptyResourceModule(breedPath);
    const std::vector<std::uint8_t> untouched = readFile(breedPath);

    TBitmap32 picture(3, 3, PaletteColour(45));
    picture.setPixel(1, 0, makeColor32(255, 0, 255));
    const ImportedTexture imported = importTexture(picture, dir / "my spots.png", breedPath, "MineFolder");
    EXPECT_EQ(imported.resourceName, "MY_SPOTS");
    EXPECT_EQ(imported.textureName, "\\ptzfiles\\dog\\MineFolder\\MY_SPOTS.bmp");
    EXPECT_EQ(imported.bmp, convertPictureToTextureBmp(picture));
    EXPECT_EQ(imported.bitmap, decodeBmp(imported.bmp));
    EXPECT_FALSE(breedHasTextureResource(breedPath, imported.resourceName));
    EXPECT_FALSE(textureResourceExists(breedPath, {}, "MY_SPOTS"));
    // The check covers held imports as well as the file, without regard to case.
    EXPECT_TRUE(textureResourceExists(breedPath, {imported}, "my_spots"));

    // The record takes the held picture; the breed file is not touched.
    TBreed breed(test::makeSkeleton(test::rowOfBalls(1)));
    test::load(breed, "[Texture List]\n\\art\\textures\\hair10.bmp 1\n");
    std::vector<ImportedTexture> held{imported};
    auto unknown = [](const std::string& name) -> TBitmap32 { throw ETexturenotfound(name); };
    // The fallback loader throws for every name, so this succeeds only if the held import supplies
    // the picture.
    auto old = editTexture(breed, 0, {imported.textureName, 0}, withImportedTextures(held, unknown));
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(breed.GetTexture(0)->Bitmap, imported.bitmap);
    EXPECT_EQ(readFile(breedPath), untouched);
    EXPECT_THROW(withImportedTextures(held, unknown)("\\art\\other.bmp"), ETexturenotfound);

    // Save writes it; the texture lookup then finds it in the breed file.
    auto update = ResourceUpdate::open(breedPath);
    ASSERT_TRUE(writeImportedTextures(*update, held));
    update->commit();
    EXPECT_TRUE(breedHasTextureResource(breedPath, "my_spots"));
    // With no game folders set, the picture has to come from the breed file.
    const GameInstallation noGame;
    EXPECT_EQ(loadTextureBitmap(noGame, breedPath, imported.textureName), imported.bitmap);
    const IndexedBitmap expected = convertPictureToTexture(picture);
    // Pixel (1, 0) of a picture 3 wide is index 0 * 3 + 1 = 1, the one set to magenta; conversion
    // must make it transparent.
    EXPECT_EQ(expected.pixels[1], kTransparentTextureIndex);
}

}  // namespace
}  // namespace furloom
