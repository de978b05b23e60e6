#pragma once
#include <filesystem>

#include "render/bitmap32.h"

namespace furloom::cli {

// Reads a picture in any format the image readers know (PNG, JPEG, GIF, BMP
// and more) as 32-bit ARGB; pictures without transparency come out opaque.
// Raises Error naming the file and the reader's reason.
TBitmap32 readPicture(const std::filesystem::path& file);

}  // namespace furloom::cli
