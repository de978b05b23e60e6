/*
 * Every call to save under another name ends in an Error, and the ID lookup answers with no file
 * for any input.
 */
#include "editing/save_as.h"

#include "common/errors.h"

namespace furloom {

void saveBreedAs(BreedDocument&, const std::filesystem::path&, const NewBreedIdentity&) {
    throw Error("Save As is not available yet");
}

std::optional<std::filesystem::path> breedFileUsingId(const GameInstallation&, bool, int, const std::filesystem::path&) {
    return std::nullopt;
}

}  // namespace furloom
