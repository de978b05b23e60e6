#include <png.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli_breed.h"
#include "command.h"
#include "description_source.h"
#include "common/errors.h"
#include "common/file_io.h"
#include "editing/document/framing.h"
#include "game_options.h"
#include "model/breed_file.h"
#include "model/model_view.h"
#include "render/camera.h"
#include "render/scene.h"
#include "render/scene_renderer.h"

namespace furloom::cli {

namespace {

// The viewer's side of the model, without a window: a scene and no painting.
using OffscreenView = SceneView;

void appendPngBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// The picture as an 8-bit RGB PNG.
std::vector<std::uint8_t> encodePng(const TBitmap32& bitmap) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) throw Error("Couldn't start the PNG encoder");
    png_infop info = png_create_info_struct(png);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(bitmap.width()) * 3);
    // libpng reports failures by jumping back here; nothing below owns
    // anything that needs unwinding between the jump and this point.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw Error("Couldn't encode the picture as PNG");
    }
    png_set_write_fn(png, &out, appendPngBytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.width()), static_cast<png_uint_32>(bitmap.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < bitmap.height(); ++y) {
        const TColor32* src = bitmap.row(y);
        for (int x = 0; x < bitmap.width(); ++x) {
            row[static_cast<std::size_t>(x) * 3] = redOf(src[x]);
            row[static_cast<std::size_t>(x) * 3 + 1] = greenOf(src[x]);
            row[static_cast<std::size_t>(x) * 3 + 2] = blueOf(src[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// "X,Y,Z" in world units.
TVector3 parseTarget(const std::string& text) {
    const auto first = text.find(',');
    const auto second = first == std::string::npos ? std::string::npos : text.find(',', first + 1);
    if (second == std::string::npos) throw UsageError{"--target is X,Y,Z, not '" + text + "'"};
    return TVector3{parseNumber<double>("--target", text.substr(0, first)),
                    parseNumber<double>("--target", text.substr(first + 1, second - first - 1)),
                    parseNumber<double>("--target", text.substr(second + 1))};
}

int runRender(const std::vector<std::string>& arguments) {
    std::vector<std::string> args = arguments;
    const InstallationConfig config = takeGameOptions(args);
    const auto description = takeDescriptionOption(args);
    std::optional<std::string> file;
    std::optional<std::string> output;
    std::optional<int> animation;
    std::optional<int> frame;
    int width = 913;
    int height = 600;
    float azimuth = 0.0f;
    float elevation = 0.0f;
    std::optional<float> distance;
    std::optional<TVector3> target;
    int options = kDefaultDisplayOptions;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool takesValue = a == "-o" || a == "--size" || a == "--animation" || a == "--frame" ||
                                a == "--azimuth" || a == "--elevation" || a == "--distance" || a == "--options" ||
                                a == "--target";
        if (takesValue) {
            if (i + 1 >= args.size()) throw UsageError{a + " needs a value"};
            const std::string& v = args[++i];
            if (a == "-o") {
                output = v;
            } else if (a == "--size") {
                const auto x = v.find('x');
                if (x == std::string::npos) throw UsageError{"--size is WIDTHxHEIGHT, not '" + v + "'"};
                width = parseNumber<int>(a, v.substr(0, x));
                height = parseNumber<int>(a, v.substr(x + 1));
                if (width < 1 || height < 1 || width > 16384 || height > 16384) {
                    throw UsageError{"--size must lie between 1x1 and 16384x16384"};
                }
            } else if (a == "--animation") {
                animation = parseNumber<int>(a, v);
            } else if (a == "--frame") {
                frame = parseNumber<int>(a, v);
            } else if (a == "--azimuth") {
                azimuth = parseNumber<float>(a, v);
            } else if (a == "--elevation") {
                elevation = parseNumber<float>(a, v);
            } else if (a == "--distance") {
                distance = parseNumber<float>(a, v);
                if (!(*distance > 0)) throw UsageError{"--distance must be above 0"};
            } else if (a == "--target") {
                target = parseTarget(v);
            } else {
                options = parseNumber<int>(a, v);
                if (options < 0 || options > 0xFFFF) throw UsageError{"--options is a number from 0 to 65535"};
            }
        } else if (!a.empty() && a[0] == '-') {
            throw UsageError{"unknown option '" + a + "'"};
        } else if (file) {
            throw UsageError{"unexpected argument '" + a + "'"};
        } else {
            file = a;
        }
    }
    if (!file) throw UsageError{"expected a breed FILE"};
    if (!output) throw UsageError{"-o OUT.png is required"};

    setUpGameInstallation(config);
    OffscreenView view;  // outlives the breed, whose drawable objects it holds
    auto breed = loadBreedForCli("render", *file, animation, frame, description);
    if (!breed) return 1;
    breed->SetView(&view);
    breed->SetDisplayOptions(static_cast<std::uint16_t>(options));
    breed->Reinit();
    breed->UpdateScene();
    breed->UpdateFrame();

    // The editor's orbit camera, around the framed pet unless told otherwise.
    const PetFraming framing = framePet(*breed, width, height);
    const TVector3 centre = target.value_or(framing.Target);
    const double d = distance ? static_cast<double>(*distance) : framing.Distance;
    TGr3DCamera camera;
    camera.SetViewport(width, height);
    placeOrbitCamera(camera, centre, d, elevation, azimuth);

    SceneRenderer renderer;
    renderer.Scene = &view.scene();
    renderer.Camera = &camera;
    TBitmap32 picture(width, height);
    renderer.Paint(picture);
    const auto png = encodePng(picture);
    writeFileAtomically(*output, png);
    return 0;
}

const CommandRegistration registration{Command{
    "render",
    "draw a breed as the editor's viewer shows it, into a PNG",
    std::string("Usage: furloom-cli render FILE -o OUT.png [--size WxH] [--animation N] [--frame F]\n"
                "                          [--azimuth A] [--elevation E] [--distance D] [--target X,Y,Z]\n"
                "                          [--options N] [--description NAME] [game options]\n"
                "Opens the breed file FILE over the installed game's skeleton and draws it as the\n"
                "editor's viewer does (without the frame-rate text) into OUT.png.\n"
                "  --size WxH      picture size in pixels (default 913x600)\n"
                "  --animation N   animation number (default 0, standing); --frame F (default 0)\n"
                "  --azimuth A, --elevation E   orbit angles in radians (default 0, 0)\n"
                "  --distance D    camera distance from the target (default: the whole pet shows)\n"
                "  --target X,Y,Z  the point the camera looks at (default: the centre of the\n"
                "                  pet's bounding box in the frame drawn)\n"
                "  --options N     display options (default 507; 0x004 shows omitted balls)\n"
                "Problems in the description and missing textures are reported on stderr.\n") +
        kDescriptionOptionUsage + kGameOptionsUsage,
    runRender,
}};

}  // namespace

}  // namespace furloom::cli
