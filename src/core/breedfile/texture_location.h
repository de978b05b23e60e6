#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "breedfile/installation.h"

namespace furloom {

enum class TextureLocationKind : std::uint8_t { NotFound = 0, Resource = 1, File = 2 };

// Where a texture named by a description lives.
struct TTexturelocationrecord {
    TextureLocationKind kind = TextureLocationKind::NotFound;
    // Resource: the module that holds it; File: the file's host path.
    std::filesystem::path location;
    // Resource: the "BMP" resource's name as the module stores it; File: the
    // file name part of the texture name. In the description's code page.
    std::string name;
};

// The resource name a texture is stored under: the file name part of the
// texture name without its extension, in upper case ("\art\hair10.bmp" -> "HAIR10").
std::string textureStem(std::string_view textureName);

// Looks a texture name up: as a file below the Dogz root, then the Catz root
// (letter case ignored; a name reaching outside the root is not found there),
// then as a "BMP" resource named by its stem in the breed file (when
// breedPath is not empty), the Dogz, Catz and Petz libraries, taking the first
// module that has it. The resource's stored name is returned, so a name that
// differs from the stem only in case can still be fetched.
TTexturelocationrecord locateTexture(const GameInstallation& installation, const std::filesystem::path& breedPath,
                                     std::string_view textureName);

}  // namespace furloom
