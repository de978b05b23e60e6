/*
 * Finds the demo installation relative to the running program and chooses between it and the
 * user's game for a given breed file. A generation of 0 after detect means that the species wasn't
 * found.
 */
#include "shipped_skeletons.h"

#include <system_error>

#include "breedfile/installation_registry.h"
#include "model/breed_file.h"

namespace furloom::cli {

std::unique_ptr<GameInstallation> shippedInstallation() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return nullptr;
    const auto folder = self.parent_path().parent_path() / "share" / "furloom" / "demo";
    auto installation = std::make_unique<GameInstallation>(std::array<std::filesystem::path, 4>{{{}, {}, {}, folder}},
                                                           std::make_unique<NoGameRegistry>());
    installation->detect();
    if (installation->dogzGeneration() == 0 && installation->catzGeneration() == 0) return nullptr;
    return installation;
}

const GameInstallation* skeletonFor(const std::filesystem::path& breedFile, const GameInstallation& game,
                                    const GameInstallation* shipped) {
    const auto species = speciesOfExtension(breedFile);
    const bool hasDogs = game.dogzGeneration() != 0;
    const bool hasCats = game.catzGeneration() != 0;
    // Without a known species both must be present: a game with dogs alone covers a dog file, but
    // not one of unknown species.
    const bool covered = species ? (*species == BreedSpecies::Dog ? hasDogs : hasCats) : hasDogs && hasCats;
    // Returns one of the two arguments, so the caller must keep both alive.
    return covered || shipped == nullptr ? &game : shipped;
}

}  // namespace furloom::cli
