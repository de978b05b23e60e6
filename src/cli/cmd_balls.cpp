#include <charconv>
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

int runBalls(const std::vector<std::string>& arguments) {
    std::vector<std::string> args = arguments;
    const InstallationConfig config = takeGameOptions(args);
    const auto description = takeDescriptionOption(args);
    std::optional<std::string> file;
    std::optional<int> animation;
    std::optional<int> frame;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--animation" || a == "--frame") {
            if (i + 1 >= args.size()) throw UsageError{a + " needs a value"};
            (a == "--animation" ? animation : frame) = parseNumber(a, args[++i]);
        } else if (!a.empty() && a[0] == '-') {
            throw UsageError{"unknown option '" + a + "'"};
        } else if (file) {
            throw UsageError{"unexpected argument '" + a + "'"};
        } else {
            file = a;
        }
    }
    if (!file) throw UsageError{"expected a breed FILE"};

    setUpGameInstallation(config);
    auto breed = loadBreedForCli("balls", *file, animation, frame, description);
    if (!breed) return 1;
    breed->Rebuild();
    breed->UpdatePositions();

    for (const auto& c : breed->BallCache) {
        std::cout << c->Number << '\t' << breed->DisplayName(c->Number) << '\t' << c->X << '\t' << c->Y << '\t' << c->Z
                  << '\t' << c->Size << '\t' << c->Color << '\t' << c->OutlineColor << '\t' << c->SpeckleColor << '\t'
                  << c->Fuzz << '\t' << c->OutlineType << '\t' << c->Group << '\t' << c->Texture << '\t'
                  << (c->Omitted ? 1 : 0) << '\n';
    }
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
    std::string("Usage: furloom-cli balls FILE [--animation N] [--frame F] [--description NAME]\n"
                "                         [game options]\n"
                "Opens the breed file FILE (.dog or .cat) over the installed game's skeleton,\n"
                "resolves its description for animation N (default 0, standing) at frame F\n"
                "(default 0) and prints one tab-separated line per ball:\n"
                "  number, name, x, y, z, size, colour, outline colour, speckle colour, fuzz,\n"
                "  outline type, group, texture, omitted (0 or 1)\n"
                "then one per line of the pet:\n"
                "  \"line\", index, start ball, end ball, fuzz, colour, left colour, right colour,\n"
                "  start thickness, end thickness, valid (0 or 1)\n"
                "Problems in the description and missing textures are reported on stderr.\n") +
        kDescriptionOptionUsage + kGameOptionsUsage,
    runBalls,
}};

}  // namespace

}  // namespace furloom::cli
