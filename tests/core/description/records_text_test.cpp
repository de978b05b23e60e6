// Reading and writing the data text of every record type.
#include <gtest/gtest.h>

#include <type_traits>
#include <typeinfo>

#include "description/ball_records.h"
#include "description/list_records.h"
#include "description/override_records.h"
#include "description/text_utils.h"
#include "records_test_util.h"

namespace furloom {
namespace {

using testing_util::parsed;
using testing_util::parsedRecord;
using testing_util::rewritten;
using SK = SectionKind;

// One case of the round trip: kind picks the record type through the factory, in is the data text
// to parse, and out is the exact text expected back, separators included.
struct RoundTrip {
    SK kind;
    std::string in;
    std::string out;
};

class RecordRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Each case runs twice, first in to out and then out to out. The second pass catches a writer
// whose output its own reader would split or convert differently, so that saving a loaded file
// again can't change it.
TEST_P(RecordRoundTrip, WritesCanonicalForm) {
    const auto& c = GetParam();
    EXPECT_EQ(rewritten(c.kind, c.in), c.out) << c.in;
    // The written text is a fixed point.
    EXPECT_EQ(rewritten(c.kind, c.out), c.out);
}

// The inputs mix commas, blanks, tabs, signs and hex on purpose, and the outputs show what is
// normalised: "$10,0x1F" comes back as 16 and 31, and .3 as 0.3. Fields are joined by a comma and
// a tab, except in a texture list, where two blanks stand between name and argument. Optional
// fields that were left out stay out in moves and colour overrides, but an add ball without a
// texture gains -1 as its fourteenth field.
INSTANTIATE_TEST_SUITE_P(
    Records, RecordRoundTrip,
    ::testing::Values(
        RoundTrip{SK::skBallzInfo, "1 2 3 4 5 6 7 8", "1,\t2,\t3,\t4,\t5,\t6,\t7,\t8"},
        RoundTrip{SK::skBallzInfo, "$10,0x1F , -3,+4 0\t0 0 -1", "16,\t31,\t-3,\t4,\t0,\t0,\t0,\t-1"},
        // 13 fields: no texture, no size ball.
        RoundTrip{SK::skAddBall, "48, 3,-12,-258  55 0 0 0 -1 -1 50 0 1",
                  "48,\t3,\t-12,\t-258,\t55,\t0,\t0,\t0,\t-1,\t-1,\t50,\t0,\t1,\t-1"},
        RoundTrip{SK::skAddBall, "51 15 -25 33 98 109 0 0 3 -1 45 0 0 0",
                  "51,\t15,\t-25,\t33,\t98,\t109,\t0,\t0,\t3,\t-1,\t45,\t0,\t0,\t0"},
        RoundTrip{SK::skAddBall, "63, 0, -20, 0, 75, 0, 0, -1, -1, -1, -1, 0, 0, 0, 63",
                  "63,\t0,\t-20,\t0,\t75,\t0,\t0,\t-1,\t-1,\t-1,\t-1,\t0,\t0,\t0,\t63"},
        // A negative fifteenth field means "no size ball" and is not written.
        RoundTrip{SK::skAddBall, "1 2 3 4 5 6 7 8 9 10 11 12 13 14 -1",
                  "1,\t2,\t3,\t4,\t5,\t6,\t7,\t8,\t9,\t10,\t11,\t12,\t13,\t14"},
        RoundTrip{SK::skPaintBallz, "9,    60      0, 1, .3    39  -1  0 -1  -1  -1",
                  "9,\t60,\t0,\t1,\t0.3,\t39,\t-1,\t0,\t-1,\t-1,\t-1"},
        RoundTrip{SK::skPaintBallz, "1 50 0.70710678 -0.5 1E-5 2 3 4 5 6 7",
                  "1,\t50,\t0.7071068,\t-0.5,\t1E-5,\t2,\t3,\t4,\t5,\t6,\t7"},
        RoundTrip{SK::skPaintBallz, "1 50 0.00012 15000000 -1.0e+2 2 3 4 5 6 7",
                  "1,\t50,\t0.00012,\t1.5E7,\t-100,\t2,\t3,\t4,\t5,\t6,\t7"},
        RoundTrip{SK::skMove, "20, 0,  0,  5", "20,\t0,\t0,\t5"},
        // Any fifth field is kept, -1 included.
        RoundTrip{SK::skMove, "52, 0,  -15,  10, -1  ", "52,\t0,\t-15,\t10,\t-1"},
        RoundTrip{SK::skProjectBall, "63, 64, 80", "63,\t64,\t80"},
        RoundTrip{SK::skColorInfoOverride, "49, 35", "49,\t35"},
        RoundTrip{SK::skColorInfoOverride, "1, 59, 0", "1,\t59,\t0"},
        RoundTrip{SK::skColorInfoOverride, "4, 59, 3, 0", "4,\t59,\t3,\t0"},
        RoundTrip{SK::skOutlineColorOverride, "91, 109", "91,\t109"},
        RoundTrip{SK::skFuzzOverride, "3 -2", "3,\t-2"},
        RoundTrip{SK::skBallSizeOverride, "3 -2", "3,\t-2"},
        RoundTrip{SK::skOmissions, "27", "27"},
        RoundTrip{SK::skThinFat, "60, 0,  4", "60,\t0,\t4"},
        RoundTrip{SK::skLinez, "52,   54,   1,  -1, 244,  244,  90, 95", "52,\t54,\t1,\t-1,\t244,\t244,\t90,\t95"},
        // A thickness of -1 stands for the full width.
        RoundTrip{SK::skLinez, "1 2 0 -1 -1 -1 -1 50", "1,\t2,\t0,\t-1,\t-1,\t-1,\t100,\t50"},
        RoundTrip{SK::skEyelidColor, "99", "99"},
        RoundTrip{SK::skTextureList, "\\art\\textures\\hair11.bmp        1", "\\art\\textures\\hair11.bmp  1"},
        // A name that needs its quotes keeps them, or it would read back as
        // other fields.
        RoundTrip{SK::skTextureList, "\"my tex, v2.bmp\" 0", "\"my tex, v2.bmp\"  0"},
        RoundTrip{SK::skTextureList, "\"\" 3", "\"\"  3"}));

// The sample values differ within each record wherever a mix-up of neighbouring fields could hide,
// so a swapped pair shows up as a wrong number. In the add ball text the thirteenth field is
// AddGroup, the fourteenth Texture and the fifteenth SizeBall.
TEST(RecordFields, ValuesLandInTheirFields) {
    auto add = parsed<TLNZAddball>("5 1 2 3 40 41 42 7 8 9 10 11 12 13 14");
    EXPECT_EQ(add->BaseBall, 5);
    EXPECT_EQ(add->Z, 3);
    EXPECT_EQ(add->SpeckleColor, 42);
    EXPECT_EQ(add->Outline, 9);
    EXPECT_EQ(add->AddGroup, 12);
    EXPECT_EQ(add->Texture, 13);
    EXPECT_TRUE(add->HasSizeBall);
    EXPECT_EQ(add->SizeBall, 14);
    // With only thirteen fields the texture isn't read from the text and must come out as -1, not
    // 0, which would be a valid looking index.
    EXPECT_EQ(parsed<TLNZAddball>("5 1 2 3 40 41 42 7 8 9 10 11 12")->Texture, -1);

    // The last three fields are -2, -3 and -4 rather than the usual -1, so Outline and Texture
    // can't pass by holding their default.
    auto paint = parsed<TLNZPaintball>("9 60 0 1 .3 39 -1 0 -2 -3 -4");
    EXPECT_FLOAT_EQ(paint->DirZ, 0.3f);
    EXPECT_EQ(paint->Color, 39);
    EXPECT_EQ(paint->Outline, -2);
    EXPECT_EQ(paint->Texture, -4);

    auto proj = parsed<tLNZprojection>("1 2 3");
    EXPECT_EQ(proj->Anchor, 1);
    EXPECT_EQ(proj->Ball, 2);
    EXPECT_EQ(proj->Distance, 3);

    // Optional fields fill from the left: a third field is the group, and a texture can only be
    // given as the fourth, after a group.
    auto colour = parsed<TLNZColourOverride>("1 2 3");
    EXPECT_TRUE(colour->HasGroup);
    EXPECT_FALSE(colour->HasTexture);
    EXPECT_EQ(colour->Group, 3);

    // Inside quotes a doubled quote stands for one quote character, so the field "a ""b""" reads
    // as a "b" and the blank in it doesn't split the name.
    auto texture = parsed<tLNZtexturelist>("\"a \"\"b\"\"\" 7");
    EXPECT_EQ(texture->Name, "a \"b\"");
    EXPECT_EQ(texture->Argument, 7);

    // Whether a relative ball exists depends on the number of fields, not on the value. A fifth
    // field of -1 still sets HasRelativeBall, unlike the fifteenth field of an add ball, where a
    // negative number means there is none.
    auto move = parsed<TLNZmove>("1 2 3 4 -1");
    EXPECT_TRUE(move->HasRelativeBall);
    EXPECT_EQ(move->RelativeBall, -1);
}

// These are the values of a record that was constructed but never parsed. Code that builds a paint
// ball by hand gets -1 for the outline, group and texture fields but 0 for Color.
TEST(RecordFields, Defaults) {
    TLNZPaintball paint;
    EXPECT_EQ(paint.OutlineColor, -1);
    EXPECT_EQ(paint.Outline, -1);
    EXPECT_EQ(paint.Group, -1);
    EXPECT_EQ(paint.Texture, -1);
    EXPECT_EQ(paint.Color, 0);
    EXPECT_EQ(TLNZWhiskers().Color, -1);
    // Read without a colour, a whisker gets 0, not the default.
    EXPECT_EQ(parsed<TLNZWhiskers>("1 2")->Color, 0);
    // The colour filled in while reading is written out, so a whisker line of two fields grows to
    // three when saved.
    EXPECT_EQ(testing_util::textOf(*parsed<TLNZWhiskers>("1 2")), "1,\t2,\t0");
    EXPECT_TRUE(TLNZBallinfo().Text().empty());
    EXPECT_TRUE(tLNZtexturelist().Bitmap.empty());
}

// CreateWithText doesn't parse. Color stays 0 although the first field is 1, and three fields
// raise no error although ParseText would demand eight for this type.
TEST(RecordFields, CreateWithTextStoresTheTextOnly) {
    auto r = TLNZBallinfo::CreateWithText("1 2 3");
    EXPECT_EQ(r->Text(), "1 2 3");
    EXPECT_EQ(r->Color, 0);
    // The factory function must return a pointer to the concrete type, so that callers reach the
    // fields without a cast. This is checked while compiling.
    static_assert(std::is_same_v<decltype(tLNZtexturelist::CreateWithText("")), std::unique_ptr<tLNZtexturelist>>);
}

// A text that holds one field less than its record type needs, with the two counts the exception
// must carry.
struct BadLine {
    SK kind;
    std::string text;
    int found;
    int required;
};

// Each text stops just one field short, which pins the exact minimum for its type: an add ball
// fails with 12 fields and needs 13, although up to 15 are understood. A text that is empty or
// blank counts as 0 fields, not as one empty field.
TEST(RecordFields, TooFewFieldsRaiseWrongNumber) {
    const BadLine cases[] = {
        {SK::skBallzInfo, "1 2 3 4 5 6 7", 7, 8},      {SK::skAddBall, "1 2 3 4 5 6 7 8 9 10 11 12", 12, 13},
        {SK::skPaintBallz, "1 2 3 4 5 6 7 8 9 10", 10, 11}, {SK::skMove, "1 2 3", 3, 4},
        {SK::skProjectBall, "1,2", 2, 3},              {SK::skColorInfoOverride, "1", 1, 2},
        {SK::skOutlineColorOverride, "1", 1, 2},       {SK::skFuzzOverride, "1", 1, 2},
        {SK::skBallSizeOverride, "1", 1, 2},           {SK::skThinFat, "1 2", 2, 3},
        {SK::skLinez, "1 2 3 4 5 6 7", 7, 8},          {SK::skTextureList, "\\art\\a.bmp", 1, 2},
        {SK::skOmissions, "", 0, 1},                   {SK::skEyelidColor, " ", 0, 1},
    };
    for (const auto& c : cases) {
        // The exception is caught by hand because its counts and message are checked too.
        // ADD_FAILURE records an accepted line and lets the loop go on to the remaining cases.
        try {
            parsedRecord(c.kind, c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const EPEWrongNum& e) {
            EXPECT_EQ(e.Found, c.found) << c.text;
            EXPECT_EQ(e.Required, c.required) << c.text;
            EXPECT_EQ(std::string(e.what()), "Wrong number of parameters: " + std::to_string(c.found) + " found, " +
                                                 std::to_string(c.required) + " required.");
        }
    }
    // Whiskers are parsed by type here because no section kind makes this record: the factory
    // gives a plain line for generic sections.
    EXPECT_THROW(parsed<TLNZWhiskers>("1"), EPEWrongNum);
}

// These lines have enough fields, so the count check passes and the conversion has to fail. "1,,3"
// counts as three fields with an empty one in the middle, 1e99 is too large for a float, and
// 9999999999 doesn't fit 32 bits. Optional fields are converted as strictly as required ones, as
// the add ball and move cases show.
TEST(RecordFields, FieldsThatAreNotNumbersFailConversion) {
    const std::pair<SK, std::string> cases[] = {
        {SK::skBallzInfo, "1 2 x 4 5 6 7 8"},
        {SK::skProjectBall, "1,,3"},  // an empty field
        {SK::skPaintBallz, "1 2 inf 0 0 0 0 0 0 0 0"},
        {SK::skPaintBallz, "1 2 1e99 0 0 0 0 0 0 0 0"},
        {SK::skPaintBallz, "1 2.5 0 0 0 0 0 0 0 0 0"},  // the diameter is an integer
        {SK::skAddBall, "1 2 3 4 5 6 7 8 9 10 11 12 13 tex"},
        {SK::skTextureList, "\\art\\a.bmp one"},
        {SK::skMove, "1 2 3 4 9999999999"},
    };
    for (const auto& [kind, text] : cases) {
        EXPECT_THROW(parsedRecord(kind, text), ConversionError) << text;
    }
}

// The strings are compared whole, so the uneven wording counts: a size override says "Ball: 1
// Size: -2" where a fuzz override says "Ball 1 Fuzz 2". Optional parts appear only when the line
// had the field, and a texture name is shown in quotes even if the text had none.
TEST(RecordFields, DescriptionsForTheVariationsTree) {
    const std::tuple<SK, std::string, std::string> cases[] = {
        {SK::skBallzInfo, "12 0 0 3 -1 0 0 0", "Col12 OutCol0 SpkCol0 Fuzz3"},
        {SK::skAddBall, "48 0 0 0 1 2 3 4 5 6 7 8 9", "Base 48"},
        {SK::skPaintBallz, "9 60 0 1 .3 39 -1 0 -1 -1 -1", "Base 9"},
        {SK::skMove, "1 2 -3 4", "Ball 1 X 2 Y -3 Z 4"},
        {SK::skMove, "1 2 -3 4 52", "Ball 1 X 2 Y -3 Z 4 Relative 52"},
        {SK::skProjectBall, "63 64 80", "Anchor 63 Ball 64 Distance 80%"},
        {SK::skColorInfoOverride, "1 2", "Ball 1 Color 2"},
        {SK::skColorInfoOverride, "1 2 3", "Ball 1 Color 2 Group 3"},
        {SK::skColorInfoOverride, "1 2 3 4", "Ball 1 Color 2 Group 3 Texture 4"},
        {SK::skOutlineColorOverride, "7 22", "Ball 7 Color 22"},
        {SK::skFuzzOverride, "1 2", "Ball 1 Fuzz 2"},
        {SK::skBallSizeOverride, "1 -2", "Ball: 1 Size: -2"},
        {SK::skOmissions, "65", "Ball: 65"},
        {SK::skThinFat, "50 -2 12", "Ball 50 Min -2 Max 12"},
        {SK::skLinez, "63 77 0 -1 244 244 100 100", "Start 63 End 77"},
        {SK::skEyelidColor, "99", "Color 99"},
        {SK::skTextureList, "\\art\\a.bmp 1", "\"\\art\\a.bmp\" Argument 1"},
    };
    for (const auto& [kind, text, description] : cases) {
        EXPECT_EQ(parsedRecord(kind, text)->GetDescription(), description);
    }
    EXPECT_EQ(parsed<TLNZWhiskers>("1 2 3")->GetDescription(), "Start ball:1 End ball:2");
}

TEST(RecordFields, AssignCopiesFieldsButNotComments) {
    auto source = parsed<TLNZPaintball>("9 60 0 1 .3 39 -1 0 -1 -1 -1 77");
    source->SetLeadingComment("lead\r\n");
    source->SetTrailingComment("trail");
    source->Color = 12;  // changed after reading: Assign must see it
    TLNZPaintball copy;
    copy.Assign(*source);
    EXPECT_EQ(copy.Color, 12);
    EXPECT_FLOAT_EQ(copy.DirZ, 0.3f);
    // A paint ball has eleven fields, so the twelfth, 77, is kept as text among the extra fields
    // and must travel with the copy.
    EXPECT_EQ(copy.ExtraFields(), std::vector<std::string>{"77"});
    EXPECT_TRUE(copy.LeadingComment().empty());
    EXPECT_TRUE(copy.TrailingComment().empty());
}

// Ties three things together for each kind: the dynamic type the factory creates, the header
// comment looked up by kind, and the one the type itself returns. A new record type needs a row
// here.
TEST(RecordFactory, EveryKindMakesItsRecordTypeAndHeaderComment) {
    struct Row {
        SK kind;
        // A reference, because std::type_info can't be copied.
        const std::type_info& type;
        std::string header;
    };
    const Row rows[] = {
        {SK::skEyelidColor, typeid(TLNZEyelidcolour), TLNZEyelidcolour::HeaderComment()},
        {SK::skPaintBallz, typeid(TLNZPaintball), TLNZPaintball::HeaderComment()},
        {SK::skBallzInfo, typeid(TLNZBallinfo), TLNZBallinfo::HeaderComment()},
        {SK::skLinez, typeid(TLNZLinez), TLNZLinez::HeaderComment()},
        {SK::skOmissions, typeid(TLNZOmissions), TLNZOmissions::HeaderComment()},
        {SK::skProjectBall, typeid(tLNZprojection), tLNZprojection::HeaderComment()},
        {SK::skMove, typeid(TLNZmove), TLNZmove::HeaderComment()},
        {SK::skThinFat, typeid(TLNZThinfat), TLNZThinfat::HeaderComment()},
        {SK::skAddBall, typeid(TLNZAddball), TLNZAddball::HeaderComment()},
        {SK::skTextureList, typeid(tLNZtexturelist), tLNZtexturelist::HeaderComment()},
        {SK::skOutlineColorOverride, typeid(TLNZOutlineoverride), TLNZOutlineoverride::HeaderComment()},
        {SK::skFuzzOverride, typeid(TLNZfuzzoverride), TLNZfuzzoverride::HeaderComment()},
        {SK::skBallSizeOverride, typeid(TLNZballsizeoverride), TLNZballsizeoverride::HeaderComment()},
        {SK::skColorInfoOverride, typeid(TLNZColourOverride), TLNZColourOverride::HeaderComment()},
        {SK::skGeneric, typeid(TLNZLine), ""},
        {SK::skUnlisted, typeid(TLNZLine), ""},
    };
    for (const auto& row : rows) {
        auto record = RecordClassOf(row.kind);
        // typeid gives the dynamic type only for an expression of a polymorphic class, so the
        // record is taken by reference and not through its pointer type.
        const TLNZLine& r = *record;
        EXPECT_EQ(typeid(r), row.type) << SectionNameOf(row.kind);
        EXPECT_EQ(HeaderCommentOf(row.kind), row.header) << SectionNameOf(row.kind);
        // Generic and unlisted sections have an empty header, and calling front() on an empty
        // string is undefined.
        if (row.kind != SK::skGeneric && row.kind != SK::skUnlisted) {
            EXPECT_EQ(row.header.front(), ';') << SectionNameOf(row.kind);
        }
    }
    // A header of several lines is joined with CR LF but has no break after its last line.
    EXPECT_EQ(HeaderCommentOf(SK::skBallzInfo),
              ";-1 = no outline, 0 = half outline, > 0 = outline thickness\r\n"
              ";Color,outline color,speckle color,fuzz,outline type,size difference,group,texture,ball number");
    EXPECT_EQ(HeaderCommentOf(SK::skTextureList), ";Name,argument");
    EXPECT_EQ(TLNZWhiskers::HeaderComment(), ";Start,end,color");
}

}  // namespace
}  // namespace furloom
