#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/errors.h"
#include "model/animation_writer.h"
#include "model/bhd_reader.h"
#include "model/bht_reader.h"

namespace furloom {
namespace {

// Little-endian bytes written by hand, independent of the writer under test.
struct Bytes {
    std::vector<std::uint8_t> v;
    Bytes& u16(std::uint16_t x) {
        v.push_back(static_cast<std::uint8_t>(x & 0xFF));
        v.push_back(static_cast<std::uint8_t>(x >> 8));
        return *this;
    }
    Bytes& i32(std::int32_t x) {
        auto u = static_cast<std::uint32_t>(x);
        return u16(static_cast<std::uint16_t>(u & 0xFFFF)).u16(static_cast<std::uint16_t>(u >> 16));
    }
    Bytes& fill(std::size_t count, std::uint8_t byte) {
        v.insert(v.end(), count, byte);
        return *this;
    }
};

// Three balls, three animations of 2, 0 and 3 frames; the offset table sits
// after a gap, and the fields the reader must skip hold garbage.
std::vector<std::uint8_t> sampleBhd() {
    Bytes b;
    b.u16(60).u16(0xBEEF).u16(0xCAFE).u16(3).fill(30, 0xAA);
    b.u16(11).u16(22).u16(33);     // sizes at 38
    b.u16(3).u16(2).u16(2).u16(5);  // A and cumulative ends
    b.fill(60 - b.v.size(), 0x55);
    b.i32(100).i32(200).i32(300).i32(300).i32(-4);
    return b.v;
}

TEST(AnimationHeader, ReadsTheLayout) {
    TBHDReader h;
    h.ReadFromStream(sampleBhd());
    EXPECT_EQ(h.BallCount(), 3);
    EXPECT_EQ(std::vector<std::uint16_t>(h.BallSizes().begin(), h.BallSizes().end()),
              (std::vector<std::uint16_t>{11, 22, 33}));
    ASSERT_EQ(h.AnimationCount(), 3u);
    auto offsets = [&](std::size_t a) {
        auto s = h.FrameOffsets(a);
        return std::vector<std::int32_t>(s.begin(), s.end());
    };
    EXPECT_EQ(offsets(0), (std::vector<std::int32_t>{100, 200}));
    EXPECT_TRUE(offsets(1).empty());
    EXPECT_EQ(offsets(2), (std::vector<std::int32_t>{300, 300, -4}));
    EXPECT_THROW(h.FrameOffsets(3), Error);
}

TEST(AnimationHeader, ReplacesEarlierContents) {
    TBHDReader h;
    h.ReadFromStream(sampleBhd());
    h.ReadFromStream({});
    EXPECT_EQ(h.BallCount(), 0);
    EXPECT_EQ(h.AnimationCount(), 0u);
    EXPECT_TRUE(h.BallSizes().empty());
}

TEST(AnimationHeader, ShortDataReadsAsZeros) {
    const auto full = sampleBhd();
    struct Case {
        std::size_t length;
        std::vector<std::uint16_t> sizes;
        std::size_t animations;
    };
    const Case cases[] = {
        {8, {0, 0, 0}, 0},           // header words only
        {41, {11, 0x16, 0}, 0},      // cut inside the second size: its low byte arrives
        {48, {11, 22, 33}, 3},       // cut after the first cumulative end
        {64, {11, 22, 33}, 3},       // cut inside the offset table
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        TBHDReader h;
        h.ReadFromStream(std::span(full).first(c.length));
        EXPECT_EQ(h.BallCount(), 3);
        EXPECT_EQ(std::vector<std::uint16_t>(h.BallSizes().begin(), h.BallSizes().end()), c.sizes);
        EXPECT_EQ(h.AnimationCount(), c.animations);
    }
    TBHDReader h;
    h.ReadFromStream(std::span(full).first(48));
    // Ends beyond the data are 0: animation 0 ends at 2, the others go back to 0.
    EXPECT_EQ(h.FrameOffsets(0).size(), 2u);
    EXPECT_EQ(h.FrameOffsets(0)[0], 0);  // the table at 60 lies past the end
    EXPECT_TRUE(h.FrameOffsets(1).empty());
    h.ReadFromStream(std::span(full).first(64));
    EXPECT_EQ(h.FrameOffsets(0)[0], 100);
    EXPECT_EQ(h.FrameOffsets(0)[1], 0);
}

TEST(AnimationHeader, WildCountsStayBounded) {
    // 65535 balls and animations whose ends jump between 0 and 65535 in a few
    // bytes of data: the table is held once, so this costs at most 256 KiB.
    Bytes b;
    b.u16(0xFFFF).u16(0).u16(0).u16(0xFFFF).fill(30, 0);
    TBHDReader h;
    h.ReadFromStream(b.v);
    EXPECT_EQ(h.BallCount(), 0xFFFF);
    EXPECT_EQ(h.AnimationCount(), 0u);

    Bytes c;
    c.u16(0xFFFF).u16(0).u16(0).u16(0).fill(30, 0).u16(6);
    for (int i = 0; i < 3; ++i) c.u16(0xFFFF).u16(0);
    h.ReadFromStream(c.v);
    ASSERT_EQ(h.AnimationCount(), 6u);
    EXPECT_EQ(h.FrameOffsets(0).size(), 0xFFFFu);
    EXPECT_EQ(h.FrameOffsets(1).size(), 0u);
    EXPECT_EQ(h.FrameOffsets(2).data(), h.FrameOffsets(0).data());
}

// A BDT whose frames lie at the given offsets of a block of `size` bytes;
// ball b of the frame at offset o holds x = o + b, y = -b, z = 7, extras 8, 9.
std::vector<std::uint8_t> bdtAt(std::size_t size, std::initializer_list<std::size_t> recordOffsets, int balls) {
    std::vector<std::uint8_t> data(size, 0);
    for (std::size_t o : recordOffsets) {
        Bytes r;
        for (int i = 0; i < 7; ++i) r.u16(static_cast<std::uint16_t>(i + 1));
        for (int b = 0; b < balls; ++b) {
            r.u16(static_cast<std::uint16_t>(o + b)).u16(static_cast<std::uint16_t>(-b)).u16(7).u16(8).u16(9);
        }
        for (std::size_t i = 0; i < r.v.size() && o + i < size; ++i) data[o + i] = r.v[i];
    }
    return data;
}

TEST(AnimationFrames, ReadsEachFrameWhereItsOffsetPoints) {
    TBHDReader h;
    h.ReadFromStream(sampleBhd());
    TBHTReader f;
    // Animation 2: offsets 300, 300 (the same record twice) and -4 (before the block).
    f.ReadFromStream(2, h, bdtAt(400, {300}, 3));
    ASSERT_EQ(f.FrameCount(), 3u);
    EXPECT_EQ(f.Header(0), (FrameHeader{1, 2, 3, 4, 5, 6, 7}));
    for (std::size_t frame : {0u, 1u}) {
        const BallFrame b = f.Ball(frame, 2);
        EXPECT_EQ(b.X, 302);
        EXPECT_EQ(b.Y, -2);
        EXPECT_EQ(b.Z, 7);
        EXPECT_EQ(b.Extra1, 8);
        EXPECT_EQ(b.Extra2, 9);
    }
    EXPECT_EQ(f.Ball(2, 1).X, 0);
    EXPECT_EQ(f.Header(2), FrameHeader{});
    EXPECT_THROW(f.Ball(3, 0), Error);
    EXPECT_THROW(f.Ball(0, 3), Error);
}

TEST(AnimationFrames, RecordsCutByTheEndReadAsZeros) {
    TBHDReader h;
    h.ReadFromStream(sampleBhd());
    TBHTReader f;
    // Frame 0 at 100 is whole up to ball 1's X; frame 1 at 200 is past the end.
    f.ReadFromStream(0, h, bdtAt(100 + 14 + 10 + 2, {100}, 3));
    EXPECT_EQ(f.Ball(0, 0).X, 100);
    EXPECT_EQ(f.Ball(0, 1).X, 101);
    EXPECT_EQ(f.Ball(0, 1).Y, 0);
    EXPECT_EQ(f.Ball(0, 2).X, 0);
    EXPECT_EQ(f.Ball(1, 0).X, 0);
}

TEST(AnimationFrames, AnimationOutsideTheHeaderFailsAndChangesNothing) {
    TBHDReader h;
    h.ReadFromStream(sampleBhd());
    TBHTReader f;
    f.ReadFromStream(0, h, bdtAt(300, {100, 200}, 3));
    for (int bad : {3, -1, 1000}) EXPECT_THROW(f.ReadFromStream(bad, h, {}), Error) << bad;
    EXPECT_EQ(f.FrameCount(), 2u);
    EXPECT_EQ(f.Ball(1, 1).X, 201);

    f.ReadFromStream(1, h, {});  // equal neighbouring ends: no frames
    EXPECT_EQ(f.FrameCount(), 0u);

    TBHDReader empty;
    empty.ReadFromStream({});
    EXPECT_THROW(f.ReadFromStream(0, empty, {}), Error);
}

TEST(AnimationWriter, RoundTripsThroughTheReaders) {
    SkeletonData s;
    s.ballSizes = {5, 60, 100};
    for (int a = 0; a < 3; ++a) {
        std::vector<AnimationFrame> frames;
        for (int i = 0; i < a + 1; ++i) {
            AnimationFrame fr;
            fr.header[0] = static_cast<std::int16_t>(a);
            for (int b = 0; b < 3; ++b) {
                fr.balls.push_back({static_cast<std::int16_t>(a * 100 + i), static_cast<std::int16_t>(-b),
                                    static_cast<std::int16_t>(i), 0, 0});
            }
            frames.push_back(fr);
        }
        s.animations.push_back(frames);
    }
    TBHDReader h;
    h.ReadFromStream(encodeBHD(s));
    EXPECT_EQ(h.BallCount(), 3);
    EXPECT_EQ(h.AnimationCount(), 3u);
    TBHTReader f;
    f.ReadFromStream(2, h, encodeBDT(s.animations[2], 3));
    ASSERT_EQ(f.FrameCount(), 3u);
    EXPECT_EQ(f.Header(1)[0], 2);
    EXPECT_EQ(f.Ball(2, 1).X, 202);
    EXPECT_EQ(f.Ball(2, 1).Y, -1);
    EXPECT_EQ(f.Ball(2, 1).Z, 2);

    AnimationFrame wrong;
    EXPECT_THROW(encodeBDT({wrong}, 3), Error);
}

}  // namespace
}  // namespace furloom
