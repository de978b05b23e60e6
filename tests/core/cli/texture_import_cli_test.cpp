/*
 * Runs the texture-import command on pictures written by the tests and compares the resulting
 * bitmap with what the core library makes of the same picture. A small PNG writer turns a bitmap
 * in memory into a file, so the expected result can be computed from that same bitmap with
 * convertPictureToTextureBmp. GIF and JPEG input comes from the byte arrays, and BMP input from
 * the library's own encoder. Each test writes its input to a work folder, runs the command and
 * then reads the output file back. The last test covers input and command lines that must be
 * refused.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "breedfile/bmp_codec.h"
#include "cli_run.h"
#include "picture/texture_conversion.h"
#include "render/palettes.h"

namespace furloom {
namespace {

using testing::cliWorkDir;
using testing::quoted;
using testing::readAll;
using testing::runCli;
using testing::writeAll;

std::string bytesOf(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

// PNG numbers have their highest byte first: 0x01020304 is added as 01 02 03 04.
void put32be(std::string& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out += static_cast<char>((v >> s) & 0xFF);
}

// This is the CRC that PNG puts after each chunk, worked out bit by bit without a table. The term
// 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is
// applied only for a set bit. For the four letters IEND it gives 0xAE426082.
std::uint32_t crc32(const std::string& data) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : data) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// An RGBA PNG of the bitmap, its pixels in stored (uncompressed) deflate blocks.
std::string pngOf(const TBitmap32& image) {
    std::string raw;
    for (int y = 0; y < image.height(); ++y) {
        // Every PNG row starts with a filter byte, and 0 means the pixels follow unchanged. A
        // picture of 100 x 50 therefore gives 50 * (1 + 400) = 20050 bytes.
        raw += '\0';
        for (int x = 0; x < image.width(); ++x) {
            const TColor32 c = image.pixel(x, y);
            raw += static_cast<char>(redOf(c));
            raw += static_cast<char>(greenOf(c));
            raw += static_cast<char>(blueOf(c));
            raw += static_cast<char>(alphaOf(c));
        }
    }
    std::string z = "\x78\x01";
    // A stored block keeps its length in 16 bits, so it can hold at most 65535 bytes and longer
    // data is split.
    for (std::size_t at = 0; at < raw.size(); at += 65535) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        // The first byte is 1 on the last block and 0 before it. The length follows with its low
        // byte first, then its complement, which readers check: 20050 is 0x4E52 and is written as
        // 52 4E AD B1.
        z += static_cast<char>(at + n == raw.size() ? 1 : 0);
        z += static_cast<char>(n & 0xFF);
        z += static_cast<char>(n >> 8);
        z += static_cast<char>(~n & 0xFF);
        z += static_cast<char>((~n >> 8) & 0xFF);
        z += raw.substr(at, n);
    }
    // The zlib stream ends with an Adler-32 sum of the data before it was packed. Here a is 1 plus
    // the sum of the bytes and b is the sum of all values of a, both modulo 65521. Unlike the
    // block lengths it is written with its highest byte first.
    std::uint32_t a = 1, b = 0;
    for (unsigned char ch : raw) {
        a = (a + ch) % 65521;
        b = (b + a) % 65521;
    }
    put32be(z, (b << 16) | a);

    std::string png = "\x89PNG\r\n\x1a\n";
    // The length counts the data alone, while the CRC covers the type and the data.
    auto chunk = [&](const std::string& type, const std::string& data) {
        put32be(png, static_cast<std::uint32_t>(data.size()));
        png += type + data;
        put32be(png, crc32(type + data));
    };
    std::string header;
    put32be(header, static_cast<std::uint32_t>(image.width()));
    put32be(header, static_cast<std::uint32_t>(image.height()));
    // The explicit length is needed because the string holds zero bytes and would otherwise end at
    // the first one. The values are 8 bits a channel, colour type 6 for RGBA, and three zeros.
    header += std::string("\x08\x06\x00\x00\x00", 5);
    chunk("IHDR", header);
    chunk("IDAT", z);
    chunk("IEND", "");
    return png;
}

// A 4 x 2 GIF of palette colour 45 and an 8 x 8 JPEG of about that colour.
constexpr std::array<std::uint8_t, 44> kGif = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x04, 0x00, 0x02, 0x00, 0xf0, 0x00, 0x00, 0xbb, 0xa2,
    0x7a, 0x00, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00,
    0x00, 0x00, 0x04, 0x00, 0x02, 0x00, 0x00, 0x02, 0x03, 0x84, 0x6f, 0x05, 0x00, 0x3b};
constexpr std::uint8_t kJpeg[] = {
  0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01,
  0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0xff, 0xdb, 0x00, 0x43,
  0x00, 0x02, 0x01, 0x01, 0x01, 0x01, 0x01, 0x02, 0x01, 0x01, 0x01, 0x02,
  0x02, 0x02, 0x02, 0x02, 0x04, 0x03, 0x02, 0x02, 0x02, 0x02, 0x05, 0x04,
  0x04, 0x03, 0x04, 0x06, 0x05, 0x06, 0x06, 0x06, 0x05, 0x06, 0x06, 0x06,
  0x07, 0x09, 0x08, 0x06, 0x07, 0x09, 0x07, 0x06, 0x06, 0x08, 0x0b, 0x08,
  0x09, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x06, 0x08, 0x0b, 0x0c, 0x0b, 0x0a,
  0x0c, 0x09, 0x0a, 0x0a, 0x0a, 0xff, 0xdb, 0x00, 0x43, 0x01, 0x02, 0x02,
  0x02, 0x02, 0x02, 0x02, 0x05, 0x03, 0x03, 0x05, 0x0a, 0x07, 0x06, 0x07,
  0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a,
  0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a,
  0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a,
  0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a,
  0x0a, 0x0a, 0xff, 0xc0, 0x00, 0x11, 0x08, 0x00, 0x08, 0x00, 0x08, 0x03,
  0x01, 0x11, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0xff, 0xc4, 0x00,
  0x14, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0xff, 0xc4, 0x00, 0x14, 0x10,
  0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
  0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xc4, 0x00, 0x14, 0x01, 0x01, 0x00,
  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
  0x00, 0x00, 0x07, 0xff, 0xc4, 0x00, 0x14, 0x11, 0x01, 0x00, 0x00, 0x00,
  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
  0x00, 0xff, 0xda, 0x00, 0x0c, 0x03, 0x01, 0x00, 0x02, 0x11, 0x03, 0x11,
  0x00, 0x3f, 0x00, 0x4a, 0x07, 0xc8, 0x0f, 0xff, 0xd9
};

TEST(TextureImportCli, ConvertsAPictureExactlyAsTheEditorDoes) {
    const auto dir = cliWorkDir("texture_import");
    // A gradient with a transparent corner and a magenta pixel.
    TBitmap32 picture(100, 50);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 100; ++x) {
            // The largest values are 99 * 2 = 198 and 49 * 5 = 245, so neither channel wraps
            // round.
            picture.setPixel(x, y, makeColor32(static_cast<std::uint8_t>(x * 2), static_cast<std::uint8_t>(y * 5), 90));
        }
    }
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) picture.setPixel(x, y, makeColor32(1, 2, 3, 0));
    }
    // Set after the gradient, which would overwrite it, and outside the transparent corner.
    picture.setPixel(60, 30, makeColor32(255, 0, 255));
    writeAll(dir / "in.png", pngOf(picture));

    const auto r = runCli("texture-import " + quoted(dir / "in.png") + " -o " + quoted(dir / "out.bmp"));
    EXPECT_EQ(r.status, 0) << r.err;
    // The sides grow to the next power of two: 100 to 128 and 50 to 64.
    EXPECT_NE(r.out.find("128 x 64"), std::string::npos) << r.out;
    // The expected bytes come from the bitmap in memory, so a pixel or alpha value lost in reading
    // the PNG would show as well.
    EXPECT_EQ(readAll(dir / "out.bmp"), bytesOf(convertPictureToTextureBmp(picture)));
}

TEST(TextureImportCli, ReadsGifJpegAndBmp) {
    const auto dir = cliWorkDir("texture_import_formats");
    writeAll(dir / "in.gif", std::string(kGif.begin(), kGif.end()));
    writeAll(dir / "in.jpg", std::string(std::begin(kJpeg), std::end(kJpeg)));

    auto r = runCli("texture-import " + quoted(dir / "in.gif") + " -o " + quoted(dir / "gif.bmp"));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string gif = readAll(dir / "gif.bmp");
    // The span only points into the string, so the string has to live until the decoding is done.
    const TBitmap32 fromGif = decodeBmp(std::span(reinterpret_cast<const std::uint8_t*>(gif.data()), gif.size()));
    // The 4 x 2 picture comes out as 4 x 4, so a height of 2 is not kept although it is a power of
    // two.
    EXPECT_EQ(fromGif, TBitmap32(4, 4, PaletteColour(45)));

    r = runCli("texture-import " + quoted(dir / "in.jpg") + " -o " + quoted(dir / "jpg.bmp"));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string jpg = readAll(dir / "jpg.bmp");
    // Byte 28 of a BMP file is the low byte of its bits per pixel. JPEG colours are not exact, so
    // only the depth and width are checked.
    EXPECT_EQ(static_cast<unsigned char>(jpg.at(28)), 8u);
    EXPECT_EQ(decodeBmp(std::span(reinterpret_cast<const std::uint8_t*>(jpg.data()), jpg.size())).width(), 8);

    // A 3 x 3 palettized bitmap with a magenta pixel, as the core converts it.
    IndexedBitmap bmp{3, 3, {PaletteColour(45), makeColor32(255, 0, 255)}, {0, 1, 0, 0, 0, 0, 0, 0, 0}};
    writeAll(dir / "in.bmp", bytesOf(encodeBmp8(bmp)));
    r = runCli("texture-import " + quoted(dir / "in.bmp") + " -o " + quoted(dir / "bmp.bmp"));
    ASSERT_EQ(r.status, 0) << r.err;
    TBitmap32 picture(3, 3, PaletteColour(45));
    // The second index of the bitmap above is 1, the magenta entry, which is x = 1 in row 0.
    picture.setPixel(1, 0, makeColor32(255, 0, 255));
    EXPECT_EQ(readAll(dir / "bmp.bmp"), bytesOf(convertPictureToTextureBmp(picture)));
}

TEST(TextureImportCli, RefusesWhatItCannotRead) {
    const auto dir = cliWorkDir("texture_import_bad");
    writeAll(dir / "junk.png", "not a picture");
    // A picture that can't be decoded gives status 1, an error naming the file, and no output
    // file.
    auto r = runCli("texture-import " + quoted(dir / "junk.png") + " -o " + quoted(dir / "junk.bmp"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("junk.png"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "junk.bmp"));

    // A missing output or a missing input is a command line error, status 2.
    EXPECT_EQ(runCli("texture-import " + quoted(dir / "junk.png")).status, 2);
    EXPECT_EQ(runCli("texture-import -o " + quoted(dir / "x.bmp")).status, 2);
}

}  // namespace
}  // namespace furloom
