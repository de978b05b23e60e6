/*
 * Parses the BHD into ball sizes, one table of frame offsets and a range of that table for each
 * animation. The ends must be read before the table, since they determine how many offsets there
 * are. FrameOffsets then hands out views of the stored table.
 */
#include "model/bhd_reader.h"

#include <algorithm>

#include "common/errors.h"
#include "model/animation_stream.h"

namespace furloom {

namespace {
constexpr std::size_t kBallSizesOffset = 38;
}

void TBHDReader::ReadFromStream(std::span<const std::uint8_t> data) {
    ZeroFillReader in(data);
    const std::size_t table = in.u16();
    in.u16();  // reserved
    in.u16();  // reserved
    const std::uint16_t balls = in.u16();

    in.seek(kBallSizesOffset);
    std::vector<std::uint16_t> sizes(balls);
    for (auto& s : sizes) s = in.u16();

    const std::uint16_t animations = in.u16();
    std::vector<std::uint16_t> ends(animations);
    for (auto& e : ends) e = in.u16();

    // Cumulative ends that go backwards (damaged or truncated data) give an
    // animation without frames rather than a negative count.
    std::vector<Range> ranges(animations);
    std::size_t tableSize = 0;
    std::size_t previousEnd = 0;
    for (std::size_t a = 0; a < animations; ++a) {
        const std::size_t end = ends[a];
        ranges[a].begin = previousEnd;
        ranges[a].count = end > previousEnd ? end - previousEnd : 0;
        // Ends 3, 5, 4, 6 give the ranges 0+3, 3+2, 5+0 and 4+2 (begin+count) and a table of 6
        // entries. An animation without frames does not enlarge the table, yet its end is still
        // where the next one begins.
        if (ranges[a].count > 0) tableSize = std::max(tableSize, end);
        previousEnd = end;
    }

    std::vector<std::int32_t> offsets(tableSize);
    in.seek(table);
    for (auto& o : offsets) o = in.i32();

    // Members change only once everything is parsed, so an allocation that throws above leaves the
    // previous header whole.
    ballCount_ = balls;
    ballSizes_ = std::move(sizes);
    offsetTable_ = std::move(offsets);
    ranges_ = std::move(ranges);
}

std::span<const std::int32_t> TBHDReader::FrameOffsets(std::size_t animation) const {
    if (animation >= ranges_.size()) throw Error("Animation " + std::to_string(animation) + " is not in the header");
    const Range& r = ranges_[animation];
    if (r.count == 0) return {};
    // The span points into offsetTable_ and is invalid after the next ReadFromStream; whoever
    // keeps the offsets must copy them.
    return std::span<const std::int32_t>(offsetTable_).subspan(r.begin, r.count);
}

}  // namespace furloom
