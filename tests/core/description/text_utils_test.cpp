/*
 * Checks the text helpers that records are read and written with: cutting and joining lines,
 * separating data from comments, splitting fields, and converting numbers both ways. Edit
 * distance, the section table and the plain base record are covered as well. Most tests walk a
 * table of literal cases and print the failing input. Line cutting and real numbers are also
 * compared with a simpler reference on random input, from fixed seeds so that a failure repeats.
 * The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "description/edit_distance.h"
#include "description/lnz_line.h"
#include "description/section_table.h"
#include "description/text_utils.h"

namespace furloom {
namespace {

using Lines = std::vector<std::string>;

// CR LF counts as one break, a lone CR or LF as one each. So "a\r\r\nb" has two breaks and an
// empty line between them, and "\n\r\n\r\r" gives four empty lines. A break ends a line but
// doesn't start another, which is why "a\r\n" is a single line.
TEST(TextLines, SplitsAtEveryKindOfBreakAndStopsAtNul) {
    struct Case {
        std::string bytes;
        Lines expected;
    };
    // Texts with a NUL are built with an explicit length, since a string made from a bare literal
    // would already end at the NUL and never test it.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\n", {"a"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\r", {"a", ""}},
        {"\r", {""}},
        {"a\rb\r", {"a", "b"}},
        {"\n\r\n\r\r", {"", "", "", ""}},
        {std::string("a\0b\nc", 5), {"a"}},
        {std::string("x\ny\0", 4), {"x", "y"}},
        {"\xe9t\xe9\xff\r\n", {"\xe9t\xe9\xff"}},
    };
    // An empty description resource arrives as a view without a buffer.
    EXPECT_TRUE(splitIntoLines(std::string_view()).empty());
    EXPECT_TRUE(splitLineViews(std::string_view()).empty());
    for (const auto& c : cases) {
        EXPECT_EQ(splitIntoLines(c.bytes), c.expected) << testing::PrintToString(c.bytes);
        // The views and the copied lines must agree, so both functions run on the same bytes.
        const auto views = splitLineViews(c.bytes);
        EXPECT_EQ(Lines(views.begin(), views.end()), c.expected) << testing::PrintToString(c.bytes);
    }
}

// Lines are cut 16 bytes at a time where the machine can: breaks, pairs and
// NULs on and across the edges of those blocks cut as a byte by byte reading
// does, and every view lies in the text.
TEST(TextLines, CutAsReadByteByByteOnRandomTexts) {
    // The reference reader, kept plain enough to check by eye. The flag open is true only when a
    // character has followed the last break, so an unfinished last line is kept while a final
    // break adds no empty line.
    const auto byteByByte = [](std::string_view text) {
        Lines lines;
        std::string line;
        bool open = false;
        for (std::size_t i = 0; i < text.size() && text[i] != '\0'; ++i) {
            if (text[i] == '\r' || text[i] == '\n') {
                lines.push_back(line);
                line.clear();
                open = false;
                // Skips the LF of a CR LF pair. Otherwise "a\r\nb" would give an extra empty line
                // between a and b.
                if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            } else {
                line += text[i];
                open = true;
            }
        }
        if (open) lines.push_back(line);
        return lines;
    };
    std::mt19937 random(22);
    const char alphabet[] = {'a', 'a', 'a', 'b', '\r', '\n', '\r', '\n', '\0', '\xff'};
    for (int round = 0; round < 5000; ++round) {
        // Most texts have up to 69 bytes, at most four full blocks and a rest, so the edges are
        // hit often. Every tenth round allows up to 299.
        std::string text(random() % (round % 10 == 0 ? 300 : 70), 'a');
        // Few NULs, so that most texts are split to their end.
        for (char& c : text) {
            // Four of the ten letters are breaks, which makes pairs and runs of them common. A
            // drawn NUL survives one time in eight, so about one byte in eighty is a NUL.
            c = alphabet[random() % sizeof(alphabet)];
            if (c == '\0' && random() % 8 != 0) c = 'c';
        }
        const Lines expected = byteByByte(text);
        ASSERT_EQ(splitIntoLines(text), expected) << testing::PrintToString(text);
        const auto views = splitLineViews(text);
        ASSERT_EQ(Lines(views.begin(), views.end()), expected) << testing::PrintToString(text);
        for (const auto view : views) {
            // Comparing contents alone would miss a view into a temporary copy, so the pointers
            // are checked against the bounds of the text.
            ASSERT_TRUE(view.data() >= text.data() && view.data() + view.size() <= text.data() + text.size());
        }
    }
}

// The last line gets its break too. Splitting takes it off again without adding a line, so join
// and split undo each other and empty lines in the middle survive.
TEST(TextLines, JoinPutsCrLfAfterEveryLine) {
    EXPECT_EQ(joinLinesCrLf({}), "");
    EXPECT_EQ(joinLinesCrLf({"a", "", "\xe9"}), "a\r\n\r\n\xe9\r\n");
    EXPECT_EQ(splitIntoLines(joinLinesCrLf({"a", "", "b"})), (Lines{"a", "", "b"}));
}

TEST(TextParts, TrimDataAndComment) {
    EXPECT_EQ(trimText(std::string("\0 \t x y \x1f\x20", 9)), "x y");
    // The literal is in two pieces because a hex escape takes in every hex digit that follows, and
    // the letter a is one.
    EXPECT_EQ(trimText("\x7f" "a\xa0"), "\x7f" "a\xa0");  // only codes 0 to 32 go

    struct Case {
        const char* line;
        const char* data;
        const char* comment;
    };
    // The first ';' divides the line and any later one belongs to the comment. Both parts are
    // trimmed only when there is a ';', so code that needs trimmed data must not count on DataPart
    // for it.
    const Case cases[] = {
        {"  1 2  ", "  1 2  ", ""},  // without ';' the data part is not trimmed
        {" 1 2 ; note ; more ", "1 2", "note ; more"},
        {";only comment", "", "only comment"},
        {"   ;", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DataPart(c.line), c.data) << c.line;
        EXPECT_EQ(CommentPart(c.line), c.comment) << c.line;
    }
}

// Text before the number is skipped and no digits at all gives 0. A malformed number throws
// instead of being cut short: "#3-2" doesn't yield 3, and a lone '-' isn't taken as 0.
TEST(TextParts, FirstInteger) {
    EXPECT_EQ(FirstInteger("#3.A ;x"), 3);
    EXPECT_EQ(FirstInteger("abc -12x 5"), -12);
    EXPECT_EQ(FirstInteger("no digits"), 0);
    EXPECT_EQ(FirstInteger("#12 ;Variation 7"), 12);
    for (const char* bad : {"#-", "#3-2", "#--1", "#99999999999"}) {
        EXPECT_THROW(FirstInteger(bad), ConversionError) << bad;
    }
}

// The hierarchy decides which handler sees an error. A handler for EParseError takes a wrong field
// count but lets a failed conversion or a missing texture pass on to its caller.
TEST(TextParts, ConversionErrorIsNotAParseError) {
    static_assert(!std::is_base_of_v<EParseError, ConversionError>);
    static_assert(std::is_base_of_v<Error, ConversionError>);
    static_assert(std::is_base_of_v<EParseError, EPEWrongNum>);
    static_assert(!std::is_base_of_v<EParseError, ETexturenotfound>);
}

TEST(TextFields, Join) {
    EXPECT_EQ(JoinFields({}), "");
    EXPECT_EQ(JoinFields({"1"}), "1");
    EXPECT_EQ(JoinFields({"1", "2", "3"}), "1,\t2,\t3");
}

// A comma with blanks around it is one separator, so "1 ,\t 2" has two fields. Two commas enclose
// an empty field and a leading comma makes one, but a trailing comma doesn't. Quotes protect
// blanks and commas, an unclosed quote runs to the end of the data, and a NUL ends the reading.
TEST(TextFields, Split) {
    struct Case {
        std::string data;
        Lines expected;
    };
    const Case cases[] = {
        {"1, 2 3,4", {"1", "2", "3", "4"}},
        {"1 ,\t 2", {"1", "2"}},
        {"1,,2", {"1", "", "2"}},
        {"1,", {"1"}},
        {",1", {"", "1"}},
        {"  \t1\t ", {"1"}},
        {"", {}},
        {"   ", {}},
        {"\"a b, c\" 2", {"a b, c", "2"}},
        {"\"a\"\"b\",x", {"a\"b", "x"}},
        {"\"abc def", {"abc def"}},
        {"\"\",1", {"", "1"}},
        {"tex\xe9.bmp 2", {"tex\xe9.bmp", "2"}},
        {std::string("1 2\0 3", 6), {"1", "2"}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitFields(c.data), c.expected) << testing::PrintToString(c.data);
}

TEST(TextNumbers, Integers) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
    // Hex digits fill the 32 bits as a pattern, so $FFFFFFFF is -1, while a decimal number must
    // lie within the signed range. The smallest value is spelled as a subtraction because
    // 2147483648 doesn't fit an int before the minus is applied.
    const Case good[] = {
        {"0", 0},           {"+7", 7},          {"-12", -12},         {"007", 7},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"$ff", 255},       {"0x1A", 26},       {"0X10", 16},         {"-$10", -16},
        {"$FFFFFFFF", -1},  {"$7fffffff", 2147483647},
    };
    for (const auto& c : good) EXPECT_EQ(parseInteger(c.text), c.value) << c.text;
    // Nothing is trimmed or ignored here: a blank on either side fails, so callers must pass a
    // field that is already split off.
    for (const char* bad : {"", "-", "+", "1.5", "12a", " 1", "1 ", "$", "0x", "$1G", "2147483648", "-2147483649",
                            "$100000000", "1e3", "--1"}) {
        EXPECT_THROW(parseInteger(bad), ConversionError) << bad;
    }
    EXPECT_EQ(formatInteger(-2147483648LL), "-2147483648");
}

TEST(TextNumbers, RealsAsFilesWriteThem) {
    struct Case {
        const char* text;
        float value;
    };
    const Case good[] = {
        {".3", 0.3f}, {"-0.5", -0.5f}, {"1E-5", 1e-5f}, {"1e5", 1e5f}, {"+2", 2.0f},
        {"5.", 5.0f}, {"-.25", -0.25f}, {"1.5E+7", 1.5e7f}, {"0", 0.0f},
    };
    for (const auto& c : good) EXPECT_EQ(parseReal(c.text), c.value) << c.text;
    // The words inf and nan, hex floats and a decimal comma are refused, and so is 1e39, which
    // exceeds the largest float.
    for (const char* bad : {"", ".", "-", "e5", "1e", "1e+", "inf", "nan", "0x1p3", "1,5", "1.2.3", " 1", "1e39",
                            "--1"}) {
        EXPECT_THROW(parseReal(bad), ConversionError) << bad;
    }
    // Plain decimals are read without from_chars: to the same bits, around
    // the 15 digits that takes and past them.
    std::mt19937 random(1218);
    for (int round = 0; round < 20000; ++round) {
        std::string digits(1 + random() % 18, '0');
        for (char& c : digits) c = static_cast<char>('0' + random() % 10);
        std::string text = digits;
        // The point can land in front of the first digit or behind the last, which gives forms
        // such as .5 and 5. as well.
        if (random() % 4 != 0) text.insert(random() % (digits.size() + 1), 1, '.');
        // The expected value is read as a double and then narrowed. Reading straight into a float
        // rounds only once and could differ in the last bit.
        double expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        const bool negative = random() % 2 == 0;
        if (negative) text.insert(0, 1, '-');
        // Bits are compared because == holds 0 and -0 equal, and a negated text of zeros must give
        // -0.
        const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
        ASSERT_EQ(bits(parseReal(text)), bits(static_cast<float>(negative ? -expected : expected))) << text;
    }
}

// Plain notation covers 0.0001 up to 9999999. Outside that range an exponent is written, with a
// capital E and no plus sign: 10000000 becomes 1E7 and 0.00009999 becomes 9.999E-5. Rounding to
// seven digits turns 123456789 into 1.234568E8, and -0 loses its sign.
TEST(TextNumbers, RealsWrittenWithSevenSignificantDigits) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.7071068f, "0.7071068"}, {-0.5, "-0.5"},       {1, "1"},           {0.00012, "0.00012"},
        {1e-5, "1E-5"},            {1.5e7, "1.5E7"},     {0, "0"},           {-0.0, "0"},
        {9999999, "9999999"},      {10000000, "1E7"},    {0.0001, "0.0001"}, {0.00009999, "9.999E-5"},
        {123456789, "1.234568E8"}, {-2.5e-10, "-2.5E-10"}, {100, "100"},     {1e21, "1E21"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatReal(c.value), c.text) << c.value;
    // These values come from decimals of at most seven digits and return unchanged. An arbitrary
    // float can need nine, so the round trip isn't promised for every value.
    for (float v : {0.1f, -0.7071068f, 3.4e38f, 1e-20f, 123.4567f}) {
        EXPECT_EQ(parseReal(formatReal(v)), v) << v;
    }
}

// Inserting, deleting or replacing a character costs 1 each, and case counts, so "Ballz info" is 1
// away from "Ballz Info". The result must not depend on the order of the arguments.
TEST(EditDistanceTest, Levenshtein) {
    struct Case {
        const char* a;
        const char* b;
        int d;
    };
    const Case cases[] = {
        {"", "", 0},          {"", "Eyes", 4},          {"Eyes", "", 4},     {"abc", "abc", 0},
        {"kitten", "sitting", 3}, {"Ballz info", "Ballz Info", 1}, {" Ballz Info ", "Ballz Info", 2},
        {"flaw", "lawn", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EditDistance(c.a, c.b), c.d) << c.a << " / " << c.b;
        EXPECT_EQ(EditDistance(c.b, c.a), c.d) << c.b << " / " << c.a;
        // The bounded form is exact only below its limit. For kitten and sitting, limit 4 must
        // give 3, while with limit 3 any answer of 3 or more is accepted.
        EXPECT_EQ(boundedEditDistance(c.a, c.b, c.d + 1), c.d) << c.a << " / " << c.b;
        EXPECT_GE(boundedEditDistance(c.a, c.b, c.d), c.d) << c.a << " / " << c.b;
    }
}

TEST(SectionTable, KindsAndNames) {
    EXPECT_EQ(sectionTable().size(), 75u);
    EXPECT_EQ(sectionTable().front().Name, "Ear Extension");
    EXPECT_EQ(sectionTable().back().Name, "Eyelash Info");
    int typed = 0;
    for (const auto& row : sectionTable()) {
        if (row.Kind != SectionKind::skGeneric) ++typed;
        EXPECT_EQ(SectionKindOf(row.Name), row.Kind) << row.Name;  // no name is listed twice
    }
    EXPECT_EQ(typed, 14);

    EXPECT_EQ(SectionKindOf("Ballz Info"), SectionKind::skBallzInfo);
    // Names match exactly, with case and blanks included. A near miss is unlisted, which differs
    // from a listed name without a record type of its own, such as Whiskers.
    EXPECT_EQ(SectionKindOf("Ballz info"), SectionKind::skUnlisted);
    EXPECT_EQ(SectionKindOf(" Ballz Info"), SectionKind::skUnlisted);
    EXPECT_EQ(SectionKindOf("Whiskers"), SectionKind::skGeneric);
    EXPECT_EQ(SectionKindOf("Thin/Fat"), SectionKind::skThinFat);
    // With 14 typed rows out of 75, the other 61 share the generic kind, so its name is just that
    // of the first row. The name of a generic section can't be recovered from its kind.
    EXPECT_EQ(SectionNameOf(SectionKind::skGeneric), "Ear Extension");
    EXPECT_EQ(SectionNameOf(SectionKind::skColorInfoOverride), "Color Info Override");
    EXPECT_EQ(SectionNameOf(SectionKind::skUnlisted), "Unknown");
}

// The plain record keeps its bytes, outer blanks included, and UpdateText leaves them alone
// because there are no fields to write from. Assign copies the text but not the comments, as with
// the typed records.
TEST(RecordBase, KeepsTextAsReadAndCarriesExactMessages) {
    TLNZLine line;
    line.ParseText("  anything, at all ");
    EXPECT_EQ(line.Text(), "  anything, at all ");
    EXPECT_EQ(line.GetDescription(), line.Text());
    line.UpdateText();
    EXPECT_EQ(line.Text(), "  anything, at all ");
    EXPECT_TRUE(line.Renumber(ReferenceKind::Ball, 0, false));

    auto raw = TLNZLine::CreateWithText("1 2 3");
    raw->SetLeadingComment("c\r\n");
    TLNZLine copy;
    copy.Assign(*raw);
    EXPECT_EQ(copy.Text(), "1 2 3");
    EXPECT_EQ(copy.LeadingComment(), "");

    EXPECT_STREQ(EPEWrongNum(7, 8).what(), "Wrong number of parameters: 7 found, 8 required.");
    EXPECT_STREQ(ETexturenotfound("fur.bmp").what(), "Texture 'fur.bmp' not found!");
}

}  // namespace
}  // namespace furloom
