#include <gtest/gtest.h>

#include <vector>

#include "common/byte_reader.h"
#include "common/byte_writer.h"

namespace furloom {
namespace {

TEST(ByteWriter, AppendsLittleEndianAndReadsBackThroughByteReader) {
    std::vector<std::uint8_t> out{0xAA};
    ByteWriter w(out);
    EXPECT_EQ(w.position(), 1u);  // a fresh writer appends
    w.u8(0x01);
    w.u16(0x0302);
    w.u32(0x07060504);
    w.i16(-2);
    w.i32(-3);
    const std::vector<std::uint8_t> raw{9, 8};
    w.bytes(raw);
    w.zeros(2);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{0xAA, 1, 2, 3, 4, 5, 6, 7, 0xFE, 0xFF, 0xFD, 0xFF, 0xFF, 0xFF, 9, 8, 0, 0}));
    ByteReader r(out);
    r.seek(1);
    EXPECT_EQ(r.u8(), 1);
    EXPECT_EQ(r.u16(), 0x0302);
    EXPECT_EQ(r.u32(), 0x07060504u);
    EXPECT_EQ(r.i16(), -2);
    EXPECT_EQ(r.i32(), -3);
}

TEST(ByteWriter, OverwritesInPlacePadsSeeksAndRefusesPatchesOutsideTheData) {
    std::vector<std::uint8_t> out(4, 0xEE);
    ByteWriter w(out);
    w.seek(1);
    w.u16(0x0201);  // inside: overwrites
    EXPECT_EQ(out, (std::vector<std::uint8_t>{0xEE, 1, 2, 0xEE}));
    w.u16(0x0403);  // across the end: grows
    EXPECT_EQ(out, (std::vector<std::uint8_t>{0xEE, 1, 2, 3, 4}));
    w.seek(7);  // past the end: zeros
    EXPECT_EQ(out.size(), 7u);
    EXPECT_EQ(out[5], 0);
    EXPECT_EQ(out[6], 0);

    w.u32At(3, 0x0D0C0B0A);  // exactly up to the end
    EXPECT_EQ(out, (std::vector<std::uint8_t>{0xEE, 1, 2, 0x0A, 0x0B, 0x0C, 0x0D}));
    EXPECT_EQ(w.position(), 7u);  // patches do not move
    EXPECT_THROW(w.u32At(4, 0), Error);  // one byte past the end
    EXPECT_THROW(w.u16At(SIZE_MAX, 0), Error);
    EXPECT_EQ(out.size(), 7u);
}

}  // namespace
}  // namespace furloom
