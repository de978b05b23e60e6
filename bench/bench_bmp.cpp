// Decoding a game-sized texture, against the least any decoder has to do:
// look every 8-bit pixel up in the palette and store it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "breedfile/bmp_codec.h"

namespace {

// A multiple of four, so the rows of an 8-bit BMP need no padding bytes.
constexpr int kSide = 256;

furloom::IndexedBitmap texture() {
    furloom::IndexedBitmap image;
    image.width = kSide;
    image.height = kSide;
    for (int i = 0; i < 256; ++i) {
        // The casts wrap modulo 256: entry 100 gets 100, 300 - 256 = 44 and 700 - 512 = 188.
        image.palette.push_back(furloom::makeColor32(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 3),
                                                     static_cast<std::uint8_t>(i * 7)));
    }
    for (int y = 0; y < kSide; ++y) {
        // Stays within the 256 palette entries: x = 10, y = 20 gives 330 % 256 = 74. As 7 is odd,
        // each row uses every entry once.
        for (int x = 0; x < kSide; ++x) image.pixels.push_back(static_cast<std::uint8_t>((x * 7 + y * 13) % 256));
    }
    return image;
}

void BM_PaletteLookupBaseline(benchmark::State& state) {
    const auto image = texture();
    for (auto _ : state) {
        // Allocated inside the loop because decodeBmp also returns a bitmap of its own each time.
        furloom::TBitmap32 bmp(kSide, kSide);
        for (int y = 0; y < kSide; ++y) {
            // Source row 0 goes to bitmap row 255, the bottom-up order in which BMP files usually
            // store rows.
            furloom::TColor32* row = bmp.row(kSide - 1 - y);
            const std::uint8_t* src = image.pixels.data() + static_cast<std::size_t>(y) * kSide;
            for (int x = 0; x < kSide; ++x) row[x] = image.palette[src[x]];
        }
        benchmark::DoNotOptimize(bmp.pixels().data());
    }
}
BENCHMARK(BM_PaletteLookupBaseline);

void BM_DecodeBmp8(benchmark::State& state) {
    // Encoded once before the loop, so only decoding is timed.
    const auto file = furloom::encodeBmp8(texture());
    for (auto _ : state) {
        auto bmp = furloom::decodeBmp(file);
        benchmark::DoNotOptimize(bmp.pixels().data());
    }
}
BENCHMARK(BM_DecodeBmp8);

void BM_EncodeBmp8(benchmark::State& state) {
    const auto image = texture();
    for (auto _ : state) {
        auto file = furloom::encodeBmp8(image);
        benchmark::DoNotOptimize(file.data());
    }
}
BENCHMARK(BM_EncodeBmp8);

}  // namespace
