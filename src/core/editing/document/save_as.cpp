/*
 * Writes a breed out under a new ID and name, and finds which IDs the breed files in the game
 * folders already use. Both save functions go through writeNewBreed, which checks the ID and then
 * chooses: a target that is the source file itself is updated in place, while another path gets a
 * module built from a clone of the source or from what salvage could read. Its Error and bad_alloc
 * failures come out as SaveAsError, and an open document is changed only after the write has
 * returned.
 */
#include "editing/document/save_as.h"

#include <algorithm>
#include <map>
#include <vector>

#include "breedfile/breed_identity.h"
#include "breedfile/codepage_1252.h"
#include "breedfile/description_resource.h"
#include "breedfile/host_path.h"
#include "breedfile/installation.h"
#include "breedfile/module_salvage.h"
#include "breedfile/pe_rebuild.h"
#include "breedfile/resource_id.h"
#include "breedfile/resource_module.h"
#include "breedfile/resource_update.h"
#include "breedfile/string_table.h"
#include "common/byte_rope.h"
#include "common/file_io.h"
#include "editing/textures/texture_import.h"

namespace furloom {

namespace fs = std::filesystem;

namespace {

// A path that cannot be compared, such as a target that does not exist yet, counts as a different
// file.
bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    const bool same = fs::equivalent(a, b, ec);
    return !ec && same;
}

// The span only borrows the string's bytes, so text must outlive it.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// What Save As stores in the new breed besides its identity.
struct NewBreedContent {
    // Used only when text is set.
    std::u16string descriptionName;
    const std::string* text = nullptr;  // none: the descriptions stay as they are
    // Null: no pictures are added.
    const std::vector<ImportedTexture>* imported = nullptr;
};

// Onto the breed file itself: one update of the file as it now is.
ResourceModule saveInPlace(const fs::path& path, int id, const std::u16string& name, const NewBreedContent& content) {
    // The identity resources are made from the tree of this handle, not from a module read
    // earlier. The name goes in as a whole string block, because a string table resource holds 16
    // strings and cannot be replaced one string at a time.
    auto handle = openBreedForUpdate(path);
    const BreedIdentityResources identity = breedIdentityResources(handle->tree(), id, name);
    if (!handle->update(kRtRcdata, kSpriteResource, kLanguageUsEnglish, identity.sprite) ||
        !handle->update(kRtString, TStringtabledecoder::blockOf(kBreedNameString), kLanguageUsEnglish,
                        identity.stringBlock))
        throw Error("Couldn't store the breed's ID and name");
    if (content.text != nullptr &&
        !handle->update(kDescriptionType, content.descriptionName, kLanguageUsEnglish, bytesOf(*content.text)))
        throw Error("Couldn't store the description");
    if (content.imported != nullptr && !writeImportedTextures(*handle, *content.imported))
        throw Error(kImportInsertRefusal);
    // Reached only when every update above was accepted, since a refusal throws first. The module
    // is then moved out of the handle, which must not be used again.
    handle->commit();
    return std::move(*handle).committedModule();
}

// Onto another path: the new module made from the source module as read,
// written beside target and renamed over it. A damaged source gives what
// could be read; lost says what not.
ResourceModule saveCopy(const ResourceModule& source, const fs::path& target, int id, const std::u16string& name,
                        const NewBreedContent& content, std::vector<std::string>& lost) {
    if (source.image.dataDirectory(PeImage::kResourceDirectory).rva == 0)
        throw FormatError("the breed file has no resource section");
    // A clone, because source may be the module the open document still holds and must stay as it
    // is if a later step throws.
    ResourceModule made = source.clone();
    if (!moduleDamage(source).empty()) {
        SalvagedModule salvaged = salvageModule(source);
        made = std::move(salvaged.module);
        lost = std::move(salvaged.lost);
    }
    // Has to follow the salvage, which replaces the whole of made and would drop an ID and name
    // set earlier.
    setBreedIdentity(made.tree, id, name);
    if (content.text != nullptr)
        made.tree.set(kDescriptionType, content.descriptionName, kLanguageUsEnglish, bytesOf(*content.text));
    if (content.imported != nullptr)
        for (const ImportedTexture& t : *content.imported)
            made.tree.set(ResourceId("BMP"), ResourceId(t.resourceName), kLanguageUsEnglish, t.bmp);
    const ByteRope rebuilt = rebuildModuleResourcesInPieces(*made.bytes, made.image, made.tree);
    writeFileAtomically(target, rebuilt.pieces());
    // The target was written from the readable resources alone, so the module that stands for it
    // lists nothing as unreadable.
    made.unreadable.clear();
    return made;
}

// What a Save As wrote.
struct WrittenBreed {
    // Tells saveBreedAs whether the document keeps its path.
    bool inPlace = false;
    ResourceModule module;  // as the target now holds it
    // Stays empty for a save in place and for an undamaged source.
    std::vector<std::string> lost;
};

// The one road of both: source is the breed's path, held the module read
// from it (none: read it now).
WrittenBreed writeNewBreed(const fs::path& source, const ResourceModule* held, const fs::path& target,
                           const NewBreedIdentity& identity, const NewBreedContent& content) {
    try {
        const std::u16string name = utf8ToUtf16(identity.Name.empty() ? target.stem().string() : identity.Name);
        // Checked before a file is opened or written, so -1 or 65536 is refused with source and
        // target untouched.
        if (identity.Id < 0 || identity.Id > 0xFFFF)
            throw Error("A breed ID is a number from 0 to 65535, not " + std::to_string(identity.Id));
        WrittenBreed written;
        if (sameFile(source, target)) {
            written.inPlace = true;
            written.module = saveInPlace(source, identity.Id, name, content);
            return written;
        }
        // Declared outside the if because held points into it until saveCopy has returned.
        std::optional<ResourceModule> read;
        if (held == nullptr) held = &read.emplace(readBreedModuleForEditing(source));
        written.module = saveCopy(*held, target, identity.Id, name, content, written.lost);
        return written;
    } catch (const Error& e) {
        // Only what() is carried over, as the cause. The type of the caught error is lost, and
        // exceptions other than Error and bad_alloc pass through unchanged.
        throw SaveAsError(e.what());
    } catch (const std::bad_alloc&) {
        throw SaveAsError("Not enough memory");
    }
}

}  // namespace

