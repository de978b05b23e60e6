#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "editing/breed_document.h"

namespace furloom {

class GameInstallation;

// What makes a copied breed a breed of its own.
struct NewBreedIdentity {
    int Id = 0;
    std::string Name;
};

// Save As: the open breed copied to target with the new ID and name and the
// document's description, built completely beside target and moved into place
// only when every step succeeded; the document then stands for target and is
// saved. Onto the open file itself the ID and name change in place. Raises
// Error with the cause; target and the open file are then as they were.
void saveBreedAs(BreedDocument& document, const std::filesystem::path& target, const NewBreedIdentity& identity);

// Another breed file of the species in the installation's breed folders that
// already uses id (the ID dialog warns with it); none when there is none.
std::optional<std::filesystem::path> breedFileUsingId(const GameInstallation& installation, bool dog, int id,
                                                      const std::filesystem::path& except);

}  // namespace furloom
