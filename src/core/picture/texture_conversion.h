#pragma once
#include <cstdint>
#include <vector>

#include "breedfile/bmp_codec.h"
#include "render/bitmap32.h"

namespace furloom {

// The palette index the game draws as transparent.
inline constexpr std::uint8_t kTransparentTextureIndex = 253;

// The first of 4, 8, 16, 32, 64, 128 that is not below x; 128 above that.
int texturePowerOfTwo(int x);

struct TextureSize {
    int width = 0;
    int height = 0;
    bool operator==(const TextureSize&) const = default;
};
// The size an imported picture gets: the longer side (the height on a tie)
// becomes a power of two, the other side keeps the proportion as near as
// rounding (halves to even) allows and is then made a power of two too.
TextureSize importedTextureSize(int width, int height);

// The game palette index nearest to a colour (smallest sum of squared
// channel differences, the lowest index on a tie) among the indices a
// texture may use for a visible pixel: 1 to 254 without 253.
int nearestTextureIndex(int red, int green, int blue);

// Quantizes to the game palette: pixels with alpha below 128 become index
// 253; every other pixel its nearest index, the colour error spread
// Floyd-Steinberg fashion (7/16 right, 3/16 below left, 5/16 below, 1/16 below
// right; each neighbour's channel rounded, halves to even, and clamped to
// 0..255). Transparent pixels spread no error. The colour table is the game
// palette.
IndexedBitmap quantizeToGamePalette(const TBitmap32& image);

// An imported picture as a game texture: opaque magenta becomes transparent,
// the picture is resized to importedTextureSize with a Lanczos filter and
// quantized to the game palette. Raises Error for a picture without pixels.
IndexedBitmap convertPictureToTexture(const TBitmap32& picture);

// convertPictureToTexture written as the 8-bit Windows bitmap file the game
// reads.
std::vector<std::uint8_t> convertPictureToTextureBmp(const TBitmap32& picture);

}  // namespace furloom
