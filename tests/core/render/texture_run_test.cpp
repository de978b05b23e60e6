#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "render/colour.h"
#include "render/fur_tables.h"
#include "render/texture_run.h"

namespace furloom {
namespace {

// What a run promises, one pixel at a time.
TColor32 expectedPixel(std::uint8_t mode, TColor32 texel, TColor32 key, TColor32 colour, std::int64_t shade) {
    switch (mode) {
    case 0: return LightenColour(colour, shade + TexelShade(texel));
    case 1: return texel == key ? colour : texel;
    default: return texel;
    }
}

// Runs are written in pieces, four pixels at a time where the machine allows,
// with the last four of a piece overlapping; every width, start, length and
// shade (in the table's range and outside it) must give the plain rule's
// pixels and nothing beyond the run.
TEST(TextureRuns, EveryModeGivesThePixelByPixelRule) {
    std::mt19937 random(7);
    auto pick = [&](std::int64_t lo, std::int64_t hi) {
        return std::uniform_int_distribution<std::int64_t>(lo, hi)(random);
    };
    const std::int64_t widths[] = {1, 2, 3, 4, 5, 7, 8, 16, 31, 64, 100};
    constexpr TColor32 kSentinel = 0xDEADBEEF;
    for (int trial = 0; trial < 20000; ++trial) {
        const std::int64_t width = widths[static_cast<std::size_t>(trial) % std::size(widths)];
        const auto mode = static_cast<std::uint8_t>(trial % 3);
        const std::int64_t col = pick(0, width - 1);
        const std::int64_t count = pick(0, 3 * width + 5);
        const auto colour = static_cast<TColor32>(random());
        const TColor32 key = static_cast<TColor32>(random());
        const std::int64_t shade = pick(-200, 200);
        std::vector<TColor32> row(static_cast<std::size_t>(width));
        for (auto& texel : row) texel = pick(0, 3) == 0 ? key : static_cast<TColor32>(random());

        std::vector<TColor32> out(static_cast<std::size_t>(count) + 1, kSentinel);
        writeTexturedRun(out.data(), count, row.data(), width, col, mode, key, colour, &ShadesOf(colour), shade);
        for (std::int64_t i = 0; i < count; ++i) {
            const TColor32 texel = row[static_cast<std::size_t>((col + i) % width)];
            ASSERT_EQ(out[static_cast<std::size_t>(i)], expectedPixel(mode, texel, key, colour, shade))
                << "mode " << int(mode) << " width " << width << " col " << col << " count " << count << " pixel " << i
                << " shade " << shade;
        }
        ASSERT_EQ(out.back(), kSentinel) << "written past the run";
    }
}

}  // namespace
}  // namespace furloom
