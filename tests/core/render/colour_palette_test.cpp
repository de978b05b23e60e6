/*
 * Pins down the colour arithmetic and lookup tables that ball drawing relies on: lightening,
 * blending, palettes, outline and texture codes, fuzz offsets and cached shades. The cases
 * concentrate on range ends and on out-of-range input, which is clamped, wrapped or given a
 * fallback. Several helpers build on others: keyed texture styles take their key from the palette,
 * and cached shades must equal directly lightened colours.
 */
#include <gtest/gtest.h>

#include "render/colour.h"
#include "render/fur_ball.h"
#include "render/fur_tables.h"
#include "render/palettes.h"
#include "render/value_conversions.h"

namespace furloom {
namespace {

TEST(ColourHelpers, LightenClampsEachChannelAndKeepsAlpha) {
    const TColor32 c = makeColor32(10, 128, 250, 77);
    EXPECT_EQ(LightenColour(c, 10), makeColor32(20, 138, 255, 77));
    EXPECT_EQ(LightenColour(c, -20), makeColor32(0, 108, 230, 77));
    // The amount exceeds 32 bits, so it has to be added and clamped in a wider type; narrowing it
    // first could even change its sign.
    EXPECT_EQ(LightenColour(c, 1'000'000'000'000), makeColor32(255, 255, 255, 77));
    EXPECT_EQ(LightenColour(c, -1'000'000'000'000), makeColor32(0, 0, 0, 77));
}

TEST(ColourHelpers, WithAlphaIntensityAndBlend) {
    EXPECT_EQ(WithAlpha(makeColor32(1, 2, 3, 9), 20), makeColor32(1, 2, 3, 20));
    EXPECT_EQ(WithAlpha(makeColor32(1, 2, 3), 300), makeColor32(1, 2, 3, 255));
    EXPECT_EQ(WithAlpha(makeColor32(1, 2, 3), -5), makeColor32(1, 2, 3, 0));
    EXPECT_EQ(ColourIntensity(makeColor32(255, 255, 255)), 255);
    // 6100 >> 8 is 23: the weighted sum is shifted down, dropping the fraction.
    EXPECT_EQ(ColourIntensity(makeColor32(100, 0, 0)), 100 * 61 >> 8);
    EXPECT_EQ(TexelShade(makeColor32(255, 255, 255)), 31);
    // b + (f - b) * a / 255, truncating toward zero, destination alpha kept.
    EXPECT_EQ(BlendColour(makeColor32(0, 0, 0, 20), makeColor32(255, 255, 255)), makeColor32(235, 235, 235));
    // Red is 0 + 255 * 180 / 255 = 180 and blue is 255 - 255 * 180 / 255 = 75. The first argument
    // is the one laid on top, and its alpha sets the mix.
    EXPECT_EQ(BlendColour(makeColor32(255, 0, 0, 180), makeColor32(0, 0, 255)), makeColor32(180, 0, 75));
    EXPECT_EQ(BlendColour(makeColor32(9, 9, 9, 0), makeColor32(1, 2, 3, 40)), makeColor32(1, 2, 3, 40));
}

// The caller's fallback is returned only for an index outside 0..255. An entry that a palette
// doesn't define, or a palette value that isn't known, takes the Petz colour instead.
TEST(Palettes, KnownEntriesAndFallbacks) {
    const TColor32 fallback = makeColor32(1, 2, 3, 4);
    struct Case {
        TPFPalType palette;
        int index;
        TColor32 expected;
    };
    const Case cases[] = {
        {TPFPalType::pfpPetz, 0, makeColor32(255, 255, 255)},
        {TPFPalType::pfpPetz, 50, 0xFF874122u},
        {TPFPalType::pfpPetz, 144, 0xFF161AD7u},
        {TPFPalType::pfpPetz, 250, 0xFF00FF00u},
        {TPFPalType::pfpPetz, 255, 0xFFFFFFFFu},
        {TPFPalType::pfpPetz, 256, fallback},
        {TPFPalType::pfpPetz, -1, fallback},
        {TPFPalType::pfpBabyz, 0, 0xFF000000u},
        {TPFPalType::pfpOddballz, 0, 0xFF000000u},
        {TPFPalType::pfpCatz1, 0, 0xFF000000u},
        {TPFPalType::pfpDogz1, 6, 0xFF008080u},
        {TPFPalType::pfpDogz1, 7, 0xFFC0C0C0u},  // unknown entries follow Petz
        {TPFPalType::pfpOddballz, 246, 0xFF808080u},
        {TPFPalType::pfpOddballz, 247, 0xFF000000u},
        {TPFPalType::pfpOddballz, 255, 0xFFC0C0C0u},
        {static_cast<TPFPalType>(9), 0, makeColor32(255, 255, 255)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PaletteColour(c.palette, c.index, fallback), c.expected)
            << PaletteName(c.palette) << " index " << c.index;
    }
    EXPECT_EQ(PaletteColour(250), 0xFF00FF00u);
    // The short form reads the Petz palette and falls back to opaque black.
    EXPECT_EQ(PaletteColour(-1), makeColor32(0, 0, 0));
}

TEST(Palettes, Names) {
    EXPECT_EQ(PaletteName(TPFPalType::pfpPetz), "Petz 2-5");
    EXPECT_EQ(PaletteName(TPFPalType::pfpBabyz), "Babyz");
    EXPECT_EQ(PaletteName(TPFPalType::pfpOddballz), "Oddballz");
    EXPECT_EQ(PaletteName(TPFPalType::pfpCatz1), "Catz 1");
    EXPECT_EQ(PaletteName(TPFPalType::pfpDogz1), "Dogz 1");
    // Unlike the colour lookup, naming doesn't treat an unknown palette as Petz.
    EXPECT_EQ(PaletteName(static_cast<TPFPalType>(5)), "Unknown palette");
}

// Zero, -1, -2 and -3 have meanings of their own. Any other value outlines both sides, with width
// value - 1 but at least 1: 3 gives 2, while 1 and -4 give 1. The smallest int is tested because
// subtracting 1 from it would overflow.
TEST(ValueConversions, Outlines) {
    const std::pair<int, OutlineStyle> cases[] = {
        {0, {kOutlineLeft, 1}},  {-1, {kOutlineNone, 0}},       {-2, {kOutlineRight, 1}},
        {-3, {kOutlineBlackBall, 0}}, {1, {kOutlineBoth, 1}},  {2, {kOutlineBoth, 1}},
        {3, {kOutlineBoth, 2}},  {2147483647, {kOutlineBoth, 2147483646}}, {-4, {kOutlineBoth, 1}},
        {-2147483647 - 1, {kOutlineBoth, 1}},
    };
    for (const auto& [value, style] : cases) EXPECT_EQ(OutlineFromValue(value), style) << value;
}

// Only 1 selects mode 0, and 10..149 select mode 1 with the palette colour of that same number as
// key. Everything else, negatives included, is mode 2 with key 0; 9, 10, 149 and 150 probe the
// borders.
TEST(ValueConversions, TextureModes) {
    const std::pair<int, TextureStyle> cases[] = {
        {1, {0, 0}},   {10, {1, PaletteColour(10)}}, {149, {1, PaletteColour(149)}},
        {0, {2, 0}},   {2, {2, 0}},   {9, {2, 0}},   {150, {2, 0}},  {255, {2, 0}},
        {-1, {2, 0}},  {-2147483647 - 1, {2, 0}},    {256, {2, 0}},
    };
    for (const auto& [value, style] : cases) EXPECT_EQ(TextureFromArgument(value), style) << value;
}

// Row i belongs to fuzz level i + 1 and holds 32 values from 0 to that level. The samples fix the
// generating sequence, since a different one would reshape every fuzzy edge.
TEST(FuzzTable, GeneratedFromTheFixedSequence) {
    const auto& t = FuzzTable();
    const std::array<std::uint8_t, 8> level1 = {0, 0, 1, 0, 0, 1, 0, 0};
    const std::array<std::uint8_t, 8> level3 = {2, 2, 3, 2, 1, 0, 2, 3};
    const std::array<std::uint8_t, 8> level7 = {3, 1, 6, 4, 0, 4, 7, 4};
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(t[0][i], level1[i]);
        EXPECT_EQ(t[2][i], level3[i]);
        EXPECT_EQ(t[6][i], level7[i]);
    }
    EXPECT_EQ(t[6][31], 2);
    for (std::size_t level = 0; level < 7; ++level)
        for (std::uint8_t v : t[level]) EXPECT_LE(v, level + 1);
}

// The first argument is the fuzz level: zero or less gives no offset, and anything above 7 uses
// level 7. The second picks the entry modulo 32, so -30 reads entry 2.
TEST(FuzzTable, OffsetLevelsAndIndexes) {
    EXPECT_EQ(FuzzOffset(0, 2), 0);
    EXPECT_EQ(FuzzOffset(-5, 2), 0);
    EXPECT_EQ(FuzzOffset(1, 2), 1);
    EXPECT_EQ(FuzzOffset(3, 34), FuzzOffset(3, 2));  // n wraps at 32
    EXPECT_EQ(FuzzOffset(3, -30), FuzzOffset(3, 2));  // non-negative remainder
    for (int n = 0; n < 32; ++n) EXPECT_EQ(FuzzOffset(9, n), FuzzOffset(7, n));
    // Clamped to level 7, whose entry 6 is 7.
    EXPECT_EQ(FuzzOffset(2147483647, 6), 7);
}

TEST(ShadeCache, MatchesLightenAndComputesBeyondItsRange) {
    const TColor32 c = makeColor32(100, 3, 250, 200);
    const ShadeTable& t = ShadesOf(c);
    // Comparing addresses shows that the same table is returned; equal contents alone would not.
    EXPECT_EQ(&t, &ShadesOf(c));  // found again, not rebuilt
    for (int k = -128; k <= 127; ++k) EXPECT_EQ(ShadeFrom(t, c, k), LightenColour(c, k));
    // The colour is passed along with its table because amounts outside -128..127 have no entry
    // and are worked out from the colour itself.
    EXPECT_EQ(ShadeFrom(t, c, 400), LightenColour(c, 400));
    EXPECT_EQ(ShadeFrom(t, c, -129), LightenColour(c, -129));
}

}  // namespace
}  // namespace furloom
