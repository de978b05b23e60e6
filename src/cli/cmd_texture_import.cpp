#include <iostream>

#include "command.h"
#include "common/errors.h"
#include "common/file_io.h"
#include "picture/texture_conversion.h"
#include "picture_reader.h"

namespace furloom::cli {

namespace {

int runTextureImport(const std::vector<std::string>& args) {
    std::string picture;
    std::string out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o") {
            if (i + 1 >= args.size()) throw UsageError{"-o needs a file name"};
            out = args[++i];
        } else if (picture.empty() && !(args[i].size() > 1 && args[i][0] == '-')) {
            picture = args[i];
        } else {
            throw UsageError{"unexpected argument '" + args[i] + "'"};
        }
    }
    if (picture.empty()) throw UsageError{"expected a PICTURE"};
    if (out.empty()) throw UsageError{"expected -o OUT.bmp"};

    IndexedBitmap texture;
    try {
        texture = convertPictureToTexture(readPicture(picture));
    } catch (const Error& e) {
        std::cerr << "furloom-cli texture-import: " << e.what() << '\n';
        return 1;
    }
    try {
        writeFileAtomically(out, encodeBmp8(texture));
    } catch (const Error& e) {
        std::cerr << "furloom-cli texture-import: " << out << ": " << e.what() << '\n';
        return 2;
    }
    std::cout << out << ": " << texture.width << " x " << texture.height << '\n';
    return 0;
}

const CommandRegistration registration{Command{
    "texture-import",
    "convert a picture into a game texture",
    "Usage: furloom-cli texture-import PICTURE -o OUT.bmp\n"
    "Converts PICTURE (PNG, JPEG, GIF, BMP or any other format the image readers\n"
    "know) into a texture the game reads, as the editor's texture import does:\n"
    "opaque magenta (255, 0, 255) becomes transparent; the longer side is resized\n"
    "to a power of two from 4 to 128 and the other keeps the proportion, also as\n"
    "a power of two (Lanczos filter); the colours are dithered (Floyd-Steinberg)\n"
    "to the game palette, transparent pixels taking index 253; the result is\n"
    "written as an 8-bit Windows bitmap OUT, and its size printed.\n"
    "Exit status: 0 on success; 1 when PICTURE cannot be read; 2 for wrong\n"
    "arguments or when OUT cannot be written.\n",
    runTextureImport,
}};

}  // namespace

}  // namespace furloom::cli
