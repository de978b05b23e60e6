#include "render/colour.h"

#include <algorithm>

namespace furloom {

TColor32 LightenColour(TColor32 c, std::int64_t k) {
    // Clamping k first keeps the channel sums far from any overflow.
    const int amount = static_cast<int>(std::clamp<std::int64_t>(k, -255, 255));
    auto ch = [amount](int v) { return static_cast<std::uint8_t>(std::clamp(v + amount, 0, 255)); };
    return makeColor32(ch(redOf(c)), ch(greenOf(c)), ch(blueOf(c)), alphaOf(c));
}

TColor32 WithAlpha(TColor32 c, int a) {
    return (c & 0x00FFFFFFu) | (static_cast<TColor32>(std::clamp(a, 0, 255)) << 24);
}

}  // namespace furloom
