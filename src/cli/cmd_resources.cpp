#include <iostream>

#include "breedfile/resource_module.h"
#include "command.h"

namespace furloom::cli {

namespace {

int runResources(const std::vector<std::string>& args) {
    if (args.size() != 1) throw UsageError{"expected one FILE"};
    const ResourceModule module = ResourceModule::load(args[0]);
    for (const auto& e : listResources(module)) {
        std::cout << e.type.toDisplayString() << '\t' << e.name.toDisplayString() << '\t'
                  << e.language.toDisplayString() << '\t' << e.size << '\n';
    }
    return 0;
}

const CommandRegistration registration{Command{
    "resources",
    "list the resources of a breed file or game library",
    "Usage: furloom-cli resources FILE\n"
    "Prints one line per resource of the module FILE, in stored order: type, name,\n"
    "language and size in bytes, separated by TABs. Numeric types and names are\n"
    "printed in decimal, string ones as stored (in UTF-8).\n"
    "Exit status: 0 on success, 2 when FILE is not a readable module.\n",
    runResources,
}};

}  // namespace

}  // namespace furloom::cli
