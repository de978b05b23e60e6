/*
 * Checks how TSpriteRCdecoder reads and writes a little-endian count followed by 72-byte records.
 * The helpers build the same bytes by hand, so input and written output can be compared with a
 * layout that does not come from the decoder.
 */
#include <gtest/gtest.h>

#include "breedfile/sprite_rc.h"
#include "common/byte_reader.h"
#include "common/errors.h"

namespace furloom {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Texts start at 0 and 32, padded with zeros, and the two numbers sit at 64 and 68, low byte
// first. The copies do not check lengths, so a text must fit its 32-byte field.
Bytes record(const std::string& first, const std::string& second, std::uint32_t id, std::uint32_t tail) {
    Bytes b(72, 0);
    std::copy(first.begin(), first.end(), b.begin());
    std::copy(second.begin(), second.end(), b.begin() + 32);
    for (int i = 0; i < 4; ++i) {
        b[64 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(id >> (8 * i));
        b[68 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(tail >> (8 * i));
    }
    return b;
}

// The count is passed apart from the records, so a test can state one that does not match the
// data.
Bytes resource(const std::vector<Bytes>& records, std::uint32_t count) {
    Bytes b = {static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8),
               static_cast<std::uint8_t>(count >> 16), static_cast<std::uint8_t>(count >> 24)};
    for (const auto& r : records) b.insert(b.end(), r.begin(), r.end());
    return b;
}

TEST(SpriteRC, ReadsTheBreedIdFromTheLow16Bits) {
    // The id 0x00070123 is wider than 16 bits: reading keeps 0x0123 and drops the 0x0007 above it.
    const Bytes data = resource({record("Dachshund", "Dachs", 0x00070123, 0x44332211), record("b", "", 7, 0)}, 2);
    ByteReader in(data);
    TSpriteRCdecoder d;
    d.read(in);
    ASSERT_EQ(d.records.size(), 2u);
    EXPECT_EQ(d.records[0]->firstText, "Dachshund");
    EXPECT_EQ(d.records[0]->secondText, "Dachs");
    EXPECT_EQ(d.records[0]->id, 0x0123);
    EXPECT_EQ(d.records[1]->id, 7);

    // Written back with the upper 16 bits zero and the trailing value unchanged.
    Bytes out;
    d.write(out);
    EXPECT_EQ(out, resource({record("Dachshund", "Dachs", 0x0123, 0x44332211), record("b", "", 7, 0)}, 2));
}

TEST(SpriteRC, TextsAtTheFieldLimit) {
    TSpriteRCdecoder d;
    d.records.push_back(std::make_unique<TSpriteRC>());
    d.records[0]->firstText = std::string(31, 'a');
    d.records[0]->secondText = std::string(40, 'b');  // stored as its first 32 bytes, without a NUL
    Bytes out;
    d.write(out);
    ASSERT_EQ(out.size(), 4u + 72u);
    ByteReader in(out);
    d.read(in);
    EXPECT_EQ(d.records[0]->firstText, std::string(31, 'a'));
    EXPECT_EQ(d.records[0]->secondText, "") << "a full field has no terminator and reads as empty";
}

TEST(SpriteRC, CountBeyondTheDataIsAnError) {
    // One record is present. 2 is just past it, and 0xFFFFFFFF times 72 does not fit in 32 bits,
    // so a size check in that width would wrap.
    for (std::uint32_t count : {2u, 0xFFFFFFFFu}) {
        const Bytes data = resource({record("a", "b", 1, 0)}, count);
        ByteReader in(data);
        TSpriteRCdecoder d;
        // A leftover record shows that read empties the list even when it then fails.
        d.records.push_back(std::make_unique<TSpriteRC>());
        EXPECT_THROW(d.read(in), FormatError) << count;
        EXPECT_TRUE(d.records.empty());
    }
    const Bytes empty = resource({}, 0);
    ByteReader in(empty);
    TSpriteRCdecoder d;
    d.read(in);
    EXPECT_TRUE(d.records.empty());
}

}  // namespace
}  // namespace furloom
