#pragma once
#include "breedfile/bmp_codec.h"

namespace furloom::demo {

// Pictures drawn by the demo in the game palette (8-bit, palette indices).

// Fur: fine dark strands on grey, for "colour with ball colour" (argument 1).
IndexedBitmap hairTexture();
// Brown and tan bands, shown unchanged (argument 0).
IndexedBitmap stripesTexture();
// Dark patches on a background of palette index kPatchKey, which the
// description names as the transparent colour (argument kPatchKey).
inline constexpr int kPatchKey = 40;
IndexedBitmap patchTexture();
// Soft grey dots, colour with ball colour; stored in the breed files themselves.
IndexedBitmap dotsTexture();

}  // namespace furloom::demo
