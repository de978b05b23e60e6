/*
 * Loads small descriptions with variation blocks and checks the groups they become, the problems
 * reported and the text saved again. In a block, "#n" starts a variation and "##" closes the
 * group, and the variations are stored in reverse, so index 0 is the one written last. Lines
 * outside a block form common groups. Later tests cover how a group picks its active variation and
 * how an empty section creates groups on demand. The picker is shared by the whole process, so a
 * test that replaces it has to put it back.
 */
#include <gtest/gtest.h>

#include "description/lnz_decoder.h"
#include "description/text_utils.h"
#include "description/variation_group.h"
#include "document_test_util.h"

namespace furloom {
namespace {

using testing_util::error;
using testing_util::Loaded;
using testing_util::Report;
using testing_util::warning;

// Makes the process-wide choice of a variation predictable for one test.
class ScopedPicker {
public:
    // Setting a picker returns the one it replaces, which is kept here for the destructor.
    explicit ScopedPicker(VariationPicker p) : previous_(setVariationPicker(std::move(p))) {}
    // Runs on every way out of the test, an early return from a failed ASSERT included, so the
    // replaced picker can't leak into later tests.
    ~ScopedPicker() { setVariationPicker(std::move(previous_)); }
    // A copy would restore the picker a second time, so copying is ruled out.
    ScopedPicker(const ScopedPicker&) = delete;
    ScopedPicker& operator=(const ScopedPicker&) = delete;

private:
    VariationPicker previous_;
};

// The text has #2 first, yet g[0] is number 1. Saving walks the other way and restores the text
// order. A header without a name is given "Variation n", and that name is written out on saving.
TEST(VariationBlock, ParsedLastFirstAndWrittenBack) {
    Loaded l("[Sounds]\n#2\na\n#1\nb\n##\n");
    EXPECT_TRUE(l.reports.empty());
    ASSERT_EQ(l.doc.Section(0).GroupCount(), 1);
    auto& g = l.doc.Section(0).Group(0);
    ASSERT_EQ(g.Count(), 2);
    EXPECT_EQ(g[0].Number, 1);
    EXPECT_EQ(g[0].Name, "Variation 1");
    EXPECT_EQ(g[0][0].Text(), "b");
    EXPECT_EQ(g[1].Number, 2);
    EXPECT_EQ(g[1][0].Text(), "a");
    EXPECT_FALSE(g.Linked);
    EXPECT_EQ(l.saved(), "[Sounds]\n#2 ;Variation 2\na\n#1 ;Variation 1\nb\n##\n\n");
}

// The four groups are x, the block of two, the lines c and d together, and the last block. Count()
// on a group counts variations and on a variation counts lines. A comment is stored without its
// ';' and with CR LF at its end.
TEST(VariationBlock, GroupsFollowTextOrder) {
    Loaded l("[Sounds]\n;for c\nx\n#2\na\n#1\nb\n##\nc\nd\n#1\ne\n##\n");
    auto& s = l.doc.Section(0);
    ASSERT_EQ(s.GroupCount(), 4);
    EXPECT_TRUE(s.Group(0).IsCommon());
    EXPECT_EQ(s.Group(1).Count(), 2);
    EXPECT_EQ(s.Group(2)[0].Count(), 2);
    EXPECT_EQ(s.Group(3)[0][0].Text(), "e");
    EXPECT_EQ(s.Group(0)[0][0].LeadingComment(), "for c\r\n");
}

TEST(VariationBlock, LinkLetters) {
    struct Case {
        const char* firstHeader;
        bool linked;
        char letter;
        bool missing;
    };
    const Case cases[] = {
        {"#3.A ;name", true, 'A', false},
        {"#3.z", true, 'z', false},
        {"#3", false, '\0', false},
        {"#3.", false, '\0', true},
        {"#3.5 ;x", false, '\0', true},
        // A '.' inside the name is part of the name.
        {"#3 ;name.b", false, '\0', false},
        {"#3 ;v.2", false, '\0', false},
    };
    for (const auto& c : cases) {
        Loaded l(std::string("[Sounds]\n") + c.firstHeader + "\na\n#2\nb\n#1\nc\n##\n");
        auto& g = l.doc.Section(0).Group(0);
        EXPECT_EQ(g.Linked, c.linked) << c.firstHeader;
        // The letter is compared only for linked groups. Code should look at Linked before it uses
        // LinkLetter.
        if (c.linked) {
            EXPECT_EQ(g.LinkLetter, c.letter) << c.firstHeader;
        }
        std::vector<Report> expected;
        if (c.missing) expected.push_back(error("Sounds", "Missing link letter", 2));
        EXPECT_EQ(l.reports, expected) << c.firstHeader;
    }
    Loaded linked("[Sounds]\n#3.A ;Spots\na\n#2\nb\n#1\nc\n##\n");
    EXPECT_EQ(linked.saved(), "[Sounds]\n#3.A ;Spots\na\n#2 ;Variation 2\nb\n#1 ;Variation 1\nc\n##\n\n");
}

TEST(VariationBlock, HeaderWarnings) {
    struct Case {
        const char* block;
        std::vector<Report> reports;
        int variations;
    };
    const Case cases[] = {
        {"#2\na\n#1.B\nb\n##\n",
         {warning("Link letters only allowed on the first variation in a group", 4)}, 2},
        {"#2\na\n#1 ;name. with dot\nb\n##\n", {}, 2},
        {"#3\na\n#1\nb\n##\n", {warning("Variation numbers are not in sequence", 4)}, 2},
        {"#3\na\n#2\nb\n##\n", {warning("Variations missing", 6)}, 2},
        {"#1\n#2\n#1\n##\n", {warning("Variation numbers are not in sequence", 3)}, 3},
        {"#2\n#1\n#0\n##\n", {warning("Variations missing", 5)}, 3},
        {"##\n", {warning("Variations missing", 2)}, 0},
        {"#1\na\n## anything\n", {}, 1},
    };
    for (const auto& c : cases) {
        Loaded l(std::string("[Sounds]\n") + c.block);
        EXPECT_EQ(l.reports, c.reports) << c.block;
        ASSERT_EQ(l.doc.Section(0).GroupCount(), 1) << c.block;
        EXPECT_EQ(l.doc.Section(0).Group(0).Count(), c.variations) << c.block;
    }
}

// Gaps in the numbering are not closed on saving, so 7 and 3 come back as they were.
TEST(VariationBlock, NumbersAreKeptAsWritten) {
    Loaded l("[Sounds]\n#7\na\n#3 ;x\nb\n##\n");
    EXPECT_EQ(l.saved(), "[Sounds]\n#7 ;Variation 7\na\n#3 ;x\nb\n##\n\n");
}

// A block of one says no more than plain lines do, so it is saved without its header and the name
// "only" is lost. Loading the result gives a common group again.
TEST(VariationBlock, SingleVariationBecomesACommonGroup) {
    Loaded l("[Sounds]\n#1 ;only\na\nb\n##\n");
    EXPECT_TRUE(l.doc.Section(0).Group(0).IsCommon());
    const std::string once = l.saved();
    EXPECT_EQ(once, "[Sounds]\na\nb\n\n");
    Loaded again(once);
    EXPECT_TRUE(again.doc.Section(0).Group(0).IsCommon());
}

TEST(VariationBlock, CommonGroupsKeepTheirEdgesWhenWritten) {
    // Two common groups in a row, and an empty one among others, would read
    // back merged or gone as plain lines; they are written as blocks of one.
    struct Case {
        const char* text;
        const char* saved;
        int groups;
    };
    // In the second case a and b would merge as plain lines, so b is fenced with "#1" and "##". In
    // the third, the block before b already separates it. In the fourth, the empty group keeps its
    // block and name, and a can follow as a plain line.
    const Case cases[] = {
        {"[Sounds]\na\n", "[Sounds]\na\n\n", 1},
        {"[Sounds]\n#1 ;one\na\n##\nb\n", "[Sounds]\na\n#1 ;Variation 1\nb\n##\n\n", 2},
        {"[Sounds]\n#2\nx\n#1\ny\n##\nb\n", "[Sounds]\n#2 ;Variation 2\nx\n#1 ;Variation 1\ny\n##\nb\n\n", 2},
        {"[Sounds]\n#1 ;named\n##\n#1\na\n##\n", "[Sounds]\n#1 ;named\n##\na\n\n", 2},
    };
    for (const auto& c : cases) {
        Loaded l(c.text);
        EXPECT_EQ(l.doc.Section(0).GroupCount(), c.groups) << c.text;
        EXPECT_EQ(l.saved(), c.saved) << c.text;
        // Loading the saved text must give the same number of groups, the same text and no
        // reports, or each save would change the file a little more.
        Loaded again(l.saved());
        EXPECT_EQ(again.doc.Section(0).GroupCount(), c.groups) << c.text;
        EXPECT_EQ(again.saved(), l.saved()) << c.text;
        EXPECT_TRUE(again.reports.empty()) << c.text;
    }
}

TEST(VariationBlock, IncompleteBlockIsReportedAndLeftOut) {
    Loaded l("[Sounds]\nx\n#2\na\n#1\nb\n\n[Eyes]\n1\n");
    EXPECT_EQ(l.reports, (std::vector<Report>{error("Sounds", "Variation group not complete!", 6)}));
    auto& s = l.doc.Section(0);
    ASSERT_EQ(s.GroupCount(), 1);
    EXPECT_EQ(l.doc.Section(1).Name, "Eyes");
    EXPECT_EQ(l.saved(), "[Sounds]\nx\n\n[Eyes]\n1\n\n");
}

// The comment belongs to the variation whose header follows it, not to the line a above or to the
// first record below the header.
TEST(VariationBlock, CommentBeforeAHeaderStaysAboveIt) {
    Loaded l("[Sounds]\n#2\na\n; about b\n#1\nb\n##\n");
    auto& g = l.doc.Section(0).Group(0);
    EXPECT_EQ(g[0].LeadingComment, "about b\r\n");
    EXPECT_EQ(g[0][0].LeadingComment(), "");
    EXPECT_EQ(l.saved(), "[Sounds]\n#2 ;Variation 2\na\n;about b\n#1 ;Variation 1\nb\n##\n\n");
}

// A header that can't be converted ends the whole load with an exception that carries the line,
// here 7. It goes past OnParseError, so a caller that only listens for reports must also catch
// ConversionError.
TEST(VariationBlock, HeaderNumberThatDoesNotConvertStopsTheLoad) {
    TLNZDecoder doc;
    int reports = 0;
    doc.OnParseError = [&](ParseErrorKind, const std::string&, const std::string&, int) { ++reports; };
    try {
        doc.LoadFromStrings(splitIntoLines("[Eyes]\n1\n\n[Sounds]\n#2\na\n#- ;broken\nb\n##\n[Species]\n1\n"));
        FAIL() << "the load went on";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.Line, 7);
        EXPECT_STREQ(e.what(), "'-' is not a valid integer value");
    }
    EXPECT_EQ(reports, 0);
}

// The choice is stored in ActiveVariationIndex, so later calls return the same variation and don't
// ask a picker, not even one passed to them. With a count of 3 pickLast returns 2, which is number
// 3 because of the reversed order.
TEST(ActiveVariationTest, ChosenOnceByThePicker) {
    Loaded l("[Sounds]\n#3\na\n#2\nb\n#1\nc\n##\n");
    auto& g = l.doc.Section(0).Group(0);
    int calls = 0;
    auto pickLast = [&](int count) {
        ++calls;
        return count - 1;
    };
    tvariation& chosen = g.ActiveVariation(pickLast);
    EXPECT_EQ(chosen.Number, 3);
    EXPECT_EQ(g.ActiveVariationIndex, 2);
    EXPECT_EQ(&g.ActiveVariation(pickLast), &chosen);
    EXPECT_EQ(&g.ActiveVariation(), &chosen);
    EXPECT_EQ(calls, 1);

    // Setting the index directly overrides the choice, and no picker is asked as long as the index
    // is in range.
    g.ActiveVariationIndex = 0;
    EXPECT_EQ(g.ActiveVariation().Number, 1);

    g.ActiveVariationIndex = 17;  // stale: chosen again
    EXPECT_EQ(g.ActiveVariation([](int) { return 1; }).Number, 2);
    g.ActiveVariationIndex = -1;
    EXPECT_EQ(g.ActiveVariation([](int) { return 99; }).Number, 1);  // out of range falls back to the first
}

TEST(ActiveVariationTest, ProcessPickerIsReplaceable) {
    // With three variations the picker returns 3 / 2 = 1, the middle one. It stays installed until
    // after the document is destroyed, since it was declared first.
    ScopedPicker picker([](int count) { return count / 2; });
    Loaded l("[Sounds]\n#3\na\n#2\nb\n#1\nc\n##\n");
    EXPECT_EQ(l.doc.Section(0).GroupLines(0)[0].Text(), "b");
}

TEST(ActiveVariationTest, EveryIndexCanBeChosenByTheRandomPicker) {
    std::vector<bool> seen(3);
    // If the three indices are equally likely, the chance that 200 draws miss one of them is far
    // below one in a billion, so the test doesn't fail by bad luck.
    for (int i = 0; i < 200; ++i) {
        int index = variationPicker()(3);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 3);
        seen[static_cast<std::size_t>(index)] = true;
    }
    EXPECT_EQ(seen, std::vector<bool>(3, true));
}

