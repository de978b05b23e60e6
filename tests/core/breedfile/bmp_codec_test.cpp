/*
 * Checks BMP decoding and encoding on files assembled in memory, so no image is read from disk. A
 * BmpSpec holds header fields and raw bytes, small helpers fill it, and build() lays it out as the
 * bytes decodeBmp takes. Decode cases pair a spec with the expected rows and run through one
 * parameterized test, while the error cases damage or contradict a spec and expect FormatError.
 * The encoder is checked by decoding its output again, so that test leans on the decoder being
 * right.
 */
#include "breedfile/bmp_codec.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/errors.h"

namespace furloom {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as BMP stores its numbers. The casts drop higher bits, so 0x1F800 would be
// written as 00 F8.
void put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// The low half goes first: 0x00010018 becomes 18 00 01 00.
void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// A bitmap file image built field by field, so each test states only what it varies.
struct BmpSpec {
    // Also picks the layout in build(): 12 gives the core header with 16-bit sizes, other values
    // the long one, cut or zero-filled to this length.
    std::uint32_t headerSize = 40;
    std::int32_t width = 1;
    // Negative means the rows are stored top first, as in rgb24_top_down.
    std::int32_t height = 1;
    std::uint16_t bitCount = 24;
    // 0 is plain pixels, 1 RLE8, 2 RLE4 and 3 colour masks.
    std::uint32_t compression = 0;
    // 0 leaves the palette's length unstated: pal8_two_rows has four entries with 0 here, and they
    // end where the pixels start.
    std::uint32_t colorsUsed = 0;
    std::array<std::uint32_t, 3> headerMasks{};  // written into headers of 52 bytes and more
    Bytes afterHeader;                           // palette, or masks after a 40-byte header
    Bytes pixels;

    // Checks nothing, so contradictory fields are written as given and can feed the error tests.
    Bytes build() const {
        Bytes b{'B', 'M'};
        // The file header takes 14 bytes. With a 40-byte header and two 4-byte palette entries,
        // the pixels start at 14 + 40 + 8 = 62.
        const std::uint32_t offset = 14 + headerSize + static_cast<std::uint32_t>(afterHeader.size());
        put32(b, offset + static_cast<std::uint32_t>(pixels.size()));
        put32(b, 0);
        put32(b, offset);
        put32(b, headerSize);
        if (headerSize == 12) {
            put16(b, static_cast<std::uint32_t>(width));
            put16(b, static_cast<std::uint32_t>(height));
            put16(b, 1);
            put16(b, bitCount);
        } else {
            put32(b, static_cast<std::uint32_t>(width));
            put32(b, static_cast<std::uint32_t>(height));
            put16(b, 1);
            put16(b, bitCount);
            put32(b, compression);
            put32(b, static_cast<std::uint32_t>(pixels.size()));
            put32(b, 0);
            put32(b, 0);
            put32(b, colorsUsed);
            put32(b, 0);
            for (auto m : headerMasks) put32(b, m);
            // By now 14 + 52 bytes are written, masks included. A 40-byte header cuts the masks
            // off again, 108 and 124 gain zeros, and 8 cuts into the fields themselves. Without
            // this the palette would not begin where offset counts it.
            b.resize(14 + headerSize, 0);
        }
        b.insert(b.end(), afterHeader.begin(), afterHeader.end());
        b.insert(b.end(), pixels.begin(), pixels.end());
        return b;
    }
};

// Palette entries as the file stores them: blue, green, red, reserved.
Bytes palette(std::initializer_list<TColor32> colours, bool core = false) {
    Bytes b;
    for (TColor32 c : colours) {
        b.push_back(blueOf(c));
        b.push_back(greenOf(c));
        b.push_back(redOf(c));
        // Core palettes have no reserved byte: two entries take 6 bytes, not 8.
        if (!core) b.push_back(0);
    }
    return b;
}

// Channels here are only 0 or 255, so full or empty 5-bit and 6-bit fields must reach them
// exactly.
constexpr TColor32 kRed = makeColor32(255, 0, 0);
constexpr TColor32 kGreen = makeColor32(0, 255, 0);
constexpr TColor32 kBlue = makeColor32(0, 0, 255);
constexpr TColor32 kWhite = makeColor32(255, 255, 255);
constexpr TColor32 kBlack = makeColor32(0, 0, 0);

// The label becomes part of the test's name, so it must be unique and hold only letters, digits
// and underscores.
struct DecodeCase {
    std::string label;
    BmpSpec spec;
    std::vector<std::vector<TColor32>> rows;  // expected, top row first
};

class BmpDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

// The sizes are asserted first because the loops index the expected rows by the decoded size. A
// case needs at least one expected row, since the width comes from rows[0].
TEST_P(BmpDecodeTest, DecodesToOpaqueTopDownPixels) {
    const auto& c = GetParam();
    TBitmap32 bmp = decodeBmp(c.spec.build());
    ASSERT_EQ(bmp.height(), static_cast<int>(c.rows.size()));
    ASSERT_EQ(bmp.width(), static_cast<int>(c.rows[0].size()));
    for (int y = 0; y < bmp.height(); ++y) {
        for (int x = 0; x < bmp.width(); ++x) {
            EXPECT_EQ(bmp.pixel(x, y), c.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)])
                << "at " << x << "," << y;
        }
    }
}

