#pragma once
#include <cstdint>
#include <vector>

#include "render/bitmap32.h"
#include "render/raster.h"

namespace furloom {

// The finished pixels of one band of a frame, to be written again in place
// of the background and every replayed object while none of them changes.
// Kept as runs: a run of one colour as that colour (the background, solid
// fur), the rest as its pixels. Writing it sets each pixel once, where the
// background and objects drawn over each other set many twice.
class BandImage {
public:
    // Keeps what target's rows hold within its clip rectangle.
    void take(const SpanTarget& target);
    // Writes what was taken onto the same rows of target, which must have
    // the clip rectangle and width of the one taken from.
    void write(const SpanTarget& target) const;

    bool valid() const { return valid_; }
    // Forgets the image, keeping the buffers for the next.
    void drop() { valid_ = false; }

private:
    // Runs no shorter than this are kept as their colour: a shorter one
    // costs more as a run of its own than as a few pixels copied.
    static constexpr std::uint32_t kLeastFill = 8;
    enum Kind : std::uint32_t { kFill = 0, kCopy = 1 };
    struct Run {
        std::int32_t y, x;
        std::uint32_t countKind;  // count << 1 | kind
        std::uint32_t value;      // the colour, or where a copy's pixels start
    };
    std::vector<Run> runs_;  // by row, left to right
    std::vector<TColor32> pixels_;
    bool valid_ = false;
};

}  // namespace furloom
