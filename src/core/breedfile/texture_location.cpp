/*
 * Finds where a texture's picture comes from. A loose file below one of the two game roots wins
 * over any resource; failing that, the name is reduced to an upper-case stem and looked for among
 * the "BMP" resources of four modules in a fixed order. The first hit ends the search and fills
 * kind, location and name together.
 */
#include "breedfile/texture_location.h"

#include <array>
#include <optional>
#include <vector>

#include "breedfile/codepage_1252.h"
#include "breedfile/host_path.h"
#include "breedfile/resource_id.h"
#include "breedfile/resource_module.h"

namespace furloom {

namespace {

// The stored name of the module's "BMP" resource that equals stem ignoring
// case; the exact spelling when the module has it.
std::optional<std::u16string> findBmpName(const std::filesystem::path& module, const std::u16string& stem) {
    // locateTexture passes breedPath on unchecked, so an empty path counts as a module without the
    // name.
    if (module.empty()) return std::nullopt;
    const ResourceId wanted(stem);
    std::optional<std::u16string> match;
    for (auto& name : listResourceNames(module, ResourceId("BMP"))) {
        // An exact spelling wins even when a match by case was noted earlier, so the loop goes on
        // after noting one.
        if (name == stem) return name;
        if (!match && ResourceId(name).equalsIgnoringCase(wanted)) match = std::move(name);
    }
    return match;
}

}  // namespace

std::string textureStem(std::string_view textureName) {
    std::string file = gameFileName(textureName);
    // Cuts at the last dot: "a.b.bmp" gives "A.B", and a name without a dot stays whole.
    if (auto dot = file.rfind('.'); dot != std::string::npos) file.erase(dot);
    // Upper case as the resource names are compared: the code page's letters too.
    return utf16ToCp1252(upperCase(cp1252ToUtf16(file)));
}

TTexturelocationrecord locateTexture(const GameInstallation& installation, const std::filesystem::path& breedPath,
                                     std::string_view textureName) {
    TTexturelocationrecord result;
    for (const auto* root : {&installation.dogzRoot(), &installation.catzRoot()}) {
        if (auto file = resolveGamePath(*root, textureName, HostEntryKind::File)) {
            result.kind = TextureLocationKind::File;
            result.location = *file;
            result.name = gameFileName(textureName);
            return result;
        }
    }

    const std::u16string stem = cp1252ToUtf16(textureStem(textureName));
    const std::array<std::filesystem::path, 4> modules = {breedPath, installation.dogzLibrary(),
                                                          installation.catzLibrary(), installation.petzLibrary()};
    for (const auto& module : modules) {
        if (auto stored = findBmpName(module, stem)) {
            result.kind = TextureLocationKind::Resource;
            result.location = module;
            result.name = utf16ToCp1252(*stored);
            return result;
        }
    }
    // Still the default record: kind NotFound, with location and name empty.
    return result;
}

}  // namespace furloom
