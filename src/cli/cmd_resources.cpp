/*
 * Lists the resources of a module on stdout, one tab-separated line each. The parser stores the
 * file name in a shared string, and the returned closure passes it to runResources, which loads
 * the module and prints its entries in the order listResources gives them.
 */
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

#include "breedfile/resource_module.h"
#include "command.h"

namespace furloom::cli {

namespace {

int runResources(const std::string& file) {
    // Nothing is caught here, so a module that cannot be loaded ends the command through the
    // exception, before a line has been printed.
    const ResourceModule module = ResourceModule::load(file);
    for (const auto& e : listResources(module)) {
        std::cout << e.type.toDisplayString() << '\t' << e.name.toDisplayString() << '\t'
                  << e.language.toDisplayString() << '\t' << e.size << '\n';
    }
    return 0;
}

const CommandRegistration registration{Command{
    "resources",
    "list the resources of a breed file or game library",
    "furloom-cli resources FILE",
    "Prints one line per resource of the module FILE, in stored order: type, name,\n"
    "language and size in bytes, separated by TABs. Numeric types and names are\n"
    "printed in decimal, string ones as stored (in UTF-8).\n"
    "Exit status: 0 on success, 2 when FILE is not a readable module.\n",
    [](CLI::App& app) -> CommandRun {
        auto file = std::make_shared<std::string>();
        app.add_option("FILE", *file, "breed file or game library")->required();
        return [file] { return runResources(*file); };
    },
}};

}  // namespace

}  // namespace furloom::cli
