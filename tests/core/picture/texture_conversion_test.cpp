#include <gtest/gtest.h>

#include <vector>

#include "breedfile/bmp_codec.h"
#include "common/errors.h"
#include "picture/lanczos_resample.h"
#include "picture/texture_conversion.h"
#include "render/palettes.h"

namespace furloom {
namespace {

using Indices = std::vector<std::vector<int>>;

TBitmap32 picture(const std::vector<std::vector<TColor32>>& rows) {
    TBitmap32 b(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) b.setPixel(x, y, rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
    }
    return b;
}

Indices indicesOf(const IndexedBitmap& image) {
    Indices out(static_cast<std::size_t>(image.height), std::vector<int>(static_cast<std::size_t>(image.width)));
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            out[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
                image.pixels[static_cast<std::size_t>(y * image.width + x)];
        }
    }
    return out;
}

constexpr TColor32 kMagenta = makeColor32(255, 0, 255);

TEST(TextureSize, LongerSideBecomesAPowerOfTwoAndTheOtherKeepsTheProportion) {
    struct Case {
        int w, h;
        TextureSize expected;
    };
    const Case cases[] = {
        {100, 50, {128, 64}}, {50, 100, {64, 128}}, {300, 20, {128, 16}}, {3, 3, {4, 4}},
        {1, 1, {4, 4}},       {1000, 1, {128, 4}},  {129, 129, {128, 128}}, {4, 8, {4, 8}},
        // 3 / 8 * 8 = 3 gives 4; the short side is made a power of two after
        // the rounding, so it can come out as long as the long side.
        {8, 3, {8, 4}},       {64, 65, {128, 128}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(importedTextureSize(c.w, c.h), c.expected) << c.w << "x" << c.h;
    }
    EXPECT_EQ(texturePowerOfTwo(0), 4);
    EXPECT_EQ(texturePowerOfTwo(33), 64);
    EXPECT_EQ(texturePowerOfTwo(5000), 128);
    EXPECT_THROW(importedTextureSize(0, 5), Error);
}

TEST(TextureQuantizer, NearestIndexSkipsTheReservedEntriesAndTakesTheLowestOnATie) {
    EXPECT_EQ(nearestTextureIndex(0, 0, 0), 9);          // black is also 39 and 241..247
    EXPECT_EQ(nearestTextureIndex(255, 255, 255), 170);  // white at 0 is never chosen
    EXPECT_EQ(nearestTextureIndex(0, 255, 255), 254);
    EXPECT_NE(nearestTextureIndex(255, 0, 255), 253);    // magenta itself is the transparent index
    for (int i = 1; i <= 254; ++i) {
        if (i == 253) continue;
        const TColor32 c = PaletteColour(i);
        const int found = nearestTextureIndex(redOf(c), greenOf(c), blueOf(c));
        EXPECT_EQ(PaletteColour(found), c) << i;
        EXPECT_LE(found, i);
    }
}

TEST(TextureQuantizer, TransparencyAndTheColourTableFollowTheGame) {
    // Alpha 127 is transparent, 128 visible; a transparent pixel passes on no
    // error, so the pixel right of it is the exact colour's own index.
    const TBitmap32 image = picture({{makeColor32(1, 2, 3, 127), makeColor32(255, 255, 255, 128)},
                                     {makeColor32(0, 0, 0, 0), PaletteColour(45)}});
    const IndexedBitmap out = quantizeToGamePalette(image);
    EXPECT_EQ(indicesOf(out), (Indices{{253, 170}, {253, 45}}));
    ASSERT_EQ(out.palette.size(), 256u);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(out.palette[static_cast<std::size_t>(i)], PaletteColour(i));
}

TEST(TextureConversion, OnlyMagentaGivesOnlyTheTransparentIndex) {
    const IndexedBitmap out = convertPictureToTexture(TBitmap32(5, 3, kMagenta));
    EXPECT_EQ(out.width, 8);
    EXPECT_EQ(out.height, 8);
    for (auto p : out.pixels) EXPECT_EQ(p, kTransparentTextureIndex);
}

TEST(TextureConversion, AMagentaPixelOfASmallPictureBecomesATransparentPatch) {
    // Two palette colours, and magenta in the middle; 3 x 3 grows to 4 x 4.
    // The colours keep their exact indices next to the hole: transparent
    // pixels do not darken their neighbours.
    const TColor32 a = PaletteColour(45);
    const TColor32 b = PaletteColour(140);
    const IndexedBitmap out = convertPictureToTexture(picture({{a, b, b}, {a, kMagenta, b}, {a, b, b}}));
    EXPECT_EQ(indicesOf(out), (Indices{{44, 225, 140, 140}, {45, 253, 253, 140}, {45, 253, 253, 140}, {44, 225, 140, 140}}));

    const IndexedBitmap one = convertPictureToTexture(picture({{a, kMagenta, a}, {a, a, a}, {a, a, a}}));
    EXPECT_EQ(indicesOf(one), (Indices{{45, 253, 253, 45}, {45, 45, 45, 45}, {45, 45, 45, 45}, {45, 45, 45, 45}}));
}

TEST(TextureConversion, ErrorsSpreadOverAGradient) {
    // 8 x 4 keeps its size, so only the quantizer is at work. Without the
    // spreading every row would be the first one's nearest colours
    // {9, 34, 28, 21, 209, 19, 12, 170}.
    std::vector<std::vector<TColor32>> grey(4);
    const int levels[] = {0, 36, 73, 109, 146, 182, 219, 255};
    for (auto& row : grey) {
        for (int v : levels) row.push_back(makeColor32(static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v)));
    }
    EXPECT_EQ(indicesOf(convertPictureToTexture(picture(grey))), (Indices{{9, 34, 28, 22, 209, 173, 11, 170},
                                                                          {9, 34, 29, 21, 235, 7, 12, 170},
                                                                          {9, 34, 28, 21, 209, 7, 13, 170},
                                                                          {9, 34, 29, 21, 235, 7, 8, 170}}));

    // Red to blue, 8 x 2 grown to 8 x 4 (rows repeat before quantizing).
    std::vector<std::vector<TColor32>> redBlue(2);
    const int steps[] = {255, 219, 182, 146, 109, 73, 36, 0};
    for (auto& row : redBlue) {
        for (int v : steps) row.push_back(makeColor32(static_cast<std::uint8_t>(v), 0, static_cast<std::uint8_t>(255 - v)));
    }
    EXPECT_EQ(indicesOf(convertPictureToTexture(picture(redBlue))), (Indices{{249, 236, 232, 5, 5, 146, 144, 252},
                                                                             {249, 236, 232, 5, 5, 144, 144, 252},
                                                                             {249, 236, 223, 5, 5, 5, 144, 252},
                                                                             {249, 236, 232, 5, 5, 144, 144, 252}}));
}

TEST(TextureConversion, WritesAnEightBitBitmapOfTheGamePalette) {
    const std::vector<std::uint8_t> bmp = convertPictureToTextureBmp(TBitmap32(100, 50, PaletteColour(60)));
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp[28], 8);  // bits per pixel
    const TBitmap32 back = decodeBmp(bmp);
    EXPECT_EQ(back.width(), 128);
    EXPECT_EQ(back.height(), 64);
    for (TColor32 c : back.pixels()) EXPECT_EQ(c, PaletteColour(60));
    EXPECT_THROW(convertPictureToTexture(TBitmap32()), Error);
}

