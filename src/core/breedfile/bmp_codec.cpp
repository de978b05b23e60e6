/*
 * Converts between Windows bitmap file images and the program's own pictures. Decoding moves one
 * reader forward through the file header, the info header with its masks, and the palette, then
 * jumps to the pixels and hands them to the uncompressed or the RLE decoder. The format and size
 * are checked before the picture is allocated, and both decoders rely on those checks. Encoding
 * writes a single fixed layout: 8 bits, uncompressed, with a full palette.
 */
#include "breedfile/bmp_codec.h"

#include <array>
#include <bit>
#include <limits>
#include <string>

#include "common/byte_reader.h"
#include "common/errors.h"

namespace furloom {

namespace {

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;
constexpr std::uint32_t kBiBitfields = 3;
constexpr std::uint32_t kBiJpeg = 4;
constexpr std::uint32_t kBiPng = 5;
constexpr std::uint32_t kBiAlphaBitfields = 6;

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;

[[noreturn]] void bad(const std::string& why) { throw FormatError("Bitmap " + why); }

// The header fields of all supported versions in one form. Width and height are 64-bit so that
// negating a height or multiplying the two can't overflow.
struct Header {
    std::uint32_t headerSize = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;  // positive: bottom-up
    std::uint16_t bitCount = 0;
    std::uint32_t compression = kBiRgb;
    std::uint32_t colorsUsed = 0;
    std::array<std::uint32_t, 3> masks{};  // red, green, blue
    bool hasMasks = false;
};

// One colour channel of a bit-field pixel, scaled to 8 bits.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t max = 0;

