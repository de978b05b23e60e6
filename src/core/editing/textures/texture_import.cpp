/*
 * Turns pictures into textures and serves them from a list of held imports until they are written
 * into the breed file. That list answers the drawing code, the check for names in use and the
 * final write. When two imports share a name, the later one wins in drawing and in writing alike.
 */
#include "editing/textures/texture_import.h"

#include <algorithm>
#include <cctype>

#include "breedfile/bmp_codec.h"
#include "breedfile/resource_id.h"
#include "breedfile/resource_module.h"
#include "breedfile/resource_update.h"
#include "picture/texture_conversion.h"
#include "editing/textures/texture_names.h"

namespace furloom {

namespace {

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // Equal sizes keep std::equal inside b. The casts are needed because tolower is undefined for
    // negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

ImportedTexture importTexture(const TBitmap32& picture, const std::filesystem::path& pictureFile,
                              const std::filesystem::path& breedPath, const std::string& textureFolder) {
    ImportedTexture out;
    out.resourceName = safeTextureResourceName(pictureFile.stem().string());
    out.textureName = breedTextureName(breedPath, textureFolder, out.resourceName);
    out.bmp = convertPictureToTextureBmp(picture);
    // Decoded from the converted bytes rather than copied from picture, so what is drawn includes
    // the changes the conversion made.
    out.bitmap = decodeBmp(out.bmp);
    return out;
}

bool breedHasTextureResource(const std::filesystem::path& breedPath, const std::string& resourceName) {
    return hasResource(breedPath, ResourceId("BMP"), ResourceId(resourceName));
}

bool textureResourceExists(const std::filesystem::path& breedPath, const std::vector<ImportedTexture>& held,
                           const std::string& resourceName) {
    // The held imports are asked first; the breed file is consulted only when none of them
    // matches.
    return std::any_of(held.begin(), held.end(),
                       [&](const ImportedTexture& t) { return equalsIgnoringAsciiCase(t.resourceName, resourceName); }) ||
           breedHasTextureResource(breedPath, resourceName);
}

TextureLoader withImportedTextures(const std::vector<ImportedTexture>& held, TextureLoader fallback) {
    return [&held, fallback = std::move(fallback)](const std::string& name) {
        // The latest import of a name is the one the breed file will keep.
        for (auto it = held.rbegin(); it != held.rend(); ++it) {
            if (equalsIgnoringAsciiCase(it->textureName, name)) return it->bitmap;
        }
        return fallback(name);
    };
}

bool writeImportedTextures(ResourceUpdate& update, const std::vector<ImportedTexture>& held) {
    // Written oldest first, so a later import replaces an earlier one of the same name. On a
    // failure the earlier textures are already in the update.
    for (const ImportedTexture& t : held) {
        if (!update.update(ResourceId("BMP"), ResourceId(t.resourceName), ResourceId(kLanguageUsEnglish), t.bmp)) {
            return false;
        }
    }
    return true;
}

}  // namespace furloom
