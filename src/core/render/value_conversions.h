#pragma once
#include <cstdint>

#include "render/bitmap32.h"

namespace furloom {

// How description values become drawing values of fur balls, paint balls and
// fur lines; the breed model applies these when it fills the drawable objects.

struct OutlineStyle {
    std::uint8_t kind = 0;
    int width = 0;
    bool operator==(const OutlineStyle&) const = default;
};

// 0: left side, 1 px; -1: none; -2: right side, 1 px; -3: black ball with
// highlights; v > 0: both sides, max(v - 1, 1) px; v < -3: both sides, 1 px.
OutlineStyle OutlineFromValue(int value);

struct TextureStyle {
    std::uint8_t mode = 2;  // 0 shaded, 1 keyed, 2 direct
    TColor32 key = 0;       // keyed mode only: the palette colour of the value
    bool operator==(const TextureStyle&) const = default;
};

// A texture list entry's transparency value: 1 shaded; 10..149 keyed on that
// palette colour; 0, 2..9 and 150..255 direct. Values outside 0..255 (a
// hand-edited description) are drawn direct too: the plain image is the least
// surprising picture, and no value can index past the palette.
TextureStyle TextureFromArgument(int argument);

}  // namespace furloom
