#include "editing/document/breed_document.h"

#include <atomic>

#include "breedfile/codepage_1252.h"
#include "breedfile/description_resource.h"
#include "breedfile/host_path.h"
#include "breedfile/resource_update.h"
#include "common/errors.h"
#include "description/text_utils.h"
#include "model/breed.h"

namespace furloom {

BreedDocument::BreedDocument(std::unique_ptr<TBreed> breed, std::filesystem::path path, std::u16string descriptionName)
    : breed_(std::move(breed)),
      path_(std::move(path)),
      descriptionName_(std::move(descriptionName)),
      state_(newStateNumber()),
      savedState_(state_) {}

BreedDocument::~BreedDocument() = default;

std::uint64_t BreedDocument::newStateNumber() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

std::string BreedDocument::descriptionNameUtf8() const {
    std::string out;
    for (char16_t c : descriptionName_) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

std::string BreedDocument::descriptionText() const {
    std::string text;
    breed_->SaveToText(text);
    return text;
}

void BreedDocument::save() {
    const std::string text = descriptionText();
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    if (imported_.empty()) {
        writeDescriptionBytes(path_, descriptionName_, bytes);
    } else {
        // The description refers to the imported pictures: both go in one
        // commit, or neither.
        if (descriptionName_.empty()) throw Error("A description needs a name to be stored under");
        auto handle = openBreedForUpdate(path_);
        if (!handle->update(kDescriptionType, descriptionName_, kLanguageUsEnglish, bytes))
            throw Error("Couldn't store the description in the breed file");
        if (!writeImportedTextures(*handle, imported_)) {
            handle->discard();
            throw Error(kImportInsertRefusal);
        }
        handle->commit();
        imported_.clear();
    }
    markSaved();
}

namespace {

bool sameResourceName(const std::string& a, const std::string& b) { return asciiLower(a) == asciiLower(b); }

}  // namespace

std::optional<ImportedTexture> BreedDocument::holdImportedTexture(ImportedTexture texture) {
    for (ImportedTexture& held : imported_) {
        if (sameResourceName(held.resourceName, texture.resourceName)) {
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
        return;
    }
}

void BreedDocument::swapSections(SectionList& other, std::uint64_t newState) {
    breed_->Sections.swap(other);
    state_ = newState;
}

}  // namespace furloom