TEST(LanczosResample, KeepsFlatColoursAndDoesNotBleedTransparentPixels) {
    const TColor32 red = makeColor32(200, 10, 20);
    EXPECT_EQ(resampleLanczos(TBitmap32(7, 5, red), 4, 16), TBitmap32(4, 16, red));

    // Half red, half transparent black (of any colour): shrunk, every visible
    // pixel is still pure red; the seam fades in alpha only.
    TBitmap32 half(16, 2, red);
    for (int y = 0; y < 2; ++y) {
        for (int x = 8; x < 16; ++x) half.setPixel(x, y, makeColor32(0, 255, 0, 0));
    }
    const TBitmap32 small = resampleLanczos(half, 4, 2);
    EXPECT_EQ(small.pixel(0, 0), red);
    EXPECT_EQ(small.pixel(3, 1), 0u);
    for (TColor32 c : small.pixels()) {
        if (alphaOf(c) != 0) {
            EXPECT_EQ(c & 0xFFFFFFu, red & 0xFFFFFFu);
        }
    }

    // A size that does not change is left alone.
    TBitmap32 mixed(3, 2);
    mixed.pixels() = {1u << 24, red, 0xFF00FF00u, 0x80123456u, 0xFFFFFFFFu, 0xFF000000u};
    EXPECT_EQ(resampleLanczos(mixed, 3, 2), mixed);
}

}  // namespace
}  // namespace furloom
