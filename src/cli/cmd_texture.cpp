#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "breedfile/codepage_1252.h"
#include "breedfile/texture_location.h"
#include "command.h"
#include "game_options.h"

namespace furloom::cli {

namespace {

int runTexture(const std::vector<std::string>& arguments) {
    std::vector<std::string> args = arguments;
    const InstallationConfig config = takeGameOptions(args);
    std::optional<std::string> name;
    std::string breed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--breed") {
            if (i + 1 >= args.size()) throw UsageError{"--breed needs a FILE"};
            breed = args[++i];
        } else if (args[i].rfind("--breed=", 0) == 0) {
            breed = args[i].substr(8);
        } else if (!name && !(args[i].size() > 1 && args[i][0] == '-')) {
            name = args[i];
        } else {
            throw UsageError{"unexpected argument '" + args[i] + "'"};
        }
    }
    if (!name) throw UsageError{"expected a texture NAME"};

    const GameInstallation& installation = setUpGameInstallation(config);
    // Descriptions name textures in the game's code page; the terminal speaks UTF-8.
    const auto found = locateTexture(installation, breed, utf16ToCp1252(utf8ToUtf16(*name)));
    std::cout << static_cast<int>(found.kind) << '\t' << found.location.string() << '\t' << cp1252ToUtf8(found.name)
              << '\n';
    return found.kind == TextureLocationKind::NotFound ? 1 : 0;
}

const CommandRegistration registration{Command{
    "texture",
    "show where a texture name of a description is found",
    std::string("Usage: furloom-cli texture NAME [--breed FILE] [GAME OPTIONS]\n"
                "Looks the texture NAME (as a description writes it, e.g.\n"
                "\"\\art\\textures\\hair10.bmp\") up as a file below the Dogz, then the Catz\n"
                "game folder, then as a BMP resource of the breed FILE and of the Dogz, Catz\n"
                "and Petz libraries, and prints one tab-separated line:\n"
                "  KIND LOCATION NAME\n"
                "KIND is 0 (not found), 1 (a resource: LOCATION is the module, NAME the\n"
                "resource name) or 2 (a file: LOCATION is its path, NAME its file name).\n"
                "Exit status: 0 when found, 1 when not found, 2 when the arguments are wrong.\n\n") +
        kGameOptionsUsage,
    runTexture,
}};

}  // namespace

}  // namespace furloom::cli
