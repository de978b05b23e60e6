/*
 * Runs the variation edits on breeds read from short texts and compares the tree of groups and
 * variations they leave. Most edits go through a DescriptionEdit, whose redo applies them to the
 * document and whose undo must bring back both the text and the active choices; some tests call
 * the edit functions on the breed directly. Results are also saved, read again and compared. The
 * later tests cover numbering: add balls and textures are numbered from the variations in use, so
 * an edit there must renumber or drop what refers to them. The picker that chooses a variation is
 * global, and FirstVariation fixes it for a test.
 */
#include "editing/variations/variation_edits.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/errors.h"
#include "core/model/resolve_test_support.h"
#include "description/ball_records.h"
#include "description/override_records.h"
#include "description/text_utils.h"
#include "description/variation_group.h"
#include "editing/document/breed_document.h"
#include "editing/variations/variations_tree.h"
#include "model/breed.h"

namespace furloom {
namespace {

// The first variation is the one in use wherever the text leaves it open.
class FirstVariation {
public:
    // Setting a picker returns the one it replaces, and the destructor puts that back, also when a
    // failed ASSERT leaves the test early. The tests create this object before they load a
    // document, so choices made while loading use it too.
    FirstVariation() : previous_(setVariationPicker([](int) { return 0; })) {}
    ~FirstVariation() { setVariationPicker(previous_); }

private:
    VariationPicker previous_;
};

// Without base balls the breed gets no skeleton, which is enough for tests on groups and names.
// Tests on ball numbers pass a count, because add balls are numbered after the base balls.
std::unique_ptr<BreedDocument> documentOf(const std::string& text, int baseBalls = 0) {
    auto breed = std::make_unique<TBreed>(baseBalls > 0 ? test::makeSkeleton(test::rowOfBalls(baseBalls)) : nullptr);
    breed->LoadFromStrings(splitIntoLines(text));
    return std::make_unique<BreedDocument>(std::move(breed), "test.dog", u"TEST");
}

std::vector<std::string> tree(TLNZDecoder& d) { return variationsTreeLines(d, true); }

// The saved text read again, with what it reported.
struct Reloaded {
    TLNZDecoder doc;
    std::vector<std::string> reports;
    explicit Reloaded(const std::string& text) {
        // Must be set before loading, or reports made while reading would be lost. The handler
        // captures this object, so a copy or move of it would leave the handler pointing at the
        // old one.
        doc.OnParseError = [this](ParseErrorKind k, const std::string& s, const std::string& m, int l) {
            reports.push_back(formatParseReport(k, s, m, l));
        };
        doc.LoadFromStrings(splitIntoLines(text));
    }
};

// What a reload must give back: every group with its variations' names,
// numbers, link letter and lines (a common group's name is not written).
std::vector<std::string> structure(TLNZDecoder& d) {
    std::vector<std::string> out;
    for (const auto& section : d.Sections) {
        out.push_back("[" + section->Name + "]");
        for (int g = 0; g < section->GroupCount(); ++g) {
            TVariationGroup& group = section->Group(g);
            // The letter is listed only for a linked group; a letter set on a group that is not
            // linked would not show up as a difference.
            out.push_back(" group" + (group.Linked ? std::string(" linked ") + group.LinkLetter : std::string()));
            for (int v = 0; v < group.Count(); ++v) {
                if (!group.IsCommon()) out.push_back("  #" + std::to_string(group[v].Number) + " " + group[v].Name);
                for (auto& line : group[v].Lines) out.push_back("   " + lineNodeText(*line));
            }
        }
    }
    return out;
}

const char* const kEyes =
    "[Eyes]\n"
    "1\n"
    "#2 ;Blue\n"
    "2\n"
    "#1 ;Green\n"
    "3\n"
    "##\n"
    "4\n";

// In the expected tree the number in brackets counts the lines of a variation, and (*) marks the
// group and the variation in use. Variation groups are labelled with their index in the section,
// starting at 0.
struct TreeCase {
    const char* name;
    std::function<void(TBreed&)> edit;
    std::vector<std::string> tree;
};

TEST(VariationEdits, EachActionAndItsRoundTrip) {
    FirstVariation first;
    const std::vector<TreeCase> cases = {
        {"add group",
         [](TBreed& b) { addVariationGroup(b, 0); },
         {"Eyes", "  Common group (*)", "    (Common) [1]", "      1", "  Variation group 1", "    Green [1] (*)",
          "      3", "    Blue [1]", "      2", "  Common group", "    (Common) [1]", "      4", "  Common group",
          "    (Common) [0]"}},
        {"add variation to a common group",
         [](TBreed& b) { addVariation(b, 0, 0); },
         {"Eyes", "  Variation group 0 (*)", "    Variation 1 [1] (*)", "      1", "    Unnamed [0]",
          "  Variation group 1", "    Green [1] (*)", "      3", "    Blue [1]", "      2", "  Common group",
          "    (Common) [1]", "      4"}},
        {"remove the group between two common ones",
         [](TBreed& b) { removeVariationGroup(b, 0, 1); },
         {"Eyes", "  Common group (*)", "    (Common) [1]", "      1", "  Common group", "    (Common) [1]",
          "      4"}},
        {"remove the variation in use",
         [](TBreed& b) { removeVariation(b, 0, 1, 0); },
         {"Eyes", "  Common group (*)", "    (Common) [1]", "      1", "  Common group", "    (Common) [1]", "      2",
          "  Common group", "    (Common) [1]", "      4"}},
        {"remove the last variation of a group",
         [](TBreed& b) { removeVariation(b, 0, 0, 0); },
         {"Eyes", "  Variation group 0 (*)", "    Green [1] (*)", "      3", "    Blue [1]", "      2",
          "  Common group", "    (Common) [1]", "      4"}},
        {"clear",
         [](TBreed& b) { clearVariation(b, 0, 1, 1); },
         {"Eyes", "  Common group (*)", "    (Common) [1]", "      1", "  Variation group 1", "    Green [1] (*)",
          "      3", "    Blue [0]", "  Common group", "    (Common) [1]", "      4"}},
        {"rename, trimmed",
         [](TBreed& b) { renameVariation(b, 0, 1, 1, " Sky blue "); },
         {"Eyes", "  Common group (*)", "    (Common) [1]", "      1", "  Variation group 1", "    Green [1] (*)",
          "      3", "    Sky blue [1]", "      2", "  Common group", "    (Common) [1]", "      4"}},
        {"link",
         [](TBreed& b) { setLinkLetter(b, 0, 1, " q "), setLinked(b, 0, 1, true); },
         {"Eyes", "  Common group (*)", "    (Common) [1]", "      1", "  Variation group 1 'q'", "    Green [1] (*)",
          "      3", "    Blue [1]", "      2", "  Common group", "    (Common) [1]", "      4"}},
        {"choose",
         [](TBreed& b) { setActiveGroup(b, 0, 2), setActiveVariation(b, 0, 1, 1); },
         {"Eyes", "  Common group", "    (Common) [1]", "      1", "  Variation group 1", "    Green [1]", "      3",
          "    Blue [1] (*)", "      2", "  Common group (*)", "    (Common) [1]", "      4"}},
        {"collapse keeps the order of the groups",
         [](TBreed& b) { collapseAllVariations(b); },
         {"Eyes", "  Common group", "    (Common) [3]", "      1", "      3", "      4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = documentOf(kEyes);
        const std::string before = doc->descriptionText();
        // The text alone is not enough to judge an undo: the tree also shows which group and
        // variation are active.
        std::vector<std::string> choicesBefore = tree(doc->breed());
        auto edit = std::make_unique<DescriptionEdit>(c.name, kRefreshNone, c.edit);
        edit->redo(*doc);
        const std::vector<std::string> after = tree(doc->breed());
        EXPECT_EQ(after, c.tree);

        // Saved and read again: the same groups, names, numbers, letters and
        // lines, and nothing to report.
        Reloaded reloaded(doc->descriptionText());
        EXPECT_EQ(reloaded.reports, std::vector<std::string>{});
        // structure leaves out the active choices on purpose. A reload picks them anew, so after
        // the "choose" case Green would be active again and not Blue.
        EXPECT_EQ(structure(reloaded.doc), structure(doc->breed()));
        // The document's own copy (the next edit starts from one) keeps the
        // active choices too.
        auto next = std::make_unique<DescriptionEdit>("nothing", kRefreshNone, [](TBreed&) {});
        next->redo(*doc);
        EXPECT_EQ(tree(doc->breed()), after);

        // The empty edit was applied last and is undone first, so that the real edit finds the
        // state it left.
        next->undo(*doc);
        edit->undo(*doc);
        EXPECT_EQ(doc->descriptionText(), before);
        EXPECT_EQ(tree(doc->breed()), choicesBefore);
    }
}

TEST(VariationEdits, ActiveChoicesFollowTheirItems) {
    FirstVariation first;
    // In number order group 0 holds A, B and C at indices 0 to 2, group 1 is the common 5, and
    // group 2 holds X and Y.
    auto doc = documentOf("[Eyes]\n#3 ;C\n3\n#2 ;B\n2\n#1 ;A\n1\n##\n5\n#2 ;Y\n7\n#1 ;X\n6\n##\n");
    TBreed& b = doc->breed();
    // The edits below act on the breed directly, and this reference is used across all of them.
    TSection& eyes = b.Section(0);
    setActiveVariation(b, 0, 0, 2);  // C
    setActiveGroup(b, 0, 2);         // X/Y
    removeVariation(b, 0, 0, 0);     // A goes: C moves to index 1
    EXPECT_EQ(eyes.Group(0)[activeVariationIndex(eyes.Group(0))].Name, "C");
    // The variations left are numbered without gaps: B and C were 2 and 3 and are now 1 and 2.
    EXPECT_EQ(eyes.Group(0)[0].Number, 1);
    EXPECT_EQ(eyes.Group(0)[1].Number, 2);
    removeVariationGroup(b, 0, 1);  // the common 5 goes: X/Y moves to index 1
    // The active index was 2. It has to drop by one with the removal, or it would point past the
    // last group.
    EXPECT_EQ(eyes.ActiveGroupIndex, 1);
    EXPECT_EQ(eyes.Group(1)[0].Name, "X");
    removeVariation(b, 0, 0, 1);  // the active C goes: the first other (B) takes over
    EXPECT_EQ(eyes.Group(0)[activeVariationIndex(eyes.Group(0))].Name, "B");
}

TEST(VariationEdits, RefusalsLeaveTheDocumentAsItWas) {
    struct Case {
        const char* name;
        std::function<void(TBreed&)> edit;
        std::string message;
    };
    const std::string badName = "A variation name cannot contain '.' or ';', begin with '#' or be nothing but blanks.";
    const std::string badLetter = "A link letter is one letter from A to Z or a to z.";
    // The name is judged after trimming, so " #x" counts as beginning with '#'. The last three
    // cases use the first index past the end: kEyes has one section, its groups are 0 to 2, and
    // group 1 has the variations 0 and 1.
    const std::vector<Case> cases = {
        {"dot", [](TBreed& b) { renameVariation(b, 0, 1, 0, "v1.5"); }, badName},
        {"semicolon", [](TBreed& b) { renameVariation(b, 0, 1, 0, "a;b"); }, badName},
        {"hash", [](TBreed& b) { renameVariation(b, 0, 1, 0, " #x"); }, badName},
        {"blanks", [](TBreed& b) { renameVariation(b, 0, 1, 0, "   "); }, badName},
        {"line break", [](TBreed& b) { renameVariation(b, 0, 1, 0, "a\r\nb"); }, badName},
        {"two letters", [](TBreed& b) { setLinkLetter(b, 0, 1, "AB"); }, badLetter},
        {"no letter", [](TBreed& b) { setLinkLetter(b, 0, 1, "  "); }, badLetter},
        {"digit", [](TBreed& b) { setLinkLetter(b, 0, 1, "1"); }, badLetter},
        {"non-ASCII", [](TBreed& b) { setLinkLetter(b, 0, 1, "\xE9"); }, badLetter},
        {"linked without a letter", [](TBreed& b) { setLinked(b, 0, 1, true); },
         "Set a link letter for the group first."},
        {"no such group", [](TBreed& b) { removeVariationGroup(b, 0, 3); }, "That variation group no longer exists."},
        {"no such variation", [](TBreed& b) { clearVariation(b, 0, 1, 2); }, "That variation no longer exists."},
        {"no such section", [](TBreed& b) { addVariationGroup(b, 1); }, "That section no longer exists."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = documentOf(kEyes);
        const std::string before = doc->descriptionText();
        DescriptionEdit edit(c.name, kRefreshNone, c.edit);
        try {
            edit.redo(*doc);
            // Unlike FAIL, this does not leave the test, so the remaining checks and cases still
            // run.
            ADD_FAILURE() << "not refused";
        } catch (const Error& e) {
            EXPECT_EQ(e.what(), c.message);
        }
        // The exception comes out of redo itself, so redo must leave neither a changed text nor a
        // modified mark behind.
        EXPECT_EQ(doc->descriptionText(), before);
        EXPECT_FALSE(doc->isModified());
    }
    // An empty answer keeps the old name.
    auto doc = documentOf(kEyes);
    renameVariation(doc->breed(), 0, 1, 0, "");
    EXPECT_EQ(doc->breed().Section(0).Group(1)[0].Name, "Green");
    // Blanks around the letter are cut and its case is kept.
    EXPECT_EQ(linkLetterOf(" b "), 'b');
}

// Two base balls; add balls 2 (common), 3 and 4 (variation "One", in use; "Two"
// holds one), 5 (common). Omissions name each; textures 0, 1 (of a group), 2.
const char* const kNumbered =
    "[Add Ball]\n"
    "0 0 0 0 1 0 0 0 0 0 7 0 0\n"
    "#2 ;Two\n"
    "0 0 0 0 2 0 0 0 0 0 7 0 0\n"
    "#1 ;One\n"
    "0 0 0 0 3 0 0 0 0 0 7 0 0\n"
    "0 0 0 0 4 0 0 0 0 0 7 0 0\n"
    "##\n"
    "0 0 0 0 5 0 0 0 0 0 7 0 0\n"
    "\n"
    "[Omissions]\n2\n3\n4\n5\n\n"
    "[Texture List]\n"
    "a.bmp 1\n"
    "#2 ;B\n"
    "b2.bmp 1\n"
    "b3.bmp 1\n"
    "#1 ;A\n"
    "b1.bmp 1\n"
    "##\n"
    "c.bmp 1\n"
    "\n"
    "[Ballz Info]\n"
    "0 0 0 0 0 0 0 1\n"
    "0 0 0 0 0 0 0 2\n";

std::vector<int> omissions(TBreed& b) {
    std::vector<int> out;
    // kNumbered and the hanging-ball text both keep their omissions in one common group, so the
    // first group is the whole list.
    for (auto& line : b.FindSection("Omissions")->GroupLines(0).Lines) {
        out.push_back(dynamic_cast<TLNZOmissions&>(*line).Ball);
    }
    return out;
}

// Add balls are numbered on from the base balls. The colour identifies the original line: in
// kNumbered the lines have the colours 1 to 5, so the list shows which ball now stands at each
// number.
std::vector<int> addBallColours(TBreed& b) {
    std::vector<int> out;
    for (int n = b.BallCount(); n < b.BallCount() + b.AddBallCount(); ++n) out.push_back(b.GetAddBall(n)->Color);
    return out;
}

std::vector<int> ballTextures(TBreed& b) { return {b.GetBallInfo(0)->Texture, b.GetBallInfo(1)->Texture}; }

TEST(VariationEdits, BallsAndTexturesThatGoAreRenumberedAway) {
    FirstVariation first;
    // The edits change group 1 of section 0, the add balls, and of section 2, the textures. The
    // lists are what must remain of the omissions, the add ball colours and the textures named by
    // the two base balls.
    struct Case {
        const char* name;
        std::function<void(TBreed&)> edit;
        std::vector<int> omissions;
        std::vector<int> colours;
        std::vector<int> textures;
    };
    // With One in use, add balls 2 to 5 have the colours 1, 3, 4, 5. When its lines go, balls 3
    // and 4 go with their omissions, and ball 5 becomes 3, which leaves the omissions 2 and 3.
    // Texture 1 goes too: ball 0 gets -1, and ball 1 follows c.bmp from 2 to 1.
    const std::vector<Case> cases = {
        {"remove the group in use",
         [](TBreed& b) { removeVariationGroup(b, 0, 1), removeVariationGroup(b, 2, 1); },
         {2, 3},
         {1, 5},
         {-1, 1}},
        {"clear the variation in use",
         [](TBreed& b) { clearVariation(b, 0, 1, 0), clearVariation(b, 2, 1, 0); },
         {2, 3},
         {1, 5},
         {-1, 1}},
        {"remove the variation in use: only what the next one lacks goes",
         [](TBreed& b) { removeVariation(b, 0, 1, 0), removeVariation(b, 2, 1, 0); },
         {2, 3, 4},
         {1, 2, 5},
         // The next variation holds one texture more: the one after the
         // group moves up, and the ball naming it follows.
         {1, 3}},
        {"remove a variation not in use",
         [](TBreed& b) { removeVariation(b, 0, 1, 1), removeVariation(b, 2, 1, 1); },
         {2, 3, 4, 5},
         {1, 3, 4, 5},
         {1, 2}},
        {"clear a variation not in use",
         [](TBreed& b) { clearVariation(b, 0, 1, 1), clearVariation(b, 2, 1, 1); },
         {2, 3, 4, 5},
         {1, 3, 4, 5},
         {1, 2}},
        {"collapse keeps every number",
         [](TBreed& b) { collapseAllVariations(b); },
         {2, 3, 4, 5},
         {1, 3, 4, 5},
         {1, 2}},
    };
    // When One is removed, Two takes over with one ball instead of two. Number 3 survives with
    // colour 2, number 4 goes, and ball 5 becomes 4, so the omissions are 2, 3 and 4. In the
    // texture list b2 and b3 replace b1: number 1 stays filled and c.bmp moves from 2 to 3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = documentOf(kNumbered, 2);
        DescriptionEdit edit(c.name, kRefreshNone, c.edit);
        edit.redo(*doc);
        TBreed& b = doc->breed();
        // Edits to a variation not in use must leave all three lists alone, since its lines have
        // no numbers.
        EXPECT_EQ(omissions(b), c.omissions);
        EXPECT_EQ(addBallColours(b), c.colours);
        EXPECT_EQ(ballTextures(b), c.textures);
    }
}

TEST(VariationEdits, AnAddBallHangingOnOneThatGoesGoesToo) {
    FirstVariation first;
    // With two base balls, A's ball is number 2. The next line begins with 2, the ball it hangs
    // on, and is itself number 3; the last line is number 4, the one the omission names.
    auto doc = documentOf(
        "[Add Ball]\n#2 ;B\n#1 ;A\n0 0 0 0 3 0 0 0 0 0 7 0 0\n##\n2 0 0 0 4 0 0 0 0 0 7 0 0\n"
        "0 0 0 0 5 0 0 0 0 0 7 0 0\n\n[Omissions]\n4\n",
        2);
    // Ball 2 goes with the group, and ball 3 would hang on nothing, so it goes as well. Ball 4
    // moves down by two, and the omission changes from 4 to 2.
    removeVariationGroup(doc->breed(), 0, 0);
    EXPECT_EQ(addBallColours(doc->breed()), (std::vector<int>{5}));
    EXPECT_EQ(omissions(doc->breed()), (std::vector<int>{2}));
}

TEST(VariationEdits, UnreadableLinesShowTheirProblemAndSurviveEdits) {
    FirstVariation first;
    auto doc = documentOf("[Ballz Info]\n1 2 3 4 5 6 7 8\n1 2 3 4 5 6 7 x ;bad\n#2\n1 1 1 1 1 1 1 1\n#1\n2 2\n##\n");
    // An unreadable line keeps its place, its raw text and its comment, and it is counted: the
    // common group shows [2]. The reason is added only in the tree. Variations without a name are
    // shown by their number.
    EXPECT_EQ(tree(doc->breed()),
              (std::vector<std::string>{
                  "Ballz Info", "  Common group (*)", "    (Common) [2]", "      1,\t2,\t3,\t4,\t5,\t6,\t7,\t8",
                  "      1 2 3 4 5 6 7 x ;bad   (not read: Line is corrupt!)", "  Variation group 1",
                  "    Variation 1 [1] (*)", "      2 2   (not read: Wrong number of parameters: 2 found, 8 required.)",
                  "    Variation 2 [1]", "      1,\t1,\t1,\t1,\t1,\t1,\t1,\t1"}));
    const std::string text = doc->descriptionText();
    // The line breaks on both sides are part of the search, so the line must be saved whole and
    // unchanged.
    EXPECT_NE(text.find("\r\n1 2 3 4 5 6 7 x ;bad\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n2 2\r\n"), std::string::npos);
    // Neither bad line is in the renamed variation. The edit must still write both back as they
    // were, one from the same group and one from another.
    DescriptionEdit edit("rename", kRefreshNone, [](TBreed& b) { renameVariation(b, 0, 1, 1, "Two"); });
    edit.redo(*doc);
    EXPECT_NE(doc->descriptionText().find("\r\n1 2 3 4 5 6 7 x ;bad\r\n"), std::string::npos);
    EXPECT_NE(doc->descriptionText().find("\r\n2 2\r\n"), std::string::npos);
}

}  // namespace
}  // namespace furloom