    // Mask 0x03E0 gives shift 5 and max 31, the largest value the channel can hold.
    explicit Channel(std::uint32_t m) : mask(m) {
        if (mask == 0) return;
        shift = std::countr_zero(mask);
        max = mask >> shift;
    }
    std::uint8_t operator()(std::uint32_t pixel) const {
        // An absent channel reads as 0, which also avoids dividing by zero below.
        if (max == 0) return 0;
        std::uint64_t v = (pixel & mask) >> shift;
        // Adding max / 2 rounds to the nearest value: 16 of 31 becomes (4080 + 15) / 31 = 132. The
        // product needs 64 bits because a mask may be up to 32 bits wide.
        return static_cast<std::uint8_t>((v * 255 + max / 2) / max);
    }
};

// Expects r just behind the 14-byte file header and leaves it behind the info header and any masks
// that follow it, which is where the caller starts reading the palette.
Header readHeader(ByteReader& r) {
    Header h;
    h.headerSize = r.u32();
    if (h.headerSize == kCoreHeaderSize) {
        h.width = r.u16();
        h.height = r.u16();
        r.u16();  // planes
        h.bitCount = r.u16();
        return h;
    }
    // 16 bytes are the least that hold the size, width, height, planes and bit count read below.
    if (h.headerSize < 16) bad("has an unknown header size (" + std::to_string(h.headerSize) + ")");
    if (!r.contains(kFileHeaderSize, h.headerSize)) bad("header is truncated");
    // A reader of the header alone, with offsets counted from the header's start, keeps a short
    // header's missing fields from being filled with palette bytes. The main reader has already
    // taken the 4-byte size, hence the skip of 4 less.
    ByteReader hr = r.sub(kFileHeaderSize, h.headerSize);
    r.skip(h.headerSize - 4);
    hr.skip(4);
    h.width = hr.i32();
    h.height = hr.i32();
    hr.u16();  // planes
    h.bitCount = hr.u16();
    // Shortened OS/2 headers stop early; the missing fields read as zero.
    auto field = [&](std::size_t offset) -> std::uint32_t {
        return hr.contains(offset, 4) ? hr.u32At(offset) : 0;
    };
    h.compression = field(16);
    h.colorsUsed = field(32);
    if (h.compression == kBiBitfields || h.compression == kBiAlphaBitfields) {
        // Headers of 52 bytes or more hold the three masks themselves: 40 bytes of plain header
        // and 3 x 4 of masks.
        if (h.headerSize >= 52) {
            h.masks = {field(40), field(44), field(48)};
        } else {
            // The masks follow a plain info header.
            std::size_t count = h.compression == kBiAlphaBitfields ? 4 : 3;
            for (std::size_t i = 0; i < 3; ++i) h.masks[i] = r.u32();
            // The alpha mask is dropped, as the pictures come out opaque, but it must be read to
            // get past it.
            if (count == 4) r.u32();
        }
        h.hasMasks = true;
    }
    return h;
}

// Hides the row order from the decoders, which count rows as the file stores them. In a bottom-up
// picture 4 rows high, stored row 0 is picture row 3.
class PixelSink {
public:
    PixelSink(TBitmap32& bmp, bool bottomUp) : bmp_(bmp), bottomUp_(bottomUp) {}
    // Row index in storage order to the picture's row.
    TColor32* row(std::int64_t storedRow) {
        int y = static_cast<int>(bottomUp_ ? bmp_.height() - 1 - storedRow : storedRow);
        return bmp_.row(y);
    }

private:
    TBitmap32& bmp_;
    bool bottomUp_;
};

TColor32 paletteColour(const std::vector<TColor32>& palette, std::size_t index) {
    // An index beyond a short palette shows black rather than failing the picture.
    return index < palette.size() ? palette[index] : makeColor32(0, 0, 0);
}

void decodeUncompressed(ByteReader& r, const Header& h, const std::vector<TColor32>& palette, TBitmap32& bmp,
                        bool bottomUp) {
    const std::uint64_t width = static_cast<std::uint64_t>(h.width);
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, which take 16
    // bytes.
    const std::uint64_t rowBytes = ((width * h.bitCount + 31) / 32) * 4;
    const std::uint64_t height = static_cast<std::uint64_t>(bmp.height());
    // Checked once for the whole picture, so taking the rows in the loop can't run out of data.
    if (rowBytes * height > r.remaining()) bad("pixel data is truncated");
    PixelSink sink(bmp, bottomUp);

    std::array<std::uint32_t, 3> masks = h.masks;
    // The default layouts: 5 bits per channel with the top bit unused for 16-bit pixels, 8 bits
    // per channel for 32-bit ones.
    if (!h.hasMasks) {
        if (h.bitCount == 16) masks = {0x7C00, 0x03E0, 0x001F};
        if (h.bitCount == 32) masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
    }
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
    std::array<TColor32, 256> fullPalette{};
    // Filled up to 256 entries so that the 8-bit loop can look up any byte without a range check.
    for (std::size_t i = 0; i < fullPalette.size(); ++i) fullPalette[i] = paletteColour(palette, i);

    for (std::uint64_t y = 0; y < height; ++y) {
        // Taking the padded row as a whole moves r to the next row however many bytes the pixels
        // use.
        ByteReader line(r.bytes(static_cast<std::size_t>(rowBytes)), "Bitmap row");
        TColor32* out = sink.row(static_cast<std::int64_t>(y));
        if (h.bitCount == 8) {
            // The game's textures: worth a loop without the general case's switch.
            const std::uint8_t* src = line.data().data();
            for (std::uint64_t x = 0; x < width; ++x) out[x] = fullPalette[src[x]];
            continue;
        }
        for (std::uint64_t x = 0; x < width; ++x) {
            TColor32 c = 0;
            switch (h.bitCount) {
                case 1:
                case 2:
                case 4:
                case 8: {
                    // The leftmost pixel sits in the highest bits. With 4 bits, x = 1 starts at
                    // bit 4, so the shift is 8 - 4 - 4 = 0 and the low half of byte 0 is taken.
                    const std::uint64_t bit = x * h.bitCount;
                    const std::uint8_t byte = line.data()[static_cast<std::size_t>(bit / 8)];
                    const unsigned shift = 8 - h.bitCount - static_cast<unsigned>(bit % 8);
                    const unsigned index = (byte >> shift) & ((1u << h.bitCount) - 1);
                    c = paletteColour(palette, index);
                    break;
                }
                case 16: {
                    std::uint32_t p = line.u16();
                    c = makeColor32(red(p), green(p), blue(p));
                    break;
                }
                case 24: {
                    auto px = line.bytes(3);
                    // The file stores blue, green, red.
                    c = makeColor32(px[2], px[1], px[0]);
                    break;
                }
                case 32: {
                    std::uint32_t p = line.u32();
                    c = makeColor32(red(p), green(p), blue(p));
                    break;
                }
                default: bad("has an unsupported bit count");
            }
            out[x] = c;
        }
    }
}

// Replays the stream's commands with a pen at x, y, where y counts stored rows. Pixels that no
// command draws keep the colour the caller filled the picture with.
void decodeRle(ByteReader& r, const Header& h, const std::vector<TColor32>& palette, TBitmap32& bmp, bool bottomUp) {
    const bool four = h.compression == kBiRle4;
    const std::int64_t width = bmp.width();
    const std::int64_t height = bmp.height();
    PixelSink sink(bmp, bottomUp);
    std::int64_t x = 0;
    std::int64_t y = 0;
    auto put = [&](unsigned index) {
        // Runs and deltas can carry the pen past the edges. Such pixels are dropped, while x still
        // advances.
        if (x < width && y < height) sink.row(y)[x] = paletteColour(palette, index);
        ++x;
    };
    // A stream that ends without its end-of-bitmap mark keeps what it drew,
    // as the system's own decoder does.
    while (y < height && r.remaining() >= 2) {
        const std::uint8_t count = r.u8();
        const std::uint8_t value = r.u8();
        if (count > 0) {
            for (unsigned i = 0; i < count && x < width; ++i) {
                // In RLE4 the two halves of the byte alternate, high half first: count 5 with
                // value 0x12 draws 1, 2, 1, 2, 1.
                put(four ? ((i % 2 == 0) ? value >> 4 : value & 0x0F) : value);
            }
            continue;
        }
        switch (value) {
            case 0:  // end of line
                x = 0;
                ++y;
                break;
            case 1:  // end of bitmap
                return;
            // Moves the pen right and on by whole rows without drawing. Both steps are unsigned,
            // so the pen never goes back.
            case 2: {  // delta
                if (r.remaining() < 2) return;
                x += r.u8();
                y += r.u8();
                break;
            }
            default: {  // absolute run of `value` pixels, padded to a 16-bit boundary
                // Two RLE4 pixels share a byte, rounded up: 5 pixels take 3 bytes, and a padding
                // byte follows.
                const std::size_t bytes = four ? (value + 1u) / 2u : value;
                if (r.remaining() < bytes) bad("RLE data is truncated");
                auto run = r.bytes(bytes);
                for (unsigned i = 0; i < value; ++i) {
                    put(four ? ((i % 2 == 0) ? run[i / 2] >> 4 : run[i / 2] & 0x0F) : run[i]);
                }
                // The padding may be missing when the run ends the data.
                if (bytes % 2 == 1 && r.remaining() > 0) r.skip(1);
                break;
            }
        }
    }
}

}  // namespace

