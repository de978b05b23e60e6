#pragma once
#include <string>

#include "render/bitmap32.h"

namespace furloom {

// The games' 256-colour palettes. Every colour of a breed description is an
// index into pfpPetz; the others are only offered by the colour controls.
enum class TPFPalType { pfpPetz, pfpBabyz, pfpOddballz, pfpCatz1, pfpDogz1 };

// The palette's colour at index as an opaque TColor32; fallback for any index
// outside 0..255. A selector value outside the enumeration reads pfpPetz.
TColor32 PaletteColour(TPFPalType palette, int index, TColor32 fallback);

// The pfpPetz colour, as the renderer and the breed model use it; opaque black
// unless told otherwise.
TColor32 PaletteColour(int index, TColor32 fallback = makeColor32(0, 0, 0));

// "Petz 2-5", "Babyz", "Oddballz", "Catz 1", "Dogz 1", or "Unknown palette".
std::string PaletteName(TPFPalType palette);

}  // namespace furloom
