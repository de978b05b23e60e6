/*
 * Ties a breed to the path and resource name its description is written to, and tracks its content
 * by state numbers, the saved one starting equal to the current one.
 */
#include "editing/breed_document.h"

#include <atomic>

#include "breedfile/codepage_1252.h"
#include "breedfile/description_resource.h"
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

// One atomic counter serves all documents, so numbers differ across documents and threads.
std::uint64_t BreedDocument::newStateNumber() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

std::string BreedDocument::descriptionNameUtf8() const {
    std::string out;
    // Works per UTF-16 unit: a surrogate pair becomes two '?'.
    for (char16_t c : descriptionName_) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

std::string BreedDocument::descriptionText() const {
    std::vector<std::string> lines;
    breed_->SaveToStrings(lines);
    return joinLinesCrLf(lines);
}

void BreedDocument::save() {
    const std::string text = descriptionText();
    writeDescriptionBytes(path_, descriptionName_,
                          std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    // An exception from the write skips this step.
    markSaved();
}

void BreedDocument::swapSections(SectionList& other, std::uint64_t newState) {
    // The caller's list receives the previous sections, so swapping again with the old number
    // restores both.
    breed_->Sections.swap(other);
    state_ = newState;
}

}  // namespace furloom
