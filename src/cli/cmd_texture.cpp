/*
 * Tells where a texture name from a breed description is found, as one line of output and an exit
 * status. The static registration adds the command to the registry; its define function binds the
 * parser to a shared TextureOptions, and the function it returns hands the parsed values to
 * runTexture. That sets up the game installation first, since the lookup takes it as an argument,
 * then converts the name, looks it up and prints the result.
 */
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "breedfile/codepage_1252.h"
#include "breedfile/texture_location.h"
#include "command.h"
#include "game_options.h"

namespace furloom::cli {

namespace {

struct TextureOptions {
    GameOptions game;
    std::string name;
    std::string breed;
};

int runTexture(const TextureOptions& options) {
    const InstallationConfig config = installationConfig(options.game);
    const std::string* name = &options.name;
    const std::string& breed = options.breed;
    const GameInstallation& installation = setUpGameInstallation(config);
    // Descriptions name textures in the game's code page; the terminal speaks UTF-8.
    const auto found = locateTexture(installation, breed, utf16ToCp1252(utf8ToUtf16(*name)));
    // The number printed is the enumerator's own value, so renumbering TextureLocationKind would
    // change the documented KIND column. A name that is not found still gets its line.
    std::cout << static_cast<int>(found.kind) << '\t' << found.location.string() << '\t' << cp1252ToUtf8(found.name)
              << '\n';
    return found.kind == TextureLocationKind::NotFound ? 1 : 0;
}

const CommandRegistration registration{Command{
    "texture",
    "show where a texture name of a description is found",
    "furloom-cli texture NAME [--breed FILE] [game options]",
    "Looks the texture NAME (as a description writes it, e.g.\n"
    "\"\\art\\textures\\hair10.bmp\") up as a file below the Dogz, then the Catz\n"
    "game folder, then as a BMP resource of the breed FILE and of the Dogz, Catz\n"
    "and Petz libraries, and prints one tab-separated line:\n"
    "  KIND LOCATION NAME\n"
    "KIND is 0 (not found), 1 (a resource: LOCATION is the module, NAME the\n"
    "resource name) or 2 (a file: LOCATION is its path, NAME its file name).\n"
    "Exit status: 0 when found, 1 when not found, 2 when the arguments are wrong.\n",
    [](CLI::App& app) -> CommandRun {
        // Shared with the returned function, because the parser writes into these fields after
        // this lambda has ended.
        auto options = std::make_shared<TextureOptions>();
        app.add_option("NAME", options->name, "texture name as a description writes it")->required();
        app.add_option("--breed", options->breed, "breed file whose own textures count too")->type_name("FILE");
        addGameOptions(app, options->game);
        return [options] { return runTexture(*options); };
    },
}};

}  // namespace

}  // namespace furloom::cli
