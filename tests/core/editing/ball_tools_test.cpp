/*
 * Checks the ball editing tools on small documents built from text, comparing the records, the
 * resolved ball cache, the log lines and the description text. An edit is either handed to apply,
 * which gives back its result, or run with redo and undo directly where undoing or merging is
 * under test. The override tests run from one table, and three helpers read a tool's value at
 * three levels: the override record, ball 0's own record, and the cache that combines them. Adding
 * or deleting a ball can shift the numbers of others, so ball numbers used after such an edit are
 * the new ones, and the result's Numbering maps between old and new.
 */
#include <gtest/gtest.h>

#include <functional>

#include "description/ball_records.h"
#include "description/override_records.h"
#include "editing/tools/ball_tools.h"
#include "editing/document/records_in_use.h"
#include "editing/tools/tool_edits.h"
#include "tool_test_support.h"

namespace furloom {
namespace {

using test::apply;
using test::fixtureDocument;

// Base balls 0..3 of size 10 at x = 0, 10, 20, 30; ball 3 has no Ballz Info
// record; add ball 4 hangs on ball 1.
const std::string kBalls =
    "[Ballz Info]\n10 20 0 2 1 0 0 -1\n11 21 0 2 1 4 0 -1\n12 22 0 2 1 0 0 -1\n\n"
    "[Add Ball]\n1 30 0 0 13 23 0 2 0 1 20 0 0\n\n";

// The tools that can write either to a ball's own record or to an override section. Texture and
// outline type are tested apart, because they write the base data whatever overrides exist.
enum class Tool { Colour, OutlineColour, Fuzz, Size };

// One row per tool, with the pieces from which the expected log line is put together: verb, ball
// number, then the place or kind of record changed.
struct OverrideTool {
    Tool tool;
    // Written without brackets: the tests add them when building text, while FindSection takes the
    // bare name.
    const char* section;
    // Ends with a space, because the ball number is appended directly.
    const char* verb;
    // The name the log uses for the record, which can differ from the section name: both colour
    // tools log "Color Override" though their sections are different.
    const char* kind;
    int value;  // the colour or fuzz set, the size change
};

// The colours and the fuzz differ from what the fixtures already hold (10, 20 and 2 in Ballz Info,
// 3 and 4 in the overrides), so an edit that wrote nothing could not pass. The size is a change to
// be added, not a final value.
const OverrideTool kOverrideTools[] = {
    {Tool::Colour, "Color Info Override", "Changed color of ball ", "Color Override", 77},
    {Tool::OutlineColour, "Outline Color Override", "Changed outline color of ball ", "Color Override", 78},
    {Tool::Fuzz, "Fuzz Override", "Changed outline fuzz on ball ", "Fuzz Override", 6},
    {Tool::Size, "Ball Size Override", "Changed size of ball ", "Ball Size Override", 5},
};

// Puts the same value into the colour, fuzz and size options, so one builder serves the whole
// table and the tool code alone decides which of them counts.
ToolEdit editFor(const OverrideTool& t, int ball, ApplyTo target) {
    ToolOptions o;
    o.Target = target;
    o.Colour = t.value;
    o.Fuzz = t.value;
    o.SizeChange = t.value;
    // Size is the fall-through arm, so a tool added to the enum would be run as a size change
    // until it gets an arm of its own.
    const ToolCode code = t.tool == Tool::Colour          ? ToolCode::BallColour
                          : t.tool == Tool::OutlineColour ? ToolCode::OutlineColour
                          : t.tool == Tool::Fuzz          ? ToolCode::OutlineFuzz
                                                          : ToolCode::BallSize;
    return ballToolEdit(code, {ball}, o, false);
}

// The casts are to references, so a section holding another type of record throws std::bad_cast
// and fails the test instead of giving a wrong number.
int overrideValue(const TLNZLine& line, Tool tool) {
    switch (tool) {
        case Tool::Colour: return dynamic_cast<const TLNZColourOverride&>(line).Color;
        case Tool::OutlineColour: return dynamic_cast<const TLNZOutlineoverride&>(line).Color;
        case Tool::Fuzz: return dynamic_cast<const TLNZfuzzoverride&>(line).Fuzz;
        case Tool::Size: return dynamic_cast<const TLNZballsizeoverride&>(line).Size;
    }
    // Reached only with a value outside the enum; the switch has no default, which lets compilers
    // warn when a new tool is not handled.
    return 0;
}

// Reads what a ball ends up with once its record, overrides and scales are combined. The cache
// must be up to date, so after a direct redo the breed is rebuilt first.
int resolved(const TBreed& breed, int ball, Tool tool) {
    const TCachedBall& c = *breed.BallCache[static_cast<std::size_t>(ball)];
    switch (tool) {
        case Tool::Colour: return c.Color;
        case Tool::OutlineColour: return c.OutlineColor;
        case Tool::Fuzz: return c.Fuzz;
        case Tool::Size: return c.Size;
    }
    return 0;
}

// Looks at ball 0 only, which must have a Ballz Info record because the pointer is dereferenced
// unchecked. For size this is the difference from the base size of 10, not the size itself.
int baseValue(TBreed& breed, Tool tool) {
    const TLNZBallinfo& r = *breed.GetBallInfo(0);
    switch (tool) {
        case Tool::Colour: return r.Color;
        case Tool::OutlineColour: return r.OutlineColor;
        case Tool::Fuzz: return r.Fuzz;
        case Tool::Size: return r.SizeDifference;
    }
    return 0;
}

// Every override tool on base ball 0, with no override record, one, or two in
// different groups (the later one is the one in effect), and either choice of
// "Apply changes to".
TEST(BallTools, OverrideToolsChangeTheRecordInEffect) {
    // The order matters only for reading a failure: the trace prints these as 0, 1 and 2.
    enum class Existing { None, One, TwoGroups };
    for (const OverrideTool& t : kOverrideTools) {
        for (Existing existing : {Existing::None, Existing::One, Existing::TwoGroups}) {
            for (ApplyTo target : {ApplyTo::BaseData, ApplyTo::Overrides}) {
                std::string text = kBalls;
                // Fuzz and size values that are plausible for all four tools.
                if (existing == Existing::One) text += std::string("[") + t.section + "]\n0 3\n\n";
                // The second group has two variations, each holding the record.
                if (existing == Existing::TwoGroups) {
                    // The plain line forms the first group and the #2 to ## block the second. Both
                    // variations hold 4, so the expected value is the same whichever of them is
                    // active.
                    text += std::string("[") + t.section + "]\n0 3\n#2\n0 4\n#1\n0 4\n##\n\n";
                }
                // A fresh document for each combination, so no override made by one case is found
                // as an existing one by the next.
                auto doc = fixtureDocument(text);
                TBreed& breed = doc->breed();
                const std::string before = doc->descriptionText();
                const int baseBefore = baseValue(breed, t.tool);
                SCOPED_TRACE(std::string(t.section) + " existing " + std::to_string(static_cast<int>(existing)) +
                             (target == ApplyTo::BaseData ? " base" : " overrides"));

                ToolEdit edit = editFor(t, 0, target);
                edit.Edit->redo(*doc);
                // The redo is called directly here, so the cache is rebuilt before resolved reads
                // it.
                breed.Rebuild();
                const ToolResult& r = *edit.Result;
                // An assertion rather than an expectation, because Log[0] is read below.
                ASSERT_EQ(r.Log.size(), 1u);
                EXPECT_TRUE(r.Changed);
                TSection* section = breed.FindSection(t.section);
                const std::string ball0 = std::string(t.verb) + "0";
                const bool size = t.tool == Tool::Size;
                // Right as it stands for colours and fuzz, where the value set is the value seen.
                // The size branches replace it, since a size change is added to the base size of
                // 10 and the difference already there.
                int expectedResolved = t.value;

                if (existing == Existing::None && target == ApplyTo::BaseData) {
                    EXPECT_EQ(r.Log[0], ball0 + " in Ballz Info");
                    EXPECT_EQ(section, nullptr);
                    // Ball 0 starts with a size difference of 0, so a change of 5 leaves 5 in the
                    // record and a resolved size of 10 + 0 + 5 = 15.
                    EXPECT_EQ(baseValue(breed, t.tool), size ? baseBefore + t.value : t.value);
                    if (size) expectedResolved = 10 + baseBefore + t.value;
                } else if (existing == Existing::None) {
                    EXPECT_EQ(r.Log[0], ball0 + " by adding a " + t.kind);
                    ASSERT_NE(section, nullptr);
                    ASSERT_EQ(section->ActiveLines().Count(), 1);
                    // A new size override keeps the ball's own size difference.
                    EXPECT_EQ(overrideValue(section->ActiveLines()[0], t.tool), size ? baseBefore + t.value : t.value);
                    // The new override carries the change alone; the ball's own record must stay
                    // as it was.
                    EXPECT_EQ(baseValue(breed, t.tool), baseBefore);
                    if (size) expectedResolved = 10 + baseBefore + t.value;
                } else {
                    // With an override present the target makes no difference: even BaseData
                    // changes the override, since that record hides whatever the ball's own record
                    // says.
                    EXPECT_EQ(r.Log[0], ball0 + " in an existing " + t.kind);
                    ASSERT_NE(section, nullptr);
                    const int last = section->GroupCount() - 1;
                    // The size before the change comes from the record in effect: 3 + 5 = 8 with
                    // one record, resolving to 18, and 4 + 5 = 9 with two groups, resolving to 19.
                    const int inEffectBefore = existing == Existing::One ? 3 : 4;
                    EXPECT_EQ(overrideValue(section->GroupLines(last)[0], t.tool),
                              size ? inEffectBefore + t.value : t.value);
                    if (existing == Existing::TwoGroups) {
                        // The earlier group is overruled by the later one and has to keep its 3.
                        EXPECT_EQ(overrideValue(section->GroupLines(0)[0], t.tool), 3);
                    }
                    EXPECT_EQ(baseValue(breed, t.tool), baseBefore);
                    if (size) expectedResolved = 10 + inEffectBefore + t.value;
                }
                EXPECT_EQ(resolved(breed, 0, t.tool), expectedResolved);

                // Undone, the text is exactly what it was.
                edit.Edit->undo(*doc);
                EXPECT_EQ(doc->descriptionText(), before);
            }
        }
    }
}

// Ball 1 already has a fuzz override with a trailing comment. The fuzz tool rewrites that very
// line and the other tools write elsewhere, and in both cases undo must bring back the comment and
// spacing too, not just the values.
TEST(BallTools, UndoGivesBackTheExactText) {
    for (const OverrideTool& t : kOverrideTools) {
        for (ApplyTo target : {ApplyTo::BaseData, ApplyTo::Overrides}) {
            auto doc = fixtureDocument(kBalls + "[Fuzz Override]\n1 3 ; a comment\n\n");
            const std::string before = doc->descriptionText();
            ToolEdit edit = editFor(t, 1, target);
            edit.Edit->redo(*doc);
            EXPECT_NE(doc->descriptionText(), before) << t.section;
            edit.Edit->undo(*doc);
            EXPECT_EQ(doc->descriptionText(), before) << t.section;
        }
    }
}

TEST(BallTools, BaseDataLogLines) {
    struct Case {
        ToolCode code;
        const char* what;
    };
    const Case cases[] = {
        {ToolCode::BallColour, "Changed color of ball "},     {ToolCode::OutlineColour, "Changed outline color of ball "},
        {ToolCode::OutlineFuzz, "Changed outline fuzz on ball "}, {ToolCode::BallSize, "Changed size of ball "},
        {ToolCode::BallTexture, "Changed texture of ball "},  {ToolCode::OutlineType, "Changed outline type of ball "},
    };
    ToolOptions o;
    // Ball 1 has a Ballz Info record and ball 4 an Add Ball record, so the same target leads to
    // two different sections and two log endings.
    o.Target = ApplyTo::BaseData;
    // Texture 0 is a real choice; -1 is the value that means none was chosen.
    o.Texture = 0;
    o.OutlineStyle = BallOutlineStyle::DrawAsNose;
    o.Colour = 99;
    o.Fuzz = 9;
    for (const Case& c : cases) {
        for (const auto& [ball, where] : {std::pair{1, " in Ballz Info"}, std::pair{4, " in Add Balls"}}) {
            auto doc = fixtureDocument(kBalls);
            const ToolResult r = apply(*doc, ballToolEdit(c.code, {ball}, o, false));
            EXPECT_EQ(r.Log, std::vector<std::string>{c.what + std::to_string(ball) + where});
            EXPECT_TRUE(r.Changed) << c.what << ball;
            // Writing to the base data must not create an override section as a side effect.
            EXPECT_EQ(test::sectionNames(doc->breed()), (std::vector<std::string>{"Ballz Info", "Add Ball"}));
        }
    }
}

TEST(BallTools, AddBallsWriteTheirOwnRecord) {
    auto doc = fixtureDocument(kBalls);
    TBreed& breed = doc->breed();
    ToolOptions o;
    o.Target = ApplyTo::BaseData;
    o.Colour = 40;
    EXPECT_EQ(apply(*doc, ballToolEdit(ToolCode::BallColour, {4}, o, false)).Log,
              std::vector<std::string>{"Changed color of ball 4 in Add Balls"});
    EXPECT_EQ(breed.GetAddBall(4)->Color, 40);
    o.SizeChange = 7;
    // Turns SizeChange into a decrease: 20 - 7 = 13. An add ball stores its whole size, so the
    // base size of 10 plays no part.
    o.IncreaseSize = false;
    EXPECT_EQ(apply(*doc, ballToolEdit(ToolCode::BallSize, {4}, o, false)).Log,
              std::vector<std::string>{"Changed size of ball 4 in Add Balls"});
    EXPECT_EQ(breed.GetAddBall(4)->BallSize, 13);
    // "Overrides": an add ball twice gets one override, then changes it.
    o.Target = ApplyTo::Overrides;
    EXPECT_EQ(apply(*doc, ballToolEdit(ToolCode::BallColour, {4}, o, false)).Log,
              std::vector<std::string>{"Changed color of ball 4 by adding a Color Override"});
    o.Colour = 41;
    EXPECT_EQ(apply(*doc, ballToolEdit(ToolCode::BallColour, {4}, o, false)).Log,
              std::vector<std::string>{"Changed color of ball 4 in an existing Color Override"});
    // The second colour change reused the record that the first one added, instead of adding
    // another for the same ball.
    EXPECT_EQ(breed.FindSection("Color Info Override")->ActiveLines().Count(), 1);
    EXPECT_EQ(breed.BallCache[4]->Color, 41);
    // A size override of an add ball starts from its own size.
    EXPECT_EQ(apply(*doc, ballToolEdit(ToolCode::BallSize, {4}, o, false)).Log,
              std::vector<std::string>{"Changed size of ball 4 by adding a Ball Size Override"});
    // The decrease of 7 is still set, so the override starts from the 13 written above and gives
    // 13 - 7 = 6.
    EXPECT_EQ(breed.BallCache[4]->Size, 6);
}

TEST(BallTools, ABallWithoutItsRecordIsLeftAloneAndTheLogSaysSo) {
    auto doc = fixtureDocument(kBalls);
    const std::string before = doc->descriptionText();
    ToolOptions o;
    o.Target = ApplyTo::BaseData;
    // A texture and an outline style are chosen so that the missing record is the only reason for
    // those two tools to do nothing.
    o.Texture = 0;
    o.OutlineStyle = BallOutlineStyle::BothSides;
    for (ToolCode code : {ToolCode::BallColour, ToolCode::OutlineColour, ToolCode::OutlineFuzz, ToolCode::BallSize,
                          ToolCode::BallTexture, ToolCode::OutlineType}) {
        const ToolResult r = apply(*doc, ballToolEdit(code, {3}, o, false));
        EXPECT_EQ(r.Log, std::vector<std::string>{"Ball 3 has no Ballz Info record"});
        EXPECT_FALSE(r.Changed);
        // With nothing written there is nothing to redraw, so no refresh may be asked for.
        EXPECT_EQ(r.Refreshes, unsigned{kRefreshNone});
    }
    EXPECT_EQ(doc->descriptionText(), before);
    EXPECT_EQ(doc->breed().FindSection("Color Info Override"), nullptr);
    // A ball the pet does not have is not touched at all.
    EXPECT_TRUE(apply(*doc, ballToolEdit(ToolCode::BallColour, {9}, o, false)).Log.empty());
    EXPECT_EQ(doc->descriptionText(), before);
}

// Starting from the drawn size of 21 instead of the records' 14 would apply the scale twice. Both
// targets are measured on fresh documents and have to agree.
TEST(BallTools, SizesComeFromTheRecordsNotTheScaledSize) {
    const std::string text = kBalls + "[Default Scales]\n100\n150\n\n";
    std::vector<int> drawn;
    for (ApplyTo target : {ApplyTo::BaseData, ApplyTo::Overrides}) {
        auto doc = fixtureDocument(text);
        ASSERT_EQ(doc->breed().BallCache[1]->Size, 21);  // (10 + 4) × 1.5
        ToolOptions o;
        o.Target = target;
        o.SizeChange = 5;
        apply(*doc, ballToolEdit(ToolCode::BallSize, {1}, o, false));
        drawn.push_back(doc->breed().BallCache[1]->Size);
    }
    EXPECT_EQ(drawn, (std::vector<int>{28, 28}));  // (10 + 4 + 5) × 1.5 = 28.5, ties to even

    // An add ball added to ball 1 draws as big as ball 1.
    auto doc = fixtureDocument(text);
    apply(*doc, addBallEdit(1, false));
    TBreed& breed = doc->breed();
    // Four base balls, the add ball of the fixture and the new one, which gets number 5.
    ASSERT_EQ(breed.BallCache.size(), 6u);
    // The record takes the unscaled 10 + 4 = 14. Storing 21 would make the new ball larger than
    // ball 1 once the scale is applied to it.
    EXPECT_EQ(breed.GetAddBall(5)->BallSize, 14);
    EXPECT_EQ(breed.BallCache[5]->Size, breed.BallCache[1]->Size);
}

TEST(BallTools, AddAddBallCopiesTheBallBesideIt) {
    auto doc = fixtureDocument(kBalls);
    TBreed& breed = doc->breed();
    const ToolResult r = apply(*doc, addBallEdit(1, false));
    EXPECT_TRUE(r.Changed);
    EXPECT_TRUE(r.Log.empty());
    const TLNZAddball& a = *breed.GetAddBall(5);
    EXPECT_EQ(a.BaseBall, 1);
    EXPECT_EQ(std::tie(a.Color, a.OutlineColor, a.Fuzz, a.Outline, a.BallSize), std::make_tuple(11, 21, 2, 1, 14));
    // Pushed along x, away from the vertical axis, by its size plus 20.
    EXPECT_EQ(std::tie(a.X, a.Y, a.Z), std::make_tuple(34, 0, 0));
    EXPECT_FALSE(a.HasSizeBall);

    // A ball on the vertical axis gets no offset.
    apply(*doc, addBallEdit(0, false));
    const TLNZAddball& b = *breed.GetAddBall(6);
    // Number 6, because the add ball made above already took 5. Ball 0 sits at x = 0, so there is
    // no direction to push the new ball in.
    EXPECT_EQ(std::tie(b.BaseBall, b.X, b.Y, b.Z), std::make_tuple(0, 0, 0, 0));

    // A breed without add balls gets the section and ball number 4.
    auto bare = fixtureDocument(kBalls.substr(0, kBalls.find("[Add Ball]")));
    EXPECT_TRUE(apply(*bare, addBallEdit(2, false)).Changed);
    ASSERT_EQ(bare->breed().AddBallCount(), 1);
    EXPECT_EQ(bare->breed().GetAddBall(4)->BaseBall, 2);
    // Ball 2 has a size difference of 0, so the offset is 10 + 20 = 30.
    EXPECT_EQ(bare->breed().GetAddBall(4)->X, 30);
}

TEST(BallTools, AnAddedBallRenumbersTheBallsAboveIt) {
    // Add balls 4 (group 0, the active group, of two variations) and 5 (group 1, on ball 4); a
    // line, a move and a paint ball refer to ball 5.
    auto doc = fixtureDocument(kBalls.substr(0, kBalls.find("[Add Ball]")) +
                               "[Add Ball]\n#2\n1 30 0 0 13 23 0 2 0 1 20 0 0\n#1\n1 30 0 0 13 23 0 2 0 1 20 0 0\n##\n4 5 0 0 1 1 1 0 0 -1 5 0 0\n\n"
                               "[Linez]\n5 0 0 0 0 0 100 100\n\n[Paint Ballz]\n2 50 1 0 0 1 1 0 0 0 0\n"
                               "5 50 1 0 0 1 1 0 0 0 0\n");
    TBreed& breed = doc->breed();
    // Only the active variation of the first group counts: four base balls, one add ball from it
    // and one from the second group.
    ASSERT_EQ(breed.BallCache.size(), 6u);
    const ToolResult r = apply(*doc, addBallEdit(5, false));
    // The new ball is the last of the active group: 5; the old 5 becomes 6.
    ASSERT_EQ(breed.AddBallCount(), 3);
    // The new ball was hung on old ball 5, which itself moved up to 6, so its reference has to
    // follow the renumbering.
    EXPECT_EQ(breed.GetAddBall(5)->BaseBall, 6);
    // Ball 4 lies below the place of insertion, so a reference to it stays the same.
    EXPECT_EQ(breed.GetAddBall(6)->BaseBall, 4);
    EXPECT_EQ(breed.GetAddBall(6)->X, 5);
    EXPECT_EQ(breed.LineCache[0]->StartBall, 6);
    EXPECT_EQ(r.Numbering.ball(5), 6);
    EXPECT_EQ(r.Numbering.ball(4), 4);
    EXPECT_EQ(r.Numbering.ball(2), 2);
    EXPECT_EQ(r.Numbering.ball(-1), -1);
    EXPECT_EQ(r.Numbering.ballBefore(5), -1);  // the new ball did not exist before
    EXPECT_EQ(r.Numbering.ballBefore(6), 5);
    // Paint balls have a numbering of their own. The second one now refers to ball 6 but keeps its
    // index, as no paint ball was added or removed.
    EXPECT_EQ(r.Numbering.paintBall(1), 1);
    EXPECT_FALSE(r.Numbering.identity());
}

TEST(BallTools, ApplyToBallsTakesTheChosenRecordsHighestFirst) {
    // 4 hangs on 6; 5 and 7 hang on ball 0.
    auto doc = fixtureDocument(kBalls.substr(0, kBalls.find("[Add Ball]")) +
                               "[Add Ball]\n6 1 0 0 0 0 0 0 0 0 5 0 0\n0 2 0 0 0 0 0 0 0 0 5 0 0\n"
                               "0 3 0 0 0 0 0 0 0 0 5 0 0\n0 4 0 0 0 0 0 0 0 0 5 0 0\n\n"
                               "[Paint Ballz]\n4 50 1 0 0 1 1 0 0 0 0\n7 50 1 0 0 1 1 0 0 0 0\n");
    TBreed& breed = doc->breed();
    ToolOptions o;
    // Switches the tool from omitting to deleting, which is what makes the numbers shift between
    // steps.
    o.OmitMode = false;
    // Deleting 6 takes 4 with it; the chosen 5 must go next, not the ball
    // that the renumbering moved into number 5.
    const ToolResult r = apply(*doc, ballToolEdit(ToolCode::DeleteBall, {5, 6}, o, false));
    // (Log lines name the balls as numbered at each step.)
    EXPECT_EQ(r.Log, (std::vector<std::string>{"Deleted ball number 6", "Deleted ball number 4"}));
    // Once 6 and 4 are gone, old 5 has become 4 and old 7 has become 5. Deleting the new 4 moves
    // old 7 down to 4, recognised by its X of 4. Ball 4, taken along with 6, gets no log line of
    // its own.
    ASSERT_EQ(breed.AddBallCount(), 1);
    EXPECT_EQ(breed.GetAddBall(4)->X, 4);
    EXPECT_EQ(r.Numbering.ball(7), 4);
    EXPECT_EQ(r.Numbering.ball(4), -1);
    EXPECT_EQ(r.Numbering.paintBall(1), 0);  // the spot of old ball 7
    // The spot on deleted ball 4 went with it, which moves the spot on old ball 7 from index 1 to
    // 0.
    EXPECT_EQ(r.Numbering.paintBall(0), -1);
    EXPECT_EQ(r.Numbering.paintBallBefore(0), 1);

    // Several add balls in delete mode go from the highest down.
    auto doc2 = fixtureDocument(kBalls.substr(0, kBalls.find("[Add Ball]")) +
                                "[Add Ball]\n0 1 0 0 0 0 0 0 0 0 5 0 0\n0 2 0 0 0 0 0 0 0 0 5 0 0\n"
                                "0 3 0 0 0 0 0 0 0 0 5 0 0\n\n");
    // Going down from the top, no deletion shifts a number still waiting, so the log shows the
    // numbers as chosen.
    EXPECT_EQ(apply(*doc2, ballToolEdit(ToolCode::DeleteBall, {4, 5, 6}, o, false)).Log,
              (std::vector<std::string>{"Deleted ball number 6", "Deleted ball number 5", "Deleted ball number 4"}));
}

TEST(BallTools, OmitAndDelete) {
    auto doc = fixtureDocument(kBalls);
    TBreed& breed = doc->breed();
    // Omit mode is the default, so these options are used unchanged.
    ToolOptions omit;
    ToolOptions del;
    del.OmitMode = false;
    struct Step {
        const ToolOptions* options;
        int ball;
        const char* log;
        bool omittedAfter;
    };
    // The steps share one document and each depends on the state left by the one before. Omit mode
    // toggles, whereas delete mode on a base ball only ever omits, so a second try reports that it
    // is already done.
    const Step steps[] = {
        {&omit, 2, "Omitted ball 2", true},
        {&omit, 2, "Unomitted ball 2", false},
        {&del, 2, "Omitted ball 2", true},  // a base ball cannot be deleted
        {&del, 2, "Ball 2 is already omitted!", true},
    };
    for (const Step& s : steps) {
        const ToolResult r = apply(*doc, ballToolEdit(ToolCode::DeleteBall, {s.ball}, *s.options, false));
        EXPECT_EQ(r.Log, std::vector<std::string>{s.log});
        EXPECT_EQ(breed.IsOmitted(s.ball), s.omittedAfter) << s.log;
    }
    EXPECT_EQ(apply(*doc, ballToolEdit(ToolCode::DeleteBall, {4}, del, false)).Log,
              std::vector<std::string>{"Deleted ball number 4"});
    // Unlike a base ball, an add ball really is removed from its section.
    EXPECT_EQ(breed.AddBallCount(), 0);
}

TEST(BallTools, TextureAndOutlineAlwaysWriteTheBaseData) {
    auto doc = fixtureDocument(kBalls + "[Color Info Override]\n0 5 0 2\n\n");
    TBreed& breed = doc->breed();
    ToolOptions o;
    o.Texture = 1;
    EXPECT_EQ(apply(*doc, ballToolEdit(ToolCode::BallTexture, {0}, o, false)).Log,
              std::vector<std::string>{"Changed texture of ball 0 in Ballz Info"});
    EXPECT_EQ(breed.GetBallInfo(0)->Texture, 1);
    // No texture chosen: nothing.
    o.Texture = -1;
    EXPECT_TRUE(apply(*doc, ballToolEdit(ToolCode::BallTexture, {0}, o, false)).Log.empty());

    // Each row pairs the style and thickness given with the outline number expected. Thickness
    // counts only for BothSides, where 8 is cut to 7; the other styles give a fixed number.
    // Unchosen gives -1, the same as NoOutline, and does not keep the -3 from the row before.
    const std::pair<BallOutlineStyle, int> styles[][2] = {
        {{BallOutlineStyle::BothSides, 1}, {BallOutlineStyle::BothSides, 1}},
        {{BallOutlineStyle::BothSides, 8}, {BallOutlineStyle::BothSides, 7}},
        {{BallOutlineStyle::NoOutline, 8}, {BallOutlineStyle::NoOutline, -1}},
        {{BallOutlineStyle::LeftSideOnly, 3}, {BallOutlineStyle::LeftSideOnly, 0}},
        {{BallOutlineStyle::RightSideOnly, 3}, {BallOutlineStyle::RightSideOnly, -2}},
        {{BallOutlineStyle::DrawAsNose, 3}, {BallOutlineStyle::DrawAsNose, -3}},
        {{BallOutlineStyle::Unchosen, 3}, {BallOutlineStyle::Unchosen, -1}},
    };
    for (const auto& [given, expected] : styles) {
        o.OutlineStyle = given.first;
        o.Thickness = given.second;
        apply(*doc, ballToolEdit(ToolCode::OutlineType, {4}, o, false));
        EXPECT_EQ(breed.GetAddBall(4)->Outline, expected.second);
    }
}

// The mouse moves 3 across and 7 down, and the keys pick the axis. The first key takes the
// vertical 7, the second the horizontal 3, its sign turned when forwardZ is negative. The third
// gives a depth step of 10, matching 3 + 7, negative for forwardZ 1 and positive for 0. Without
// keys nothing moves.
TEST(BallTools, DragSteps) {
    struct Case {
        DragKeys keys;
        double forwardZ;
        BallMove expected;
    };
    // From (10, 10) to (13, 17).
    const Case cases[] = {
        {{}, 1.0, {0, 0, 0}},
        {{true, true, true}, 1.0, {0, 7, 0}},   // Shift wins
        {{false, true, true}, 1.0, {3, 0, 0}},  // then Ctrl
        {{false, true, false}, -1.0, {-3, 0, 0}},
        {{false, false, true}, 1.0, {0, 0, -10}},
        {{false, false, true}, 0.0, {0, 0, 10}},
    };
    for (const Case& c : cases) {
        const BallMove m = dragMove(10, 10, 13, 17, c.keys, c.forwardZ);
        EXPECT_EQ(std::tie(m.dx, m.dy, m.dz), std::tie(c.expected.dx, c.expected.dy, c.expected.dz));
    }
}

TEST(BallTools, ADragThatMovesNothingWritesNothing) {
    auto doc = fixtureDocument(kBalls);
    TBreed& breed = doc->breed();
    const ToolResult none = apply(*doc, moveBallEdit(1, {}, false));
    EXPECT_FALSE(none.Changed);
    // A zero move must not leave an empty Move section or a record of zeros behind.
    EXPECT_EQ(breed.FindSection("Move"), nullptr);

    // One drag is one command: the first step makes it, later steps merge into it.
    const std::string before = doc->descriptionText();
    // This edit stands for the whole drag: later steps are folded into it, so its undo has to take
    // back everything they did.
    ToolEdit drag = moveBallEdit(1, {2, 0, 0}, false);
    drag.Edit->redo(*doc);
    EXPECT_EQ(drag.Result->Refreshes, unsigned{kRefreshFrame});
    std::unique_ptr<DescriptionEdit> steps[] = {moveBallStep(1, {0, -3, 0}, false), moveBallStep(1, {1, 0, 0}, false),
                                                moveBallStep(4, {0, 0, 5}, false)};
    for (auto& step : steps) {
        step->redo(*doc);
        // Each step has already been carried out by its own redo, so merging must only record it
        // and not move the ball again. A step for another ball, here 4, is accepted too.
        EXPECT_TRUE(drag.Edit->mergeWith(*step));
    }
    const TLNZmove* move = breed.GetMove(1);
    ASSERT_NE(move, nullptr);
    // The steps for ball 1 add up: (2, 0, 0) + (0, -3, 0) + (1, 0, 0) = (3, -3, 0).
    EXPECT_EQ(std::tie(move->X, move->Y, move->Z), std::make_tuple(3, -3, 0));
    EXPECT_EQ(breed.GetAddBall(4)->Z, 5);  // an add ball moves its own offset
    // One record for ball 1 however many steps there were, and none for ball 4.
    EXPECT_EQ(breed.FindSection("Move")->ActiveLines().Count(), 1);
    drag.Edit->undo(*doc);
    EXPECT_EQ(doc->descriptionText(), before);
}

}  // namespace
}  // namespace furloom
