#include "editing/document/save_as.h"

#include <algorithm>
#include <vector>

#include "breedfile/breed_identity.h"
#include "breedfile/codepage_1252.h"
#include "breedfile/description_resource.h"
#include "breedfile/host_path.h"
#include "breedfile/installation.h"
#include "breedfile/pe_rebuild.h"
#include "breedfile/resource_id.h"
#include "breedfile/resource_module.h"
#include "breedfile/resource_update.h"
#include "breedfile/string_table.h"
#include "common/file_io.h"
#include "editing/textures/texture_import.h"

namespace furloom {

namespace fs = std::filesystem;

namespace {

bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    const bool same = fs::equivalent(a, b, ec);
    return !ec && same;
}

std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Onto the breed file itself: one update of the file.
void saveInPlace(const fs::path& path, int id, const std::string& name, const std::u16string& descriptionName,
                 const std::string* text, const std::vector<ImportedTexture>& imported) {
    auto handle = openBreedForUpdate(path);
    // The handle's tree is read-only from outside; the identity is computed on
    // a tree of our own and the two resources handed to the update.
    const auto bytes = readFile(path);
    ResourceModule module = ResourceModule::parse(bytes);
    setBreedIdentity(module.tree, id, name);
    const std::uint32_t block = TStringtabledecoder::blockOf(kBreedNameString);
    for (const auto& [type, resource] : {std::pair<std::uint32_t, std::uint32_t>{kRtRcdata, kSpriteResource},
                                         std::pair<std::uint32_t, std::uint32_t>{kRtString, block}}) {
        const ResourceLeaf* leaf = module.tree.find(type, resource, kLanguageUsEnglish);
        if (leaf == nullptr || !handle->update(type, resource, kLanguageUsEnglish, leaf->data))
            throw Error("Couldn't store the breed's ID and name");
    }
    if (text != nullptr && !handle->update(kDescriptionType, descriptionName, kLanguageUsEnglish, bytesOf(*text)))
        throw Error("Couldn't store the description");
    if (!writeImportedTextures(*handle, imported)) throw Error(kImportInsertRefusal);
    handle->commit();
}

// Onto another path: the whole new module made in memory, then written beside
// target and renamed over it.
void saveCopy(const fs::path& source, const fs::path& target, int id, const std::string& name,
              const std::u16string& descriptionName, const std::string* text,
              const std::vector<ImportedTexture>& imported) {
    const auto bytes = readFile(source);
    ResourceModule module = ResourceModule::parse(bytes);
    if (module.image.dataDirectory(PeImage::kResourceDirectory).rva == 0)
        throw FormatError("the breed file has no resource section");
    setBreedIdentity(module.tree, id, name);
    if (text != nullptr) module.tree.set(kDescriptionType, descriptionName, kLanguageUsEnglish, bytesOf(*text));
    for (const ImportedTexture& t : imported)
        module.tree.set(ResourceId("BMP"), ResourceId(t.resourceName), kLanguageUsEnglish, t.bmp);
    const auto rebuilt = rebuildModuleResources(bytes, module.image, module.tree);
    writeFileAtomically(target, rebuilt);
}

}  // namespace

int breedIdForSaveAs(const fs::path& breedFile) {
    const ResourceModule module = readBreedModule(breedFile);
    std::optional<int> id;
    try {
        id = breedIdOf(module.tree);
    } catch (const FormatError&) {
        id.reset();
    }
    if (!id) throw Error(kSpriteResourceInvalid);
    return *id;
}

namespace {

// The one road of both: returns whether target is source itself.
bool writeNewBreed(const fs::path& source, const fs::path& target, const NewBreedIdentity& identity,
                   const std::u16string& descriptionName, const std::string* text,
                   const std::vector<ImportedTexture>& imported) {
    const std::string name = utf16ToCp1252(utf8ToUtf16(identity.Name.empty() ? target.stem().string() : identity.Name));
    try {
        if (identity.Id < 0 || identity.Id > 0xFFFF)
            throw Error("A breed ID is a number from 0 to 65535, not " + std::to_string(identity.Id));
        if (sameFile(source, target)) {
            saveInPlace(source, identity.Id, name, descriptionName, text, imported);
            return true;
        }
        saveCopy(source, target, identity.Id, name, descriptionName, text, imported);
        return false;
    } catch (const Error& e) {
        throw SaveAsError(e.what());
    } catch (const std::bad_alloc&) {
        throw SaveAsError("Not enough memory");
    }
}

}  // namespace

void saveBreedAs(BreedDocument& document, const fs::path& target, const NewBreedIdentity& identity) {
    const std::string text = document.descriptionText();
    if (!writeNewBreed(document.path(), target, identity, document.descriptionName(), &text,
                       document.importedTextures()))
        document.setPath(target);
    // The new breed holds the imported pictures the description refers to.
    document.clearImportedTextures();
    document.markSaved();
}

void copyBreedAs(const fs::path& source, const fs::path& target, const NewBreedIdentity& identity) {
    writeNewBreed(source, target, identity, {}, nullptr, {});
}

std::optional<fs::path> breedFileUsingId(const GameInstallation& installation, bool dog, int id,
                                         const fs::path& except) {
    const std::string extension = dog ? ".dog" : ".cat";
    for (const auto& root : installation.configuredFolders()) {
        if (root.empty()) continue;
        const auto folder = resolveGamePath(root, dog ? "\\Resource\\Dogz" : "\\Resource\\Catz", HostEntryKind::Directory);
        if (!folder) continue;
        std::error_code ec;
        std::vector<fs::path> files;
        for (fs::directory_iterator it(*folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (asciiLower(it->path().extension().string()) == extension) files.push_back(it->path());
        }
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            if (!except.empty() && sameFile(file, except)) continue;
            try {
                if (breedIdOf(readBreedModule(file).tree) == id) return file;
            } catch (const Error&) {
                // A file that is not a sound breed uses no ID.
            }
        }
    }
    return std::nullopt;
}

}  // namespace furloom
