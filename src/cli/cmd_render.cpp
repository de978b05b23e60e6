/*
 * Draws breeds into PNG files, one picture per breed or one per frame. The parser fills a shared
 * RenderOptions; runRender then sets up the game installation, collects the breed files and works
 * out every picture path before any drawing starts. Files and pictures are parallel lists, so one
 * index selects both. renderFile opens a breed, sets its animation, frame and colour, fixes the
 * camera and writes the pictures, and it returns its messages and errors in a FileResult instead
 * of printing them.
 */
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "breed_batch.h"
#include "cli_breed.h"
#include "command.h"
#include "common/errors.h"
#include "common/file_io.h"
#include "description_source.h"
#include "game_options.h"
#include "json_output.h"
#include "pet_picture.h"
#include "png_writer.h"

namespace furloom::cli {

namespace {

namespace fs = std::filesystem;

struct RenderOptions {
    BatchOptions batch;
    GameOptions game;
    std::optional<std::u16string> description;
    std::string output;
    int width = 913;
    int height = 600;
    std::optional<int> animation;
    std::optional<int> frame;
    // First and last frame, both inclusive. When set, parseFrames has ensured 0 <= first <= last;
    // the upper end can only be checked once the animation is loaded.
    std::optional<std::pair<int, int>> frames;
    OrbitView orbit;
    int options = kDefaultDisplayOptions;
    int geneticColour = -1;
};

// "WIDTHxHEIGHT" in pixels.
std::string parseSize(const std::string& text, RenderOptions& options) {
    int w = 0, h = 0;
    char end = 0;
    // The extra %c detects trailing text: "913x600" converts two items and passes, "913x600px"
    // converts three and "913x" only one, and both of these are refused. The options are changed
    // only after every check has passed.
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &end) != 2) return "--size is WIDTHxHEIGHT, not '" + text + "'";
    if (w < 1 || h < 1 || w > 16384 || h > 16384) return "--size must lie between 1x1 and 16384x16384";
    options.width = w;
    options.height = h;
    return {};
}

// "A..B", frame numbers.
std::string parseFrames(const std::string& text, RenderOptions& options) {
    int a = 0, b = 0;
    char end = 0;
    // As in parseSize, a third converted item means trailing text. "3..7" is accepted and "5..5"
    // gives a single frame, while "7..3" and "-1..4" are refused.
    if (std::sscanf(text.c_str(), "%d..%d%c", &a, &b, &end) != 2 || a < 0 || b < a) {
        return "--frames is FIRST..LAST, two frame numbers with FIRST <= LAST, not '" + text + "'";
    }
    options.frames = std::pair{a, b};
    return {};
}

// "X,Y,Z" in world units.
std::string parseTarget(const std::string& text, RenderOptions& options) {
    double x = 0, y = 0, z = 0;
    char end = 0;
    // Exactly three items must convert; a fourth would be a leftover character, as in "1,2,3m".
    if (std::sscanf(text.c_str(), "%lf,%lf,%lf%c", &x, &y, &z, &end) != 3) return "--target is X,Y,Z, not '" + text + "'";
    options.orbit.target = TVector3{x, y, z};
    return {};
}

// Frame f of a picture: OUT's stem, '-', f in four digits, ".png".
fs::path framePicture(const fs::path& picture, int f) {
    // Four digits are a minimum, not a limit: frame 7 gives "-0007.png" and frame 12345 gives
    // "-12345.png". The largest int needs 15 characters and the terminator, which just fits; a
    // negative frame of ten digits would not, but parseFrames lets none through.
    char number[16];
    std::snprintf(number, sizeof number, "-%04d.png", f);
    // Only the last extension is dropped, so "rex.dog.png" becomes "rex.dog-0007.png" and keeps
    // the breed's own extension.
    return picture.parent_path() / (picture.stem().string() + number);
}

// Where each file's picture goes: OUT itself for a lone file; otherwise a
// folder OUT that mirrors the folders given, each picture named after its
// breed file with ".png" added (a dog and a cat of one name stay apart).
std::vector<fs::path> picturePaths(const BreedFileList& list, const fs::path& out) {
    std::vector<fs::path> paths;
    for (std::size_t i = 0; i < list.files.size(); ++i) {
        // A folder holding a single breed still counts as a folder, so OUT then names a directory
        // and not the picture.
        if (!list.anyFolder && list.files.size() == 1) {
            paths.push_back(out);
        } else if (list.foundIn[i].empty()) {
            // A file named directly has no folder to mirror and keeps only its file name. Thus
            // a/rex.dog and b/rex.dog both map to OUT/rex.dog.png, a clash that runRender has to
            // catch.
            paths.push_back(out / (list.files[i].filename().string() + ".png"));
        } else {
            // The path below the given folder is kept: breeds/cats/tom.cat found in breeds goes to
            // OUT/cats/tom.cat.png.
            paths.push_back(out / (list.files[i].lexically_relative(list.foundIn[i]).string() + ".png"));
        }
    }
    return paths;
}

