#include <iostream>

#include "breedfile/description_resource.h"
#include "command.h"
#include "description_source.h"
#include "common/file_io.h"

namespace furloom::cli {

namespace {

int runExtract(const std::vector<std::string>& arguments) {
    std::vector<std::string> args = arguments;
    const auto name = takeDescriptionOption(args);
    std::string file;
    std::string out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o") {
            if (i + 1 >= args.size()) throw UsageError{"-o needs a file name"};
            out = args[++i];
        } else if (file.empty()) {
            file = args[i];
        } else {
            throw UsageError{"unexpected argument '" + args[i] + "'"};
        }
    }
    if (file.empty()) throw UsageError{"expected a breed FILE"};
    std::vector<std::uint8_t> bytes;
    try {
        bytes = readDescriptionBytes(file, name.value_or(std::u16string()));
    } catch (const Error& e) {
        std::cerr << "furloom-cli extract: " << file << ": " << e.what() << '\n';
        return 1;
    }
    if (out.empty()) {
        std::cout.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::cout.flush();
        return std::cout ? 0 : 2;
    }
    writeFileAtomically(out, bytes);
    return 0;
}

const CommandRegistration registration{Command{
    "extract",
    "write out the description stored in a breed file",
    std::string("Usage: furloom-cli extract FILE [-o OUT] [--description NAME]\n"
    "Copies the breed description (LNZ text) stored in the breed file FILE, byte for\n"
    "byte, to standard output or to OUT. The description is the first \"LNZ\"\n"
    "resource whose name does not contain PUP, language 1033. FILE is not changed.\n"
    "Exit status: 0 on success; 1 when FILE cannot be read (missing, not a\n"
    "module) or has no such description; 2 for wrong arguments or when OUT cannot\n"
    "be written.\n") + kDescriptionOptionUsage,
    runExtract,
}};

}  // namespace

}  // namespace furloom::cli
