#pragma once
#include <string>
#include <vector>

#include "breedfile/installation.h"

namespace furloom::cli {

// The arguments every command that needs the installed game takes:
//   --petz N=PATH     the game folder of generation N (2 to 5); repeatable
//   --wine-prefix DIR the Wine prefix whose registry names the game's folders
//                     (default $WINEPREFIX, else ~/.wine; empty: no registry)
// Both also accept the "--option=value" form.
extern const char* const kGameOptionsUsage;

// Removes the game options from args and returns the configuration they give;
// raises UsageError for a malformed one. Other arguments are left in order.
// When neither option is given, the editor's saved settings (when there are
// any) give the configuration, so both programs find the game alike.
InstallationConfig takeGameOptions(std::vector<std::string>& args);

// Detects the installation the configuration describes and makes it the
// process-wide one (which texture loading uses); returns it.
GameInstallation& setUpGameInstallation(const InstallationConfig& config);

}  // namespace furloom::cli
