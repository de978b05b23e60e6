/*
 * Copies a breed file to a new one under another ID and name. The parser fills a shared
 * SaveAsOptions, and runSaveAs hands source, target and identity to copyBreedAs, which does the
 * work. What comes back is a list of the parts that could not be carried over, printed on stderr.
 */
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <optional>

#include "command.h"
#include "common/errors.h"
#include "editing/document/save_as.h"

namespace furloom::cli {

namespace {

struct SaveAsOptions {
    std::string file;
    std::string target;
    // Required on the command line and limited there to 0 through 65535, so the initial 0 is never
    // used as a default.
    int id = 0;
    std::optional<std::string> name;
};

int runSaveAs(const SaveAsOptions& options) {
    const std::vector<std::string> files{options.file, options.target};
    // Built from a plain int, so it always holds a value and may be dereferenced below without a
    // test.
    const std::optional<int> id = options.id;
    const auto& name = options.name;
    try {
        // Without --name an empty string goes into the identity; the default name is not worked
        // out here.
        const auto lost = copyBreedAs(files[0], files[1], NewBreedIdentity{*id, name.value_or(std::string())});
        // Losses do not count as failure: each one is listed, but the status stays 0 because the
        // new file has been written. Only an Error gives 1.
        for (const auto& part : lost) std::cerr << "furloom-cli save-as: not kept from the damaged breed: " << part << '\n';
    } catch (const Error& e) {
        std::cerr << "furloom-cli save-as: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

const CommandRegistration registration{Command{
    "save-as",
    "copy a breed file into a new breed with its own ID and name",
    "furloom-cli save-as FILE NEW --id N [--name TEXT]",
    "Makes NEW a copy of the breed file FILE whose first sprite record carries the\n"
    "breed ID N (0 to 65535) and whose string 1001 holds the breed name TEXT\n"
    "(default: NEW's file name without its extension); its descriptions and every\n"
    "other resource stay as they are in FILE. NEW is written completely beside its\n"
    "place and moved there only at the end: on any failure a file already at NEW\n"
    "keeps its bytes. NEW may be FILE itself: its ID and name change in place.\n"
    "A damaged FILE (cut short, resources that cannot be read) gives a sound NEW\n"
    "made of everything that could be read; what could not be kept is listed on\n"
    "standard error.\n"
    "Exit status: 0 on success; 1 when FILE cannot be read, has no usable sprite\n"
    "resource or string table, or NEW cannot be written; 2 for wrong arguments.\n",
    [](CLI::App& app) -> CommandRun {
        auto options = std::make_shared<SaveAsOptions>();
        app.add_option("FILE", options->file, "breed file to copy")->required();
        app.add_option("NEW", options->target, "the new breed file")->required();
        app.add_option("--id", options->id, "the new breed's ID")->required()->type_name("N")->check(CLI::Range(0, 65535));
        // The callback captures a plain pointer, not the shared one. The closure returned below
        // keeps the object alive while parsing and running.
        app.add_option_function<std::string>("--name", [o = options.get()](const std::string& v) { o->name = v; },
                                             "the new breed's name (default: NEW's file name)")->type_name("TEXT");
        return [options] { return runSaveAs(*options); };
    },
}};

}  // namespace

}  // namespace furloom::cli
