#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "editing/textures/texture_list_edits.h"
#include "render/bitmap32.h"

namespace furloom {

class ResourceUpdate;

inline constexpr const char* kImportReadRefusal = "Couldn't load your texture from the file. Try again";
inline constexpr const char* kImportInsertRefusal = "Couldn't insert your texture into the breed file. Try again";

// A picture converted into a texture of the breed. The open document holds
// it until Save writes it into the breed file with the description; until
// then the texture is drawn from bitmap.
struct ImportedTexture {
    // The "BMP" resource name: the picture file's stem made safe, upper case.
    std::string resourceName;
    // The name the texture record gets: "\ptzfiles\SPECIES\FOLDER\NAME.bmp".
    std::string textureName;
    // The 8-bit Windows bitmap file written into the breed file.
    std::vector<std::uint8_t> bmp;
    // bmp decoded, as the breed file will give it back.
    TBitmap32 bitmap;
};

// Converts picture (read from pictureFile, whose stem names the resource) for
// the breed at breedPath whose texture folder (string 1002) is textureFolder.
// Raises Error when the picture has no pixels.
ImportedTexture importTexture(const TBitmap32& picture, const std::filesystem::path& pictureFile,
                              const std::filesystem::path& breedPath, const std::string& textureFolder);

// True when the breed file already has a "BMP" resource of that name
// (ignoring case), which an import of that name would replace. Read-only.
bool breedHasTextureResource(const std::filesystem::path& breedPath, const std::string& resourceName);

// breedHasTextureResource, or one of the held imports has that name
// (ignoring case): an import of that name replaces a texture.
bool textureResourceExists(const std::filesystem::path& breedPath, const std::vector<ImportedTexture>& held,
                           const std::string& resourceName);

// A loader that gives the held imports' pictures for their texture names
// (ignoring case) and asks fallback for every other name. held is read at
// each call, so it must outlive the loader.
TextureLoader withImportedTextures(const std::vector<ImportedTexture>& held, TextureLoader fallback);

// Writes every held import into an open update of the breed file ("BMP", its
// resource name, language 1033; an existing one is replaced). False when one
// could not be written; the caller then discards the update.
bool writeImportedTextures(ResourceUpdate& update, const std::vector<ImportedTexture>& held);

}  // namespace furloom
