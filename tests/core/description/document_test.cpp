/*
 * Checks how a sectioned text description is loaded, reported on and saved again. Each test builds
 * a Loaded from text, which fills a document and gathers its parse reports, then compares records,
 * reports or the saved text. Loaded also reads the same text as one string and expects equal
 * output, so both ways of loading are covered throughout. Many tests load the saved text a second
 * time: saving may normalize the input once, but after that it must not change.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "description/lnz_decoder.h"
#include "description/record_factory.h"
#include "description/text_utils.h"
#include "document_test_util.h"

namespace furloom {
namespace {

using testing_util::error;
using testing_util::Loaded;
using testing_util::Report;

TEST(DocumentLoad, GenericSectionsRoundTripWithTheirComments) {
    Loaded l(
        "; file comment, outside any section\n"
        "\n"
        "[Species]\n"
        ";  what kind  \n"
        "2\n"
        "\n"
        "[Sounds]\n"
        "\\ptzfiles\\dog\\snd.txt   ;  trailing  \n"
        "  raw  text  \n"
        "; dropped: nothing follows\n"
        "[Species]\n"
        "3\n");
    EXPECT_TRUE(l.reports.empty());
    ASSERT_EQ(l.doc.SectionCount(), 3);
    EXPECT_EQ(l.doc.Section(0).Name, "Species");
    EXPECT_EQ(l.doc.Section(2).Name, "Species");  // a repeated name is a separate section
    auto& first = l.doc.Section(0).GroupLines(0)[0];
    // The comment is trimmed and stored with its own CR LF, so several comment lines can be joined
    // in one string.
    EXPECT_EQ(first.LeadingComment(), "what kind\r\n");
    EXPECT_EQ(first.Text(), "2");
    auto& sound = l.doc.Section(1).GroupLines(0)[0];
    EXPECT_EQ(sound.TrailingComment(), "trailing");
    EXPECT_EQ(sound.Text(), "\\ptzfiles\\dog\\snd.txt");
    // With no ';' on the line, the blanks around and inside the data are kept; the line before it
    // had a comment split off and its data trimmed.
    EXPECT_EQ(l.doc.Section(1).GroupLines(0)[1].Text(), "  raw  text  ");

    // Two comments vanish: the one before the first section and the one with no record after it.
    // An empty line is written after each section.
    EXPECT_EQ(l.saved(),
              "[Species]\n"
              ";what kind\n"
              "2\n"
              "\n"
              "[Sounds]\n"
              "\\ptzfiles\\dog\\snd.txt ;trailing\n"
              "  raw  text  \n"
              "\n"
              "[Species]\n"
              "3\n"
              "\n");
}

TEST(DocumentLoad, SectionHeaderReports) {
    const std::string longName(1100, 'x');
    // Twice the longest row name is the longest name still searched.
    const std::string twiceLongest = "Draw Linez Before BallzDraw Linez Before Ballz";
    struct Case {
        std::string header;
        std::string name;
        SectionKind kind;
        std::vector<Report> reports;
    };
    // Names must match exactly: a different letter case or inner blanks give skUnlisted with a
    // suggestion. A missing ']' is reported, yet the name is still looked up, so "[Ballz Info"
    // gets its proper kind. The longest row name has 23 characters, so a name of 46 still gets a
    // suggestion and one of 47 does not.
    const Case cases[] = {
        {"[Ballz info]", "Ballz info", SectionKind::skUnlisted,
         {error("", "Unknown section name \"Ballz info\". Did you mean \"Ballz Info\"?", 1)}},
        {"[]", "", SectionKind::skUnlisted, {error("", "Unknown section name \"\". Did you mean \"Eyes\"?", 1)}},
        {"[ Ballz Info ] ; comment", " Ballz Info ", SectionKind::skUnlisted,
         {error("", "Unknown section name \" Ballz Info \". Did you mean \"Ballz Info\"?", 1)}},
        {"[Ballz Info", "Ballz Info", SectionKind::skBallzInfo, {error("", "Section name missing closing ']'", 1)}},
        {"[Zzz Unheard Of", "Zzz Unheard Of", SectionKind::skUnlisted,
         {error("", "Section name missing closing ']'", 1)}},  // no suggestion without ']'
        {"[Linez]trailing junk", "Linez", SectionKind::skLinez, {}},
        {"[" + longName + "]", longName, SectionKind::skUnlisted,
         {error("", "Unknown section name \"" + longName + "\"", 1)}},
        {"[" + twiceLongest + "]", twiceLongest, SectionKind::skUnlisted,
         {error("", "Unknown section name \"" + twiceLongest + "\". Did you mean \"Draw Linez Before Ballz\"?", 1)}},
        {"[" + twiceLongest + "s]", twiceLongest + "s", SectionKind::skUnlisted,
         {error("", "Unknown section name \"" + twiceLongest + "s\"", 1)}},
    };
    for (const auto& c : cases) {
        Loaded l(c.header + "\n");
        ASSERT_EQ(l.doc.SectionCount(), 1) << c.header;
        EXPECT_EQ(l.doc.Section(0).Name, c.name);
        EXPECT_EQ(l.doc.Section(0).Kind(), c.kind);
        // The header is cut to 40 characters to keep a failure message readable for the
        // 1100-character name.
        EXPECT_EQ(l.reports, c.reports) << c.header.substr(0, 40);
    }
}

TEST(DocumentLoad, LinesOutsideSections) {
    Loaded l(
        "; a comment before any section is fine\n"
        "   ; so is this one\n"
        "stray data\n"
        "   \n"
        " [Eyes]\n"
        "[Eyes]\n"
        "1\n"
        "\n"
        "2\n"
        "3 ; also outside\n");
    EXPECT_EQ(l.reports, (std::vector<Report>{
                             error("", "Line is outside of section", 3),
                             error("", "Line is outside of section", 4),  // blanks without ';' are data
                             error("", "Line is outside of section", 5),  // an indented header is not a header
                             error("", "Line is outside of section", 9),
                             error("", "Line is outside of section", 10),
                         }));
    ASSERT_EQ(l.doc.SectionCount(), 1);
    ASSERT_EQ(l.doc.Section(0).GroupCount(), 1);
    EXPECT_EQ(l.doc.Section(0).GroupLines(0).Count(), 1);
}

TEST(DocumentLoad, WithoutCallbackTheSameDocumentAndNoReports) {
    const std::string text = "x\n[Ballz info]\n1 2\n#2\na\n##\n[Eyes\n3\n";
    Loaded with(text);
    Loaded without(text, false);
    // Makes sure the text does cause reports; otherwise the comparison below would prove little.
    EXPECT_FALSE(with.reports.empty());
    EXPECT_EQ(with.saved(), without.saved());
}

TEST(DocumentLoad, EverySectionHasAGroupAndLineNumbersCountFromTheHeader) {
    Loaded l("[Eyes]\n; only a comment\n\n[Species]\n\n\n[Sounds]\n;c\n#2\n##\n");
    ASSERT_EQ(l.doc.SectionCount(), 3);
    // Just the first two sections are checked for an empty common group; [Sounds] holds a
    // variation block instead.
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(l.doc.Section(i).GroupCount(), 1);
        EXPECT_TRUE(l.doc.Section(i).Group(0).IsCommon());
        EXPECT_EQ(l.doc.Section(i).Group(0)[0].Count(), 0);
    }
    EXPECT_EQ(l.reports, (std::vector<Report>{testing_util::warning("Variations missing", 10)}));
    // A block of one variation is written as a common group: its records
    // alone, under the comment written above the block.
    EXPECT_EQ(l.saved(), "[Eyes]\n\n[Species]\n\n[Sounds]\n;c\n\n");
}

TEST(DocumentSave, DataThatWouldOpenASectionOrBlockStaysARecord) {
    // Trimming the data part of these lines leaves a '[' or '#' in front, which
    // would start a section or a variation block if written as it is.
    Loaded l("[Sounds]\n  [not a header] ;c\n  #not a block ;d\n  ##x ;e\nlast\n");
    // The indentation keeps these lines from being read as a header or block marks, so the first
    // load is silent.
    EXPECT_TRUE(l.reports.empty());
    const std::string once = l.saved();
    Loaded again(once);
    EXPECT_TRUE(again.reports.empty());
    ASSERT_EQ(again.doc.SectionCount(), 1);
    auto& v = again.doc.Section(0).GroupLines(0);
    // Four records in one section show that no line turned into a header or block, and that "last"
    // still belongs to [Sounds].
    ASSERT_EQ(v.Count(), 4);
    EXPECT_EQ(v[0].Text(), "[not a header]");
    EXPECT_EQ(v[1].Text(), "#not a block");
    EXPECT_EQ(v[2].Text(), "##x");
    EXPECT_EQ(again.saved(), once);
}

TEST(DocumentSave, StableFromTheFirstSaveOn) {
    const std::string text =
        ";top\n"
        "[Sounds]\n"
        ";  a\n"
        ";\n"
        "x ;  t  \n"
        "#3.a ; first\n"
        ";in block\n"
        "y\n"
        "#2\n"
        "z\n"
        "; moves down\n"
        "#1 ;last\n"
        "w\n"
        "##\n"
        "after\n"
        "\n"
        "[Eyes]\n"
        "#1\n"
        "q\n"
        "##\n";
    Loaded first(text);
    const std::string once = first.saved();
    // The first save does all the tidying: comments are trimmed, the empty ";" and the comment
    // above the first section go, and a variation without a comment gets one with its number, as
    // in "#2 ;Variation 2". The [Eyes] block has a single variation and loses its "#1" and "##".
    EXPECT_EQ(once,
              "[Sounds]\n"
              ";a\n"
              "x ;t\n"
              "#3.a ;first\n"
              ";in block\n"
              "y\n"
              "#2 ;Variation 2\n"
              "z\n"
              ";moves down\n"
              "#1 ;last\n"
              "w\n"
              "##\n"
              "after\n"
              "\n"
              "[Eyes]\n"
              "q\n"
              "\n");
    // The tidied text is now the input, and saving it must give the same text.
    Loaded second(once);
    EXPECT_TRUE(second.reports.empty());
    EXPECT_EQ(second.saved(), once);
}

TEST(DocumentSave, HeaderCommentOfTheRecordTypeGoesAboveTheHeader) {
    for (const auto& row : sectionTable()) {
        const std::string comment = HeaderCommentOf(row.Kind);
        // Kinds without a header comment have nothing to place above the header.
        if (comment.empty()) continue;
        Loaded l("[" + std::string(row.Name) + "]\n");
        const std::string saved = l.saved();
        // Every line of the comment comes out as its own line, before the header.
        std::vector<std::string> lines = splitIntoLines(saved);
        auto header = std::find(lines.begin(), lines.end(), "[" + std::string(row.Name) + "]");
        ASSERT_NE(header, lines.end());
        std::string above;
        // Joined with CR LF between the lines and none after the last, the form in which
        // HeaderCommentOf gives a comment of several lines.
        for (auto it = lines.begin(); it != header; ++it) above += (it == lines.begin() ? "" : "\r\n") + *it;
        EXPECT_EQ(above, comment);
        // Read again, the comment lies outside any section and goes silently.
        Loaded again(saved);
        EXPECT_TRUE(again.reports.empty()) << row.Name;
        // The old comment is dropped on load and written afresh on save, so repeated saves do not
        // pile up copies.
        EXPECT_EQ(again.saved(), saved);
    }
}

// These need the typed records of the "Ballz Info" section.
TEST(DocumentTypedRecords, RejectedLinesAreReportedAndKeptAsWritten) {
    Loaded l(
        "[Ballz Info]\n"
        "; stays above the bad line\n"
        "1 2 3 4 5 6 7\n"
        "1 2 3 x 5 6 7 8  ; why not\n"
        "1,,2 3 4 5 6 7 8\n"
        "1, 2 3 ,4\t5 6 7 8 ;ok\n");
    EXPECT_EQ(l.reports, (std::vector<Report>{
                             error("Ballz Info", "Wrong number of parameters: 7 found, 8 required.", 3),
                             error("Ballz Info", "Line is corrupt!", 4),
                             error("Ballz Info", "Line is corrupt!", 5),
                         }));
    // Each rejected line holds its own place, so the good record stays the
    // fourth, on ball 3.
    auto& v = l.doc.Section(0).GroupLines(0);
    ASSERT_EQ(v.Count(), 4);
    const std::string problems[] = {"Wrong number of parameters: 7 found, 8 required.", "Line is corrupt!",
                                    "Line is corrupt!"};
    for (int i = 0; i < 3; ++i) {
        // A rejected line becomes a record of its own type that carries the same message as the
        // report.
        auto* unparsed = dynamic_cast<TLNZUnparsedLine*>(&v[i]);
        ASSERT_NE(unparsed, nullptr) << i;
        EXPECT_EQ(unparsed->Problem, problems[i]);
    }
    EXPECT_EQ(v[0].LeadingComment(), "stays above the bad line\r\n");
    // The comment is not split off a rejected line; the whole line stays in the text, down to its
    // blanks.
    EXPECT_EQ(v[1].Text(), "1 2 3 x 5 6 7 8  ; why not");
    // The search skips whatever is written above the header. Rejected lines come out unchanged,
    // while the good one is rewritten with a comma and tab between its numbers.
    EXPECT_EQ(l.saved().substr(l.saved().find("[Ballz Info]")),
              "[Ballz Info]\n;stays above the bad line\n1 2 3 4 5 6 7\n1 2 3 x 5 6 7 8  ; why not\n"
              "1,,2 3 4 5 6 7 8\n1,\t2,\t3,\t4,\t5,\t6,\t7,\t8 ;ok\n\n");
    // Read again, the same lines are rejected at the same places.
    Loaded again(l.saved());
    EXPECT_EQ(again.reports.size(), 3u);
    EXPECT_EQ(again.saved(), l.saved());
}

TEST(DocumentTypedRecords, UnlistedNameKeepsGenericRecords) {
    // The lower-case "info" makes the first section unlisted, so three numbers are no error there.
    // The second lacks its ']' but has a listed name, so its records are typed.
    Loaded l("[Ballz info]\n1 2 3\n[Ballz Info\n1 2 3 4 5 6 7 8\n");
    ASSERT_EQ(l.doc.SectionCount(), 2);
    EXPECT_EQ(l.doc.Section(0).GroupLines(0)[0].Text(), "1 2 3");
    auto& typed = l.doc.Section(1).GroupLines(0)[0];
    // Brings the text into the record's own format before it is compared; the separators change
    // from blanks to comma and tab.
    typed.UpdateText();
    EXPECT_EQ(typed.Text(), "1,\t2,\t3,\t4,\t5,\t6,\t7,\t8");
}

}  // namespace
}  // namespace furloom
