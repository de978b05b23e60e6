#include "breedfile/texture_loading.h"

#include <string>

#include "breedfile/bmp_codec.h"
#include "breedfile/codepage_1252.h"
#include "breedfile/resource_id.h"
#include "breedfile/resource_module.h"
#include "common/errors.h"
#include "common/file_io.h"
#include "description/list_records.h"
#include "description/lnz_line.h"

namespace furloom {

TBitmap32 loadTextureBitmap(const TTexturelocationrecord& location, std::string_view textureName) {
    switch (location.kind) {
        case TextureLocationKind::NotFound: throw ETexturenotfound(std::string(textureName));
        case TextureLocationKind::File: return decodeBmp(readFile(location.location));
        case TextureLocationKind::Resource: {
            // Reading needs no update handle: opening the module read-only also
            // works for a game installed where the user may not write, and
            // cannot change the file.
            const ResourceModule module = ResourceModule::load(location.location);
            const ResourceLeaf* leaf =
                module.tree.find(ResourceId("BMP"), ResourceId(location.name), ResourceId(kLanguageUsEnglish));
            if (leaf == nullptr) {
                throw FormatError("The texture resource \"" + cp1252ToUtf8(location.name) + "\" of " +
                                  location.location.string() + " cannot be read");
            }
            return decodeBmp(leaf->data);
        }
    }
    throw ETexturenotfound(std::string(textureName));
}

TBitmap32 loadTextureBitmap(const GameInstallation& installation, const std::filesystem::path& breedPath,
                            std::string_view textureName) {
    return loadTextureBitmap(locateTexture(installation, breedPath, textureName), textureName);
}

// Declared with the record; defined here because it needs the game installation.
void tLNZtexturelist::LoadTexture(const std::string& breedPath) {
    Bitmap = loadTextureBitmap(GameInstallation::current(), breedPath, Name);
}

}  // namespace furloom
