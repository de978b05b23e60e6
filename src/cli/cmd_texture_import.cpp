/*
 * Turns a picture file into an 8-bit bitmap texture: read, convert, encode, write, then print the
 * size. The define function binds both paths to a shared pair, and the function it returns passes
 * them to runTextureImport after parsing. The work is done in two guarded stages, so that the exit
 * status tells a failed input (1) from a failed output (2).
 */
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

#include "command.h"
#include "common/errors.h"
#include "common/file_io.h"
#include "picture/texture_conversion.h"
#include "picture_reader.h"

namespace furloom::cli {

namespace {

int runTextureImport(const std::string& picture, const std::string& out) {
    IndexedBitmap texture;
    try {
        texture = convertPictureToTexture(readPicture(picture));
    } catch (const Error& e) {
        std::cerr << "furloom-cli texture-import: " << e.what() << '\n';
        return 1;
    }
    // Encoding belongs to this stage, so an Error from encodeBmp8 gives 2 as well. OUT is touched
    // only here, after the conversion has succeeded, so an unreadable picture leaves an existing
    // file as it was.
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
    "furloom-cli texture-import PICTURE -o OUT.bmp",
    "Converts PICTURE (PNG, JPEG, GIF, BMP or any other format the image readers\n"
    "know) into a texture the game reads, as the editor's texture import does:\n"
    "opaque magenta (255, 0, 255) becomes transparent; the longer side is resized\n"
    "to a power of two from 4 to 128 and the other keeps the proportion, also as\n"
    "a power of two (Lanczos filter); the colours are dithered (Floyd-Steinberg)\n"
    "to the game palette, transparent pixels taking index 253; the result is\n"
    "written as an 8-bit Windows bitmap OUT, and its size printed.\n"
    "Exit status: 0 on success; 1 when PICTURE cannot be read; 2 for wrong\n"
    "arguments or when OUT cannot be written.\n",
    [](CLI::App& app) -> CommandRun {
        // first is PICTURE and second is OUT, in the order runTextureImport takes them.
        auto files = std::make_shared<std::pair<std::string, std::string>>();
        app.add_option("PICTURE", files->first, "picture to convert")->required();
        app.add_option("-o", files->second, "texture to write")->required()->type_name("OUT.bmp");
        return [files] { return runTextureImport(files->first, files->second); };
    },
}};

}  // namespace

}  // namespace furloom::cli
