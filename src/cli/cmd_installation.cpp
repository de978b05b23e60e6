/*
 * Locates the installed game from the game options, prints the report line by line and tells
 * through the exit status whether anything can be edited. The parser fills a shared GameOptions,
 * which runInstallation turns into a configuration and then into the installation it queries.
 */
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "command.h"
#include "game_options.h"

namespace furloom::cli {

namespace {

int runInstallation(const GameOptions& options) {
    const InstallationConfig config = installationConfig(options);
    const GameInstallation& installation = setUpGameInstallation(config);
    installation.report([](const std::string& line) { std::cout << line << '\n'; });
    // The conditional applies to the whole "or": one editable species is enough for status 0, and
    // 1 means neither Dogz nor Catz can be opened.
    return installation.canOpenDogz() || installation.canOpenCatz() ? 0 : 1;
}

const CommandRegistration registration{Command{
    "installation",
    "find the installed game and report what was found",
    "furloom-cli installation [game options]",
    "Looks for Petz generations 5 down to 2 in the given folders and in the\n"
    "registry of the Wine prefix, and prints the editor's report, e.g.\n"
    "  Using Catz version 5 (/games/Petz 5/Resource/catz 5 rez.dll)\n"
    "  Using Dogz version 4 (/games/Petz 4/Resource/dogz 4 rez.dll)\n"
    "followed by an empty line.\n"
    "Exit status: 0 when Dogz or Catz can be edited, 1 when neither can,\n"
    "2 when the arguments are wrong.\n",
    [](CLI::App& app) -> CommandRun {
        auto options = std::make_shared<GameOptions>();
        addGameOptions(app, *options);
        return [options] { return runInstallation(*options); };
    },
}};

}  // namespace

}  // namespace furloom::cli
