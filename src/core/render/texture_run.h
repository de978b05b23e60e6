#pragma once
#include <algorithm>
#include <cstdint>

#include "render/bitmap32.h"
#include "render/colour.h"
#include "render/fur_tables.h"

namespace furloom {

// How a texel becomes a pixel. Values other than these draw texels unchanged,
// like Direct.
enum class TextureModeKind : std::uint8_t { Shaded = 0, Keyed = 1, Direct = 2 };

// Writes count pixels to dst from one texture row, starting at texture column
// col (0..width-1) and wrapping around the row. shades is ShadesOf(colour),
// looked up once per object by the caller; only the shaded mode reads it.
//  - shaded: LightenColour(colour, shade + texel intensity 0..31);
//  - keyed: the unshaded colour where the texel equals key, else the texel;
//  - direct: the texel.
inline void writeTexturedRun(TColor32* dst, std::int64_t count, const TColor32* texRow, std::int64_t width,
                             std::int64_t col, std::uint8_t mode, TColor32 key, TColor32 colour, const ShadeTable* shades,
                             std::int64_t shade) {
    if ((mode == 0 && shades == nullptr) || width <= 0) return;
    if (col < 0 || col >= width) col = 0;
    const bool tableShade = shade >= -128 && shade <= 127 - 31;
    const TColor32* base = shades != nullptr && tableShade ? shades->data() + (shade + 128) : nullptr;
    // In pieces that end where the texture row wraps, so that the loops over
    // the pieces have no wrap test and the plain ones vectorise.
    while (count > 0) {
        const std::int64_t n = std::min(count, width - col);
        const TColor32* src = texRow + col;
        switch (mode) {
        case 0:
            if (base != nullptr) {
                // Intensities first, in a loop the compiler vectorises (each
                // product fits 16 bits, and so does their sum), then the
                // lookups: twice as fast as both in one loop.
                std::uint8_t shadeOf[64];
                for (std::int64_t done = 0; done < n; done += 64) {
                    const std::int64_t m = std::min<std::int64_t>(64, n - done);
                    const TColor32* s = src + done;
                    for (std::int64_t i = 0; i < m; ++i) {
                        const TColor32 t = s[i];
                        shadeOf[i] = static_cast<std::uint8_t>(
                            (static_cast<std::uint16_t>(redOf(t) * 61) + static_cast<std::uint16_t>(greenOf(t) * 174) +
                             static_cast<std::uint16_t>(blueOf(t) * 21)) >> 11);
                    }
                    for (std::int64_t i = 0; i < m; ++i) dst[done + i] = base[shadeOf[i]];
                }
            } else {
                for (std::int64_t i = 0; i < n; ++i) dst[i] = ShadeFrom(*shades, colour, shade + TexelShade(src[i]));
            }
            break;
        case 1:
            for (std::int64_t i = 0; i < n; ++i) dst[i] = src[i] == key ? colour : src[i];
            break;
        default:
            std::copy(src, src + n, dst);
            break;
        }
        dst += n;
        count -= n;
        col = 0;
    }
}

}  // namespace furloom
