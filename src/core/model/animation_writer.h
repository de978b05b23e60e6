#pragma once
#include <cstdint>
#include <vector>

#include "model/bht_reader.h"

namespace furloom {

// Writes animation data in the game's layout. The editor only reads the
// game's data; this is for the demo installation, fixtures and benchmarks.
struct AnimationFrame {
    FrameHeader header{};
    std::vector<BallFrame> balls;  // one per base ball
};

struct SkeletonData {
    std::vector<std::uint16_t> ballSizes;                    // one per base ball
    std::vector<std::vector<AnimationFrame>> animations;  // frames of each animation
};

// The BHD of a skeleton whose animation a is written by encodeBDT(animations[a]).
// Raises Error when the skeleton does not fit the layout's 16-bit fields.
std::vector<std::uint8_t> encodeBHD(const SkeletonData& skeleton);
// The BDT of one animation: its frame records back to back from offset 0.
// Every frame must have ballCount balls (Error otherwise).
std::vector<std::uint8_t> encodeBDT(const std::vector<AnimationFrame>& frames, std::size_t ballCount);

}  // namespace furloom
