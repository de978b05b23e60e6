#pragma once
#include <filesystem>
#include <memory>

#include "breedfile/installation.h"

namespace furloom::cli {

// The demo installation that ships with Furloom (share/furloom/demo beside
// the bin folder of this program, in the build tree as installed): the
// project's own skeletons and animations of both species, which draw a breed
// where the game is not installed (a file manager's thumbnails on a machine
// without the game, or in a sandbox that hides it). Null when it is missing.
std::unique_ptr<GameInstallation> shippedInstallation();

// The installation whose skeleton the breed file stands on: the game's when
// it has the species (as far as the file's extension tells), else the shipped
// one (when there is one; null then).
const GameInstallation* skeletonFor(const std::filesystem::path& breedFile, const GameInstallation& game,
                                    const GameInstallation* shipped);

}  // namespace furloom::cli
