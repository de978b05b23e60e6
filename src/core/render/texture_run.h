#pragma once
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
    switch (mode) {
    case 0: {
        if (shades == nullptr) break;
        if (shade >= -128 && shade <= 127 - 31) {
            const TColor32* base = shades->data() + (shade + 128);
            for (std::int64_t i = 0; i < count; ++i) {
                dst[i] = base[TexelShade(texRow[col])];
                if (++col == width) col = 0;
            }
        } else {
            for (std::int64_t i = 0; i < count; ++i) {
                dst[i] = ShadeFrom(*shades, colour, shade + TexelShade(texRow[col]));
                if (++col == width) col = 0;
            }
        }
        break;
    }
    case 1:
        for (std::int64_t i = 0; i < count; ++i) {
            const TColor32 t = texRow[col];
            dst[i] = t == key ? colour : t;
            if (++col == width) col = 0;
        }
        break;
    default:
        for (std::int64_t i = 0; i < count; ++i) {
            dst[i] = texRow[col];
            if (++col == width) col = 0;
        }
        break;
    }
}

}  // namespace furloom