TBitmap32 decodeBmp(std::span<const std::uint8_t> data, std::uint64_t maxPixels) {
    ByteReader r(data, "Bitmap");
    // 18 bytes cover the file header and the size field that opens the next header.
    if (data.size() < kFileHeaderSize + 4 || data[0] != 'B' || data[1] != 'M') bad("is not a Windows bitmap file");
    // The pixel offset is the last field of the file header, so reading it leaves r where
    // readHeader expects it.
    r.seek(10);
    const std::uint32_t pixelOffset = r.u32();
    Header h = readHeader(r);

    if (h.compression == kBiJpeg || h.compression == kBiPng) bad("holds a JPEG or PNG image, which is not supported");
    const bool palettized = h.bitCount == 1 || h.bitCount == 2 || h.bitCount == 4 || h.bitCount == 8;
    bool valid = false;
    // Each compression goes with certain bit counts only; the decoders don't check the pairing
    // again.
    switch (h.compression) {
        case kBiRgb: valid = palettized || h.bitCount == 16 || h.bitCount == 24 || h.bitCount == 32; break;
        case kBiRle8: valid = h.bitCount == 8; break;
        case kBiRle4: valid = h.bitCount == 4; break;
        case kBiBitfields:
        case kBiAlphaBitfields: valid = h.bitCount == 16 || h.bitCount == 32; break;
        default: break;
    }
    if (!valid) {
        bad("has an unsupported format (" + std::to_string(h.bitCount) + " bits, compression " +
            std::to_string(h.compression) + ")");
    }

    if (h.height == std::numeric_limits<std::int32_t>::min()) bad("has an invalid height");
    // The sign of the height gives the row order: -64 means 64 rows stored top to bottom.
    const bool bottomUp = h.height > 0;
    const std::int64_t height = bottomUp ? h.height : -h.height;
    if (h.width <= 0 || height <= 0) bad("has no pixels");
    // Must come before the picture is created, since the size is still whatever the file claims.
    if (static_cast<std::uint64_t>(h.width) * static_cast<std::uint64_t>(height) > maxPixels) {
        bad("is too large (" + std::to_string(h.width) + " x " + std::to_string(height) + ")");
    }

    std::vector<TColor32> palette;
    if (palettized) {
        std::size_t entries = std::size_t{1} << h.bitCount;
        // The announced count can only shorten the palette, and 0 stands for the full size. The
        // core header has no such field.
        if (h.headerSize != kCoreHeaderSize && h.colorsUsed != 0 && h.colorsUsed < entries) entries = h.colorsUsed;
        // Core header palettes have no fourth, reserved byte per entry.
        const std::size_t entrySize = h.headerSize == kCoreHeaderSize ? 3 : 4;
        // Some writers store fewer entries than they announce: take what is
        // there before the pixels.
        if (pixelOffset > r.position()) {
            // With pixels at 118 and the palette starting at 54, there is room for (118 - 54) / 4
            // = 16 entries.
            entries = std::min<std::size_t>(entries, (pixelOffset - r.position()) / entrySize);
        }
        for (std::size_t i = 0; i < entries && r.remaining() >= entrySize; ++i) {
            auto e = r.bytes(entrySize);
            palette.push_back(makeColor32(e[2], e[1], e[0]));
        }
    }

    // An offset of 0 counts as not given: the pixels are then read from right behind the palette.
    if (pixelOffset != 0) {
        if (pixelOffset > data.size()) bad("pixel data lies beyond the end of the file");
        r.seek(pixelOffset);
    }

    const bool rle = h.compression == kBiRle8 || h.compression == kBiRle4;
    // Pixels an RLE stream skips show palette entry 0.
    TBitmap32 bmp(static_cast<int>(h.width), static_cast<int>(height), rle ? paletteColour(palette, 0) : 0);
    if (rle) {
        decodeRle(r, h, palette, bmp, bottomUp);
    } else {
        decodeUncompressed(r, h, palette, bmp, bottomUp);
    }
    return bmp;
}

