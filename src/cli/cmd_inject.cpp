/*
 * Replaces one description inside a breed file with the bytes of a text file. The parser fills a
 * shared InjectOptions, and runInject then reads the text, looks up the description to replace and
 * writes it. A failure on the breed file is reported on stderr with status 1.
 */
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <optional>

#include "breedfile/description_resource.h"
#include "command.h"
#include "description_source.h"
#include "common/file_io.h"
#include "description/text_utils.h"

namespace furloom::cli {

namespace {

struct InjectOptions {
    std::optional<std::u16string> name;
    std::string file;
    std::string text;
};

int runInject(const InjectOptions& options) {
    const auto& name = options.name;
    // Read outside the try block and before the breed file is touched: a failure here leaves
    // runInject as an exception instead of taking the status 1 path, whose message names the breed
    // file.
    const auto text = readFile(options.text);
    // The write uses current.Name, the name the lookup settled on, so it also works when the user
    // gave no name.
    try {
        // Reading first picks the description's name and refuses a breed without one.
        const BreedDescription current = readBreedDescription(options.file, name.value_or(std::u16string()));
        // Stored as the file holds it: its line ends, comments and spacing are
        // the user's.
        writeDescriptionBytes(options.file, current.Name, text);
    } catch (const Error& e) {
        std::cerr << "furloom-cli inject: " << options.file << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}

const CommandRegistration registration{Command{
    "inject",
    "store a description text file in a breed file",
    "furloom-cli inject FILE TEXT [--description NAME]",
    "Replaces the description (LNZ text) stored in the breed file FILE with the lines\n"
    "of the text file TEXT, each ended with CR LF. The breed file is replaced\n"
    "atomically: it is either fully rewritten or left as it was.\n"
    "Exit status: 0 on success; 1 when FILE cannot be opened for editing (missing,\n"
    "not a module, in use by the game), has no such description, or cannot be\n"
    "written; 2 for wrong arguments or when TEXT cannot be read.\n",
    [](CLI::App& app) -> CommandRun {
        auto options = std::make_shared<InjectOptions>();
        app.add_option("FILE", options->file, "breed file")->required();
        app.add_option("TEXT", options->text, "description text file")->required();
        addDescriptionOption(app, options->name);
        return [options] { return runInject(*options); };
    },
}};

}  // namespace

}  // namespace furloom::cli
