/*
 * Checks that a document gives back its description byte for byte except where an edit changed it.
 * A fixture text is loaded into a document, an edit runs through redo, the text is compared with a
 * hand-made replacement in the original, and undo must bring the first text back. The same edits
 * run over several line-end styles. Further tests cover tidying, turning the editor's Unicode text
 * back into Windows-1252 bytes, names with a dot in them, and ball references that must follow
 * their ball when a variation goes away.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/model/resolve_test_support.h"
#include "description/record_factory.h"
#include "editing/document/breed_document.h"
#include "editing/document/description_text_edit.h"
#include "editing/document/edit_command.h"
#include "editing/document/tidy_description.h"
#include "editing/document/typed_text.h"
#include "editing/tools/ball_tools.h"
#include "editing/variations/variation_edits.h"
#include "model/breed.h"

namespace furloom {
namespace {

// A description as people write them: notes above the first section, between
// sections and after records, blank lines, fields spaced every which way, a
// line the section rejects, a line outside any section, a block without its
// terminator, Windows-1252 letters and a no-break space.
const std::string kText =
    "; Breed notes: keep me \xE9t\xE9\n"
    ";   spaced   as typed\n"
    "\n"
    "[Ballz Info]\n"
    "; the first ball\n"
    "0,  15 ,0, 0,0,0 , 0, -1   ; one\xA0nbsp\n"
    "5 15 0 0 0 0 0 -1\n"
    "; a note above ball three\n"
    "7\t15\t0\t0\t0\t0\t0\t-1 ;three\n"
    "9, 15, 0, 0, 0, 0, 0, -1\n"
    "; after the last record\n"
    "\n"
    "; between sections\n"
    "stray words outside\n"
    "[Omissions]\n"
    "; above the block\n"
    "#2 ;first.choice\n"
    "; above the record\n"
    "2\n"
    "; before the second header\n"
    "#1 ;Second\n"
    "3\n"
    "; before the end\n"
    "##\n"
    "\n"
    "[Breed Name]\n"
    "Fido\xA0"
    "Dog\n"
    "\n"
    "[Move]\n"
    "this is not a record\n"
    "[Paint Ballz]\n"
    "#1 ;unfinished\n"
    "1, 2\n";

// The position of [Omissions] among the sections of kText, counted from 0 after [Ballz Info]. A
// section put in before it would send the variation edits to the wrong place.
constexpr int kOmissions = 1;

// The fragment must occur exactly once, so that an expected text cannot be built by changing the
// wrong place. An empty fragment means no change, which the "none" case relies on. A missing
// fragment fails the test but still returns the text unaltered.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Takes text whose lines end in LF; a CR already there would be copied through beside the new line
// end.
std::string withLineEnd(std::string text, const std::string& lineEnd) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += lineEnd;
        } else {
            out += c;
        }
    }
    return out;
}

// Loads the text whole instead of as split lines, so the line ends reach the breed as they stand.
// The skeleton gives base balls 0 to 3, so add balls start at 4.
std::unique_ptr<BreedDocument> documentOf(const std::string& text) {
    auto breed = std::make_unique<TBreed>(test::makeSkeleton(test::rowOfBalls(4)));
    breed->LoadFromText(text);
    breed->Rebuild();
    breed->UpdatePositions();
    return std::make_unique<BreedDocument>(std::move(breed), "fixture.dog", u"FIXTURE");
}

std::unique_ptr<EditCommand> change(std::function<void(TBreed&)> f) {
    return std::make_unique<DescriptionEdit>("Change", kRefreshAll, std::move(f));
}

struct Variant {
    const char* name;
    std::function<std::string(const std::string&)> form;
};

// The edit is given the text in the variant's form, because applying typed text needs all of it,
// while from and to are written with LF and converted later.
struct EditCase {
    const char* name;
    std::function<std::unique_ptr<EditCommand>(const std::string& text)> edit;
    // In the LF text: the bytes the edit replaces and what replaces them.
    std::string from;
    std::string to;
};

TEST(KeptText, SaveChangesExactlyWhatTheEditChanged) {
    const std::vector<Variant> variants = {
        {"LF", [](const std::string& t) { return t; }},
        {"CR LF", [](const std::string& t) { return withLineEnd(t, "\r\n"); }},
        {"CR", [](const std::string& t) { return withLineEnd(t, "\r"); }},
        // Most lines LF, so what an edit writes ends with LF.
        {"mixed",
         [](const std::string& t) {
             // The first line ends in CR, the second in CR LF and the rest in LF. This form is
             // applied to the expected text as well, so an edit case must leave these two lines
             // alone, or the search for them fails.
             return replaced(replaced(t, "keep me \xE9t\xE9\n", "keep me \xE9t\xE9\r"), "as typed\n", "as typed\r\n");
         }},
        {"no final line end", [](const std::string& t) { return t.substr(0, t.size() - 1); }},
    };
    // Variation indexes are header numbers minus one: renaming index 1 changes #2 and clearing
    // index 0 empties #1. Headers count down, so an added variation becomes #3 at the top of the
    // block, and removing #1 turns #2 into #1. A comment above a removed header goes with it,
    // while the one before ## stays.
    const std::vector<EditCase> edits = {
        {"none", [](const std::string&) { return std::unique_ptr<EditCommand>(); }, "", ""},
        {"colour click",
         [](const std::string&) {
             // The touched record is written out anew with a comma and a tab between fields, and
             // its first field goes from 5 to 40. Its neighbours keep their own spacing.
             return change([](TBreed& b) { brushballcolour(b, 1, 40, ApplyTo::BaseData); });
         },
         "5 15 0 0 0 0 0 -1\n", "40,\t15,\t0,\t0,\t0,\t0,\t0,\t-1\n"},
        {"add record",
         [](const std::string&) {
             return change([](TBreed& b) {
                 auto record = RecordClassOf(SectionKind::skMove);
                 record->ParseText("2 1 0 0");
                 b.MoveSection()->GroupLines(0).Add(std::move(record));
             });
         },
         "this is not a record\n", "this is not a record\n2,\t1,\t0,\t0\n"},
        {"delete record with its comment",
         [](const std::string&) {
             return change([](TBreed& b) {
                 auto& lines = b.FindSection("Ballz Info")->GroupLines(0).Lines;
                 // Comment lines are not entries of their own here: index 2 is the third record,
                 // and the note above it disappears with it.
                 lines.erase(lines.begin() + 2);
             });
         },
         "; a note above ball three\n7\t15\t0\t0\t0\t0\t0\t-1 ;three\n", ""},
        {"add variation", [](const std::string&) { return addVariationEdit(kOmissions, 0); }, "#2 ;first.choice\n",
         "#3 ;Unnamed\n#2 ;first.choice\n"},
        {"remove variation", [](const std::string&) { return removeVariationEdit(kOmissions, 0, 0); },
         "#2 ;first.choice\n; above the record\n2\n; before the second header\n#1 ;Second\n3\n",
         "#1 ;first.choice\n; above the record\n2\n"},
        {"rename", [](const std::string&) { return renameVariationEdit(kOmissions, 0, 1, "Renamed"); },
         "#2 ;first.choice\n", "#2 ;Renamed\n"},
        {"clear", [](const std::string&) { return clearVariationEdit(kOmissions, 0, 0); }, "#1 ;Second\n3\n",
         "#1 ;Second\n"},
        {"apply typed text",
         [](const std::string& text) {
             // The fragment holds no line break, so it is found in whichever line-end form the
             // text has.
             const std::string typed = replaced(text, "between sections", "between the sections");
             return std::unique_ptr<EditCommand>(applyDescriptionText(parseDescriptionText(typed), "fixture.dog"));
         },
         "between sections", "between the sections"},
    };
    for (const auto& variant : variants) {
        const std::string text = variant.form(kText);
        for (const auto& edit : edits) {
            SCOPED_TRACE(std::string(variant.name) + " / " + edit.name);
            auto doc = documentOf(text);
            auto command = edit.edit(text);
            if (command) command->redo(*doc);
            // The replacement is made in the LF text and the result is then converted, so lines
            // the edit wrote are expected with the variant's line end too.
            EXPECT_EQ(doc->descriptionText(), variant.form(replaced(kText, edit.from, edit.to)));
            if (!command) continue;
            command->undo(*doc);
            EXPECT_EQ(doc->descriptionText(), text);
        }
    }
}

TEST(KeptText, TidyWritesTheTidyFormAsOneUndoableEdit) {
    const std::string text = withLineEnd(kText, "\r");
    auto doc = documentOf(text);
    // The expected form comes from a separate decoder reading the same text, so the edit is
    // compared with an ordinary save and not with a fixed string.
    TLNZDecoder fresh;
    fresh.LoadFromText(text);
    std::string tidy;
    fresh.SaveToText(tidy);
    // If the fixture were already tidy, the edit would have nothing to show and the comparison
    // below would prove nothing.
    ASSERT_NE(tidy, text);

    auto edit = tidyDescriptionEdit();
    edit->redo(*doc);
    EXPECT_EQ(doc->descriptionText(), tidy);
    // The comments that belong to records and blocks stay.
    for (const char* kept : {";the first ball", ";a note above ball three", ";above the block", ";before the end"}) {
        EXPECT_NE(tidy.find(kept), std::string::npos) << kept;
    }
    edit->undo(*doc);
    EXPECT_EQ(doc->descriptionText(), text);
}

TEST(KeptText, TypedTextKeepsItsBytesAndTheLineEndsItDidNotTouch) {
    const std::string written = "[Breed Name]\r\nFido\xA0"
                                "Dog ;caf\xE9\r"
                                "x\n";
    // As the editor shows it: one line break per line, Unicode characters.
    const std::u16string shown = u"[Breed Name]\nFido\u00A0Dog ;caf\u00E9\nx\n";
    EXPECT_EQ(typedDescriptionBytes(shown, written), written);
    // The second line changed, so its bytes are made anew, with the euro sign as 0x80 in
    // Windows-1252, yet it keeps its own CR. The lines around it keep CR LF and LF.
    EXPECT_EQ(typedDescriptionBytes(u"[Breed Name]\nFido\u00A0Dog ;caf\u00E9 \u20AC\nx\n", written),
              "[Breed Name]\r\nFido\xA0"
              "Dog ;caf\xE9 \x80\rx\n");
    EXPECT_EQ(typedDescriptionBytes(u"[Breed Name]\nFido\u00A0Dog ;caf\u00E9\nx\ny", written),
              written + "y");
    try {
        // Windows-1252 has no place for this character. The error must name the line and show the
        // character, which the check below looks for as its three UTF-8 bytes.
        typedDescriptionBytes(u"[Breed Name]\nFido \u4E2D\nx\n", written);
        FAIL() << "a character Windows-1252 cannot hold was taken";
    } catch (const Error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("Line 2"), std::string::npos) << message;
        EXPECT_NE(message.find("\xE4\xB8\xAD"), std::string::npos) << message;
    }
}

TEST(KeptText, ANameWithADotStaysANameAfterTreeEditsAndReload) {
    auto doc = documentOf("[Omissions]\n#2 ;a.b\n1\n#1 ;c\n2\n##\n");
    const TVariationGroup& group = doc->breed().Sections[0]->Group(0);
    EXPECT_FALSE(group.Linked);
    std::vector<std::unique_ptr<DescriptionEdit>> edits;
    edits.push_back(renameVariationEdit(0, 0, 0, "d"));
    edits.push_back(addVariationEdit(0, 0));
    edits.push_back(removeVariationEdit(0, 0, 2));
    // The edits depend on this order: index 0 goes from "c" to "d", the add makes index 2, and the
    // remove takes that one away again. After each, the text is read afresh, so a dotted name
    // misread on loading would show up.
    for (auto& edit : edits) {
        edit->redo(*doc);
        TLNZDecoder reread;
        reread.LoadFromText(doc->descriptionText());
        const TVariationGroup& read = reread.Section(0).Group(0);
        const TVariationGroup& now = doc->breed().Sections[0]->Group(0);
        EXPECT_FALSE(read.Linked);
        // Stops the test on a different count, since the loop below indexes both groups by the
        // count of one.
        ASSERT_EQ(read.Count(), now.Count());
        for (int v = 0; v < read.Count(); ++v) EXPECT_EQ(read[v].Name, now[v].Name);
    }
}

TEST(KeptText, RemovingTheVariationInUseKeepsReferencesOnTheirBalls) {
    // Base balls 0-3; the block's variation in use makes balls 4.. and the
    // common add ball after it comes next: ball 5 under "One", 6 under "Two".
    const std::string addBalls =
        "[Add Ball]\n"
        "#2 ;Two\n"
        "0 1 0 0 15 0 0 0 0 0 10 0 0 -1\n"
        "0 2 0 0 15 0 0 0 0 0 10 0 0 -1\n"
        "#1 ;One\n"
        "0 1 0 0 15 0 0 0 0 0 10 0 0 -1\n"
        "##\n"
        "0 3 0 0 15 0 0 0 0 0 10 0 0 -1\n"
        "\n"
        "[Omissions]\n";
    struct Case {
        int inUse;
        const char* before;
        const char* after;
    };
    // With "One" in use the block makes ball 4 and the common add ball is 5. Removing "One" brings
    // in "Two", which makes balls 4 and 5, so the common ball becomes 6 and the omission must
    // change from 5 to 6. Removing "Two" while it is in use goes the other way, from 6 to 5.
    for (const Case& c : {Case{0, "5\n", "6\n"}, Case{1, "6\n", "5\n"}}) {
        SCOPED_TRACE(c.inUse);
        auto doc = documentOf(addBalls + c.before);
        doc->breed().Sections[0]->Groups[0]->ActiveVariationIndex = c.inUse;
        auto edit = removeVariationEdit(0, 0, c.inUse);
        edit->redo(*doc);
        const std::string text = doc->descriptionText();
        EXPECT_EQ(text.substr(text.find("[Omissions]\n")), std::string("[Omissions]\n") + c.after);
    }
}

}  // namespace
}  // namespace furloom
