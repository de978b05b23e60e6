/*
 * Keeps the raw bytes of one animation and decodes values on demand. ReadFromStream takes the
 * bytes together with the frame offsets and ball count from the header; Header and Ball then find
 * a record through recordStart and read it through valueAt. Offsets are not compared with the data
 * size on loading, because positions past the end read as zero. Frame and ball numbers out of
 * range raise Error instead.
 */
#include "model/bht_reader.h"

#include <cstdint>
#include <string>

#include "common/errors.h"
#include "model/animation_stream.h"

namespace furloom {

namespace {
constexpr std::size_t kFrameHeaderSize = 14;
constexpr std::size_t kBallFrameSize = 10;

// Stops at SIZE_MAX, since a wrapped sum would land inside the data: SIZE_MAX + 4 would become 3
// and read real bytes.
std::size_t saturatingAdd(std::size_t a, std::size_t b) { return b > SIZE_MAX - a ? SIZE_MAX : a + b; }
}  // namespace

void TBHTReader::ReadFromStream(int animation, const TBHDReader& header, std::vector<std::uint8_t> data) {
    if (animation < 0 || static_cast<std::size_t>(animation) >= header.AnimationCount()) {
        throw Error("Animation " + std::to_string(animation) + " does not exist (the skeleton has " +
                    std::to_string(header.AnimationCount()) + " animations)");
    }
    auto offsets = header.FrameOffsets(static_cast<std::size_t>(animation));
    // Copied, so this animation does not depend on the header's table staying alive or unchanged.
    offsets_.assign(offsets.begin(), offsets.end());
    data_ = std::move(data);
    ballCount_ = header.BallCount();
}

std::size_t TBHTReader::recordStart(std::size_t frame) const {
    if (frame >= offsets_.size()) throw Error("Frame " + std::to_string(frame) + " is not in the animation");
    // A negative offset points before the block: nothing is there to read.
    const std::int32_t offset = offsets_[frame];
    return offset < 0 ? SIZE_MAX : static_cast<std::size_t>(offset);
}

std::int16_t TBHTReader::valueAt(std::size_t offset) const {
    ZeroFillReader in(data_);
    // If only one byte is left it becomes the low byte, so a final 0x34 reads as 52. The 16-bit
    // cast makes 0xFFFF come out as -1.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(in.valueAt(offset, 2)));
}

FrameHeader TBHTReader::Header(std::size_t frame) const {
    const std::size_t start = recordStart(frame);
    FrameHeader h{};
    for (std::size_t i = 0; i < h.size(); ++i) h[i] = valueAt(saturatingAdd(start, 2 * i));
    return h;
}

BallFrame TBHTReader::Ball(std::size_t frame, std::size_t ball) const {
    const std::size_t start = recordStart(frame);
    if (ball >= ballCount_) throw Error("Ball " + std::to_string(ball) + " is not in the frame");
    // For ball 2 of a frame starting at 100 this is 100 + 14 + 20 = 134, with X at 134, Y at 136
    // and Z at 138.
    const std::size_t at = saturatingAdd(start, kFrameHeaderSize + kBallFrameSize * ball);
    return BallFrame{valueAt(at), valueAt(saturatingAdd(at, 2)), valueAt(saturatingAdd(at, 4)),
                     valueAt(saturatingAdd(at, 6)), valueAt(saturatingAdd(at, 8))};
}

}  // namespace furloom
