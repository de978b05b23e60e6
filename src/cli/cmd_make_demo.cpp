/*
 * Writes the demo installation into a folder and prints the option that makes other commands use
 * it. The parser stores the folder in a shared string, which the returned closure keeps alive for
 * runMakeDemo.
 */
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "command.h"
#include "demo/demo_installation.h"

namespace furloom::cli {

namespace {

// Does not catch anything: if writing fails, the exception passes to the caller and the two lines
// of advice are not printed, so they appear only after makeDemoInstallation has returned.
int runMakeDemo(const std::string& dir) {
    demo::makeDemoInstallation(dir);
    std::cout << "Demo installation written to " << dir << "\n"
              << "Use it with: --petz 5=" << dir << "\n";
    return 0;
}

const CommandRegistration registration{Command{
    "make-demo",
    "write a demo game installation (generation 5) to try the tools on",
    "furloom-cli make-demo DIR",
    "Writes a game-like installation of generation 5 made entirely by Furloom into\n"
    "DIR (created when missing; files of the same names are replaced): the Petz,\n"
    "Dogz and Catz resource libraries with skeletons and 212 animations each, one\n"
    "loose animation file, textures, and the demo breeds resource/dogz/demo.dog and\n"
    "resource/catz/demo.cat. Every run writes the same bytes.\n"
    "Use it with the other commands' option --petz 5=DIR.\n",
    [](CLI::App& app) -> CommandRun {
        auto dir = std::make_shared<std::string>();
        app.add_option("DIR", *dir, "folder to write the installation into")->required();
        return [dir] { return runMakeDemo(*dir); };
    },
}};

}  // namespace

}  // namespace furloom::cli