// Draws one breed and reports the outcome in either output form. The order matters: the animation
// is loaded before its frames are counted, frame and colour are set before showBreed, and the
// camera is computed from the breed as shown.
FileResult renderFile(const fs::path& file, const fs::path& picture, const RenderOptions& options) {
    FileResult result;
    std::vector<std::string> messages;
    std::vector<std::string> written;
    std::string error;
    try {
        // Collected rather than printed, because the lines end up either in the JSON object or on
        // stderr, depending on the output form.
        const MessageSink say = [&messages](const std::string& line) { messages.push_back(line); };
        OpenedBreed opened = openBreed(file, options.description, say);
        TBreed& breed = *opened.breed;
        if (options.animation && !breed.BaseBalls->LoadAnimation(*options.animation)) {
            throw Error("animation " + std::to_string(*options.animation) + " couldn't be loaded");
        }
        if (options.frames) {
            const int count = breed.BaseBalls->FrameCount();
            // Comparing the last frame is enough, since parseFrames guarantees 0 <= first <= last.
            // For 10 frames and a request of 5..12 the message ends in "which has 10 frames
            // (0..9)"; with no frames at all the bracket is left out.
            if (options.frames->second >= count) {
                throw Error("frames " + std::to_string(options.frames->first) + ".." +
                            std::to_string(options.frames->second) + " lie outside animation " +
                            std::to_string(breed.BaseBalls->CurrentAnimation()) + ", which has " +
                            std::to_string(count) + " frames" +
                            (count > 0 ? " (0.." + std::to_string(count - 1) + ")" : std::string()));
            }
            // The first frame is set before the camera is computed, so the view of the whole
            // series is based on it.
            breed.BaseBalls->SetFrame(options.frames->first);
        } else if (options.frame) {
            breed.BaseBalls->SetFrame(*options.frame);
        }
        breed.GeneticColour = options.geneticColour;
        // The cast loses nothing, as the parser limits --options to 0 through 0xFFFF.
        showBreed(breed, static_cast<std::uint16_t>(options.options));
        // One camera for every frame, so that the pet moves in the picture.
        const TGr3DCamera camera = orbitCamera(breed, options.width, options.height, options.orbit);
        // Without --frames both bounds are 0, which makes the loop below run exactly once. In that
        // case f is not used as a frame number, and the frame chosen above stays.
        const int first = options.frames ? options.frames->first : 0;
        const int last = options.frames ? options.frames->second : 0;
        // A bare file name has an empty parent path, and then there is no directory to create.
        if (!picture.parent_path().empty()) fs::create_directories(picture.parent_path());
        for (int f = first; f <= last; ++f) {
            if (options.frames) {
                breed.BaseBalls->SetFrame(f);
                // After the first picture showBreed is not called again, so each new frame has to
                // be applied to the shown breed here.
                breed.UpdateFrame();
            }
            const fs::path path = options.frames ? framePicture(picture, f) : picture;
            writeFileAtomically(path, encodePng(drawPet(breed, camera, options.width, options.height), false));
            // Recorded only after the write has succeeded. If a later frame fails, the JSON object
            // still lists the pictures already on disk next to the error.
            written.push_back(path.string());
        }
    } catch (const std::exception& e) {
        result.status = 1;
        error = e.what();
    }
    if (options.batch.json) {
        nlohmann::ordered_json json{{"file", file.string()}, {"status", result.status}, {"pictures", written},
                            {"messages", messages}};
        if (result.status != 0) json["error"] = error;
        result.out = jsonLine(json);
        return result;
    }
    // Messages appear even when the drawing succeeded; they do not change the status.
    for (const auto& line : messages) result.err += line + "\n";
    if (!error.empty()) result.err += "furloom-cli render: " + error + "\n";
    return result;
}

// Sets up the installation first because the breeds are opened over the game's data, then draws
// each collected file. The lists built here are complete before runOverFiles starts, and the
// callback only reads them.
int runRender(const RenderOptions& options) {
    setUpGameInstallation(installationConfig(options.game));
    const BreedFileList list = collectBreedFiles(options.batch.inputs);
    const std::vector<fs::path> pictures = picturePaths(list, options.output);
    std::map<fs::path, std::size_t> firstOwner;
    // emplace keeps an existing entry, so each path stays with the lowest index that claims it.
    for (std::size_t i = 0; i < pictures.size(); ++i) firstOwner.emplace(pictures[i], i);
    const bool withHeaders = !options.batch.json && (list.anyFolder || list.files.size() > 1);
    return runOverFiles("render", options.batch, list, [&](std::size_t i) {
        // A later file with the same picture path is refused before it is opened. Otherwise its
        // picture would silently replace the first one's, and which of them survived would depend
        // on the order of the work.
        if (firstOwner.at(pictures[i]) != i) {
            return FileResult{1, "", "furloom-cli render: " + list.files[i].string() + ": its picture " +
                                         pictures[i].string() + " would replace that of " +
                                         list.files[firstOwner.at(pictures[i])].string() + "\n"};
        }
        FileResult result = renderFile(list.files[i], pictures[i], options);
        if (withHeaders && result.status == 0) result.out = pictures[i].string() + "\n";
        return result;
    });
}

