/*
 * Prints a breed's balls and lines as they come out once its description is resolved over a posed
 * skeleton. The installation is set up first, loadBreedForCli then opens and poses the breed, and
 * Rebuild and UpdatePositions run before the two caches are read. Results go to standard output
 * and the loader's messages to standard error, so the table can be piped on its own.
 */
#include <CLI/CLI.hpp>

#include <memory>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli_breed.h"
#include "command.h"
#include "description_source.h"
#include "common/errors.h"
#include "game_options.h"
#include "model/breed_file.h"

namespace furloom::cli {

namespace {

struct BallsOptions {
    GameOptions game;
    std::optional<std::u16string> description;
    std::string file;
    // Empty means the option was not given, which differs from 0: LoadAnimation is called for
    // --animation 0 but not when the option is absent. The same holds for frame and SetFrame.
    std::optional<int> animation;
    std::optional<int> frame;
};

int runBalls(const BallsOptions& options) {
    const InstallationConfig config = installationConfig(options.game);
    const auto& description = options.description;
    const auto& animation = options.animation;
    const auto& frame = options.frame;
    const auto* file = &options.file;
    // This has to come before the breed is opened: loadBreedForCli names no skeleton source of its
    // own, so the skeleton comes from the process-wide installation.
    setUpGameInstallation(config);
    auto breed = loadBreedForCli("balls", *file, animation, frame, description);
    // loadBreedForCli has already reported the reason on standard error, so only the status is
    // left to give.
    if (!breed) return 1;
    breed->Rebuild();
    breed->UpdatePositions();

    // The columns follow the order the help text promises, and scripts may count on it: a new
    // column belongs at the end, with the help text changed too.
    for (const auto& c : breed->BallCache) {
        std::cout << c->Number << '\t' << breed->DisplayName(c->Number) << '\t' << c->X << '\t' << c->Y << '\t' << c->Z
                  << '\t' << c->Size << '\t' << c->Color << '\t' << c->OutlineColor << '\t' << c->SpeckleColor << '\t'
                  << c->Fuzz << '\t' << c->OutlineType << '\t' << c->Group << '\t' << c->Texture << '\t'
                  << (c->Omitted ? 1 : 0) << '\n';
    }
    // A line is known by its place in LineCache, so k is printed as its index. The leading word
    // "line" tells these rows from ball rows, which start with a number. Lines that are not valid
    // are listed too, with 0 in the last column.
    for (std::size_t k = 0; k < breed->LineCache.size(); ++k) {
        const TCachedLine& l = *breed->LineCache[k];
        std::cout << "line\t" << k << '\t' << l.StartBall << '\t' << l.EndBall << '\t' << l.Fuzz << '\t' << l.Color
                  << '\t' << l.LeftColor << '\t' << l.RightColor << '\t' << l.StartThickness << '\t'
                  << l.EndThickness << '\t' << (l.Valid ? 1 : 0) << '\n';
    }
    return 0;
}

const CommandRegistration registration{Command{
    "balls",
    "list a breed's resolved balls and lines",
    "furloom-cli balls FILE [--animation N] [--frame F] [--description NAME] [game options]",
    "Opens the breed file FILE (.dog or .cat) over the installed game's skeleton,\n"
    "resolves its description for animation N (default 0, standing) at frame F\n"
    "(default 0) and prints one tab-separated line per ball:\n"
    "  number, name, x, y, z, size, colour, outline colour, speckle colour, fuzz,\n"
    "  outline type, group, texture, omitted (0 or 1)\n"
    "then one per line of the pet:\n"
    "  \"line\", index, start ball, end ball, fuzz, colour, left colour, right colour,\n"
    "  start thickness, end thickness, valid (0 or 1)\n"
    "Problems in the description and missing textures are reported on stderr.\n",
    [](CLI::App& app) -> CommandRun {
        auto options = std::make_shared<BallsOptions>();
        app.add_option("FILE", options->file, "breed file")->required();
        // The callback stores a value only when the option is given. It holds a plain pointer,
        // which stays good as long as the closure returned below owns the options.
        app.add_option_function<int>("--animation", [o = options.get()](int n) { o->animation = n; }, "animation number (default 0)")->type_name("N");
        app.add_option_function<int>("--frame", [o = options.get()](int n) { o->frame = n; }, "frame number (default 0)")->type_name("F");
        addDescriptionOption(app, options->description);
        addGameOptions(app, options->game);
        return [options] { return runBalls(*options); };
    },
}};

}  // namespace

}  // namespace furloom::cli
