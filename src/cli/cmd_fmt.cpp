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

int runFmt(const std::vector<std::string>& arguments) {
    std::vector<std::string> args = arguments;
    const auto name = takeDescriptionOption(args);
    std::string path;
    bool inPlace = false;
    for (const auto& a : args) {
        if (a == "-i") {
            inPlace = true;
        } else if (!a.empty() && a[0] == '-') {
            throw UsageError{"unknown option '" + a + "'"};
        } else if (path.empty()) {
            path = a;
        } else {
            throw UsageError{"expected exactly one FILE"};
        }
    }
    if (path.empty()) throw UsageError{"expected exactly one FILE"};

    DescriptionSource source;
    try {
        source = readDescriptionSource(path, name);
    } catch (const BreedFileError& e) {
        if (e.problem() != BreedFileProblem::UnknownDescription) throw;
        std::cerr << "furloom-cli fmt: " << e.what() << '\n';
        return 1;
    }
    const auto& lines = source.Lines;
    TLNZDecoder document;
    // Nothing is written when the text could not be read as a whole.
    if (!loadDescriptionReporting(document, lines, std::cerr)) return 1;
    std::vector<std::string> out;
    document.SaveToStrings(out);
    if (inPlace) {
        writeDescriptionSource(path, out, source.Name);
    } else {
        const std::string text = joinLinesCrLf(out);
        std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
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
    std::string("Usage: furloom-cli fmt FILE [-i] [--description NAME]\n"
    "Reads the breed description (LNZ text) in FILE, or the description inside the\n"
    "breed file FILE (.dog, .cat), and writes it as the editor saves it, every line\n"
    "ending in CR LF: to standard output, or with -i back into FILE (replaced\n"
    "atomically; in a breed file only the description changes). Problems found while reading go to standard error;\n"
    "a record line its section rejects is kept exactly as written; lines outside\n"
    "any section are dropped, as the editor drops them.\n"
    "Exit status: 0 when written, 1 when the text cannot be read as a whole\n"
    "(nothing is written) or the breed has no description NAME, 2 when FILE cannot\n"
    "be read or written or the arguments are wrong.\n") + kDescriptionOptionUsage,
    runFmt,
}};

}  // namespace

}  // namespace furloom::cli
