#pragma once
#include <cstdint>

#include "render/bitmap32.h"

namespace furloom {

// Adds k to red, green and blue separately, each clamped to 0..255; alpha is kept.
// Any k works: amounts beyond +-255 simply saturate every channel.
TColor32 LightenColour(TColor32 c, std::int64_t k);

// c with its alpha replaced by a, clamped to 0..255.
TColor32 WithAlpha(TColor32 c, int a);

// Perceived brightness 0..255 with the game's weights (61, 174, 21 of 256).
constexpr int ColourIntensity(TColor32 c) {
    return (redOf(c) * 61 + greenOf(c) * 174 + blueOf(c) * 21) >> 8;
}

// The texel-intensity term of shaded textures: 0..31.
constexpr int TexelShade(TColor32 t) {
    return (redOf(t) * 61 + greenOf(t) * 174 + blueOf(t) * 21) >> 11;
}

// Draws f over b with f's alpha: b + (f - b) * alpha / 255 per colour channel,
// the division truncating toward zero. The result keeps b's alpha, so an opaque
// surface stays opaque however much is blended onto it.
constexpr TColor32 BlendColour(TColor32 f, TColor32 b) {
    const int a = alphaOf(f);
    auto mix = [a](int fc, int bc) { return static_cast<std::uint8_t>(bc + (fc - bc) * a / 255); };
    return makeColor32(mix(redOf(f), redOf(b)), mix(greenOf(f), greenOf(b)), mix(blueOf(f), blueOf(b)),
                       alphaOf(b));
}

}  // namespace furloom
