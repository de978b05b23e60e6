#pragma once
#include <png.h>

#include <cstdint>
#include <vector>

#include "render/bitmap32.h"

namespace furloom::cli {

// Writes an 8-bit PNG row by row into memory, so that a picture larger than
// memory would hold (a contact sheet of thousands of breeds) never exists
// whole: only its compressed bytes do.
class PngWriter {
public:
    // withAlpha: RGBA (transparency kept), else RGB.
    PngWriter(int width, int height, bool withAlpha);
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // The next row, width pixels.
    void writeRow(const TColor32* pixels);
    // After the last row: the whole file.
    std::vector<std::uint8_t> finish();

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    int width_;
    bool withAlpha_;
    std::vector<std::uint8_t> row_;
    std::vector<std::uint8_t> out_;
};

// A whole picture as a PNG file's bytes.
std::vector<std::uint8_t> encodePng(const TBitmap32& bitmap, bool withAlpha);

}  // namespace furloom::cli
