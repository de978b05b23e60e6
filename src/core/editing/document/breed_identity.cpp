/*
 * Loads the module from disk on each call and passes its resource tree to breedIdForSaving.
 */
#include "editing/document/breed_identity.h"

#include "breedfile/breed_identity.h"
#include "breedfile/resource_module.h"

namespace furloom {

int readBreedId(const std::filesystem::path& breedFile) {
    return breedIdForSaving(ResourceModule::load(breedFile).tree);
}

}  // namespace furloom
