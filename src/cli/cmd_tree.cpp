#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "breedfile/description_resource.h"
#include "command.h"
#include "description/lnz_decoder.h"
#include "description/text_utils.h"
#include "description/variation_group.h"
#include "description_source.h"
#include "editing/variations/variations_tree.h"

namespace furloom::cli {

namespace {

int runTree(const std::vector<std::string>& arguments) {
    std::vector<std::string> args = arguments;
    const auto name = takeDescriptionOption(args);
    std::optional<std::string> file;
    bool withLines = false;
    for (const std::string& a : args) {
        if (a == "--lines") {
            withLines = true;
        } else if (!a.empty() && a[0] == '-') {
            throw UsageError{"unknown option '" + a + "'"};
        } else if (file) {
            throw UsageError{"unexpected argument '" + a + "'"};
        } else {
            file = a;
        }
    }
    if (!file) throw UsageError{"expected a FILE"};
    std::vector<std::string> lines;
    try {
        lines = readDescriptionSource(*file, name).Lines;
    } catch (const BreedFileError& e) {
        if (e.problem() != BreedFileProblem::UnknownDescription) throw;
        std::cerr << "furloom-cli tree: " << e.what() << '\n';
        return 1;
    }

    TLNZDecoder document;
    if (!loadDescriptionReporting(document, lines, std::cerr)) return 1;
    // The editor picks the variation of an open group at random; here the
    // output must not change from run to run.
    const VariationPicker previous = setVariationPicker([](int) { return 0; });
    for (const std::string& line : variationsTreeLines(document, withLines)) std::cout << line << '\n';
    setVariationPicker(previous);
    return 0;
}

const CommandRegistration registration{Command{
    "tree",
    "print a description's variations tree",
    std::string("Usage: furloom-cli tree FILE [--lines] [--description NAME]\n"
    "Reads the breed description (LNZ text) in FILE, or the description inside the\n"
    "breed file FILE (.dog, .cat), and prints its variations tree as the editor's\n"
    "\"Variations\" page shows it: one node per line, indented two blanks per level\n"
    "(section, variation group, variation and, with --lines, each record line as\n"
    "written). \" (*)\" follows the group that receives new records and the\n"
    "variation in use wherever there is a choice; a group whose variation the\n"
    "file leaves open shows its first (numbered 1) in use.\n"
    "Problems in the description are reported on stderr. Exit status: 0, 1 when\n"
    "the description cannot be read or the breed has no description NAME, 2 when\n"
    "FILE cannot be read or the arguments are wrong.\n") + kDescriptionOptionUsage,
    runTree,
}};

}  // namespace

}  // namespace furloom::cli
