/*
 * Draws a breed file's pet into a PNG, within an optional time limit. The parsed options reach
 * runThumbnail, which starts the limit, sets up the game, fixes the choice of variations, opens
 * the breed, builds its scene and only then draws and writes. The order matters: opening needs the
 * skeleton found through the installations, and drawing shows the scene as showBreed left it.
 */
#include <CLI/CLI.hpp>
#include <sys/resource.h>
#include <unistd.h>

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "cli_breed.h"
#include "command.h"
#include "common/file_io.h"
#include "description/variation_group.h"
#include "description_source.h"
#include "game_options.h"
#include "pet_picture.h"
#include "png_writer.h"
#include "shipped_skeletons.h"

namespace furloom::cli {

namespace {

struct ThumbnailOptions {
    GameOptions game;
    std::optional<std::u16string> description;
    std::string file;
    std::string output;
    int size = 256;
    unsigned timeLimit = 0;
};

// A file manager runs thumbnailers on whatever files it meets; a file made to
// keep one busy must not keep it busy for ever. The process ends (by signal)
// after that many seconds of wall-clock or processor time, with nothing
// written, since the picture is only ever written whole.
void limitTime(unsigned seconds) {
    // Zero must leave early: as a processor limit it would not mean "unlimited".
    if (seconds == 0) return;
    // Passing the first value raises SIGXCPU, passing the second SIGKILL. With 10 seconds that is
    // 10 and 11 seconds of processor time, counted from the start of the process.
    const rlimit cpu{seconds, seconds + 1};
    setrlimit(RLIMIT_CPU, &cpu);
    // The alarm covers time spent waiting, which uses no processor time; SIGALRM ends the process
    // by default.
    alarm(seconds);
}

int runThumbnail(const ThumbnailOptions& options) {
    // Comes first so that detecting the game and opening the breed count towards the limit too.
    limitTime(options.timeLimit);
    const GameInstallation& game = setUpGameInstallation(installationConfig(options.game));
    // Declared before opened and so destroyed after it, which keeps the pointer given to
    // skeletonFor valid throughout the drawing.
    const auto shipped = shippedInstallation();
    // An open variation group takes its first variation, so that repeated runs do not draw
    // different pets. The picker is not put back, since the process ends with this command.
    setVariationPicker([](int) { return 0; });
    OpenedBreed opened;
    try {
        opened = openBreed(options.file, options.description, [](const std::string&) {},
                           skeletonFor(options.file, game, shipped.get()));
    } catch (const Error& e) {
        std::cerr << "furloom-cli thumbnail: " << e.what() << '\n';
        return 1;
    }
    showBreed(*opened.breed, kDefaultDisplayOptions);
    // Rendered at twice the size, between 64 and 2048 pixels a side, then cropped and scaled. At
    // size 256 the render is 512 square, and a pet covering 400 x 300 of it becomes 256 x 192.
    const TBitmap32 picture = drawPetCutOut(*opened.breed, portraitView(), options.size);
    // A failed write is not caught here; runCommand reports it with status 2, apart from the 1 for
    // a breed that cannot be opened.
    writeFileAtomically(options.output, encodePng(picture, true));
    return 0;
}

const CommandRegistration registration{Command{
    "thumbnail",
    "draw a breed's pet as a thumbnail picture with a transparent background",
    "furloom-cli thumbnail FILE OUT.png [--size S] [--time-limit SECONDS] [--description NAME]\n"
    "                             [game options]",
    "Draws the pet of the breed file FILE standing, seen from the front left, on a\n"
    "transparent background, cut to the pet and scaled so that its larger side is S\n"
    "pixels, into the PNG picture OUT.png (written whole or not at all). Where the\n"
    "game is not installed for the breed's species, the skeletons of the demo\n"
    "installation shipped with Furloom stand in. File managers call it through the\n"
    "thumbnailer entry installed with Furloom. Messages about the description and\n"
    "missing textures are not shown.\n"
    "Exit status: 0 when written, 1 when FILE cannot be opened as a breed, 2 for\n"
    "wrong arguments or when OUT.png cannot be written; killed by a signal when\n"
    "the time limit is reached.\n",
    [](CLI::App& app) -> CommandRun {
        auto options = std::make_shared<ThumbnailOptions>();
        app.add_option("FILE", options->file, "breed file")->required();
        app.add_option("OUT.png", options->output, "picture to write")->required();
        app.add_option("-s,--size", options->size, "larger side of the picture in pixels")
            ->type_name("S")
            ->check(CLI::Range(8, 2048))
            ->capture_default_str();
        app.add_option("--time-limit", options->timeLimit, "give up after this many seconds (default 0: never)")
            ->type_name("SECONDS")
            ->check(CLI::Range(0, 3600));
        addDescriptionOption(app, options->description);
        addGameOptions(app, options->game);
        return [options] { return runThumbnail(*options); };
    },
}};

}  // namespace

}  // namespace furloom::cli