const CommandRegistration registration{Command{
    "render",
    "draw breeds as the editor's viewer shows them, into PNG pictures",
    "furloom-cli render FILE... -o OUT [--size WxH] [--animation N] [--frame F | --frames A..B]\n"
    "                          [--azimuth A] [--elevation E] [--distance D] [--target X,Y,Z]\n"
    "                          [--options N] [--genetic-colour N] [--description NAME] [--jobs N] [--json]\n"
    "                          [game options]",
    "Opens each breed file FILE over the installed game's skeleton and draws it as\n"
    "the editor's viewer does (without the frame-rate text). A lone FILE is drawn\n"
    "into the picture OUT; with several files or a folder (every .dog and .cat below\n"
    "it), OUT is a folder that receives one picture per breed, named after the\n"
    "breed file with \".png\" added, in the folders' own layout. --frames A..B draws\n"
    "frames A to B of the animation, each into OUT's name with \"-\" and the frame\n"
    "number in four digits (dog.png: dog-0007.png ...). Problems in the description\n"
    "and missing textures are reported on stderr; --json prints one object per file\n"
    "instead (file, status, pictures, messages, error).\n"
    "Exit status: 0 when every picture is written; 1 when a breed cannot be opened,\n"
    "its animation or frames are not there, or a picture cannot be written; 2 for\n"
    "wrong arguments.\n",
    [](CLI::App& app) -> CommandRun {
        auto options = std::make_shared<RenderOptions>();
        // The parser callbacks below use this plain pointer. It stays valid because the returned
        // closure shares ownership of the options.
        RenderOptions* o = options.get();
        addBatchOptions(app, o->batch, "breed files or folders of breed files");
        app.add_option("-o", o->output, "picture to write (a folder for several breeds)")->required()->type_name("OUT");
        // The check does the real work: parseSize stores the numbers and returns an empty string,
        // or returns the message that CLI11 reports as an argument error. The option's own
        // callback therefore has nothing to do. --frames and --target work the same way.
        app.add_option_function<std::string>("--size", [](const std::string&) {}, "picture size in pixels (default 913x600)")
            ->type_name("WxH")
            ->check([o](const std::string& text) { return parseSize(text, *o); });
        app.add_option_function<int>("--animation", [o](int n) { o->animation = n; }, "animation number (default 0, standing)")
            ->type_name("N");
        auto* frame = app.add_option_function<int>("--frame", [o](int n) { o->frame = n; }, "frame number (default 0)")
                          ->type_name("F");
        app.add_option_function<std::string>("--frames", [](const std::string&) {}, "draw frames A to B, one picture each")
            ->type_name("A..B")
            ->check([o](const std::string& text) { return parseFrames(text, *o); })
            ->excludes(frame);
        app.add_option("--azimuth", o->orbit.azimuth, "orbit angle around the pet in radians (default 0)")->type_name("A");
        app.add_option("--elevation", o->orbit.elevation, "orbit angle above the pet in radians (default 0)")->type_name("E");
        app.add_option_function<float>("--distance", [o](float d) { o->orbit.distance = d; },
                                       "camera distance from the target (default: the whole pet shows)")
            ->type_name("D")
            ->check(CLI::PositiveNumber);
        app.add_option_function<std::string>("--target", [](const std::string&) {},
                                             "the point the camera looks at (default: the centre of the pet's "
                                             "bounding box in the frame drawn)")
            ->type_name("X,Y,Z")
            ->check([o](const std::string& text) { return parseTarget(text, *o); });
        app.add_option("--options", o->options, "display options (default 507; 0x004 shows omitted balls)")
            ->type_name("N")
            ->check(CLI::Range(0, 0xFFFF));
        app.add_option("--genetic-colour", o->geneticColour,
                       "palette colour for balls of colour -1, which the game colours from the pet's genes "
                       "(default -1: black)")
            ->type_name("N")
            ->check(CLI::Range(-1, 255));
        addDescriptionOption(app, o->description);
        addGameOptions(app, o->game);
        return [options] { return runRender(*options); };
    },
}};

}  // namespace

}  // namespace furloom::cli
