// Fields after those a record type knows are kept and written back in place.
#include <gtest/gtest.h>

#include "description/ball_records.h"
#include "description/list_records.h"
#include "description/lnz_decoder.h"
#include "description/override_records.h"
#include "document_test_util.h"
#include "records_test_util.h"

namespace furloom {
namespace {

using testing_util::parsed;
using testing_util::rewritten;
using testing_util::textOf;
using SK = SectionKind;

// The written form has to be stable: each line is read and written once, and the result, read and
// written again, must come out unchanged.
TEST(RecordExtraFields, KeptAfterTheKnownFieldsOfEveryType) {
    // Each row holds the section kind, the line as read and the line as written. Separators and
    // number forms are normalised: most kinds put a comma and a tab between fields, a texture line
    // two spaces, and .3 becomes 0.3. In the Linez row the seventh field, a known one, turns from
    // -1 into 100, while the surplus 9 stays.
    const std::tuple<SK, std::string, std::string> cases[] = {
        // The ball number after a Ballz Info line.
        {SK::skBallzInfo, "95, 244, -1, 0, -1, -2, 4, 0  0", "95,\t244,\t-1,\t0,\t-1,\t-2,\t4,\t0,\t0"},
        // A paint ball's twelfth field.
        {SK::skPaintBallz, "9 60 0 1 .3 39 -1 0 -1 -1 -1 2", "9,\t60,\t0,\t1,\t0.3,\t39,\t-1,\t0,\t-1,\t-1,\t-1,\t2"},
        // Tile sizes after a texture's argument.
        {SK::skTextureList, "\\art\\textures\\hair11.bmp 1 64 32", "\\art\\textures\\hair11.bmp  1  64  32"},
        {SK::skMove, "1 2 3 4 5 6", "1,\t2,\t3,\t4,\t5,\t6"},
        {SK::skProjectBall, "1 2 3 4", "1,\t2,\t3,\t4"},
        {SK::skColorInfoOverride, "1 2 3 4 5", "1,\t2,\t3,\t4,\t5"},
        {SK::skOutlineColorOverride, "1 2 x", "1,\t2,\tx"},
        {SK::skFuzzOverride, "1 2 3", "1,\t2,\t3"},
        {SK::skBallSizeOverride, "1 2 3", "1,\t2,\t3"},
        {SK::skThinFat, "1 2 3 4", "1,\t2,\t3,\t4"},
        {SK::skLinez, "1 2 3 4 5 6 -1 8 9", "1,\t2,\t3,\t4,\t5,\t6,\t100,\t8,\t9"},
        {SK::skEyelidColor, "99 3", "99,\t3"},
        // Words after a ball number are fields too, and stay words.
        {SK::skOmissions, "67      utility addball for andrew", "67,\tutility,\taddball,\tfor,\tandrew"},
    };
    for (const auto& [kind, in, out] : cases) {
        EXPECT_EQ(rewritten(kind, in), out) << in;
        EXPECT_EQ(rewritten(kind, out), out) << out;
    }
}

TEST(RecordExtraFields, FieldsThatNeedQuotesReadBackTheSame) {
    // After the ball number 5 come five surplus fields: one with a space, an empty one, one whose
    // doubled quote means a single quote, a bare word with a quote inside, and one with a comma.
    auto r = parsed<TLNZOmissions>("5 \"a b\" \"\" \"q\"\"x\" a\"b \"c,d\"");
    EXPECT_EQ(r->ExtraFields(), (std::vector<std::string>{"a b", "", "q\"x", "a\"b", "c,d"}));
    // Quotes are written around the fields that would split or vanish without them: the space, the
    // empty field and the comma. The third field loses its surrounding quotes, as a quote inside a
    // word reads back as an ordinary character.
    std::string written = textOf(*r);
    EXPECT_EQ(written, "5,\t\"a b\",\t\"\",\tq\"x,\ta\"b,\t\"c,d\"");
    EXPECT_EQ(parsed<TLNZOmissions>(written)->ExtraFields(), r->ExtraFields());
}

// The fifteenth field is the optional size ball. With a sixteenth behind it, its place is written
// with the value read: -1 and -5 stay distinct, and neither is left out, which would turn the 7
// after it into the size ball.
TEST(RecordExtraFields, AddBallWritesItsFifteenthAsReadWhenFieldsFollow) {
    const std::pair<std::string, std::string> cases[] = {
        {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 -1 7", "1,\t2,\t3,\t4,\t5,\t6,\t7,\t8,\t9,\t10,\t11,\t12,\t13,\t14,\t-1,\t7"},
        {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 -5 7", "1,\t2,\t3,\t4,\t5,\t6,\t7,\t8,\t9,\t10,\t11,\t12,\t13,\t14,\t-5,\t7"},
        {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 63 7 8",
         "1,\t2,\t3,\t4,\t5,\t6,\t7,\t8,\t9,\t10,\t11,\t12,\t13,\t14,\t63,\t7,\t8"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(rewritten(SK::skAddBall, in), out) << in;
    // A fifteenth field of -1 means no size ball, so HasSizeBall alone does not decide whether
    // that field is written.
    EXPECT_FALSE(parsed<TLNZAddball>(cases[0].first)->HasSizeBall);
}

TEST(RecordExtraFields, OptionalFieldsHoldTheirPlaceWhenCleared) {
    // The size ball is removed: the fifteenth place says "none" so that the
    // field after it is still read as the sixteenth.
    auto add = parsed<TLNZAddball>("1 2 3 4 5 6 7 8 9 10 11 12 13 14 5 7");
    // Removing ball 5 leaves base ball 1 alone, since it lies below, and clears the size ball,
    // which was 5. The record itself survives, hence true.
    ASSERT_TRUE(add->Renumber(ReferenceKind::Ball, 5, false));
    EXPECT_EQ(textOf(*add), "1,\t2,\t3,\t4,\t5,\t6,\t7,\t8,\t9,\t10,\t11,\t12,\t13,\t14,\t-1,\t7");

    auto move = parsed<TLNZmove>("8 1 2 3 5 42");
    // One call changes both references: 8 lies above the removed ball and becomes 7, while the
    // fifth field named ball 5 itself and becomes -1. With 42 behind it, that place cannot be
    // dropped.
    ASSERT_TRUE(move->Renumber(ReferenceKind::Ball, 5, false));
    EXPECT_EQ(textOf(*move), "7,\t1,\t2,\t3,\t-1,\t42");

    // A texture is positional: it needs the group before it.
    TLNZColourOverride colour;
    // No group is set here, so the writer fills its place with 0; without that, the texture 3
    // would be read back as the group.
    colour.Ball = 1;
    colour.Color = 2;
    colour.HasTexture = true;
    colour.Texture = 3;
    EXPECT_EQ(textOf(colour), "1,\t2,\t0,\t3");
}

TEST(RecordExtraFields, EditedRecordKeepsThem) {
    auto paint = parsed<TLNZPaintball>("9 60 0 1 .3 39 -1 0 -1 -1 -1 2");
    paint->Color = 244;
    EXPECT_EQ(textOf(*paint), "9,\t60,\t0,\t1,\t0.3,\t244,\t-1,\t0,\t-1,\t-1,\t-1,\t2");
    // Reading again replaces them.
    paint->ParseText("9 60 0 1 .3 39 -1 0 -1 -1 -1");
    // This line stops at the eleventh field, the last one the type knows, so a 2 left over from
    // the first reading would show up here.
    EXPECT_TRUE(paint->ExtraFields().empty());
}

TEST(RecordExtraFields, StockLinesSurviveALoadAndSave) {
    testing_util::Loaded first(
        "[Ballz Info]\n"
        " 95,      244,       -1,        0,       -1,       -2,        4,       0  0 ;L ankle\n"
        " 99,      244,       -1,        0,       0,         0,        -1,        -1 1 ;L eyebrow1\n"
        "\n"
        "[Omissions]\n"
        "65    zorient\n"
        "#2\n"
        "3\n"
        "#1\n"
        "##\n"
        "\n"
        "[Paint Ballz]\n"
        "9,    60      0, 1, .3    39  -1  0 -1  -1  -1  1\n"
        "\n"
        "[Texture List]\n"
        "\\art\\textures\\hair11.bmp        1  32 32\n"
        "\n"
        "[Add Ball]\n"
        "63,   0,  -20,  0,  75,   0,  0,  -1,   -1,   -1,   -1,   0,          0,    0,  -1, 4\n");
    EXPECT_TRUE(first.reports.empty());
    const std::string saved = first.saved();
    // The save puts a header comment above each section and names the variations after #2 and #1,
    // while comments such as L ankle stay on their lines. In the Add Ball line the fifteenth field
    // stays -1 so that 4 remains the sixteenth.
    EXPECT_EQ(saved,
              ";-1 = no outline, 0 = half outline, > 0 = outline thickness\n"
              ";Color,outline color,speckle color,fuzz,outline type,size difference,group,texture,ball number\n"
              "[Ballz Info]\n"
              "95,\t244,\t-1,\t0,\t-1,\t-2,\t4,\t0,\t0 ;L ankle\n"
              "99,\t244,\t-1,\t0,\t0,\t0,\t-1,\t-1,\t1 ;L eyebrow1\n"
              "\n"
              ";Ball number\n"
              "[Omissions]\n"
              "65,\tzorient\n"
              "#2 ;Variation 2\n"
              "3\n"
              "#1 ;Variation 1\n"
              "##\n"
              "\n"
              ";Base ball,diameter(% of baseball),direction (x,y,z),colour,outline colour,fuzz,outline,group,texture\n"
              "[Paint Ballz]\n"
              "9,\t60,\t0,\t1,\t0.3,\t39,\t-1,\t0,\t-1,\t-1,\t-1,\t1\n"
              "\n"
              ";Name,argument\n"
              "[Texture List]\n"
              "\\art\\textures\\hair11.bmp  1  32  32\n"
              "\n"
              ";Base,x,y,z,color,outline color,speckle color,fuzz,group,outline,ballsize,bodyarea,addGroup,texture\n"
              "[Add Ball]\n"
              "63,\t0,\t-20,\t0,\t75,\t0,\t0,\t-1,\t-1,\t-1,\t-1,\t0,\t0,\t0,\t-1,\t4\n"
              "\n");
    testing_util::Loaded second(saved);
    EXPECT_TRUE(second.reports.empty());
    // Loading the saved text must not double the header comments and variation names that the
    // first save added.
    EXPECT_EQ(second.saved(), saved);
}

// A record read in place knows from reading its line whether fields follow
// its own there, and leaves them in the line; what an edit sets, and a line
// taken from another record, must then be what it says and writes.
TEST(RecordExtraFields, ReadInPlaceTheyFollowTheLineTheRecordKeeps) {
    // TLNZmove knows five fields, the fifth optional, so 6 is the surplus one here. The other line
    // stops before the fifth, which is why setting a surplus field on it writes -1 in that place.
    const std::string withExtra = "1 2 3 4 5 6";
    const std::string withoutExtra = "1 2 3 4";
    using Edit = void (*)(TLNZmove& record, const TLNZmove& other);
    struct Case {
        const char* name;
        // Held by reference because the loop tells the two lines apart by address: a copy would
        // never match withExtra, and the wrong partner line could be chosen.
        const std::string& line;
        Edit edit;
        std::vector<std::string> extra;
        std::string text;
    };
    const Case cases[] = {
        {"as read", withExtra, [](TLNZmove&, const TLNZmove&) {}, {"6"}, "1,\t2,\t3,\t4,\t5,\t6"},
        {"as read", withoutExtra, [](TLNZmove&, const TLNZmove&) {}, {}, "1,\t2,\t3,\t4"},
        {"field set", withExtra, [](TLNZmove& r, const TLNZmove&) { r.X = 9; }, {"6"}, "1,\t9,\t3,\t4,\t5,\t6"},
        {"field set", withoutExtra, [](TLNZmove& r, const TLNZmove&) { r.X = 9; }, {}, "1,\t9,\t3,\t4"},
        {"cleared", withExtra, [](TLNZmove& r, const TLNZmove&) { r.SetExtraFields({}); }, {}, "1,\t2,\t3,\t4,\t5"},
        {"set", withoutExtra, [](TLNZmove& r, const TLNZmove&) { r.SetExtraFields({"9"}); }, {"9"},
         "1,\t2,\t3,\t4,\t-1,\t9"},
        {"read anew", withExtra, [](TLNZmove& r, const TLNZmove&) { r.ParseText("1 2 3 4"); }, {}, "1,\t2,\t3,\t4"},
        {"read anew", withoutExtra, [](TLNZmove& r, const TLNZmove&) { r.ParseText("1 2 3 4 5 7"); }, {"7"},
         "1,\t2,\t3,\t4,\t5,\t7"},
        {"own strings", withExtra, [](TLNZmove& r, const TLNZmove&) { r.ForgetSource(); }, {"6"},
         "1,\t2,\t3,\t4,\t5,\t6"},
        // Saying what the other line says, the record takes that line.
        {"other line", withExtra,
         [](TLNZmove& r, const TLNZmove& other) {
             // Reading anew makes the record say what the other line says before it takes that
             // line over. What it knew of its first line must not carry over, or the 6 would
             // reappear.
             r.ParseText("1 2 3 4");
             r.KeepSourceOf(other);
         },
         {}, "1,\t2,\t3,\t4"},
        {"other line", withoutExtra,
         [](TLNZmove& r, const TLNZmove& other) {
             r.ParseText("1 2 3 4 5 6");
             r.KeepSourceOf(other);
         },
         {"6"}, "1,\t2,\t3,\t4,\t5,\t6"},
    };
    for (const Case& c : cases) {
        const std::string& otherLine = &c.line == &withExtra ? withoutExtra : withExtra;
        TLNZDecoder doc;
        doc.LoadFromText("[Move]\r\n" + c.line + "\r\n" + otherLine + "\r\n");
        // Both records sit in the first group in line order: the edited one comes from c.line, the
        // other from the line after it. The casts throw if the section yields another record type.
        auto& record = dynamic_cast<TLNZmove&>(doc.Sections[0]->GroupLines(0)[0]);
        const auto& other = dynamic_cast<const TLNZmove&>(doc.Sections[0]->GroupLines(0)[1]);
        c.edit(record, other);
        EXPECT_EQ(record.ExtraFields(), c.extra) << c.name << ": " << c.line;
        EXPECT_EQ(textOf(record), c.text) << c.name << ": " << c.line;
    }
}

}  // namespace
}  // namespace furloom
