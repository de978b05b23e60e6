/*
 * Encodes a skeleton as one BHD and each animation's frames as a separate BDT. The two functions
 * share the record sizes above all: encodeBHD computes the frame offsets from them without seeing
 * the BDT, so encodeBDT must lay out its records in exactly that size. TBHDReader and TBHTReader
 * read the same layout back.
 */
#include "model/animation_writer.h"

#include "common/byte_writer.h"
#include "common/errors.h"

namespace furloom {

namespace {
constexpr std::size_t kHeaderFixedSize = 38;
constexpr std::size_t kFrameHeaderSize = 14;
constexpr std::size_t kBallFrameSize = 10;

}  // namespace

std::vector<std::uint8_t> encodeBHD(const SkeletonData& skeleton) {
    const std::size_t balls = skeleton.ballSizes.size();
    const std::size_t animations = skeleton.animations.size();
    // Where the frame offsets start: after the fixed part, the ball sizes, the animation count and
    // the cumulative ends. With 67 balls and 10 animations that is 38 + 134 + 2 + 20 = 194.
    const std::size_t table = kHeaderFixedSize + 2 * balls + 2 + 2 * animations;
    if (balls > 0xFFFF || animations > 0xFFFF || table > 0xFFFF) throw Error("The skeleton is too large for a BHD");
    const std::size_t recordSize = kFrameHeaderSize + kBallFrameSize * balls;

    std::vector<std::uint8_t> out;
    ByteWriter w(out);
    w.u16(static_cast<std::uint16_t>(table));
    w.u16(0);
    w.u16(0);
    w.u16(static_cast<std::uint16_t>(balls));
    // The four fields above take 8 bytes, but the ball sizes belong at offset 38, where the reader
    // seeks.
    w.seek(kHeaderFixedSize);
    for (auto s : skeleton.ballSizes) w.u16(s);
    w.u16(static_cast<std::uint16_t>(animations));
    std::size_t end = 0;
    for (const auto& frames : skeleton.animations) {
        end += frames.size();
        if (end > 0xFFFF) throw Error("The skeleton has too many frames for a BHD");
        // Ends are cumulative over the skeleton: animations of 3 and 2 frames write 3 and 5. The
        // limit therefore applies to the total number of frames.
        w.u16(static_cast<std::uint16_t>(end));
    }
    for (const auto& frames : skeleton.animations) {
        // Offsets restart at 0 for each animation because each has its own BDT. With 2 balls a
        // record is 34 bytes, giving 0, 34, 68.
        for (std::size_t i = 0; i < frames.size(); ++i) w.u32(static_cast<std::uint32_t>(i * recordSize));
    }
    return out;
}

std::vector<std::uint8_t> encodeBDT(const std::vector<AnimationFrame>& frames, std::size_t ballCount) {
    std::vector<std::uint8_t> out;
    out.reserve(frames.size() * (kFrameHeaderSize + kBallFrameSize * ballCount));
    ByteWriter w(out);
    for (const auto& f : frames) {
        // A record of another length would shift the frames after it away from the offsets in the
        // BHD.
        if (f.balls.size() != ballCount) throw Error("A frame does not have one record per base ball");
        for (auto h : f.header) w.i16(h);
        for (const auto& b : f.balls) {
            w.i16(b.X);
            w.i16(b.Y);
            w.i16(b.Z);
            w.i16(b.Extra1);
            w.i16(b.Extra2);
        }
    }
    return out;
}

}  // namespace furloom
