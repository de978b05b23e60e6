#include <iostream>
#include <optional>

#include "command.h"
#include "common/errors.h"
#include "editing/document/save_as.h"

namespace furloom::cli {

namespace {

int runSaveAs(const std::vector<std::string>& arguments) {
    std::vector<std::string> args = arguments;
    std::vector<std::string> files;
    std::optional<int> id;
    std::optional<std::string> name;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--id" || a == "--name") {
            if (i + 1 >= args.size()) throw UsageError{a + " needs a value"};
            if (a == "--id") {
                id = parseNumber<int>(a, args[++i]);
                if (*id < 0 || *id > 65535) throw UsageError{"--id is a number from 0 to 65535"};
            } else {
                name = args[++i];
            }
        } else if (!a.empty() && a[0] == '-') {
            throw UsageError{"unknown option '" + a + "'"};
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != 2) throw UsageError{"expected a breed FILE and a NEW file"};
    if (!id) throw UsageError{"--id N is required"};
    try {
        const auto lost = copyBreedAs(files[0], files[1], NewBreedIdentity{*id, name.value_or(std::string())});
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
    "Usage: furloom-cli save-as FILE NEW --id N [--name TEXT]\n"
    "Makes NEW a copy of the breed file FILE whose first sprite record carries the\n"
    "breed ID N (0 to 65535) and whose string 1001 holds the breed name TEXT\n"
    "(default: NEW's file name without its extension); its descriptions and every\n"
    "other resource stay as they are in FILE. NEW is written completely beside its place and moved\n"
    "there only at the end: on any failure a file already at NEW keeps its bytes.\n"
    "NEW may be FILE itself: its ID and name change in place. A damaged FILE (cut\n"
    "short, resources that cannot be read) gives a sound NEW made of everything that\n"
    "could be read; what could not be kept is listed on standard error.\n"
    "Exit status: 0 on success; 1 when FILE cannot be read, has no usable sprite\n"
    "resource or string table, or NEW cannot be written; 2 for wrong arguments.\n",
    runSaveAs,
}};

}  // namespace

}  // namespace furloom::cli
