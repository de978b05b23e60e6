#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "description/ball_records.h"
#include "description/lnz_decoder.h"
#include "description/record_factory.h"
#include "description/source_span.h"
#include "description/text_utils.h"
#include "records_test_util.h"

namespace furloom {
namespace {

using testing_util::parsedRecord;

// Save writes a record read from a text as the bytes read while its digest is
// the one it had then; a field the digest left out would have its edits lost.
// So every field of every record type, changed alone, changes the digest.
TEST(RecordsReadInPlace, EveryFieldChangesTheDigest) {
    struct Case {
        SectionKind kind;
        std::vector<std::string> fields;
    };
    const std::vector<Case> cases = {
        {SectionKind::skBallzInfo, {"1", "2", "3", "4", "5", "6", "7", "8", "x"}},
        {SectionKind::skAddBall, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "x"}},
        {SectionKind::skPaintBallz, {"1", "2", ".3", ".4", ".5", "6", "7", "8", "9", "10", "11", "x"}},
        {SectionKind::skMove, {"1", "2", "3", "4", "5", "x"}},
        {SectionKind::skProjectBall, {"1", "2", "3", "x"}},
        {SectionKind::skLinez, {"1", "2", "3", "4", "5", "6", "7", "8", "x"}},
        {SectionKind::skEyelidColor, {"1", "x"}},
        {SectionKind::skTextureList, {"a.bmp", "2", "x"}},
        {SectionKind::skColorInfoOverride, {"1", "2", "3", "4", "x"}},
        {SectionKind::skOutlineColorOverride, {"1", "2", "x"}},
        {SectionKind::skFuzzOverride, {"1", "2", "x"}},
        {SectionKind::skBallSizeOverride, {"1", "2", "x"}},
        {SectionKind::skOmissions, {"1", "x"}},
        {SectionKind::skThinFat, {"1", "2", "3", "x"}},
        {SectionKind::skGeneric, {"anything"}},
    };
    const auto join = [](const std::vector<std::string>& fields) {
        std::string text;
        for (const auto& f : fields) text += (text.empty() ? "" : " ") + f;
        return text;
    };
    for (const auto& c : cases) {
        const std::uint64_t digest = parsedRecord(c.kind, join(c.fields))->FieldsDigest();
        for (std::size_t i = 0; i < c.fields.size(); ++i) {
            auto changed = c.fields;
            changed[i] = changed[i] == "x" ? "y" : changed[i] + "9";
            EXPECT_NE(parsedRecord(c.kind, join(changed))->FieldsDigest(), digest)
                << SectionNameOf(c.kind) << " field " << i;
        }
        // The last field (after those the type knows) left out is a change too.
        auto shorter = c.fields;
        shorter.pop_back();
        if (!shorter.empty()) {
            EXPECT_NE(parsedRecord(c.kind, join(shorter))->FieldsDigest(), digest) << SectionNameOf(c.kind);
        }
    }
}

// Records refer to the text they were read from and keep it alive: they still
// read their text and comments, and save as read, once the document and the
// text given to it are gone (as the records an undo step keeps outlive the
// text an Apply replaced).
TEST(RecordsReadInPlace, OutliveTheDocumentAndTextTheyWereReadFrom) {
    std::vector<std::unique_ptr<TSection>> kept;
    {
        auto text = std::make_unique<std::string>("[Sounds]\r\n; above\r\nsnd.txt  ; after\r\n[Ballz Info]\r\n1 2 3 4 5 6 7 8 ;b\r\n");
        TLNZDecoder doc;
        doc.LoadFromText(*text);
        kept = std::move(doc.Sections);
        text->assign(text->size(), 'z');
    }
    TLNZLine& sound = kept[0]->GroupLines(0)[0];
    EXPECT_EQ(sound.Text(), "snd.txt");
    EXPECT_EQ(sound.LeadingComment(), "above\r\n");
    EXPECT_EQ(sound.TrailingComment(), "after");
    EXPECT_TRUE(sound.SaysWhatWasRead());
    EXPECT_EQ(sound.Source().allBytes(), "; above\r\nsnd.txt  ; after\r\n");

    TLNZDecoder again;
    again.Sections = std::move(kept);
    std::string saved;
    again.SaveKeptText(saved);
    EXPECT_EQ(saved, "[Sounds]\r\n; above\r\nsnd.txt  ; after\r\n[Ballz Info]\r\n1 2 3 4 5 6 7 8 ;b\r\n");
}

// What an edit sets is the record's own from then on; what it leaves is still
// read from the text (a field after those its type knows too), and only a
// change of what the line says rewrites it.
TEST(RecordsReadInPlace, OnlyWhatChangedIsRewritten) {
    const std::string text = "[Ballz Info]\n;one\n1 2 3 4 5 6 7 8 ; first\n1 2 3 4 5 6 7 8  12\n[Sounds]\n a.txt ;c\n";
    struct Edit {
        const char* what;
        void (*apply)(TLNZDecoder&);
        std::string expected;
    };
    const std::vector<Edit> edits = {
        {"none", [](TLNZDecoder&) {}, text},
        {"field set to its own value",
         [](TLNZDecoder& d) { dynamic_cast<TLNZBallinfo&>(d.Section(0).GroupLines(0)[0]).Fuzz = 4; }, text},
        {"comment set to what it says",
         [](TLNZDecoder& d) {
             TLNZLine& r = d.Section(0).GroupLines(0)[0];
             r.SetTrailingComment(std::string(r.TrailingComment()));
             r.SetLeadingComment(r.LeadingComment());
         },
         text},
        {"field",
         [](TLNZDecoder& d) { dynamic_cast<TLNZBallinfo&>(d.Section(0).GroupLines(0)[1]).Color = 9; },
         "[Ballz Info]\n;one\n1 2 3 4 5 6 7 8 ; first\n9,\t2,\t3,\t4,\t5,\t6,\t7,\t8,\t12\n[Sounds]\n a.txt ;c\n"},
        {"trailing comment",
         [](TLNZDecoder& d) { d.Section(0).GroupLines(0)[0].SetTrailingComment("new"); },
         "[Ballz Info]\n;one\n1,\t2,\t3,\t4,\t5,\t6,\t7,\t8 ;new\n1 2 3 4 5 6 7 8  12\n[Sounds]\n a.txt ;c\n"},
        {"leading comment",
         [](TLNZDecoder& d) { d.Section(0).GroupLines(0)[0].SetLeadingComment("two\r\n"); },
         "[Ballz Info]\n;two\n1,\t2,\t3,\t4,\t5,\t6,\t7,\t8 ;first\n1 2 3 4 5 6 7 8  12\n[Sounds]\n a.txt ;c\n"},
        {"generic text",
         [](TLNZDecoder& d) { d.Section(1).GroupLines(0)[0].SetText("b.txt"); },
         "[Ballz Info]\n;one\n1 2 3 4 5 6 7 8 ; first\n1 2 3 4 5 6 7 8  12\n[Sounds]\nb.txt ;c\n"},
        {"section name", [](TLNZDecoder& d) { d.Section(1).Name = "Sound"; },
         "[Ballz Info]\n;one\n1 2 3 4 5 6 7 8 ; first\n1 2 3 4 5 6 7 8  12\n[Sound]\n a.txt ;c\n"},
    };
    for (const auto& edit : edits) {
        TLNZDecoder doc;
        doc.LoadFromText(text);
        EXPECT_EQ(dynamic_cast<TLNZBallinfo&>(doc.Section(0).GroupLines(0)[1]).ExtraFields(),
                  std::vector<std::string>{"12"});
        edit.apply(doc);
        std::string saved;
        doc.SaveKeptText(saved);
        EXPECT_EQ(saved, edit.expected) << edit.what;
    }
}

// A text goes with the last piece read from it, however the pieces went:
// handed out by a load in batches, and freed together with those of other
// texts.
TEST(RecordsReadInPlace, ATextGoesWithTheLastPieceReadFromIt) {
    const auto textOf = [](char c) {
        return std::make_shared<const std::string>(std::string("[Ballz Info]\r\n") + c + " 2 3 4 5 6 7 8\r\n" + c +
                                                   " 3 3 4 5 6 7 8\r\n[Sounds]\r\nx.txt\r\n");
    };
    auto a = textOf('1');
    auto b = textOf('2');
    const std::weak_ptr<const std::string> keptA = a;
    const std::weak_ptr<const std::string> keptB = b;
    auto mixed = std::make_unique<tvariation>();
    {
        TLNZDecoder docA;
        TLNZDecoder docB;
        docA.LoadFromText(std::move(a));
        docB.LoadFromText(std::move(b));
        auto& fromA = docA.Section(0).GroupLines(0).Lines;
        auto& fromB = docB.Section(0).GroupLines(0).Lines;
        for (std::size_t i = 0; i < fromA.size(); ++i) {
            mixed->Lines.push_back(std::move(fromA[i]));
            mixed->Lines.push_back(std::move(fromB[i]));
        }
        fromA.clear();
        fromB.clear();
    }
    ASSERT_FALSE(keptA.expired());
    ASSERT_FALSE(keptB.expired());
    EXPECT_EQ((*mixed)[1].Source().lineContent(), "2 2 3 4 5 6 7 8");
    mixed.reset();
    EXPECT_TRUE(keptA.expired());
    EXPECT_TRUE(keptB.expired());
}

// A record keeps the size of its own line, and how far in front of it the
// comment lines above it begin, in a few bits, and finds longer ones again
// elsewhere: either way, and whatever ends the line (the last one running to
// the text's end, past a NUL), Save writes back what was read. The sizes
// straddle what the bits can say.
TEST(RecordsReadInPlace, LinesOfAnyLengthAndEndAreWrittenBackAsRead) {
    const std::string fields = "1 2 3 4 5 6 7 8 ;";
    std::vector<std::string> comments = {"short", std::string(70000, 'c')};
    for (std::size_t n = 1002; n <= 1006; ++n) comments.emplace_back(n, 'c');
    std::vector<std::string> aboves = {std::string(), std::string(70000, 'a')};
    for (std::size_t n = 250; n <= 254; ++n) aboves.emplace_back(n, 'a');
    for (const std::string end : {"\r\n", "\n", "\r"}) {
        for (const std::string& comment : comments) {
            for (const std::string& aboveText : aboves) {
                const std::string above = aboveText.empty() ? "" : ";" + aboveText + end;
                const std::string head = "[Ballz Info]" + end + above;
                const std::string text = head + fields + comment + end + fields + comment;
                for (const std::string& tail : {std::string(), end, end + std::string(1, '\0') + "after"}) {
                    SCOPED_TRACE(testing::Message() << comment.size() << " " << above.size() << " " << tail.size());
                    TLNZDecoder doc;
                    doc.LoadFromText(text + tail);
                    std::string saved;
                    doc.SaveKeptText(saved);
                    EXPECT_EQ(saved, text + tail);
                    auto& first = dynamic_cast<TLNZBallinfo&>(doc.Section(0).GroupLines(0)[0]);
                    EXPECT_EQ(first.LeadingComment(), above.empty() ? "" : aboveText + "\r\n");
                    EXPECT_EQ(first.TrailingComment(), comment);
                    first.Color = 9;
                    saved.clear();
                    doc.SaveKeptText(saved);
                    EXPECT_EQ(saved, head + "9,\t2,\t3,\t4,\t5,\t6,\t7,\t8 ;" + comment + end + fields + comment + tail);
                }
            }
        }
    }
}

// A record names its text by a number, and there are only so many: records
// of texts beyond them keep a handle instead, and every record still reads,
// saves and copies as read; and so do those of as many texts again once the
// first are gone, some under numbers those had.
TEST(RecordsReadInPlace, MoreTextsThanNumbersForThem) {
    const auto textOf = [](std::size_t i) {
        return "[Sounds]\r\n;above " + std::to_string(i) + "\r\nsnd" + std::to_string(i) + ".txt ;c\r\n";
    };
    const std::size_t count = (std::size_t{1} << SourceText::kIdBits) + 100;
    for (int round = 0; round < 2; ++round) {
        std::vector<std::unique_ptr<TSection>> kept;
        for (std::size_t i = 0; i < count; ++i) {
            TLNZDecoder doc;
            doc.LoadFromText(textOf(i));
            auto sections = std::move(doc.Sections);
            kept.push_back(std::move(sections.front()));
        }
        for (std::size_t i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            TLNZLine& sound = kept[i]->GroupLines(0)[0];
            ASSERT_EQ(sound.Text(), "snd" + std::to_string(i) + ".txt");
            EXPECT_EQ(sound.LeadingComment(), "above " + std::to_string(i) + "\r\n");
            EXPECT_TRUE(sound.SaysWhatWasRead());
            auto copy = RecordClassOf(SectionKind::skGeneric);
            copy->Assign(sound);
            copy->KeepSourceOf(sound);
            EXPECT_TRUE(copy->SaysWhatWasRead());
            EXPECT_EQ(copy->Source().allBytes(), sound.Source().allBytes());
        }
        TLNZDecoder all;
        all.Sections = std::move(kept);
        std::string saved;
        all.SaveKeptText(saved);
        std::string expected;
        for (std::size_t i = 0; i < count; ++i) expected += textOf(i);
        EXPECT_EQ(saved, expected);
    }
}

}  // namespace
}  // namespace furloom
