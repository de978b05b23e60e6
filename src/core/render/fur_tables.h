#pragma once
#include <array>
#include <cstdint>

#include "render/bitmap32.h"
#include "render/colour.h"
#include "render/scene.h"

namespace furloom {

// Seven rows (fuzz levels 1..7) of 32 jitter values; row L holds values 0..L.
// Built from a fixed generator, so ragged edges are the same every frame.
using FuzzTableRows = std::array<std::array<std::uint8_t, 32>, 7>;

namespace detail {
constexpr FuzzTableRows buildFuzzTable() {
    FuzzTableRows table{};
    std::uint32_t state = 0;
    for (std::uint32_t level = 1; level <= 7; ++level) {
        for (auto& entry : table[level - 1]) {
            state = state * 134775813u + 1u;
            entry = static_cast<std::uint8_t>((static_cast<std::uint64_t>(state) * (level + 1)) >> 32);
        }
    }
    return table;
}
// Made by the compiler: every ball, spot and line row looks up its jitter,
// and a call guarding a function-local table cost more than the lookup.
inline constexpr FuzzTableRows kFuzzTable = buildFuzzTable();
}  // namespace detail

inline const FuzzTableRows& FuzzTable() { return detail::kFuzzTable; }

// Jitter of row n at a fuzz level: 0 below level 1, levels above 7 act as 7.
inline int FuzzOffset(int fuzz, std::int64_t n) {
    if (fuzz < 1) return 0;
    const int level = fuzz > 7 ? 7 : fuzz;
    return detail::kFuzzTable[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(n & 31)];
}

// Brightening (positive) or darkening of an object at depth z: one step per 8
// world units nearer or farther than the middle of the draw list's depth range.
std::int64_t DepthShade(const TGr3DRenderInfo& info, double z);

// The 256 shades LightenColour(colour, k), k = -128..127, index k + 128.
using ShadeTable = std::array<TColor32, 256>;

// Shade tables of every colour met so far, kept for the rest of the run. Safe
// to call from any number of threads at once; tables never change or move
// once made.
const ShadeTable& ShadesOf(TColor32 colour);

// LightenColour(colour, k) through the table where k is in its range; outside
// it (scenes some 2,000 units deep) the shade is computed directly, which gives
// the same colours.
inline TColor32 ShadeFrom(const ShadeTable& table, TColor32 colour, std::int64_t k) {
    if (k >= -128 && k <= 127) return table[static_cast<std::size_t>(k + 128)];
    return LightenColour(colour, k);
}
}  // namespace furloom
