/*
 * Checks TStringtabledecoder, which holds one block of 16 strings, together with the code page
 * conversions and lookupString, which finds a string in a breed file by its id. An id selects
 * block id / 16 + 1 and slot id % 16, and the tests pin both the byte form of a block and what
 * happens at its borders.
 */
#include <gtest/gtest.h>

#include "breedfile/codepage_1252.h"
#include "breedfile/resource_update.h"
#include "breedfile/string_table.h"
#include "common/byte_reader.h"
#include "core/breedfile/pe_fixture.h"

namespace furloom {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(StringTable, OnlySlotNineFilled) {
    TStringtabledecoder t(63);
    // 1001 / 16 is 62 with remainder 9, so the string belongs in slot 9 of block 63.
    t.set(1001, "Dachshund");
    Bytes out;
    t.write(out);
    Bytes expected;
    for (int slot = 0; slot < 16; ++slot) {
        if (slot == 9) {
            expected.insert(expected.end(), {9, 0});
            for (char c : std::string("Dachshund")) expected.insert(expected.end(), {static_cast<std::uint8_t>(c), 0});
        } else {
            // An unused slot still takes its two-byte length of zero; leaving it out would shift
            // the slots behind it.
            expected.insert(expected.end(), {0, 0});
        }
    }
    EXPECT_EQ(out, expected);
    ByteReader in(out);
    TStringtabledecoder back(63);
    back.read(in);
    EXPECT_EQ(back.get(1001), "Dachshund");
    EXPECT_EQ(back.get(1002), "");
}

TEST(StringTable, IdsOfAnotherBlockAreRefused) {
    TStringtabledecoder t(62);
    try {
        t.set(1001, "x");
        // Reached only if set did not throw. The message text is compared as well, not just the
        // type.
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "ID not in current table");
    }
    // Block 62 covers ids 976 to 991, so 992 is the first one outside it.
    EXPECT_THROW(t.get(992), Error);
    EXPECT_NO_THROW(t.get(991));
    EXPECT_EQ(TStringtabledecoder::blockOf(1001), 63u);
    EXPECT_EQ(TStringtabledecoder::blockOf(992), 63u);
    EXPECT_EQ(TStringtabledecoder::blockOf(991), 62u);
}

TEST(StringTable, ConvertsThroughWindows1252AndCutsAtNul) {
    // "Caf\u00e9 \u20ac", "a\0b", and a CJK character the code page lacks.
    Bytes data = {6, 0, 'C', 0, 'a', 0, 'f', 0, 0xE9, 0, ' ', 0, 0xAC, 0x20, 3, 0, 'a', 0, 0, 0, 'b', 0, 1, 0, 0x2D, 0x4E};
    // Three slots are given above; thirteen empty ones complete the block of 16.
    for (int i = 3; i < 16; ++i) data.insert(data.end(), {0, 0});
    ByteReader in(data);
    TStringtabledecoder t(1);
    t.read(in);
    EXPECT_EQ(t.get(0), "Caf\xE9 \x80");
    EXPECT_EQ(t.get(1), "a");
    EXPECT_EQ(t.get(2), "?");
    Bytes out;
    t.write(out);
    // Only the first string survives a round trip, 2 bytes of length and 6 units of 2 bytes, 14 in
    // total. The others were cut at the NUL or replaced by a question mark.
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 14), Bytes(data.begin(), data.begin() + 14));

    // The second string runs from byte 14 to 22, so a cut at 20 leaves its length claiming one
    // unit more than there is.
    const Bytes truncated(data.begin(), data.begin() + 20);
    ByteReader cut(truncated);
    EXPECT_THROW(t.read(cut), FormatError);

    TStringtabledecoder big(1);
    // The length field has 16 bits and can state at most 65535 units, so 70000 must be refused on
    // writing.
    big.set(3, std::string(70000, 'x'));
    EXPECT_THROW(big.write(out), Error);
}

TEST(CodePage1252, RoundTripsEveryDefinedByte) {
    std::string all;
    // Starts at 1 to keep NUL out. The range includes the five bytes Windows-1252 leaves
    // unassigned, and they must come back unchanged too.
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(utf16ToCp1252(cp1252ToUtf16(all)), all);
    EXPECT_EQ(cp1252ToUtf8("\x80"), "\xE2\x82\xAC");
    // The last character lies beyond U+FFFF, so it passes through UTF-16 as a surrogate pair.
    EXPECT_EQ(utf16ToUtf8(utf8ToUtf16("D\xC3\xA4 \xF0\x9F\x90\x95")), "D\xC3\xA4 \xF0\x9F\x90\x95");
    EXPECT_EQ(utf8ToUtf16("\xFF"), u"\uFFFD");
}

TEST(StringLookup, ReadsTheBreedsStrings) {
    const auto path = testing::fixturePath("breed.dog");
    EXPECT_EQ(lookupString(1001, nullptr, path), "Dachshund");
    EXPECT_EQ(lookupString(1002, nullptr, path), "dachs");
    EXPECT_EQ(lookupString(5, nullptr, path), "five");
    // Block 63 exists but slot 11 is empty; the next line asks for block 126, which is not there
    // at all. Both give an empty string.
    EXPECT_EQ(lookupString(1003, nullptr, path), "");
    EXPECT_EQ(lookupString(2000, nullptr, path), "") << "a missing block is an empty string";
    EXPECT_EQ(lookupString(1001, nullptr, testing::fixturePath("missing.dog")), "");

    testing::ScratchDir dir;
    const auto copy = dir.copyOf("breed.dog");
    auto h = ResourceUpdate::begin(copy);
    ASSERT_TRUE(h);
    EXPECT_EQ(lookupString(992, h.get(), copy), "first of block 63");
    EXPECT_TRUE(h->isOpen()) << "a handle the caller gave stays open";
    // Without a handle the file is only read: a held file still answers.
    EXPECT_EQ(lookupString(1001, nullptr, copy), "Dachshund");
}

}  // namespace
}  // namespace furloom
