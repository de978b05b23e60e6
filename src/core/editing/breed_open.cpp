/*
 * Lists a breed file's description resources, each with a flag for young pets, and opens a breed
 * by wrapping the loaded model, its path and a description name in a BreedDocument.
 */
#include "editing/breed_open.h"

#include "breedfile/description_resource.h"
#include "breedfile/resource_module.h"
#include "breedfile/resource_id.h"

namespace furloom {

std::vector<DescriptionEntry> listBreedDescriptions(const std::filesystem::path& path) {
    std::vector<DescriptionEntry> out;
    for (auto& name : listResourceNames(path, kDescriptionType)) {
        const std::u16string upper = upperCase(name);
        // A plain substring test on the upper-cased copy: "MyKitten" becomes "MYKITTEN" and
        // matches KIT, wherever in the name that stands.
        const bool young = upper.find(u"PUP") != std::u16string::npos || upper.find(u"KIT") != std::u16string::npos;
        out.push_back({std::move(name), young});
    }
    return out;
}

std::unique_ptr<BreedDocument> openBreedDocument(const std::filesystem::path& path, const BreedFileLoad& how,
                                                 const std::u16string& descriptionName) {
    auto breed = loadBreedFile(path, how);
    return std::make_unique<BreedDocument>(std::move(breed), path,
                                           descriptionName.empty() ? currentDescriptionName() : descriptionName);
}

}  // namespace furloom
