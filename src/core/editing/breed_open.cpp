#include "editing/breed_open.h"

#include "breedfile/description_resource.h"

namespace furloom {

std::unique_ptr<BreedDocument> openBreedDocument(const std::filesystem::path& path, const BreedFileLoad& how,
                                                 const std::u16string& descriptionName) {
    auto breed = loadBreedFile(path, how);
    return std::make_unique<BreedDocument>(std::move(breed), path,
                                           descriptionName.empty() ? currentDescriptionName() : descriptionName);
}

}  // namespace furloom
