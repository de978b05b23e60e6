#include <iostream>
#include <string>
#include <vector>

#include "command.h"
#include "description_source.h"
#include "description/lnz_decoder.h"
#include "description/text_utils.h"

namespace furloom::cli {

namespace {

int runCheck(const std::vector<std::string>& args) {
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') throw UsageError{"expected exactly one FILE"};
    const auto lines = readDescriptionSource(args[0]);

    TLNZDecoder document;
    bool anyError = false;
    document.OnParseError = [&](ParseErrorKind kind, const std::string& section, const std::string& message, int line) {
        if (kind == ParseErrorKind::Error) anyError = true;
        std::cout << formatParseReport(kind, section, message, line) << '\n';
    };
    try {
        document.LoadFromStrings(lines);
    } catch (const ConversionError& e) {
        std::cout << formatParseReport(ParseErrorKind::Error, "", e.what(), e.Line) << '\n';
        return 1;
    }
    return anyError ? 1 : 0;
}

const CommandRegistration registration{Command{
    "check",
    "report every problem in a description (text file or breed file)",
    "Usage: furloom-cli check FILE\n"
    "Reads the breed description (LNZ text) in FILE, or the description inside the\n"
    "breed file FILE (.dog, .cat), and prints every problem found,\n"
    "one per line, in the order found, e.g.\n"
    "  [Error] Ballz Info(12): Line is corrupt!\n"
    "  [Warning] Line 40: Variations missing\n"
    "Exit status: 0 when nothing is an error, 1 when at least one problem is an\n"
    "error, 2 when FILE cannot be read or the arguments are wrong.\n",
    runCheck,
}};

}  // namespace

}  // namespace furloom::cli
