#pragma once
#include <filesystem>
#include <string_view>

#include "breedfile/installation.h"
#include "breedfile/texture_location.h"
#include "render/bitmap32.h"

namespace furloom {

// Reads the picture a texture location names: the "BMP" resource (language
// 1033) of the module, or the file, decoded as a Windows bitmap. Raises
// ETexturenotfound for a location of kind NotFound (carrying textureName),
// FormatError or IoError when the data cannot be read or decoded.
TBitmap32 loadTextureBitmap(const TTexturelocationrecord& location, std::string_view textureName);

// Locates textureName for the breed at breedPath and reads it.
TBitmap32 loadTextureBitmap(const GameInstallation& installation, const std::filesystem::path& breedPath,
                            std::string_view textureName);

}  // namespace furloom
