#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "description/record_fields.h"
#include "description/text_utils.h"

namespace furloom {
namespace {

// A number as read, or the message it was refused with.
using Read = std::variant<std::int64_t, std::uint32_t, std::string>;

template <class F>
Read readOrMessage(F read) {
    try {
        return read();
    } catch (const ConversionError& e) {
        return std::string(e.what());
    }
}

Read asInteger(std::int32_t value) { return static_cast<std::int64_t>(value); }
// Bit for bit, so that -0 and 0 differ.
Read asReal(float value) { return std::bit_cast<std::uint32_t>(value); }

// The fields must be what the general split and conversions make of data,
// whether data is read from a copy or in place with other bytes after it.
void expectSameAsGeneral(const std::string& data, const std::string& after) {
    const std::vector<std::string> expected = splitFields(data);
    const std::string text = data + after;
    const std::string_view inText(text.data(), data.size());
    RecordFields fields;
    for (const char* readableEnd : {static_cast<const char*>(nullptr), text.data() + text.size()}) {
        fields.read(inText, readableEnd);
        const std::string label = testing::PrintToString(data) + (readableEnd != nullptr ? " in place" : " copied");
        ASSERT_EQ(fields.size(), expected.size()) << label;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(fields[i], expected[i]) << label << " field " << i;
            EXPECT_EQ(readOrMessage([&] { return asInteger(fields.integer(i)); }),
                      readOrMessage([&] { return asInteger(parseInteger(expected[i])); }))
                << label << " field " << i;
            EXPECT_EQ(readOrMessage([&] { return asReal(fields.real(i)); }),
                      readOrMessage([&] { return asReal(parseReal(expected[i])); }))
                << label << " field " << i;
        }
    }
}

TEST(FieldReading, AsTheGeneralSplitAndConversions) {
    const std::string cases[] = {
        "40,  244,  0,  1,  -1,  0,  -1,  -1",
        "3, 40, .3, -0.5, 0.8124038, 40, -1, 0, -1, -1, -1",
        "0  0 -4 6  40 244 0 2 -1 1 8 0 0 -1",
        // separators: commas with and without fields between them
        "1, 2 3,4", "1 ,\t 2", "1,,2", "1, ,2", "1 , , 2", "1,", "1, ", ",1", " ,1", ",", " , ", "", "   ",
        // quotes, NUL, bytes above 127
        "\"a b, c\" 2", "\"a\"\"b\",x", "\"abc def", "1 a\"b 2", std::string("1 2\0 3", 6), "tex\xe9.bmp 2",
        // integers at every length around the readers' steps, signs, other notations
        "7", "-7", "1234", "-1234", "12345", "12345678", "-12345678", "123456789", "-123456789", "1234567890",
        "2147483647", "-2147483648", "2147483648", "0", "-0", "007", "-", "--1", "+7", "$ff", "0x1A", "12a", "a12",
        "1-2", "-12-",
        // reals
        ".3", "-.25", "5.", "-0.0", ".", "1.2.3", "1E-5", "1e5", "123456789012345", "1234567890123456",
        "0.123456789012345", "0.1234567890123456", "99999999.9999999",
        // data around 64 bytes and around the longest read at once, fields across the middle
        std::string(63, '1'), std::string(64, '1'), std::string(65, '1'), std::string(126, '1'),
        std::string(127, '1'), std::string(128, '1'), "1 " + std::string(125, ' ') + "2",
        "1 " + std::string(124, ' ') + "2", std::string(60, ' ') + "-1234567, 8", std::string(62, ' ') + ",, 3",
        "4,      244,       -1,        0,       -1,       -1,        -1,       -1  66",
    };
    for (const std::string& data : cases) {
        expectSameAsGeneral(data, "");
        // Digits and separators after the data must not join its last field.
        expectSameAsGeneral(data, "98765432109876543210, 5");
    }
}

TEST(FieldReading, RandomDataAsTheGeneralSplit) {
    // Bytes that make fields, separate them or stop the plain reading.
    const std::string alphabet = "0123456789000111--..,,,  \t\t\"a$x\xe9";
    std::mt19937 random(20261218);
    for (int round = 0; round < 4000; ++round) {
        std::string data(random() % 140, ' ');
        for (char& c : data) c = alphabet[random() % alphabet.size()];
        if (random() % 50 == 0 && !data.empty()) data[random() % data.size()] = '\0';
        expectSameAsGeneral(data, "123");
        if (testing::Test::HasFailure()) break;
    }
}

}  // namespace
}  // namespace furloom
