#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "breedfile/installation.h"
#include "render/bitmap32.h"

namespace furloom {

// Where the texture editor's "Select texture" picks from.
enum class TextureSource { DogzTextures, CatzTextures, PetzTextures, BreedFile };
inline constexpr TextureSource kTextureSources[] = {TextureSource::DogzTextures, TextureSource::CatzTextures,
                                                     TextureSource::PetzTextures, TextureSource::BreedFile};

// "Dogz textures", "Catz textures", "Petz textures", "Breed file".
const char* textureSourceCaption(TextureSource source);

// The module a source lists: the Dogz, Catz or Petz library of the
// installation, or the breed file. Empty when the game has none.
std::filesystem::path textureSourceModule(TextureSource source, const GameInstallation& installation,
                                          const std::filesystem::path& breedPath);

// The texture name a picked item stands for: "\art\textures\NAME.bmp" for
// the libraries, "\ptzfiles\SPECIES\FOLDER\NAME.bmp" for the breed file
// (textureFolder is its string 1002).
std::string textureSourceName(TextureSource source, const std::filesystem::path& breedPath,
                              const std::string& textureFolder, const std::string& itemName);

// Side of the pictures of a source list.
inline constexpr int kTextureSourcePictureSize = 64;

struct TextureSourceItem {
    // The "BMP" resource's name, in the game's code page.
    std::string name;
    // The texture cut or widened to 64 by 64 pixels, unscaled; fully
    // transparent where it has no pixels, and all of it when it could not be
    // read.
    TBitmap32 picture;
};

// The "BMP" resources (language 1033) of module in stored order, read
// without an update handle: the game may be running and its folder may be
// read-only. A texture that cannot be read keeps a blank picture and logs
// one line; a module that cannot be read gives no items and one line.
std::vector<TextureSourceItem> listTextureSource(const std::filesystem::path& module, const LogSink& log);

}  // namespace furloom
