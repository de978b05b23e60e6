#include "game_options.h"

#include <memory>
#include <optional>

#include "breedfile/wine_registry.h"
#include "command.h"
#include "editor_settings_file.h"

namespace furloom::cli {

const char* const kGameOptionsUsage =
    "Game options:\n"
    "  --petz N=PATH      game folder of Petz generation N (2 to 5); repeatable.\n"
    "                     A folder without that generation's libraries is ignored.\n"
    "  --wine-prefix DIR  Wine prefix whose registry names the installed game's\n"
    "                     folders (default: $WINEPREFIX, else ~/.wine; an empty DIR\n"
    "                     reads no registry).\n"
    "Without either, the editor's settings (game folders and Wine prefix) are used.\n";

namespace {

// "--name VALUE" or "--name=VALUE" at args[i]; advances i past what it used.
std::optional<std::string> optionValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name) {
    const std::string& arg = args[i];
    if (arg == name) {
        if (i + 1 >= args.size()) throw UsageError{name + " needs a value"};
        i += 2;
        return args[i - 1];
    }
    if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 && arg[name.size()] == '=') {
        i += 1;
        return arg.substr(name.size() + 1);
    }
    return std::nullopt;
}

}  // namespace

InstallationConfig takeGameOptions(std::vector<std::string>& args) {
    InstallationConfig config;
    std::optional<std::string> prefix;
    bool anyFolder = false;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size();) {
        if (auto petz = optionValue(args, i, "--petz")) {
            const auto eq = petz->find('=');
            if (eq != 1 || (*petz)[0] < '0' + kOldestGeneration || (*petz)[0] > '0' + kNewestGeneration) {
                throw UsageError{"--petz expects N=PATH with N from 2 to 5, not '" + *petz + "'"};
            }
            config.configuredFolders[static_cast<std::size_t>((*petz)[0] - '0' - kOldestGeneration)] =
                petz->substr(eq + 1);
            anyFolder = true;
        } else if (auto wine = optionValue(args, i, "--wine-prefix")) {
            prefix = *wine;
        } else {
            rest.push_back(args[i]);
            ++i;
        }
    }
    args = std::move(rest);
    if (!anyFolder && !prefix) {
        if (auto saved = readEditorSettings(editorSettingsPath())) return *saved;
    }
    config.winePrefix = prefix ? std::filesystem::path(*prefix) : defaultWinePrefix();
    config.useRegistry = !config.winePrefix.empty();
    return config;
}

GameInstallation& setUpGameInstallation(const InstallationConfig& config) {
    auto installation = std::make_unique<GameInstallation>(config);
    installation->detect();
    GameInstallation::setCurrent(std::move(installation));
    return GameInstallation::current();
}

}  // namespace furloom::cli
