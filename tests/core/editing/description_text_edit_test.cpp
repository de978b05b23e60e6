/*
 * Checks how typed description text becomes a breed's records, and how a record leads back to the
 * line that holds it. The text first goes through a parse that gathers the problems, then through
 * an apply that turns the parsed result into an edit, which changes a document by redo and undo.
 * The last test needs no document and asks a breed directly where a ball's record is written.
 */
#include "editing/document/description_text_edit.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "core/model/resolve_test_support.h"
#include "description/ball_records.h"
#include "description/text_utils.h"
#include "editing/document/breed_document.h"
#include "editing/document/description_lines.h"
#include "model/breed.h"

namespace furloom {
namespace {

// The breed gets no skeleton, so the balls these tests look up come from the description text
// alone.
std::unique_ptr<BreedDocument> documentOf(const std::string& text) {
    auto breed = std::make_unique<TBreed>(nullptr);
    breed->LoadFromStrings(splitIntoLines(text));
    return std::make_unique<BreedDocument>(std::move(breed), "test.dog", u"TEST");
}

TEST(DescriptionText, ProblemsAreListedAsTheLogWordsThem) {
    const ParsedDescription parsed = parseDescriptionText(
        "[Ballz Info]\r\n1 2 3 4 5 6 7\r\n1 2 3 4 5 6 7 x\r\n\r\nstray\r\n[Eyes]\r\n#3\r\n1\r\n#2\r\n2\r\n##\r\n");
    EXPECT_TRUE(parsed.Usable);
    std::vector<std::string> texts;
    for (const auto& p : parsed.Problems) texts.push_back(p.text());
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "[Error] Ballz Info(2): Wrong number of parameters: 7 found, 8 required.",
                         "[Error] Ballz Info(3): Line is corrupt!",
                         "[Error] Line 5: Line is outside of section",
                         "[Warning] Line 11: Variations missing",
                     }));
    EXPECT_EQ(parsed.Problems[1].Line, 3);
    EXPECT_EQ(parsed.Problems[1].Kind, ParseErrorKind::Error);

    // A header number that does not convert stops a load, and so the apply.
    const ParsedDescription stopped = parseDescriptionText("[Eyes]\n#2\n1\n#- ;x\n2\n##\n");
    EXPECT_FALSE(stopped.Usable);
    ASSERT_EQ(stopped.Problems.size(), 1u);
    EXPECT_EQ(stopped.Problems[0].text(), "[Error] Line 4: '-' is not a valid integer value");
    EXPECT_THROW(applyDescriptionText(stopped, "test.dog"), Error);
}

TEST(DescriptionText, ApplyingIsOneUndoableEditAndMendsUnreadLines) {
    auto doc = documentOf("[Ballz Info]\r\n1 2 3 4 5 6 7 x ;bad\r\n\r\n[Eyes]\r\n#2 ;B\r\n2\r\n#1 ;A\r\n1\r\n##\r\n");
    // A variation's index is its header number minus one, so index 1 is "#2 ;B" although it is
    // written first.
    doc->breed().Section(1).Group(0).ActiveVariationIndex = 1;
    const std::string before = doc->descriptionText();
    ASSERT_EQ(doc->breed().GetBallInfo(0), nullptr);

    std::string edited = before;
    edited.replace(edited.find("7 x ;bad"), 8, "7 8 ;mended");
    auto edit = applyDescriptionText(parseDescriptionText(edited), doc->path());
    EXPECT_EQ(edit->text(), "Edit description text");
    edit->redo(*doc);
    ASSERT_NE(doc->breed().GetBallInfo(0), nullptr);
    EXPECT_EQ(doc->breed().GetBallInfo(0)->Texture, 8);
    // The text is kept as typed.
    EXPECT_EQ(doc->descriptionText(), edited);
    // The Eyes section kept its shape, so its choice stays.
    EXPECT_EQ(doc->breed().Section(1).Group(0).ActiveVariationIndex, 1);

    edit->undo(*doc);
    EXPECT_EQ(doc->descriptionText(), before);
    EXPECT_FALSE(doc->isModified());
    edit->redo(*doc);
    EXPECT_EQ(doc->descriptionText(), edited);
}

TEST(DescriptionText, BallRecordsAndTheirWrittenLines) {
    TBreed breed(test::makeSkeleton(test::rowOfBalls(2)));
    breed.LoadFromStrings(splitIntoLines(
        "[Ballz Info]\n1 2 3 4 5 6 7 8\n;why\n1 2 x\n\n[Add Ball]\n#2\n0 0 0 0 1 0 0 0 0 0 7 0 0\n#1 ;A\n"
        "1 0 0 0 2 0 0 0 0 0 7 0 0 ;second\n##\n"));
    // Index 0 is the #1 variation, so ball 2, the first after the two skeleton balls, is the
    // record marked second.
    breed.Section(1).Group(0).ActiveVariationIndex = 0;
    std::vector<std::string> lines;
    breed.SaveKeptLines(lines);
    struct Case {
        int ball;
        std::string line;  // as written; empty: no record
    };
    const Case cases[] = {
        {0, "1 2 3 4 5 6 7 8"},
        {1, "1 2 x"},  // unreadable, but the ball's own line
        {2, "1 0 0 0 2 0 0 0 0 0 7 0 0 ;second"},
        {3, ""},
        {-1, ""},
    };
    for (const auto& c : cases) {
        TLNZLine* record = ballRecord(breed, c.ball);
        const int line = writtenLineOf(breed, record);
        if (c.line.empty()) {
            EXPECT_EQ(line, 0) << c.ball;
            continue;
        }
        // Line numbers start at 1 and 0 means no record, so the test must stop here before line -
        // 1 serves as an index. Ball 1's record is the fourth line of the text, after the comment,
        // and is looked up as lines[3].
        ASSERT_GT(line, 0) << c.ball;
        EXPECT_EQ(lines[static_cast<std::size_t>(line - 1)], c.line) << c.ball;
    }
    // Looking did not change the text.
    std::vector<std::string> after;
    breed.SaveKeptLines(after);
    EXPECT_EQ(after, lines);
}

}  // namespace
}  // namespace furloom
