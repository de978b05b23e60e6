/*
 * Copies the description bytes out of a breed file without decoding them, to standard output or to
 * a file. runExtract reads all the bytes before it writes any, so a breed that cannot be read
 * leaves an existing OUT untouched. Reading and writing failures are kept apart by status, 1 and
 * 2.
 */
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <optional>

#include "breedfile/description_resource.h"
#include "command.h"
#include "description_source.h"
#include "common/file_io.h"

namespace furloom::cli {

namespace {

struct ExtractOptions {
    std::optional<std::u16string> name;
    std::string file;
    std::string out;
};

int runExtract(const ExtractOptions& options) {
    const auto& name = options.name;
    const std::string& file = options.file;
    const std::string& out = options.out;
    std::vector<std::uint8_t> bytes;
    // Only the reading is inside this try. An Error from writing OUT passes on to the caller
    // instead, so it is not reported as status 1.
    try {
        bytes = readDescriptionBytes(file, name.value_or(std::u16string()));
    } catch (const Error& e) {
        std::cerr << "furloom-cli extract: " << file << ": " << e.what() << '\n';
        return 1;
    }
    if (out.empty()) {
        std::cout.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Buffered bytes may fail only when they are flushed, for example on a full disk, so the
        // stream is tested after the flush and not before.
        std::cout.flush();
        return std::cout ? 0 : 2;
    }
    writeFileAtomically(out, bytes);
    return 0;
}

const CommandRegistration registration{Command{
    "extract",
    "write out the description stored in a breed file",
    "furloom-cli extract FILE [-o OUT] [--description NAME]",
    "Copies the breed description (LNZ text) stored in the breed file FILE, byte for\n"
    "byte, to standard output or to OUT. The description is the first \"LNZ\"\n"
    "resource whose name does not contain PUP, language 1033. FILE is not changed.\n"
    "Exit status: 0 on success; 1 when FILE cannot be read (missing, not a\n"
    "module) or has no such description; 2 for wrong arguments or when OUT cannot\n"
    "be written.\n",
    [](CLI::App& app) -> CommandRun {
        auto options = std::make_shared<ExtractOptions>();
        app.add_option("FILE", options->file, "breed file")->required();
        app.add_option("-o", options->out, "write to OUT instead of standard output")->type_name("OUT");
        addDescriptionOption(app, options->name);
        return [options] { return runExtract(*options); };
    },
}};

}  // namespace

}  // namespace furloom::cli