int breedIdForSaveAs(const fs::path& breedFile) { return breedIdForSaving(readBreedModule(breedFile).tree); }

int breedIdForSaveAs(const BreedDocument& document) {
    if (!document.module()) return breedIdForSaveAs(document.path());
    return breedIdForSaving(document.module()->tree);
}

std::vector<std::string> saveBreedAs(BreedDocument& document, const fs::path& target,
                                     const NewBreedIdentity& identity) {
    // A named local because the content passed below holds a pointer to it during the whole write.
    const std::string text = document.descriptionText();
    WrittenBreed written = writeNewBreed(document.path(), document.module().get(), target, identity,
                                         {document.descriptionName(), &text, &document.importedTextures()});
    // The document changes start here, after the write. If writeNewBreed throws, path, module,
    // imported pictures and saved state are still the old ones.
    if (!written.inPlace) document.setPath(target);
    document.setModule(std::make_shared<const ResourceModule>(std::move(written.module)));
    // The new breed holds the imported pictures the description refers to.
    document.clearImportedTextures();
    document.markSaved();
    return std::move(written.lost);
}

std::vector<std::string> copyBreedAs(const fs::path& source, const fs::path& target,
                                     const NewBreedIdentity& identity) {
    // The null module makes writeNewBreed read source now, and the empty content leaves
    // descriptions and pictures alone, so only the ID and name are set.
    return writeNewBreed(source, nullptr, target, identity, {}).lost;
}

// Goes through the configured folders in order, and through the files of each in sorted order, so
// the file reported for a shared ID does not depend on how the file system lists them.
std::map<int, fs::path> breedIdsInUse(const GameInstallation& installation, bool dog, const fs::path& except) {
    std::map<int, fs::path> inUse;
    const std::string extension = dog ? ".dog" : ".cat";
    for (const auto& root : installation.configuredFolders()) {
        if (root.empty()) continue;
        const auto folder = resolveGamePath(root, dog ? "\\Resource\\Dogz" : "\\Resource\\Catz", HostEntryKind::Directory);
        if (!folder) continue;
        std::error_code ec;
        std::vector<fs::path> files;
        // The error_code forms do not throw: a folder that fails partway ends the loop, and the
        // files found so far still count.
        for (fs::directory_iterator it(*folder, ec), end; !ec && it != end; it.increment(ec)) {
            // Compared in lower case, so "REX.DOG" counts as a dog.
            if (asciiLower(it->path().extension().string()) == extension) files.push_back(it->path());
        }
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            if (!except.empty() && sameFile(file, except)) continue;
            try {
                // try_emplace keeps the entry already there: if a.dog and b.dog in one folder both
                // use 20000, a.dog is reported. A file without an ID adds nothing.
                if (const auto id = breedIdOf(readBreedModule(file).tree)) inUse.try_emplace(*id, file);
            } catch (const Error&) {
                // A file that is not a sound breed uses no ID.
            }
        }
    }
    return inUse;
}

// Builds the whole map for a single lookup, so each call reads the species' breed files again.
std::optional<fs::path> breedFileUsingId(const GameInstallation& installation, bool dog, int id,
                                         const fs::path& except) {
    const auto inUse = breedIdsInUse(installation, dog, except);
    const auto it = inUse.find(id);
    if (it == inUse.end()) return std::nullopt;
    return it->second;
}

}  // namespace furloom