// Leaves colorsUsed and headerMasks at zero; the two helpers below set them on a copy, so calls
// can nest inside a case's initializer.
BmpSpec spec(std::uint32_t headerSize, std::int32_t w, std::int32_t h, std::uint16_t bits, std::uint32_t compression,
             Bytes afterHeader, Bytes pixels) {
    BmpSpec s;
    s.headerSize = headerSize;
    s.width = w;
    s.height = h;
    s.bitCount = bits;
    s.compression = compression;
    s.afterHeader = std::move(afterHeader);
    s.pixels = std::move(pixels);
    return s;
}

BmpSpec withMasks(BmpSpec s, std::array<std::uint32_t, 3> masks) {
    s.headerMasks = masks;
    return s;
}

BmpSpec withColorsUsed(BmpSpec s, std::uint32_t used) {
    s.colorsUsed = used;
    return s;
}

// In pal1_row_padding, 0xA0 is 1010 0000 and gives eight pixels, then the top bit of 0x80 gives
// the ninth. In rgb16_default_555, 00 7C reads as 0x7C00, the top five of 15 bits, hence red. The
// v5 masks put red in the lowest byte, so 11 22 33 come out in that order and 0x44 falls outside
// them. In rle8_without_end_mark the run of 5 stops at the row's width of 2.
INSTANTIATE_TEST_SUITE_P(
    Formats, BmpDecodeTest,
    ::testing::Values(
        // 24-bit, bottom-up: the first stored row is the bottom one; rows pad to 4 bytes.
        DecodeCase{"rgb24_bottom_up",
                   spec(40, 1, 2, 24, 0, {}, {0, 0, 255, 0, /**/ 255, 0, 0, 0}),
                   {{kBlue}, {kRed}}},
        DecodeCase{"rgb24_top_down",
                   spec(40, 1, -2, 24, 0, {}, {0, 0, 255, 0, /**/ 255, 0, 0, 0}),
                   {{kRed}, {kBlue}}},
        DecodeCase{"pal1_row_padding",
                   spec(40, 9, 1, 1, 0, palette({kBlack, kWhite}), {0xA0, 0x80, 0, 0}),
                   {{kWhite, kBlack, kWhite, kBlack, kBlack, kBlack, kBlack, kBlack, kWhite}}},
        DecodeCase{"pal4_odd_width",
                   spec(40, 3, 1, 4, 0, palette({kBlack, kRed, kGreen}), {0x12, 0x00, 0, 0}),
                   {{kRed, kGreen, kBlack}}},
        DecodeCase{"pal8_two_rows",
                   spec(40, 3, 2, 8, 0, palette({kBlack, kRed, kGreen, kBlue}), {1, 2, 3, 0, /**/ 3, 2, 1, 0}),
                   {{kBlue, kGreen, kRed}, {kRed, kGreen, kBlue}}},
        // An index past a short palette shows black rather than failing.
        DecodeCase{"pal8_index_past_palette",
                   withColorsUsed(spec(40, 2, 1, 8, 0, palette({kRed}), {0, 7, 0, 0}), 1),
                   {{kRed, kBlack}}},
        DecodeCase{"core_header_three_byte_palette",
                   spec(12, 2, 1, 8, 0, palette({kBlack, kGreen}, true), {1, 0, 0, 0}),
                   {{kGreen, kBlack}}},
        DecodeCase{"rgb16_default_555",
                   spec(40, 2, 1, 16, 0, {}, {0x00, 0x7C, 0x1F, 0x00}),
                   {{kRed, kBlue}}},
        DecodeCase{"rgb16_565_masks_after_info_header",
                   spec(40, 2, 1, 16, 3, {0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0}, {0xE0, 0x07, 0x00, 0xF8}),
                   {{kGreen, kRed}}},
        DecodeCase{"rgb32_plain_ignores_top_byte",
                   spec(40, 1, 1, 32, 0, {}, {0x10, 0x20, 0x30, 0x00}),
                   {{makeColor32(0x30, 0x20, 0x10)}}},
        DecodeCase{"rgb32_v5_header_masks",
                   withMasks(spec(124, 1, 1, 32, 3, {}, {0x11, 0x22, 0x33, 0x44}),
                             {0x000000FF, 0x0000FF00, 0x00FF0000}),
                   {{makeColor32(0x11, 0x22, 0x33)}}},
        DecodeCase{"v4_header_palette",
                   spec(108, 1, 1, 8, 0, palette({kBlack, kBlue}), {1, 0, 0, 0}),
                   {{kBlue}}},
        // RLE8: a run of 2, end of line, absolute run of 3 (padded), end of bitmap.
        DecodeCase{"rle8_runs_absolute_and_end_of_line",
                   spec(40, 3, 2, 8, 1, palette({kBlack, kRed, kGreen, kBlue}),
                        {2, 1, 0, 0, /**/ 0, 3, 3, 2, 1, 0, /**/ 0, 1}),
                   {{kBlue, kGreen, kRed}, {kRed, kRed, kBlack}}},
        // Delta moves right and up (bottom-up storage); skipped pixels take entry 0.
        DecodeCase{"rle8_delta",
                   spec(40, 3, 2, 8, 1, palette({kBlack, kRed}), {0, 2, 2, 1, /**/ 1, 1, /**/ 0, 1}),
                   {{kBlack, kBlack, kRed}, {kBlack, kBlack, kBlack}}},
        // RLE4: a run alternates the two nibbles; an absolute run of 3 nibbles takes 2 bytes.
        DecodeCase{"rle4_runs_and_absolute",
                   spec(40, 3, 2, 4, 2, palette({kBlack, kRed, kGreen, kBlue}),
                        {3, 0x12, 0, 0, /**/ 0, 3, 0x31, 0x20, /**/ 0, 1}),
                   {{kBlue, kRed, kGreen}, {kRed, kGreen, kRed}}},
        // Without an end mark the stream keeps what it drew.
        DecodeCase{"rle8_without_end_mark",
                   spec(40, 2, 1, 8, 1, palette({kBlack, kRed}), {5, 1}),
                   {{kRed, kRed}}}),
    [](const ::testing::TestParamInfo<DecodeCase>& p) { return p.param.label; });

