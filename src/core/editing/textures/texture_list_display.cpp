#include "editing/textures/texture_list_display.h"

#include <algorithm>

#include "description/list_records.h"

namespace furloom {

std::string textureGridText(int number, const tLNZtexturelist& record) {
    return "Number: \"" + std::to_string(number) + "\"\r\nFilename: \"" + record.Name + "\"\r\nArgument: \"" +
           std::to_string(record.Argument) + "\"";
}

TBitmap32 textureCorner(const TBitmap32& texture, int side) {
    TBitmap32 out(side, side);
    const int w = std::min(texture.width(), side);
    const int h = std::min(texture.height(), side);
    for (int y = 0; y < h; ++y) std::copy_n(texture.row(y), w, out.row(y));
    return out;
}

}  // namespace furloom
