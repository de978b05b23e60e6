/*
 * Turns the drawn pixels of a band into colour runs and copied stretches, and replays them later.
 * The scan in take stores pending pixels before each fill, so the runs cover every clip pixel
 * exactly once, in row order.
 */
#include "render/band_image.h"

#include <cstring>

namespace furloom {

void BandImage::take(const SpanTarget& target) {
    runs_.clear();
    pixels_.clear();
    const Rect32 clip = target.clipRect();
    for (int y = clip.top; y < clip.bottom; ++y) {
        const TColor32* row = target.row(y);
        int copyFrom = clip.left;  // where pixels not yet kept start
        const auto copyTo = [&](int end) {
            if (end <= copyFrom) return;
            // The start is read before the append, and is an index because the vector may move as
            // it grows.
            runs_.push_back(Run{y, copyFrom, static_cast<std::uint32_t>(end - copyFrom) << 1 | kCopy,
                                static_cast<std::uint32_t>(pixels_.size())});
            pixels_.insert(pixels_.end(), row + copyFrom, row + end);
        };
        for (int x = clip.left; x < clip.right;) {
            int end = x + 1;
            while (end < clip.right && row[end] == row[x]) ++end;
            // Shorter runs stay pending and merge into one copy: 3 red, 10 blue and 2 red pixels
            // become copy 3, fill 10, copy 2.
            if (static_cast<std::uint32_t>(end - x) >= kLeastFill) {
                copyTo(x);
                runs_.push_back(Run{y, x, static_cast<std::uint32_t>(end - x) << 1 | kFill, row[x]});
                copyFrom = end;
            }
            x = end;
        }
        copyTo(clip.right);
    }
    valid_ = true;
}

void BandImage::write(const SpanTarget& target) const {
    const TColor32* pixels = pixels_.data();
    for (const Run& run : runs_) {
        TColor32* p = target.row(run.y) + run.x;
        const std::size_t n = run.countKind >> 1;
        if ((run.countKind & 1) == kFill)
            fillPixels(p, n, run.value);
        else
            std::memcpy(p, pixels + run.value, n * sizeof(TColor32));
    }
}

}  // namespace furloom
