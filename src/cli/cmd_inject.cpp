#include <iostream>

#include "breedfile/description_resource.h"
#include "command.h"
#include "description_source.h"
#include "common/file_io.h"
#include "description/text_utils.h"

namespace furloom::cli {

namespace {

int runInject(const std::vector<std::string>& arguments) {
    std::vector<std::string> args = arguments;
    const auto name = takeDescriptionOption(args);
    if (args.size() != 2) throw UsageError{"expected a breed FILE and a TEXT file"};
    const auto text = readFile(args[1]);
    const auto lines = splitIntoLines(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    try {
        // Reading first picks the description's name and refuses a breed without one.
        const BreedDescription current = readBreedDescription(args[0], name.value_or(std::u16string()));
        writeDescription(args[0], current.Name, lines);
    } catch (const Error& e) {
        std::cerr << "furloom-cli inject: " << args[0] << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}

const CommandRegistration registration{Command{
    "inject",
    "store a description text file in a breed file",
    std::string("Usage: furloom-cli inject FILE TEXT [--description NAME]\n"
    "Replaces the description (LNZ text) stored in the breed file FILE with the lines\n"
    "of the text file TEXT, each ended with CR LF. The breed file is replaced\n"
    "atomically: it is either fully rewritten or left as it was.\n"
    "Exit status: 0 on success; 1 when FILE cannot be opened for editing (missing,\n"
    "not a module, in use by the game), has no such description, or cannot be\n"
    "written; 2 for wrong arguments or when TEXT cannot be read.\n") + kDescriptionOptionUsage,
    runInject,
}};

}  // namespace

}  // namespace furloom::cli
