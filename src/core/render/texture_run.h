#pragma once
#include <algorithm>
#include <cstdint>

#include "render/bitmap32.h"
#include "render/colour.h"
#include "render/fur_tables.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace furloom {

// How a texel becomes a pixel. Values other than these draw texels unchanged,
// like Direct.
enum class TextureModeKind : std::uint8_t { Shaded = 0, Keyed = 1, Direct = 2 };

#if defined(__SSE2__)
// Calls four(i) for i = 0, 4, 8, ... and, when n is not a multiple of 4, once
// more for the last four pixels, overlapping ones already written with the
// same values. The pieces of a run are short (one texture width at most), so a
// scalar tail after the loop, or the compiler's loop with its own prologue and
// tail, is a good part of each. False when n < 4, which is left to the caller.
template <class Four>
inline bool forEachFour(std::int64_t n, Four four) {
    if (n < 4) return false;
    std::int64_t i = 0;
    for (; i + 4 <= n; i += 4) four(i);
    if (i < n) four(n - 4);
    return true;
}
#endif

// One piece of a shaded run within the table's range (shade -128..96), so
// that shade + intensity is -128..127 and base[intensity] is
// LightenColour(colour, shade + intensity). Lightening by k in that range adds
// k to each colour byte and clamps to 0..255, which SSE2 does for four pixels
// at once, intensities included. Table lookups do not vectorise; replacing
// them took a tenth off the demo pet's frame.
inline void writeShadedPiece(TColor32* dst, const TColor32* src, std::int64_t n, TColor32 colour,
                             const TColor32* base, std::int64_t shade) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // The colour's bytes widened to 16 bits; k is added to each (0 to alpha)
    // and packing back to bytes clamps the sums to 0..255.
    const __m128i colourWords = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), zero);
    const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i redBlueWeights = _mm_set1_epi32((61 << 16) | 21);  // as 16-bit pairs: blue 21, red 61
    const __m128i greenWeight = _mm_set1_epi32(174);
    const __m128i lowBytes = _mm_set1_epi32(0x00FF00FF);
    const __m128i lowByte = _mm_set1_epi32(0xFF);
    const __m128i shades = _mm_set1_epi32(static_cast<int>(shade));
    const auto four = [&](std::int64_t i) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i redBlue = _mm_madd_epi16(_mm_and_si128(t, lowBytes), redBlueWeights);
        const __m128i green = _mm_madd_epi16(_mm_and_si128(_mm_srli_epi32(t, 8), lowByte), greenWeight);
        const __m128i k = _mm_add_epi32(_mm_srli_epi32(_mm_add_epi32(redBlue, green), 11), shades);
        const __m128i k16 = _mm_packs_epi32(k, k);          // k0 k1 k2 k3 k0 k1 k2 k3
        const __m128i pairs = _mm_unpacklo_epi16(k16, k16);  // k0 k0 k1 k1 k2 k2 k3 k3
        const __m128i first = _mm_and_si128(_mm_unpacklo_epi32(pairs, pairs), colourLanes);
        const __m128i second = _mm_and_si128(_mm_unpackhi_epi32(pairs, pairs), colourLanes);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                         _mm_packus_epi16(_mm_add_epi16(colourWords, first), _mm_add_epi16(colourWords, second)));
    };
    if (forEachFour(n, four)) return;
#else
    (void)colour;
    (void)shade;
#endif
    for (std::int64_t i = 0; i < n; ++i) dst[i] = base[TexelShade(src[i])];
}

// One piece of a keyed run: colour where the texel equals key, else the texel.
inline void writeKeyedPiece(TColor32* dst, const TColor32* src, std::int64_t n, TColor32 key, TColor32 colour) {
#if defined(__SSE2__)
    const __m128i keys = _mm_set1_epi32(static_cast<int>(key));
    const __m128i colours = _mm_set1_epi32(static_cast<int>(colour));
    const auto four = [&](std::int64_t i) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i keyed = _mm_cmpeq_epi32(t, keys);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                         _mm_or_si128(_mm_and_si128(keyed, colours), _mm_andnot_si128(keyed, t)));
    };
    if (forEachFour(n, four)) return;
#endif
    for (std::int64_t i = 0; i < n; ++i) dst[i] = src[i] == key ? colour : src[i];
}

// One piece of a direct run: the texels themselves.
inline void writeDirectPiece(TColor32* dst, const TColor32* src, std::int64_t n) {
#if defined(__SSE2__)
    const auto four = [&](std::int64_t i) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)));
    };
    if (forEachFour(n, four)) return;
#endif
    std::copy(src, src + n, dst);
}

// Writes count pixels to dst from one texture row, starting at texture column
// col (0..width-1) and wrapping around the row. shades is ShadesOf(colour),
// looked up once per object by the caller; only the shaded mode reads it. dst
// must not overlap the texture. False when nothing was written (no shade
// table for the shaded mode, or an empty texture row).
//  - shaded: LightenColour(colour, shade + texel intensity 0..31);
//  - keyed: the unshaded colour where the texel equals key, else the texel;
//  - direct: the texel.
inline bool writeTexturedRun(TColor32* dst, std::int64_t count, const TColor32* texRow, std::int64_t width,
                             std::int64_t col, std::uint8_t mode, TColor32 key, TColor32 colour, const ShadeTable* shades,
                             std::int64_t shade) {
    if ((mode == 0 && shades == nullptr) || width <= 0) return false;
    if (col < 0 || col >= width) col = 0;
    const bool tableShade = shade >= -128 && shade <= 127 - 31;
    const TColor32* base = shades != nullptr && tableShade ? shades->data() + (shade + 128) : nullptr;
    // In pieces that end where the texture row wraps, so that the loops over
    // the pieces have no wrap test and vectorise; the mode is chosen once.
    const auto forEachPiece = [&](auto piece) {
        while (count > 0) {
            const std::int64_t n = std::min(count, width - col);
            piece(dst, texRow + col, n);
            dst += n;
            count -= n;
            col = 0;
        }
    };
    switch (mode) {
    case 0:
        if (base != nullptr) {
            forEachPiece([&](TColor32* d, const TColor32* src, std::int64_t n) {
                writeShadedPiece(d, src, n, colour, base, shade);
            });
        } else {
            forEachPiece([&](TColor32* d, const TColor32* src, std::int64_t n) {
                for (std::int64_t i = 0; i < n; ++i) d[i] = ShadeFrom(*shades, colour, shade + TexelShade(src[i]));
            });
        }
        break;
    case 1:
        forEachPiece([&](TColor32* d, const TColor32* src, std::int64_t n) { writeKeyedPiece(d, src, n, key, colour); });
        break;
    default:
        forEachPiece([&](TColor32* d, const TColor32* src, std::int64_t n) { writeDirectPiece(d, src, n); });
        break;
    }
    return true;
}

}  // namespace furloom
