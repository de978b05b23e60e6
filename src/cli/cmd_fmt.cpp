#include <CLI/CLI.hpp>

#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "breedfile/description_resource.h"
#include "command.h"
#include "description_source.h"
#include "description/lnz_decoder.h"

namespace furloom::cli {

namespace {

struct FmtOptions {
    std::optional<std::u16string> name;
    std::string path;
    bool inPlace = false;
};

int runFmt(const FmtOptions& options) {
    const auto& name = options.name;
    const std::string& path = options.path;
    const bool inPlace = options.inPlace;
    DescriptionText read;
    try {
        read = readDescriptionText(path, name);
    } catch (const BreedFileError& e) {
        if (e.problem() != BreedFileProblem::UnknownDescription) throw;
        std::cerr << "furloom-cli fmt: " << e.what() << '\n';
        return 1;
    }
    // The document keeps the text it reads, and the bytes read go before it is
    // read: a large description split into lines of their own first, joined
    // into a text again and written as lines joined once more held it many
    // times over.
    auto text = std::make_shared<const std::string>(reinterpret_cast<const char*>(read.Bytes.data()),
                                                    read.Bytes.size());
    const std::size_t readSize = text->size();
    std::vector<std::uint8_t>().swap(read.Bytes);
    TLNZDecoder document;
    // Nothing is written when the text could not be read as a whole.
    if (!loadDescriptionReporting(document, std::move(text), std::cerr)) return 1;
    if (inPlace) {
        std::vector<std::string> out;
        document.SaveToStrings(out);
        writeDescriptionSource(path, out, read.Name);
    } else {
        // The tidy form is about as long as the text read: sized for it at
        // once, the text is not copied into ever larger buffers on the way.
        std::string out;
        out.reserve(readSize);
        document.SaveToText(out);
        std::cout.write(out.data(), static_cast<std::streamsize>(out.size()));
        std::cout.flush();
        if (!std::cout) {
            std::cerr << "furloom-cli fmt: could not write to standard output\n";
            return 2;
        }
    }
    return 0;
}

const CommandRegistration registration{Command{
    "fmt",
    "rewrite a description in the editor's canonical form",
    "furloom-cli fmt FILE [-i] [--description NAME]",
    "Reads the breed description (LNZ text) in FILE, or the description inside the\n"
    "breed file FILE (.dog, .cat), and writes it as the editor saves it, every line\n"
    "ending in CR LF: to standard output, or with -i back into FILE (replaced\n"
    "atomically; in a breed file only the description changes). Problems found\n"
    "while reading go to standard error; a record line its section rejects is kept\n"
    "exactly as written; lines outside any section are dropped, as the editor\n"
    "drops them.\n"
    "Exit status: 0 when written, 1 when the text cannot be read as a whole\n"
    "(nothing is written) or the breed has no description NAME, 2 when FILE cannot\n"
    "be read or written or the arguments are wrong.\n",
    [](CLI::App& app) -> CommandRun {
        auto options = std::make_shared<FmtOptions>();
        app.add_option("FILE", options->path, "description text file or breed file")->required();
        app.add_flag("-i", options->inPlace, "rewrite FILE in place");
        addDescriptionOption(app, options->name);
        return [options] { return runFmt(*options); };
    },
}};

}  // namespace

}  // namespace furloom::cli
