/*
 * Prints the base balls of the dog or cat skeleton in one frame of an animation, with no breed
 * involved. The parser fills a shared AnimationOptions; runAnimation then sets up the
 * installation, picks the species' root and library, and takes a TBaseBallManager through header,
 * animation and frame before it reads the balls. A game that is not found raises Error, while an
 * animation that does not load gives status 1.
 */
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "breedfile/installation.h"
#include "command.h"
#include "common/errors.h"
#include "game_options.h"
#include "model/base_ball_manager.h"

namespace furloom::cli {

namespace {

struct AnimationOptions {
    GameOptions game;
    std::string species;
    int animation = 0;
    int frame = 0;
};

int runAnimation(const AnimationOptions& options) {
    const InstallationConfig config = installationConfig(options.game);
    const GameInstallation& installation = setUpGameInstallation(config);
    // The parser has let only "dog" and "cat" through, so whatever is not a dog is a cat here and
    // below.
    const bool dog = options.species == "dog";
    const auto& library = dog ? installation.dogzLibrary() : installation.catzLibrary();
    if (library.empty()) {
        throw Error(std::string(dog ? "Dogz" : "Catz") + " not found: give its game folder with --petz N=PATH");
    }
    // Messages for the user (a missing animation) go to stderr through the
    // process-wide notifier.
    TBaseBallManager manager(dog ? installation.dogzRoot() : installation.catzRoot(), library, dog ? "DOG" : "CAT");
    manager.LoadHeader();
    // The animation must be loaded before the frame is set, because the frame is clamped to that
    // animation's frames. A failed load returns before anything has gone to standard output.
    if (!manager.LoadAnimation(options.animation)) return 1;
    manager.SetFrame(options.frame);

    std::cout << "balls: " << manager.BallCount() << '\n'
              << "animations: " << manager.AnimationCount() << '\n'
              << "frames: " << manager.FrameCount() << '\n';
    // Without a frame there are no positions to print: the output ends after the three counts,
    // still with status 0.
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
    "furloom-cli animation --species dog|cat --animation N [--frame F] [game options]",
    "Loads the species' skeleton and animation N from the installed game (the\n"
    "resource library, else the loose file ptzfiles\\SPECIES\\SPECIESn.bdt) and\n"
    "prints \"balls: \", \"animations: \" and \"frames: \" lines, then one line per\n"
    "base ball in frame F (default 0, clamped to the animation's frames):\n"
    "  NUMBER X Y Z SIZE   (tab-separated)\n"
    "Exit status: 0 on success, 1 when the animation is missing, 2 on errors.\n",
    [](CLI::App& app) -> CommandRun {
        // Parsing writes into these fields after this lambda has returned, so the returned closure
        // shares their ownership and keeps them alive until the command has run.
        auto options = std::make_shared<AnimationOptions>();
        app.add_option("--species", options->species, "dog or cat")
            ->required()
            ->check(CLI::IsMember({"dog", "cat"}));
        app.add_option("--animation", options->animation, "animation number")->required()->type_name("N");
        app.add_option("--frame", options->frame, "frame number (default 0)")->type_name("F");
        addGameOptions(app, options->game);
        return [options] { return runAnimation(*options); };
    },
}};

}  // namespace

}  // namespace furloom::cli
