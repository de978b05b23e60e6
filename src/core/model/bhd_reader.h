#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace furloom {

// The species' animation header (BHD): how many base balls the skeleton has,
// the base size of each, and where every frame of every animation lies in that
// animation's BDT block.
class TBHDReader {
public:
    // Parses a whole BHD; replaces all previous contents. Data shorter than the
    // layout reads as zeros; this never fails.
    void ReadFromStream(std::span<const std::uint8_t> data);

    std::uint16_t BallCount() const { return ballCount_; }
    std::span<const std::uint16_t> BallSizes() const { return ballSizes_; }
    std::size_t AnimationCount() const { return ranges_.size(); }
    // The BDT offsets of the frames of one animation; animation < AnimationCount().
    std::span<const std::int32_t> FrameOffsets(std::size_t animation) const;

private:
    struct Range {
        std::size_t begin = 0;
        std::size_t count = 0;
    };
    std::uint16_t ballCount_ = 0;
    std::vector<std::uint16_t> ballSizes_;
    // Every animation's offsets are a run of one table indexed by global frame
    // number, so the table is held once; this bounds memory by the largest
    // cumulative end (at most 65535 entries) whatever the header claims.
    std::vector<std::int32_t> offsetTable_;
    std::vector<Range> ranges_;
};

}  // namespace furloom
