/*
 * Two stateless mappings from description integers to drawing styles; values that match no listed
 * case get a default style.
 */
#include "render/value_conversions.h"

#include <algorithm>

#include "render/fur_ball.h"
#include "render/palettes.h"

namespace furloom {

OutlineStyle OutlineFromValue(int value) {
    switch (value) {
    case 0: return {kOutlineLeft, 1};
    case -1: return {kOutlineNone, 0};
    case -2: return {kOutlineRight, 1};
    case -3: return {kOutlineBlackBall, 0};
    default: break;
    }
    // Without the max, a value of 1 would give width 0.
    if (value > 0) return {kOutlineBoth, std::max(value - 1, 1)};
    return {kOutlineBoth, 1};
}

TextureStyle TextureFromArgument(int argument) {
    if (argument == 1) return {0, 0};
    // This range test keeps PaletteColour from seeing anything outside 10..149.
    if (argument >= 10 && argument <= 149) return {1, PaletteColour(argument)};
    return {2, 0};
}

}  // namespace furloom
