/*
 * Holds the open breed with its state numbers, pending imported textures and last known module,
 * and writes the description back to its file. Edit commands swap section lists in and out
 * together with a state number, and comparing that number with the saved one tells whether
 * anything changed. A save stores description and textures through one update handle, and only
 * after its commit does the document take over the new module, drop the textures and mark itself
 * saved.
 */
#include "editing/document/breed_document.h"

#include <atomic>
#include <optional>

#include "breedfile/codepage_1252.h"
#include "breedfile/description_resource.h"
#include "breedfile/host_path.h"
#include "breedfile/module_salvage.h"
#include "breedfile/resource_module.h"
#include "breedfile/resource_update.h"
#include "common/errors.h"
#include "description/text_utils.h"
#include "model/breed.h"

namespace furloom {

// savedState_ copies state_, which works because state_ is declared first in the class; a new
// document therefore starts unmodified.
BreedDocument::BreedDocument(std::unique_ptr<TBreed> breed, std::filesystem::path path, std::u16string descriptionName)
    : breed_(std::move(breed)),
      path_(std::move(path)),
      descriptionName_(std::move(descriptionName)),
      state_(newStateNumber()),
      savedState_(state_) {}

BreedDocument::~BreedDocument() = default;

std::uint64_t BreedDocument::newStateNumber() {
    // The counter is shared by every document in the process and starts at 1, so the 0 that
    // DescriptionEdit starts its before_ and after_ with is not a number handed out at the start.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

std::string BreedDocument::descriptionNameUtf8() const {
    std::string out;
    // Works per UTF-16 unit: ASCII passes through, and anything from 0x80 up becomes one '?', so a
    // surrogate pair gives two.
    for (char16_t c : descriptionName_) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

std::string BreedDocument::descriptionText() const {
    std::string text;
    breed_->SaveKeptText(text);
    return text;
}

void BreedDocument::save() {
    const std::string text = descriptionText();
    // A view into text, not a copy, so text has to outlive every use of bytes.
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    if (descriptionName_.empty()) throw Error("A description needs a name to be stored under");
    const std::string file = "'" + path_.filename().string() + "'";
    const auto damaged = [&](const std::string& cause) {
        return BreedFileError(BreedFileProblem::Damaged,
                              "The breed file " + file + " is damaged (" + cause +
                                  ") and cannot be saved into. Save As can write your breed to a new file "
                                  "from everything that could be read.");
    };
    // Whether what refused the file is the damage the open already found.
    const auto knownDamage = [&]() -> std::optional<std::string> {
        if (!module_) return std::nullopt;
        const auto damage = moduleDamage(*module_);
        if (damage.empty()) return std::nullopt;
        std::string all;
        // Findings are joined with "; " only between them: "a" and "b" give "a; b".
        for (const auto& d : damage) all += (all.empty() ? "" : "; ") + d;
        return all;
    };
    std::unique_ptr<ResourceUpdate> handle;
    try {
        handle = openBreedForUpdate(path_);
    } catch (const BreedFileError& e) {
        if (e.problem() == BreedFileProblem::Missing)
            throw BreedFileError(BreedFileProblem::Missing,
                                 "The breed file " + file + " is gone: it was moved, renamed or deleted after it "
                                 "was opened. Save As can still save your breed to a new file.");
        // Only a file refused as no module, whose module already showed damage when last read, is
        // reported as damaged; in other cases the original error goes on unchanged.
        if (e.problem() == BreedFileProblem::NotAModule)
            if (auto damage = knownDamage()) throw damaged(*damage);
        throw;
    }
    // The description refers to the imported pictures: both go in one commit,
    // or neither.
    if (!handle->update(kDescriptionType, descriptionName_, kLanguageUsEnglish, bytes))
        throw Error("Couldn't store the description in the breed file " + file);
    if (!writeImportedTextures(*handle, imported_)) {
        handle->discard();
        throw Error(kImportInsertRefusal);
    }
    try {
        handle->commit();
    } catch (const IoError&) {
        // Passed on as it is, so a failed write is never reworded as file damage, even when the
        // module had known damage.
        throw;
    } catch (const Error&) {
        if (auto damage = knownDamage()) throw damaged(*damage);
        throw;
    }
    // Reached only when the commit succeeded. After any throw above, the textures are still held
    // and the document's saved state is unchanged, so the save can be tried again.
    module_ = std::make_shared<const ResourceModule>(std::move(*handle).committedModule());
    imported_.clear();
    markSaved();
}

namespace {

bool sameResourceName(const std::string& a, const std::string& b) { return asciiLower(a) == asciiLower(b); }

}  // namespace

std::optional<ImportedTexture> BreedDocument::holdImportedTexture(ImportedTexture texture) {
    for (ImportedTexture& held : imported_) {
        if (sameResourceName(held.resourceName, texture.resourceName)) {
            // The new texture takes the old one's slot, which keeps the order and the one-per-name
            // rule. The old one goes back to the caller, who can hand it to dropImportedTexture on
            // undo.
            std::optional<ImportedTexture> previous = std::move(held);
            held = std::move(texture);
            return previous;
        }
    }
    imported_.push_back(std::move(texture));
    return std::nullopt;
}

void BreedDocument::dropImportedTexture(const std::string& resourceName, std::optional<ImportedTexture> previous) {
    for (auto it = imported_.begin(); it != imported_.end(); ++it) {
        if (!sameResourceName(it->resourceName, resourceName)) continue;
        if (previous) {
            *it = std::move(*previous);
        } else {
            imported_.erase(it);
        }
        // Names are unique in the list, so the first match is the only one; leaving here also
        // avoids using the iterator after erase. An unknown name changes nothing.
        return;
    }
}

void BreedDocument::swapSections(SectionList& other, std::uint64_t newState) {
    // Swapping vectors moves no section, so pointers to sections stay valid, though they may now
    // belong to the other list. savedState_ is left alone: undoing back to the saved number makes
    // the document unmodified again.
    breed_->Sections.swap(other);
    state_ = newState;
}

}  // namespace furloom
