#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/bhd_reader.h"

namespace furloom {

// One base ball in one frame. The last two values are kept as read; nothing
// in the editor gives them a meaning.
struct BallFrame {
    std::int16_t X = 0;
    std::int16_t Y = 0;
    std::int16_t Z = 0;
    std::int16_t Extra1 = 0;
    std::int16_t Extra2 = 0;
};

using FrameHeader = std::array<std::int16_t, 7>;

// The frames of one animation (a BDT block): each frame is a 14-byte header and
// one BallFrame per base ball, at the offset the BHD gives for it.
//
// The block is kept as read and each value is decoded when asked for: lookups
// stay constant-time, and a header that claims tens of thousands of frames of
// tens of thousands of balls costs only the size of the block itself.
class TBHTReader {
public:
    // Replaces the frames with those of `animation`; raises Error (and changes
    // nothing) when the header has no such animation. Frames whose records lie
    // partly or wholly outside the block read as zeros there.
    void ReadFromStream(int animation, const TBHDReader& header, std::vector<std::uint8_t> data);

    std::size_t FrameCount() const { return offsets_.size(); }
    std::size_t BallCount() const { return ballCount_; }
    // frame < FrameCount(), ball < BallCount(); raise Error otherwise.
    FrameHeader Header(std::size_t frame) const;
    BallFrame Ball(std::size_t frame, std::size_t ball) const;

private:
    std::size_t recordStart(std::size_t frame) const;
    std::int16_t valueAt(std::size_t offset) const;

    std::vector<std::uint8_t> data_;
    std::vector<std::int32_t> offsets_;
    std::size_t ballCount_ = 0;
};

}  // namespace furloom
