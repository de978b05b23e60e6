#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "render/bitmap32.h"

namespace furloom {

// Largest picture the decoder accepts, in pixels; far above any texture, low
// enough that a damaged header cannot make us allocate gigabytes.
inline constexpr std::uint64_t kMaxBmpPixels = std::uint64_t{1} << 24;

// Decodes a complete Windows bitmap file image (file header included): 1-, 4-
// and 8-bit palettized (uncompressed, RLE4, RLE8), 16-, 24- and 32-bit (plain or
// with bit-field masks), bottom-up or top-down, with the core header, the info
// header or any of its later versions. Every pixel comes out opaque (alpha 255);
// pixels an RLE stream skips take palette entry 0. Raises FormatError on data
// that is not such a file or is damaged, or that has more than maxPixels pixels.
TBitmap32 decodeBmp(std::span<const std::uint8_t> data, std::uint64_t maxPixels = kMaxBmpPixels);

// A palettized picture: pixels hold one palette index each, rows top to bottom.
struct IndexedBitmap {
    int width = 0;
    int height = 0;
    std::vector<TColor32> palette;  // at most 256 entries; alpha is not stored
    std::vector<std::uint8_t> pixels;
};

// Writes an uncompressed 8-bit bottom-up bitmap file image with a 256-entry
// palette (unused entries black), the form the game stores its textures in.
// Raises Error when the sizes do not fit together.
std::vector<std::uint8_t> encodeBmp8(const IndexedBitmap& image);

}  // namespace furloom
