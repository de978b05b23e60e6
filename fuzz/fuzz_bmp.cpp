// Feeds arbitrary bytes to the bitmap decoder: it must either decode or raise
// FormatError, and a decoded picture must have the size its pixels say.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "breedfile/bmp_codec.h"
#include "common/errors.h"

// Small pictures exercise every path; big ones would only spend the run filling memory.
constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 16;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        furloom::TBitmap32 bmp = furloom::decodeBmp(std::span<const std::uint8_t>(data, size), kMaxPixels);
        if (bmp.pixels().size() != static_cast<std::size_t>(bmp.width()) * static_cast<std::size_t>(bmp.height())) {
            std::abort();
        }
    } catch (const furloom::FormatError&) {
    }
    return 0;
}