// Each case runs in the same loop, and the label tells which one failed to throw.
TEST(BmpDecodeErrorTest, RefusesDamagedOrUnsupportedFiles) {
    struct Case {
        std::string label;
        Bytes data;
    };
    Bytes notBmp = spec(40, 1, 1, 24, 0, {}, {0, 0, 0, 0}).build();
    notBmp[0] = 'P';
    // The header claims 124 bytes, but the cut leaves only 26 after the file header.
    Bytes truncatedHeader = spec(124, 1, 1, 24, 0, {}, {}).build();
    truncatedHeader.resize(40);
    Bytes offsetPastEnd = spec(40, 1, 1, 24, 0, {}, {0, 0, 0, 0}).build();
    // Bytes 10 to 13 hold the pixel offset. Setting the lower two turns 54 into 65535, far past
    // the 58 bytes of the file.
    offsetPastEnd[10] = 0xFF;
    offsetPastEnd[11] = 0xFF;
    // pixels_truncated needs four rows of 12 bytes and has 4 bytes in all. min_height cannot be
    // negated in 32 bits, so it must be caught before the sign is flipped. too_large is run-length
    // coded, so its short data alone does not contradict the size; the dimensions must be refused.
    // The truncated absolute run announces 8 indices and supplies 2.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"not_bm", notBmp},
        {"header_truncated", truncatedHeader},
        {"pixels_truncated", spec(40, 4, 4, 24, 0, {}, {0, 0, 0, 0}).build()},
        {"offset_past_end", offsetPastEnd},
        {"zero_width", spec(40, 0, 1, 24, 0, {}, {}).build()},
        {"zero_height", spec(40, 1, 0, 24, 0, {}, {}).build()},
        {"negative_width", spec(40, -1, 1, 24, 0, {}, {0, 0, 0, 0}).build()},
        {"min_height", spec(40, 1, INT32_MIN, 24, 0, {}, {0, 0, 0, 0}).build()},
        {"too_large", spec(40, 100000, 100000, 8, 1, palette({kRed}), {0, 1}).build()},
        {"jpeg", spec(40, 1, 1, 24, 4, {}, {0, 0, 0, 0}).build()},
        {"png", spec(40, 1, 1, 24, 5, {}, {0, 0, 0, 0}).build()},
        {"unknown_bit_count", spec(40, 1, 1, 7, 0, {}, {0, 0, 0, 0}).build()},
        {"bitfields_on_24_bits", spec(40, 1, 1, 24, 3, Bytes(12, 0), {0, 0, 0, 0}).build()},
        {"rle8_on_4_bits", spec(40, 1, 1, 4, 1, {}, {0, 1}).build()},
        {"rle_absolute_run_truncated", spec(40, 8, 1, 8, 1, palette({kRed}), {0, 8, 1, 1}).build()},
        {"unknown_header_size", spec(8, 1, 1, 24, 0, {}, {}).build()},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(decodeBmp(c.data), FormatError) << c.label;
    }
}

