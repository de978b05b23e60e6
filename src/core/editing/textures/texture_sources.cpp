#include "editing/textures/texture_sources.h"

#include <algorithm>

#include "breedfile/bmp_codec.h"
#include "breedfile/codepage_1252.h"
#include "breedfile/resource_id.h"
#include "breedfile/resource_module.h"
#include "common/errors.h"
#include "editing/textures/texture_list_display.h"
#include "editing/textures/texture_names.h"

namespace furloom {

const char* textureSourceCaption(TextureSource source) {
    switch (source) {
        case TextureSource::DogzTextures: return "Dogz textures";
        case TextureSource::CatzTextures: return "Catz textures";
        case TextureSource::PetzTextures: return "Petz textures";
        case TextureSource::BreedFile: return "Breed file";
    }
    return "";
}

std::filesystem::path textureSourceModule(TextureSource source, const GameInstallation& installation,
                                          const std::filesystem::path& breedPath) {
    switch (source) {
        case TextureSource::DogzTextures: return installation.dogzLibrary();
        case TextureSource::CatzTextures: return installation.catzLibrary();
        case TextureSource::PetzTextures: return installation.petzLibrary();
        case TextureSource::BreedFile: return breedPath;
    }
    return {};
}

std::string textureSourceName(TextureSource source, const std::filesystem::path& breedPath,
                              const std::string& textureFolder, const std::string& itemName) {
    if (source == TextureSource::BreedFile) return breedTextureName(breedPath, textureFolder, itemName);
    return libraryTextureName(itemName);
}

std::vector<TextureSourceItem> listTextureSource(const std::filesystem::path& module, const LogSink& log) {
    std::vector<TextureSourceItem> items;
    if (module.empty()) return items;
    ResourceModule resources;
    try {
        resources = ResourceModule::load(module);
    } catch (const Error& e) {
        if (log) log("Couldn't list the textures of " + module.string() + ": " + e.what());
        return items;
    }
    const ResourceId bmp("BMP");
    const ResourceId language(kLanguageUsEnglish);
    for (const auto& type : resources.tree.types()) {
        if (!type->type.equalsIgnoringCase(bmp)) continue;
        for (const auto& name : type->names) {
            if (!name->name.isName()) continue;
            TextureSourceItem item{utf16ToCp1252(name->name.name()),
                                   TBitmap32(kTextureSourcePictureSize, kTextureSourcePictureSize)};
            const auto leaf = std::find_if(name->languages.begin(), name->languages.end(),
                                           [&](const auto& l) { return l->language == language; });
            try {
                if (leaf == name->languages.end()) throw FormatError("it has no US English version");
                item.picture = textureCorner(decodeBmp((*leaf)->data), kTextureSourcePictureSize);
            } catch (const Error& e) {
                if (log) log("Couldn't read texture '" + cp1252ToUtf8(item.name) + "' of " + module.string() + ": " + e.what());
            }
            items.push_back(std::move(item));
        }
    }
    return items;
}

}  // namespace furloom
