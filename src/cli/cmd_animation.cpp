#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "breedfile/installation.h"
#include "command.h"
#include "common/errors.h"
#include "game_options.h"
#include "model/base_ball_manager.h"

namespace furloom::cli {

namespace {

int runAnimation(const std::vector<std::string>& arguments) {
    std::vector<std::string> args = arguments;
    const InstallationConfig config = takeGameOptions(args);
    std::optional<std::string> species;
    std::optional<int> animation;
    int frame = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string option = args[i];
        std::string value;
        if (const auto eq = option.find('='); option.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = option.substr(eq + 1);
            option.resize(eq);
        } else if (option == "--species" || option == "--animation" || option == "--frame") {
            if (i + 1 >= args.size()) throw UsageError{option + " needs a value"};
            value = args[++i];
        } else {
            throw UsageError{"unexpected argument '" + args[i] + "'"};
        }
        if (option == "--species") {
            if (value != "dog" && value != "cat") throw UsageError{"--species is dog or cat, not '" + value + "'"};
            species = value;
        } else if (option == "--animation") {
            animation = parseNumber(option, value);
        } else if (option == "--frame") {
            frame = parseNumber(option, value);
        } else {
            throw UsageError{"unexpected argument '" + args[i] + "'"};
        }
    }
    if (!species) throw UsageError{"--species is required"};
    if (!animation) throw UsageError{"--animation is required"};

    const GameInstallation& installation = setUpGameInstallation(config);
    const bool dog = *species == "dog";
    const auto& library = dog ? installation.dogzLibrary() : installation.catzLibrary();
    if (library.empty()) {
        throw Error(std::string(dog ? "Dogz" : "Catz") + " not found: give its game folder with --petz N=PATH");
    }
    // Messages for the user (a missing animation) go to stderr through the
    // process-wide notifier.
    TBaseBallManager manager(dog ? installation.dogzRoot() : installation.catzRoot(), library, dog ? "DOG" : "CAT");
    manager.LoadHeader();
    if (!manager.LoadAnimation(*animation)) return 1;
    manager.SetFrame(frame);

    std::cout << "balls: " << manager.BallCount() << '\n'
              << "animations: " << manager.AnimationCount() << '\n'
              << "frames: " << manager.FrameCount() << '\n';
    if (manager.FrameCount() > 0) {
        for (int b = 0; b < manager.BallCount(); ++b) {
            const TBaseBall ball = manager.GetBall(b);
            std::cout << ball.Number << '\t' << ball.X << '\t' << ball.Y << '\t' << ball.Z << '\t' << ball.Size << '\n';
        }
    }
    return 0;
}

const CommandRegistration registration{Command{
    "animation",
    "print the skeleton of a species in one frame of an animation",
    std::string("Usage: furloom-cli animation --species dog|cat --animation N [--frame F] [GAME OPTIONS]\n"
                "Loads the species' skeleton and animation N from the installed game (the\n"
                "resource library, else the loose file ptzfiles\\SPECIES\\SPECIESn.bdt) and\n"
                "prints \"balls: \", \"animations: \" and \"frames: \" lines, then one line per\n"
                "base ball in frame F (default 0, clamped to the animation's frames):\n"
                "  NUMBER X Y Z SIZE   (tab-separated)\n"
                "Exit status: 0 on success, 1 when the animation is missing, 2 on errors.\n\n") +
        kGameOptionsUsage,
    runAnimation,
}};

}  // namespace

}  // namespace furloom::cli
