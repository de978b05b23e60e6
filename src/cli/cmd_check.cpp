#include <iostream>
#include <string>
#include <vector>

#include "breedfile/description_resource.h"
#include "command.h"
#include "description_source.h"
#include "description/lnz_decoder.h"
#include "description/text_utils.h"

namespace furloom::cli {

namespace {

int runCheck(const std::vector<std::string>& arguments) {
    std::vector<std::string> args = arguments;
    const auto name = takeDescriptionOption(args);
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') throw UsageError{"expected exactly one FILE"};
    std::vector<std::string> lines;
    try {
        lines = readDescriptionSource(args[0], name).Lines;
    } catch (const BreedFileError& e) {
        if (e.problem() != BreedFileProblem::UnknownDescription) throw;
        std::cerr << "furloom-cli check: " << e.what() << '\n';
        return 1;
    }

    TLNZDecoder document;
    bool anyError = false;
    if (!loadDescriptionReporting(document, lines, std::cout, &anyError)) return 1;
    return anyError ? 1 : 0;
}

const CommandRegistration registration{Command{
    "check",
    "report every problem in a description (text file or breed file)",
    std::string("Usage: furloom-cli check FILE [--description NAME]\n"
    "Reads the breed description (LNZ text) in FILE, or the description inside the\n"
    "breed file FILE (.dog, .cat), and prints every problem found,\n"
    "one per line, in the order found, e.g.\n"
    "  [Error] Ballz Info(12): Line is corrupt!\n"
    "  [Warning] Line 40: Variations missing\n"
    "Exit status: 0 when nothing is an error, 1 when at least one problem is an\n"
    "error or the breed has no description NAME, 2 when FILE cannot be read or the\n"
    "arguments are wrong.\n") + kDescriptionOptionUsage,
    runCheck,
}};

}  // namespace

}  // namespace furloom::cli
