#pragma once
#include <optional>
#include <string>
#include <vector>

#include "breedfile/installation.h"

namespace CLI {
class App;
}

namespace furloom::cli {

// The arguments every command that needs the installed game takes:
//   --petz N=PATH     the game folder of generation N (2 to 5); repeatable
//   --wine-prefix DIR the Wine prefix whose registry names the game's folders
//                     (default $WINEPREFIX, else ~/.wine; empty: no registry)
struct GameOptions {
    std::vector<std::string> petz;
    std::optional<std::string> winePrefix;
};

// Declares both options on a command's parser, in the group "Game options".
void addGameOptions(CLI::App& app, GameOptions& options);

// The configuration the options give. When neither is given, the editor's
// saved settings (when there are any) give it, so both programs find the game
// alike.
InstallationConfig installationConfig(const GameOptions& options);

// Detects the installation the configuration describes and makes it the
// process-wide one (which texture loading uses); returns it.
GameInstallation& setUpGameInstallation(const InstallationConfig& config);

}  // namespace furloom::cli
