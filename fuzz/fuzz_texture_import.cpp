// Feeds arbitrary pictures to the texture import's conversion: whatever the
// pixels, it must give a texture of the size the picture's shape asks for,
// with only indices the game draws (253 for transparent, never 0 or 255), as
// a bitmap file the decoder reads back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "breedfile/bmp_codec.h"
#include "picture/texture_conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // Up to 300 wide, so the longest side can be above the largest texture.
    const int width = 1 + data[0] % 150 * 2;
    const int height = 1 + data[1] % 150 * 2;
    data += 2;
    size -= 2;
    furloom::TBitmap32 picture(width, height);
    auto& pixels = picture.pixels();
    const std::size_t bytes = std::min(size, pixels.size() * 4);
    for (std::size_t i = 0; i < bytes / 4; ++i) std::memcpy(&pixels[i], data + 4 * i, 4);

    const furloom::IndexedBitmap texture = furloom::convertPictureToTexture(picture);
    const furloom::TextureSize expected = furloom::importedTextureSize(width, height);
    if (texture.width != expected.width || texture.height != expected.height) std::abort();
    if (texture.pixels.size() != static_cast<std::size_t>(texture.width * texture.height)) std::abort();
    for (std::uint8_t index : texture.pixels) {
        if (index == 0 || index == 255) std::abort();
    }
    const furloom::TBitmap32 back = furloom::decodeBmp(furloom::encodeBmp8(texture));
    if (back.width() != texture.width || back.height() != texture.height) std::abort();
    return 0;
}
