#pragma once
#include <string>

#include "render/bitmap32.h"

namespace furloom {

class tLNZtexturelist;

// Side of the pictures of the ball texture tool's list.
inline constexpr int kTexturePickerSide = 50;

// The text of a texture's row in the "Textures" grid: its number, file name
// and argument, each quoted, on three lines separated by CR LF.
std::string textureGridText(int number, const tLNZtexturelist& record);

// The top-left side x side pixels of texture, unscaled; fully transparent
// where the texture has no pixels.
TBitmap32 textureCorner(const TBitmap32& texture, int side);

}  // namespace furloom
