#include <iostream>
#include <string>
#include <vector>

#include "command.h"
#include "demo/demo_installation.h"

namespace furloom::cli {

namespace {

int runMakeDemo(const std::vector<std::string>& args) {
    if (args.size() != 1 || (args[0].size() > 1 && args[0][0] == '-')) throw UsageError{"expected one folder DIR"};
    demo::makeDemoInstallation(args[0]);
    std::cout << "Demo installation written to " << args[0] << "\n"
              << "Use it with: --petz 5=" << args[0] << "\n";
    return 0;
}

const CommandRegistration registration{Command{
    "make-demo",
    "write a demo game installation (generation 5) to try the tools on",
    "Usage: furloom-cli make-demo DIR\n"
    "Writes a game-like installation of generation 5 made entirely by Furloom into\n"
    "DIR (created when missing; files of the same names are replaced): the Petz,\n"
    "Dogz and Catz resource libraries with skeletons and 212 animations each, one\n"
    "loose animation file, textures, and the demo breeds resource/dogz/demo.dog and\n"
    "resource/catz/demo.cat. Every run writes the same bytes.\n"
    "Use it with the other commands' option --petz 5=DIR.\n",
    runMakeDemo,
}};

}  // namespace

}  // namespace furloom::cli