// Checks the picture first, then appends the file strictly in order, so the pushes below must keep
// to the format's field order.
std::vector<std::uint8_t> encodeBmp8(const IndexedBitmap& image) {
    if (image.width <= 0 || image.height <= 0) throw Error("A bitmap needs at least one pixel");
    if (static_cast<std::uint64_t>(image.width) * static_cast<std::uint64_t>(image.height) > kMaxBmpPixels) {
        throw Error("The bitmap is too large");
    }
    if (image.palette.size() > 256) throw Error("An 8-bit bitmap has at most 256 colours");
    const std::size_t width = static_cast<std::size_t>(image.width);
    const std::size_t height = static_cast<std::size_t>(image.height);
    // The row copies at the end read width bytes per row unchecked and depend on this.
    if (image.pixels.size() != width * height) throw Error("The bitmap's pixels do not match its size");

    // Rounds up to a multiple of 4: a width of 5 takes 8 bytes.
    const std::size_t rowBytes = (width + 3) / 4 * 4;
    // Always 14 + 40 + 1024 = 1078, since the palette is written in full. The pixel limit keeps
    // the file size well within its 32-bit field.
    const std::size_t pixelOffset = kFileHeaderSize + kInfoHeaderSize + 256 * 4;
    const std::size_t fileSize = pixelOffset + rowBytes * height;

    std::vector<std::uint8_t> out;
    out.reserve(fileSize);
    // Low byte first, as the format demands, whatever the byte order of the machine.
    auto u16 = [&](std::uint32_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    out.push_back('B');
    out.push_back('M');
    u32(static_cast<std::uint32_t>(fileSize));
    u32(0);
    u32(static_cast<std::uint32_t>(pixelOffset));
    u32(kInfoHeaderSize);
    u32(static_cast<std::uint32_t>(image.width));
    // A positive height declares the rows bottom-up, which the last loop must match.
    u32(static_cast<std::uint32_t>(image.height));
    u16(1);
    u16(8);
    u32(kBiRgb);
    u32(static_cast<std::uint32_t>(rowBytes * height));
    u32(2835);  // 72 dpi
    u32(2835);
    u32(256);
    u32(0);
    for (std::size_t i = 0; i < 256; ++i) {
        // Entries beyond the given palette are black, so a pixel index past its end still has a
        // colour.
        TColor32 c = i < image.palette.size() ? image.palette[i] : 0;
        out.push_back(blueOf(c));
        out.push_back(greenOf(c));
        out.push_back(redOf(c));
        out.push_back(0);
    }
    // Counts down from the last row to row 0; testing before the decrement keeps the unsigned y
    // from wrapping inside the loop.
    for (std::size_t y = height; y-- > 0;) {
        const std::uint8_t* row = image.pixels.data() + y * width;
        out.insert(out.end(), row, row + width);
        out.insert(out.end(), rowBytes - width, 0);
    }
    return out;
}

}  // namespace furloom
