/*
 * Declares the options that say where the games are, turns them into a configuration and sets up
 * the installation from it. Commands call the three functions in that order: addGameOptions before
 * parsing, then installationConfig and setUpGameInstallation when they run.
 */
#include "game_options.h"

#include <CLI/CLI.hpp>

#include <memory>

#include "breedfile/wine_registry.h"
#include "editor_settings_file.h"

namespace furloom::cli {

namespace {

// installationConfig relies on this check when it indexes by the first character and cuts off two.
// "3=" with no path passes; "12=/x" does not.
bool isPetzFolder(const std::string& value) {
    return value.size() >= 2 && value[1] == '=' && value[0] >= '0' + kOldestGeneration &&
           value[0] <= '0' + kNewestGeneration;
}

}  // namespace

void addGameOptions(CLI::App& app, GameOptions& options) {
    app.add_option("--petz", options.petz,
                   "game folder of Petz generation N (2 to 5); repeatable. A folder without that generation's "
                   "libraries is ignored")
        ->type_name("N=PATH")
        ->check([](const std::string& value) {
            return isPetzFolder(value) ? std::string() : "--petz expects N=PATH with N from 2 to 5, not '" + value + "'";
        })
        ->group("Game options (without either, the editor's settings are used)");
    // Stored through a callback into an optional, so that an empty DIR (no registry) stays
    // distinct from no option (the default prefix).
    app.add_option_function<std::string>(
           "--wine-prefix", [&options](const std::string& value) { options.winePrefix = value; },
           "Wine prefix whose registry names the installed game's folders (default: $WINEPREFIX, else ~/.wine; "
           "an empty DIR reads no registry)")
        ->type_name("DIR")
        ->group("Game options (without either, the editor's settings are used)");
}

InstallationConfig installationConfig(const GameOptions& options) {
    // Either option alone is enough to pass over the saved settings entirely; the two sources are
    // not merged.
    if (options.petz.empty() && !options.winePrefix) {
        if (auto saved = readEditorSettings(editorSettingsPath())) return *saved;
    }
    InstallationConfig config;
    for (const std::string& folder : options.petz) {
        // "3=/games/p3" puts "/games/p3" in slot 1. When a generation is repeated, the last folder
        // wins.
        config.configuredFolders[static_cast<std::size_t>(folder[0] - '0' - kOldestGeneration)] = folder.substr(2);
    }
    config.winePrefix = options.winePrefix ? std::filesystem::path(*options.winePrefix) : defaultWinePrefix();
    config.useRegistry = !config.winePrefix.empty();
    return config;
}

GameInstallation& setUpGameInstallation(const InstallationConfig& config) {
    auto installation = std::make_unique<GameInstallation>(config);
    installation->detect();
    // Detection is finished before the installation becomes the current one. Ownership moves with
    // it, so the returned reference must not be kept across another setCurrent.
    GameInstallation::setCurrent(std::move(installation));
    return GameInstallation::current();
}

}  // namespace furloom::cli