// The pixels must come back in the order given, so a row flip missing on one side would swap the
// two halves.
TEST(BmpEncodeTest, EightBitFileDecodesToThePaletteColours) {
    IndexedBitmap image;
    image.width = 3;  // rows need a byte of padding
    image.height = 2;
    image.palette = {kBlack, kRed, kGreen, kBlue};
    image.pixels = {1, 2, 3, /**/ 3, 0, 1};
    Bytes file = encodeBmp8(image);
    // The palette is written at its full 256 entries of 4 bytes, though the image has four
    // colours. Each row of 3 is padded to 4, giving 8 bytes of pixels.
    EXPECT_EQ(file.size(), 14u + 40u + 1024u + 8u);
    // The bit count lies 14 bytes into the info header, which itself starts at 14.
    EXPECT_EQ(file[28], 8);  // bit count
    TBitmap32 bmp = decodeBmp(file);
    ASSERT_EQ(bmp.width(), 3);
    ASSERT_EQ(bmp.height(), 2);
    EXPECT_EQ(bmp.pixels(), (std::vector<TColor32>{kRed, kGreen, kBlue, kBlue, kBlack, kRed}));
}

TEST(BmpEncodeTest, RefusesInconsistentImages) {
    IndexedBitmap empty;
    EXPECT_THROW(encodeBmp8(empty), Error);
    // 2 by 2 needs four indices and gets three.
    IndexedBitmap shortPixels{2, 2, {kRed}, {0, 0, 0}};
    EXPECT_THROW(encodeBmp8(shortPixels), Error);
    // An 8-bit index reaches 256 entries at most, so 257 is the first size to refuse.
    IndexedBitmap bigPalette{1, 1, std::vector<TColor32>(257, kRed), {0}};
    EXPECT_THROW(encodeBmp8(bigPalette), Error);
}

}  // namespace
}  // namespace furloom
