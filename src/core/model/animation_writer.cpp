#include "model/animation_writer.h"

#include "common/errors.h"

namespace furloom {

namespace {
constexpr std::size_t kHeaderFixedSize = 38;
constexpr std::size_t kFrameHeaderSize = 14;
constexpr std::size_t kBallFrameSize = 10;

void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}
void putSigned16(std::vector<std::uint8_t>& out, std::int16_t v) { put16(out, static_cast<std::uint16_t>(v)); }
}  // namespace

std::vector<std::uint8_t> encodeBHD(const SkeletonData& skeleton) {
    const std::size_t balls = skeleton.ballSizes.size();
    const std::size_t animations = skeleton.animations.size();
    const std::size_t table = kHeaderFixedSize + 2 * balls + 2 + 2 * animations;
    if (balls > 0xFFFF || animations > 0xFFFF || table > 0xFFFF) throw Error("The skeleton is too large for a BHD");
    const std::size_t recordSize = kFrameHeaderSize + kBallFrameSize * balls;

    std::vector<std::uint8_t> out;
    put16(out, static_cast<std::uint16_t>(table));
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<std::uint16_t>(balls));
    out.resize(kHeaderFixedSize, 0);
    for (auto s : skeleton.ballSizes) put16(out, s);
    put16(out, static_cast<std::uint16_t>(animations));
    std::size_t end = 0;
    for (const auto& frames : skeleton.animations) {
        end += frames.size();
        if (end > 0xFFFF) throw Error("The skeleton has too many frames for a BHD");
        put16(out, static_cast<std::uint16_t>(end));
    }
    for (const auto& frames : skeleton.animations) {
        for (std::size_t i = 0; i < frames.size(); ++i) put32(out, static_cast<std::uint32_t>(i * recordSize));
    }
    return out;
}

std::vector<std::uint8_t> encodeBDT(const std::vector<AnimationFrame>& frames, std::size_t ballCount) {
    std::vector<std::uint8_t> out;
    out.reserve(frames.size() * (kFrameHeaderSize + kBallFrameSize * ballCount));
    for (const auto& f : frames) {
        if (f.balls.size() != ballCount) throw Error("A frame does not have one record per base ball");
        for (auto h : f.header) putSigned16(out, h);
        for (const auto& b : f.balls) {
            putSigned16(out, b.X);
            putSigned16(out, b.Y);
            putSigned16(out, b.Z);
            putSigned16(out, b.Extra1);
            putSigned16(out, b.Extra2);
        }
    }
    return out;
}

}  // namespace furloom