// Asking an empty section for lines creates a group with a variation in it and makes it active.
// The returned reference stays the same on the next call, so lines can be added through it.
TEST(SectionAccessors, EmptySectionsGrowWhatIsAskedFor) {
    TSection s;
    s.Name = "Omissions";
    tvariation& lines = s.ActiveLines();
    EXPECT_EQ(s.GroupCount(), 1);
    EXPECT_EQ(s.ActiveGroupIndex, 0);
    EXPECT_EQ(&s.ActiveLines(), &lines);
    lines.Add(TLNZLine::CreateWithText("5"));

    TSection t;
    // On an empty section any index yields the newly made first group, even 7. Once a group
    // exists, an index past the end throws.
    tvariation& v = t.GroupLines(7);
    EXPECT_EQ(t.GroupCount(), 1);
    EXPECT_EQ(&t.GroupLines(0), &v);
    EXPECT_THROW(t.GroupLines(1), std::out_of_range);

    s.AddGroup(std::make_unique<TVariationGroup>());
    s.ActiveGroupIndex = 1;
    EXPECT_EQ(&s.ActiveGroup(), &s.Group(1));
    // Clearing must reset the active index as well, or it would still be 1 with no group left to
    // point to.
    s.ClearGroups();
    EXPECT_EQ(s.GroupCount(), 0);
    EXPECT_EQ(s.ActiveGroupIndex, -1);
}

TEST(SectionAccessors, NewVariationIsWrittenFirst) {
    Loaded l("[Sounds]\n#2\na\n#1\nb\n##\n");
    auto& g = l.doc.Section(0).Group(0);
    auto added = std::make_unique<tvariation>();
    added->Name = "Unnamed";
    // The number is taken before the variation is appended: two exist, so the new one becomes 3.
    // Appending at the end places it first in the saved text and keeps the numbers falling from
    // header to header.
    added->Number = g.Count() + 1;
    added->Add(TLNZLine::CreateWithText("n"));
    g.Variations.push_back(std::move(added));
    EXPECT_EQ(l.saved(), "[Sounds]\n#3 ;Unnamed\nn\n#2 ;Variation 2\na\n#1 ;Variation 1\nb\n##\n\n");
}

}  // namespace
}  // namespace furloom
