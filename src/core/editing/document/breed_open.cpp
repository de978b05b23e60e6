/*
 * Turns description names into entries with a young-pet flag, and opens a breed by moving the
 * parts of one load result into a new document.
 */
#include "editing/document/breed_open.h"

#include "breedfile/resource_id.h"

namespace furloom {

std::vector<DescriptionEntry> describeDescriptions(const std::vector<std::u16string>& names) {
    std::vector<DescriptionEntry> out;
    out.reserve(names.size());
    for (const auto& name : names) out.push_back({name, isYoungDescriptionName(name)});
    return out;
}

std::unique_ptr<BreedDocument> openBreedDocument(const std::filesystem::path& path, const BreedFileLoad& how,
                                                 const std::u16string& descriptionName) {
    LoadedBreedFile loaded = loadBreedFileDescription(path, how, descriptionName);
    // Takes the name the load settled on, not the descriptionName argument, which may be empty or
    // differ in letter case from the stored name.
    auto document = std::make_unique<BreedDocument>(std::move(loaded.Breed), path, std::move(loaded.DescriptionName));
    document->setDescriptionNames(std::move(loaded.DescriptionNames));
    document->setModule(std::move(loaded.Module));
    document->setOpenWarnings(std::move(loaded.Warnings));
    return document;
}

}  // namespace furloom
