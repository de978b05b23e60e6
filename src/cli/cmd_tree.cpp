/*
 * Prints the variations tree of a description, taken from a text file or from inside a breed file.
 * runTree reads the lines, parses them into a TLNZDecoder while problems go to stderr, and prints
 * the lines variationsTreeLines makes of the document. The tree alone goes to stdout, so it can be
 * piped even when the description has problems.
 */
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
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

struct TreeOptions {
    std::optional<std::u16string> name;
    std::string file;
    bool withLines = false;
};

int runTree(const TreeOptions& options) {
    const auto& name = options.name;
    const std::string* file = &options.file;
    const bool withLines = options.withLines;
    std::vector<std::string> lines;
    try {
        lines = readDescriptionSource(*file, name).Lines;
    } catch (const BreedFileError& e) {
        // Only a NAME the breed does not have gives status 1. Other breed file errors are rethrown
        // to runCommand, which reports them with status 2, as it does the UsageError for
        // --description on a text file.
        if (e.problem() != BreedFileProblem::UnknownDescription) throw;
        std::cerr << "furloom-cli tree: " << e.what() << '\n';
        return 1;
    }

    TLNZDecoder document;
    // False only when the text could not be loaded as a whole. Single parse errors are reported,
    // yet the tree is still printed and the status stays 0.
    if (!loadDescriptionReporting(document, lines, std::cerr)) return 1;
    // The editor picks the variation of an open group at random; here the
    // output must not change from run to run.
    const VariationPicker previous = setVariationPicker([](int) { return 0; });
    // variationsTreeLines runs once, before the first line is printed, and must do so while the
    // fixed picker is set. Index 0 is the variation the tree numbers 1.
    for (const std::string& line : variationsTreeLines(document, withLines)) std::cout << line << '\n';
    // The picker is shared by the whole process, so the one found before is put back.
    setVariationPicker(previous);
    return 0;
}

const CommandRegistration registration{Command{
    "tree",
    "print a description's variations tree",
    "furloom-cli tree FILE [--lines] [--description NAME]",
    "Reads the breed description (LNZ text) in FILE, or the description inside the\n"
    "breed file FILE (.dog, .cat), and prints its variations tree as the editor's\n"
    "\"Variations\" page shows it: one node per line, indented two blanks per level\n"
    "(section, variation group, variation and, with --lines, each record line as\n"
    "written). \" (*)\" follows the group that receives new records and the\n"
    "variation in use wherever there is a choice; a group whose variation the\n"
    "file leaves open shows its first (numbered 1) in use.\n"
    "Problems in the description are reported on stderr. Exit status: 0, 1 when\n"
    "the description cannot be read or the breed has no description NAME, 2 when\n"
    "FILE cannot be read or the arguments are wrong.\n",
    [](CLI::App& app) -> CommandRun {
        // The returned function holds this object too, which keeps the bound fields alive until
        // runTree has read them.
        auto options = std::make_shared<TreeOptions>();
        app.add_option("FILE", options->file, "description text file or breed file")->required();
        app.add_flag("--lines", options->withLines, "show every record line under its variation");
        addDescriptionOption(app, options->name);
        return [options] { return runTree(*options); };
    },
}};

}  // namespace

}  // namespace furloom::cli
