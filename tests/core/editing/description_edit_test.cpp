/*
 * Exercises description edits on documents held in memory, with no breed file behind them. An edit
 * changes the breed through redo() and takes the change back through undo(); the tests judge both
 * by the document's full text and by its state, which decides whether it counts as modified. The
 * copying of sections is checked first, then undo, clamping, failure and merging. The last test
 * works on a bare breed and shows that reading it adds nothing to its text.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "demo/demo_breeds.h"
#include "description/text_utils.h"
#include "description/variation_group.h"
#include "editing/document/breed_document.h"
#include "editing/document/description_copy.h"
#include "editing/document/edit_command.h"
#include "editing/tools/scales_edit.h"
#include "model/breed.h"

namespace furloom {
namespace {

std::unique_ptr<BreedDocument> demoDocument(demo::Species species = demo::Species::Dog) {
    auto breed = std::make_unique<TBreed>(nullptr);
    breed->LoadFromStrings(splitIntoLines(demo::demoDescription(species)));
    // The path is only a label here, the same for dogs and cats; no test in this file saves to it.
    return std::make_unique<BreedDocument>(std::move(breed), "demo.dog", u"DEMO");
}

TEST(DescriptionCopy, WritesTheSameTextAndKeepsTheChoices) {
    for (auto species : {demo::Species::Dog, demo::Species::Cat}) {
        auto doc = demoDocument(species);
        // Settle every group's choice on a variation other than the first
        // where there is one, so a fresh random pick would show.
        for (auto& section : doc->breed().Sections) {
            // Count() - 1 is the last variation. A group with a single variation gets index 0, its
            // only choice.
            for (auto& group : section->Groups) group->ActiveVariationIndex = group->Count() - 1;
        }
        SectionList copy = copySections(doc->breed().Sections);
        // A fatal check, because the loops below index both lists with the same positions.
        ASSERT_EQ(copy.size(), doc->breed().Sections.size());
        for (std::size_t s = 0; s < copy.size(); ++s) {
            const TSection& a = *doc->breed().Sections[s];
            const TSection& b = *copy[s];
            ASSERT_EQ(a.Groups.size(), b.Groups.size()) << a.Name;
            for (std::size_t g = 0; g < a.Groups.size(); ++g) {
                EXPECT_EQ(a.Groups[g]->ActiveVariationIndex, b.Groups[g]->ActiveVariationIndex) << a.Name;
            }
        }
        const std::string before = doc->descriptionText();
        // Puts the copy in the document under the unchanged state, so the text compared next is
        // written from the copied sections.
        doc->swapSections(copy, doc->state());
        EXPECT_EQ(doc->descriptionText(), before);
    }
}

TEST(DescriptionEdit, UndoAndRedoGiveBackTheExactText) {
    auto doc = demoDocument();
    const std::string before = doc->descriptionText();
    EXPECT_FALSE(doc->isModified());

    auto edit = changeScales(150, 90);
    edit->redo(*doc);
    const std::string after = doc->descriptionText();
    EXPECT_NE(after, before);
    EXPECT_NE(after.find("150"), std::string::npos);
    EXPECT_TRUE(doc->isModified());
    EXPECT_EQ(edit->refreshes(), unsigned{kRefreshAll});
    EXPECT_EQ(edit->text(), "Change scales");

    edit->undo(*doc);
    EXPECT_EQ(doc->descriptionText(), before);
    // Undo returns to the state that was last saved, so the document is clean again and not merely
    // edited twice.
    EXPECT_FALSE(doc->isModified());
    edit->redo(*doc);
    EXPECT_EQ(doc->descriptionText(), after);
    EXPECT_TRUE(doc->isModified());

    // Saved after the edit: undoing it makes the document differ again.
    doc->markSaved();
    EXPECT_FALSE(doc->isModified());
    edit->undo(*doc);
    EXPECT_TRUE(doc->isModified());
}

TEST(DescriptionEdit, ScalesStayWithinTheirRange) {
    auto doc = demoDocument();
    // One value below the range and one above it, so both ends of the clamp are covered.
    auto edit = changeScales(5, 9000);
    edit->redo(*doc);
    const DefaultScales scales = doc->breed().GetDefaultScales();
    EXPECT_EQ(scales.Height, kMinScale);
    EXPECT_EQ(scales.Fatness, kMaxScale);
}

TEST(DescriptionEdit, AFailingChangeLeavesTheDescriptionAsItWas) {
    auto doc = demoDocument();
    const std::string before = doc->descriptionText();
    const auto state = doc->state();
    DescriptionEdit edit("Break", kRefreshAll, [](TBreed& breed) {
        // The breed is already changed when the exception comes, so redo() has to put the old
        // description back before passing the exception on.
        breed.SetDefaultScales(300, 300);
        throw std::runtime_error("half way");
    });
    EXPECT_THROW(edit.redo(*doc), std::runtime_error);
    EXPECT_EQ(doc->descriptionText(), before);
    EXPECT_EQ(doc->state(), state);
    EXPECT_FALSE(edit.applied());
}

TEST(DescriptionEdit, StepsOfOneDragMakeOneEdit) {
    auto doc = demoDocument();
    const std::string before = doc->descriptionText();
    DescriptionEdit edit("Move ball", kRefreshAll, [](TBreed& breed) { breed.SetDefaultScales(110, 100); });
    edit.redo(*doc);
    auto step = [](int height) {
        return DescriptionEdit("Move ball", kRefreshAll, [height](TBreed& breed) { breed.SetDefaultScales(height, 100); });
    };
    DescriptionEdit second = step(120);
    DescriptionEdit third = step(130);
    // Only an edit applied right after this one merges into it.
    EXPECT_FALSE(edit.mergeWith(third));
    second.redo(*doc);
    EXPECT_TRUE(edit.mergeWith(second));
    third.redo(*doc);
    // The edit now spans all three steps, 110, 120 and 130, so the single undo below goes back to
    // the text from before the first.
    EXPECT_TRUE(edit.mergeWith(third));
    EXPECT_EQ(doc->breed().GetDefaultScales().Height, 130);
    edit.undo(*doc);
    EXPECT_EQ(doc->descriptionText(), before);
    EXPECT_FALSE(doc->isModified());
    DescriptionEdit late = step(140);
    EXPECT_FALSE(edit.mergeWith(late));  // not applied
    // Redo gives the merged result, 130, although this edit's own function would set 110.
    edit.redo(*doc);
    EXPECT_EQ(doc->breed().GetDefaultScales().Height, 130);
}

TEST(Sections, LookingAtABreedAddsNoSection) {
    auto breed = std::make_unique<TBreed>(nullptr);
    breed->LoadFromStrings({"[Ballz Info]", "0, 0, 0, 0, 0, 0", "", "[Omissions]", ""});
    std::vector<std::string> before;
    breed->SaveToStrings(before);
    // Looks as drawing and the pages do; none of them may leave a section behind.
    breed->Reinit();
    EXPECT_EQ(breed->TextureListSection(), nullptr);
    EXPECT_EQ(breed->MoveSection(), nullptr);
    EXPECT_EQ(breed->LinezSection(), nullptr);
    EXPECT_EQ(breed->PaintBallzSection(), nullptr);
    EXPECT_EQ(breed->EyelidColorSection(), nullptr);
    EXPECT_EQ(breed->GetMove(3), nullptr);
    EXPECT_EQ(breed->GetLine(0), nullptr);
    EXPECT_FALSE(breed->DeleteLine(0));
    // Clearing an omission that was never set must leave the empty [Omissions] section as it is.
    breed->SetOmitted(5, false);
    (void)breed->GetDefaultScales();
    std::vector<std::string> after;
    breed->SaveToStrings(after);
    // Compares every line, so an added heading, blank line or default value would show.
    EXPECT_EQ(after, before);
    // The file's own empty section stays.
    EXPECT_NE(std::find(after.begin(), after.end(), "[Omissions]"), after.end());
}

}  // namespace
}  // namespace furloom
