#include <iostream>
#include <string>
#include <vector>

#include "command.h"
#include "game_options.h"

namespace furloom::cli {

namespace {

int runInstallation(const std::vector<std::string>& arguments) {
    std::vector<std::string> args = arguments;
    const InstallationConfig config = takeGameOptions(args);
    if (!args.empty()) throw UsageError{"unexpected argument '" + args[0] + "'"};
    const GameInstallation& installation = setUpGameInstallation(config);
    installation.report([](const std::string& line) { std::cout << line << '\n'; });
    return installation.canOpenDogz() || installation.canOpenCatz() ? 0 : 1;
}

const CommandRegistration registration{Command{
    "installation",
    "find the installed game and report what was found",
    std::string("Usage: furloom-cli installation [GAME OPTIONS]\n"
                "Looks for Petz generations 5 down to 2 in the given folders and in the\n"
                "registry of the Wine prefix, and prints the editor's report, e.g.\n"
                "  Using Catz version 5 (/games/Petz 5/Resource/catz 5 rez.dll)\n"
                "  Using Dogz version 4 (/games/Petz 4/Resource/dogz 4 rez.dll)\n"
                "followed by an empty line.\n"
                "Exit status: 0 when Dogz or Catz can be edited, 1 when neither can,\n"
                "2 when the arguments are wrong.\n\n") +
        kGameOptionsUsage,
    runInstallation,
}};

}  // namespace

}  // namespace furloom::cli
