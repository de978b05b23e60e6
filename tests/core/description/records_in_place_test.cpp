#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "description/ball_records.h"
#include "description/lnz_decoder.h"
#include "description/record_factory.h"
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

// A record keeps the size of its own line, and how far in front of it the
// comment lines above it begin, in a few bits, and finds longer ones again
// elsewhere: either way, and whatever ends the line (the last one running to
// the text's end, past a NUL), Save writes back what was read.
TEST(RecordsReadInPlace, LinesOfAnyLengthAndEndAreWrittenBackAsRead) {
    const std::string fields = "1 2 3 4 5 6 7 8 ;";
    const std::string longText(70000, 'c');
    for (const std::string end : {"\r\n", "\n", "\r"}) {
        for (const std::string& comment : {std::string("short"), longText}) {
            for (const std::string& above : {std::string(), ";" + longText + end}) {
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
                    EXPECT_EQ(first.LeadingComment(), above.empty() ? "" : longText + "\r\n");
                    first.Color = 9;
                    saved.clear();
                    doc.SaveKeptText(saved);
                    EXPECT_EQ(saved, head + "9,\t2,\t3,\t4,\t5,\t6,\t7,\t8 ;" + comment + end + fields + comment + tail);
                }
            }
        }
    }
}

}  // namespace
}  // namespace furloom
