#pragma once
#include "render/bitmap32.h"

namespace furloom {

// Resamples source to width x height (both at least 1) with a three-lobed
// Lanczos filter, widened by the scale when shrinking so every source pixel
// counts. Colours are weighted by their alpha, so fully transparent pixels
// (whatever colour they hold) do not darken or tint the opaque ones beside
// them; pixels beyond the edges repeat the edge. An axis whose size does not
// change is not filtered.
TBitmap32 resampleLanczos(const TBitmap32& source, int width, int height);

}  // namespace furloom
