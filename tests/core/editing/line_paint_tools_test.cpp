/*
 * Checks the editing tools for lines, paint balls, eyes and mirrored balls against small
 * descriptions. A tool call builds an edit together with a result; running the edit on the
 * document changes the records and fills in the log, which the tests compare along with the
 * records and the text. Paint balls are named by a running index over the lines in use, so
 * deleting some shifts the later ones. The mirror tests need a skeleton with real left and right
 * positions, which is built in memory and read back through the animation code.
 */
#include <gtest/gtest.h>

#include <functional>

#include "description/ball_records.h"
#include "description/list_records.h"
#include "editing/tools/eyes_page.h"
#include "editing/tools/line_tools.h"
#include "editing/tools/mirror.h"
#include "editing/tools/paint_ball_tools.h"
#include "demo/demo_skeleton.h"
#include "editing/tools/tool_edits.h"
#include "model/animation_source.h"
#include "model/animation_writer.h"
#include "model/species.h"
#include "render/camera.h"
#include "tool_test_support.h"

namespace furloom {
namespace {

using test::apply;
using test::fixtureDocument;

const std::string kLines = "[Ballz Info]\n1 1 1 1 1 0 0 -1\n2 2 2 2 2 0 0 -1\n\n[Linez]\n0 1 3 5 39 39 100 100\n\n";

// Splits a signed change into a direction and an amount: -5 becomes a decrease by 5, and 0 counts
// as an increase by nothing.
ToolOptions lineOptions(int colour, int sizeChange, int fuzz) {
    ToolOptions o;
    o.Colour = colour;
    o.IncreaseSize = sizeChange >= 0;
    o.SizeChange = sizeChange >= 0 ? sizeChange : -sizeChange;
    o.Fuzz = fuzz;
    return o;
}

TEST(LineTools, ChangeTheLineRecord) {
    auto doc = fixtureDocument(kLines);
    TBreed& breed = doc->breed();
    const std::string before = doc->descriptionText();
    struct Case {
        ToolCode code;
        ToolOptions options;
        const char* log;
        std::function<bool(const TLNZLinez&)> check;
    };
    const Case cases[] = {
        {ToolCode::LineColour, lineOptions(-1, 0, 0), "Changed color of line 0 to -1",
         [](const TLNZLinez& l) { return l.Color == -1; }},
        {ToolCode::LineFuzz, lineOptions(0, 0, 7), "Changed fuzziness of line 0 to 7",
         [](const TLNZLinez& l) { return l.Fuzz == 7; }},
        {ToolCode::LineOutlineColour, lineOptions(-1, 0, 0), "Changed outline color of line 0 to -1",
         [](const TLNZLinez& l) { return l.LeftColor == -1 && l.RightColor == -1; }},
        {ToolCode::LineSize, lineOptions(0, 5, 0), "Changed size of line 0 to 105",
         [](const TLNZLinez& l) { return l.StartThickness == 105 && l.EndThickness == 105; }},
    };
    for (const Case& c : cases) {
        // The record is looked up again after the redo, and the undo at the end of the pass puts
        // the text back, so the cases do not build on one another and the size case starts from
        // 100.
        ToolEdit edit = lineToolEdit(c.code, 0, c.options);
        edit.Edit->redo(*doc);
        EXPECT_EQ(edit.Result->Log, std::vector<std::string>{c.log});
        EXPECT_TRUE(c.check(*lineRecord(breed, 0))) << c.log;
        edit.Edit->undo(*doc);
        EXPECT_EQ(doc->descriptionText(), before) << c.log;
    }
    EXPECT_EQ(apply(*doc, lineToolEdit(ToolCode::DeleteLine, 0, {})).Log, std::vector<std::string>{"Deleted line 0"});
    EXPECT_EQ(breed.LineCount(), 0);
    EXPECT_EQ(apply(*doc, lineToolEdit(ToolCode::DeleteLine, 0, {})).Log,
              std::vector<std::string>{"Couldn't delete line 0"});
}

TEST(LineTools, ThicknessStaysWithinItsLimits) {
    struct Case {
        int start, end;
        std::vector<int> changes;
        int expectedStart, expectedEnd;
    };
    // The change is a percentage of the present thickness, rounded and then held within 0 to
    // 10000. Two steps of 5 give 105 and then 110.25, stored as 110. Two steps of 1000 give 1100
    // and then 12100, cut to 10000. The two ends are limited separately, so 9000 stops at 10000
    // while 100 goes on to 1100.
    const Case cases[] = {
        {100, 100, {5}, 105, 105},
        {100, 100, {5, 5}, 110, 110},  // 110.25
        {50, 30, {5}, 52, 32},         // 52.5 and 31.5, ties to even
        {100, 100, {-100}, 0, 0},
        {100, 100, {-150}, 0, 0},      // not -50
        {100, 100, {1000, 1000}, 10000, 10000},
        {9000, 100, {1000}, 10000, 1100},
        {20000, 100, {-5}, 10000, 95},
    };
    for (const Case& c : cases) {
        auto doc = fixtureDocument("[Linez]\n0 1 3 5 39 39 " + std::to_string(c.start) + " " + std::to_string(c.end) + "\n");
        for (int change : c.changes) apply(*doc, lineToolEdit(ToolCode::LineSize, 0, lineOptions(0, change, 0)));
        const TLNZLinez& line = *lineRecord(doc->breed(), 0);
        EXPECT_EQ(line.StartThickness, c.expectedStart) << c.start << " " << c.changes[0];
        EXPECT_EQ(line.EndThickness, c.expectedEnd) << c.end << " " << c.changes[0];
    }
}

TEST(LineTools, AddingALine) {
    auto doc = fixtureDocument(kLines);
    TBreed& breed = doc->breed();
    const ToolResult self = apply(*doc, addLineEdit(2, 2));
    EXPECT_FALSE(self.Changed);
    EXPECT_EQ(self.Log, std::vector<std::string>{"Couldn't add a line from ball 2 to itself"});
    EXPECT_EQ(apply(*doc, addLineEdit(2, 3)).Log, std::vector<std::string>{"Added line from 2 to 3"});
    // The new line goes after the one already there, so it is record 1. It starts with no fuzz,
    // the colours at -1 and both ends at thickness 100.
    const TLNZLinez& line = *lineRecord(breed, 1);
    EXPECT_EQ(std::tie(line.StartBall, line.EndBall, line.Fuzz, line.Color, line.LeftColor, line.RightColor,
                       line.StartThickness, line.EndThickness),
              std::make_tuple(2, 3, 0, -1, -1, -1, 100, 100));
    // A breed without lines gets its section.
    auto bare = fixtureDocument("");
    EXPECT_TRUE(apply(*bare, addLineEdit(0, 1)).Changed);
    EXPECT_NE(bare->descriptionText().find("[Linez]"), std::string::npos);
}

TEST(LineTools, ACatsDefaultWhiskersHaveNoRecord) {
    auto doc = test::speciesDocument<TCat>("[Ballz Info]\n1 1 1 1 1 0 0 -1\n", "CAT");
    TBreed& breed = doc->breed();
    ASSERT_EQ(breed.LineCache.size(), 6u);
    const std::string before = doc->descriptionText();
    for (ToolCode code : {ToolCode::LineColour, ToolCode::LineSize, ToolCode::LineFuzz, ToolCode::LineOutlineColour}) {
        const ToolResult r = apply(*doc, lineToolEdit(code, 2, lineOptions(3, 5, 2)));
        EXPECT_TRUE(r.Log.empty());
        EXPECT_FALSE(r.Changed);
    }
    EXPECT_EQ(apply(*doc, lineToolEdit(ToolCode::DeleteLine, 2, {})).Log,
              std::vector<std::string>{"Couldn't delete line 2"});
    // A failed tool must not leave an empty section behind.
    EXPECT_EQ(breed.FindSection("Linez"), nullptr);
    EXPECT_EQ(doc->descriptionText(), before);
}

// Ball 1 has spots (running index in brackets): [0] (0, 0, 1), [1] (0, 0, -1)
// and, in a second group, [3] (1, 0, 0); ball 2 has [2] (1, 0, 0).
const std::string kSpots =
    "[Paint Ballz]\n1 20 0 0 1 5 5 0 -1 -1 -1\n1 20 0 0 -1 5 5 0 -1 -1 -1\n2 20 1 0 0 5 5 0 -1 -1 -1\n"
    "#2\n1 20 1 0 0 5 5 0 -1 -1 -1\n#1\n1 20 1 0 0 5 5 0 -1 -1 -1\n##\n";

TEST(PaintBallTools, TheSpotFacingTheCamera) {
    auto doc = fixtureDocument(kSpots);
    TBreed& breed = doc->breed();
    const TVector3 centre{0, 0, 0};
    struct Case {
        int ball;
        TVector3 eye;
        int expected;
    };
    // The running index goes through the first group and on into the variation in use, where both
    // choices hold the same spot, so index 3 does not depend on which is active. Ball 2 has a
    // single spot at right angles to the eye and still gets it: the pick is the nearest direction,
    // however far off. Ball 0 has no spots and gives -1.
    const Case cases[] = {
        {1, {1000, 0, 0}, 3}, {1, {0, 0, 1000}, 0}, {1, {0, 0, -5}, 1}, {2, {0, 0, 1000}, 2}, {0, {1, 1, 1}, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pickclosestpaintball(breed, c.ball, directionFromCentre(centre, c.eye)), c.expected);
    }
    // Equal directions: the earlier spot; directions are compared normalised.
    auto twins = fixtureDocument("[Paint Ballz]\n1 20 0 1 0 5 5 0 -1 -1 -1\n1 20 0 1 0 5 5 0 -1 -1 -1\n"
                                 "1 20 10 0 0 5 5 0 -1 -1 -1\n");
    // Against the first two spots the match is 0.8, against the third 0.6, so the earlier of the
    // two equals wins. Without normalising, the third spot's length of 10 would raise its match to
    // 6 and it would win wrongly.
    EXPECT_EQ(pickclosestpaintball(twins->breed(), 1, {0.6, 0.8, 0}), 0);
    EXPECT_EQ(pickclosestpaintball(twins->breed(), 1, {0.8, 0.6, 0}), 2);
}

// Unlike the pick by nearest direction, this lookup takes a spot only where it covers the point,
// and gives -1 on bare surface. The spots share a centre and differ in size, 20 and 50, so a point
// slightly off the centre leaves the small one and still falls on the large one.
TEST(PaintBallTools, TheSpotUnderThePoint) {
    auto doc = fixtureDocument("[Paint Ballz]\n1 20 0 0 1 5 5 0 -1 -1 -1\n1 50 0 0 1 5 5 0 -1 -1 -1\n");
    TBreed& breed = doc->breed();
    EXPECT_EQ(paintBallAtDirection(breed, 1, {0, 0, 1}), 0);              // both cover it: the top one
    EXPECT_EQ(paintBallAtDirection(breed, 1, normalise({0.3, 0, 1})), 1);  // beyond the small one's edge
    EXPECT_EQ(paintBallAtDirection(breed, 1, {1, 0, 0}), -1);
    EXPECT_EQ(paintBallAtDirection(breed, 2, {0, 0, 1}), -1);
}

TEST(PaintBallTools, ThePointOfTheBallUnderTheMouse) {
    TGr3DCamera camera;
    camera.SetViewport(600, 400);
    camera.Position = {1000, 50, 300};
    camera.SetTarget({0, 0, 0});
    const TVector3 centre{20, -10, 5};
    const double radius = 100;
    int cx = 0, cy = 0;
    // The pixel the centre falls on is the starting point for the mouse positions below, so the
    // test cannot go on without it.
    ASSERT_TRUE(camera.ProjectWorld(centre, cx, cy));
    // The middle of the disc faces the eye.
    const auto middle = surfaceDirectionAt(camera, centre, radius, cx, cy);
    ASSERT_TRUE(middle.has_value());
    // Not exactly 1, because the centre was rounded to a whole pixel before being turned back into
    // a direction.
    EXPECT_GT(dot(*middle, normalise(camera.Position - centre)), 0.999);
    // A spot in the direction found is drawn where the mouse is.
    for (const auto& [dx, dy] : {std::pair{20, 0}, std::pair{0, -25}, std::pair{-30, 30}}) {
        const auto d = surfaceDirectionAt(camera, centre, radius, cx + dx, cy + dy);
        ASSERT_TRUE(d.has_value()) << dx << " " << dy;
        EXPECT_NEAR(length(*d), 1.0, 1e-9);
        int sx = 0, sy = 0;
        // Goes the other way round: the direction found, carried out to the radius, gives a point
        // on the ball's surface, which is projected again. Projection yields whole pixels, so the
        // check allows a few pixels of difference.
        ASSERT_TRUE(camera.ProjectWorld(centre + *d * radius, sx, sy));
        EXPECT_NEAR(sx, cx + dx, 4) << dx << " " << dy;
        EXPECT_NEAR(sy, cy + dy, 4) << dx << " " << dy;
    }
    // The ball's radius on screen, scaled by the view width over the depth. The depth is about
    // 1025 here, so r is 58 and the point tested next lies 60 pixels from the centre, just off the
    // disc.
    const int r = static_cast<int>(600 * radius / camera.WorldToCamera(centre).z);
    EXPECT_FALSE(surfaceDirectionAt(camera, centre, radius, cx + r + 2, cy).has_value());
    // A ball without size has no surface to point at, even at its very centre.
    EXPECT_FALSE(surfaceDirectionAt(camera, centre, 0, cx, cy).has_value());
    camera.Position = {-1000, 0, 0};  // behind the camera
    camera.SetTarget({-2000, 0, 0});
    EXPECT_FALSE(surfaceDirectionAt(camera, centre, radius, 300, 200).has_value());
}

TEST(PaintBallTools, PlaceOnTopOrUnderneath) {
    auto doc = fixtureDocument(kSpots);
    TBreed& breed = doc->breed();
    PaintBallOptions o;
    o.Colour = -1;  // a picker without "no colour" never gives this; the record still gets a colour
    o.OutlineColour = 300;
    o.Size = 40;
    o.Outline = PaintOutlineStyle::BothSides;
    o.OutlineSize = 3;
    EXPECT_EQ(apply(*doc, placePaintBallEdit(2, o, {0, 3, 4})).Log,
              std::vector<std::string>{"Placed a paint ball on ball 2"});
    // On top means first among the common lines, the same order in which the lookup under the
    // mouse prefers spots. The record holds values brought into range: colour -1 became 0 and
    // outline colour 300 became 255. The direction (0, 3, 4) has length 5 and is stored as (0,
    // 0.6, 0.8).
    const tvariation& first = breed.FindSection("Paint Ballz")->GroupLines(0);
    const auto& top = dynamic_cast<const TLNZPaintball&>(first[0]);
    EXPECT_EQ(std::tie(top.BaseBall, top.Diameter, top.Color, top.OutlineColor, top.Outline),
              std::make_tuple(2, 40, 0, 255, 2));
    EXPECT_FLOAT_EQ(top.DirY, 0.6f);
    EXPECT_FLOAT_EQ(top.DirZ, 0.8f);
    o.OnTop = false;
    apply(*doc, placePaintBallEdit(0, o, {1, 0, 0}));
    // Records of the description before an edit are not its records after.
    const tvariation& lines = breed.FindSection("Paint Ballz")->GroupLines(0);
    // Underneath means last among the same common lines, not at the end of the whole section,
    // where the variation block stands.
    EXPECT_EQ(dynamic_cast<const TLNZPaintball&>(lines[lines.Count() - 1]).BaseBall, 0);
    // A breed without paint balls gets the section.
    auto bare = fixtureDocument("");
    apply(*bare, placePaintBallEdit(1, {}, {1, 0, 0}));
    EXPECT_NE(bare->descriptionText().find("[Paint Ballz]"), std::string::npos);
}

TEST(PaintBallTools, DeleteRepicksAndTakesOnlyASpotOfTheBall) {
    auto doc = fixtureDocument(kSpots);
    TBreed& breed = doc->breed();
    const std::string before = doc->descriptionText();
    // Takes a direction and not an index, so the spot is picked by the edit itself. For ball 1 and
    // +x that is spot 3, as the log shows.
    ToolEdit edit = deleteFacingPaintBallEdit(1, {1, 0, 0});
    edit.Edit->redo(*doc);
    EXPECT_EQ(edit.Result->Log, std::vector<std::string>{"Deleted paint ball 3 of ball 1"});
    // Spots 0 and 1 are both at right angles to this direction, so they tie and the earlier one is
    // taken.
    EXPECT_EQ(pickclosestpaintball(breed, 1, {1, 0, 0}), 0);  // the next candidate
    edit.Edit->undo(*doc);
    EXPECT_EQ(doc->descriptionText(), before);

    // A stale index naming a spot of another ball deletes nothing.
    const ToolResult stale = apply(*doc, deletePaintBallEdit(1, 2));
    EXPECT_FALSE(stale.Changed);
    EXPECT_TRUE(stale.Log.empty());
    // Spot 1 does belong to ball 1, so the same call that refused spot 2 goes through here.
    EXPECT_EQ(apply(*doc, deletePaintBallEdit(1, 1)).Log, std::vector<std::string>{"Deleted paint ball 1 of ball 1"});
    // A ball without spots: nothing to delete.
    EXPECT_FALSE(apply(*doc, deleteFacingPaintBallEdit(3, {1, 0, 0})).Changed);
}

TEST(PaintBallTools, ClearCountsTheSpots) {
    auto doc = fixtureDocument(kSpots);
    TBreed& breed = doc->breed();
    const ToolResult r = apply(*doc, clearPaintBallsEdit(1));
    // Ball 1 has spots 0, 1 and 3. The block holds its spot in both variations, but the count
    // covers the lines in use, so it is 3 and not 4.
    EXPECT_EQ(r.Log, std::vector<std::string>{"Removed 3 paint balls from ball 1"});
    EXPECT_EQ(pickclosestpaintball(breed, 1, {1, 0, 0}), -1);
    EXPECT_EQ(pickclosestpaintball(breed, 2, {1, 0, 0}), 0);
    // The numbering in the result leads from old indexes to new ones. Ball 2's spot was 2, and
    // with spots 0 and 1 gone it is now 0, the same index the pick above returns.
    EXPECT_EQ(r.Numbering.paintBall(2), 0);
    const ToolResult none = apply(*doc, clearPaintBallsEdit(1));
    // Clearing a bare ball still logs its count, so whether something changed has to be read from
    // Changed and not from the log.
    EXPECT_EQ(none.Log, std::vector<std::string>{"Removed 0 paint balls from ball 1"});
    EXPECT_FALSE(none.Changed);
}

// Tools that find nothing to change leave a breed without the sections they
// look in exactly as it was.
TEST(Tools, NoneMakesASectionItDoesNotWriteTo) {
    auto doc = fixtureDocument("[Ballz Info]\n1 1 1 1 1 0 0 -1\n");
    TBreed& breed = doc->breed();
    const std::string before = doc->descriptionText();
    const std::vector<std::string> sections = test::sectionNames(breed);
    ToolOptions base;
    // Sends the ball tools to the ball's own Ballz Info record. There is one for ball 0 only, so
    // ball 2 gives them nothing to write to.
    base.Target = ApplyTo::BaseData;
    const std::function<ToolEdit()> edits[] = {
        [] { return lineToolEdit(ToolCode::LineColour, 0, {}); },
        [] { return lineToolEdit(ToolCode::LineSize, 0, {}); },
        [] { return lineToolEdit(ToolCode::DeleteLine, 0, {}); },
        [] { return deleteFacingPaintBallEdit(0, {1, 0, 0}); },
        [] { return deletePaintBallEdit(0, 0); },
        [] { return clearPaintBallsEdit(0); },
        [] { return moveBallEdit(0, {}, true); },
        [&] { return ballToolEdit(ToolCode::BallColour, {2}, base, false); },  // no Ballz Info record
        [&] { return ballToolEdit(ToolCode::BallSize, {2}, base, false); },
        [] { return addLineEdit(1, 1); },
    };
    for (const auto& edit : edits) {
        const ToolResult r = apply(*doc, edit());
        EXPECT_FALSE(r.Changed);
    }
    // The results of these lookups do not matter here. They are called because a lookup that made
    // its section on demand would alter the description merely by being asked.
    pickclosestpaintball(breed, 0, {1, 0, 0});
    paintBallAtDirection(breed, 0, {1, 0, 0});
    readEyeColours(breed);
    lineRecord(breed, 0);
    mirrorPartner(breed, 0);
    EXPECT_EQ(test::sectionNames(breed), sections);
    EXPECT_EQ(doc->descriptionText(), before);
}

TEST(EyesPage, TheEyelidRecordTheDrawingUses) {
    // The last group with a record is the second; its first record is in effect.
    auto doc = test::speciesDocument<TDog>("[256 Eyelid Color]\n5\n#2\n7\n8\n#1\n7\n8\n##\n#2\n#1\n##\n", "DOG");
    TBreed& breed = doc->breed();
    // The first group holds 5, the second has 7 and 8 in either variation, and the third is empty.
    // The empty group is passed over, so the colour comes from the second group and is 7.
    EXPECT_EQ(readEyeColours(breed).Eyelid, 7);
    apply(*doc, eyelidColourEdit(-1));
    TSection& section = *breed.FindSection("256 Eyelid Color");
    // The edit must write to the same record that was read: the 5 in the first group and the 8
    // after the changed record stay as they were.
    EXPECT_EQ(dynamic_cast<const TLNZEyelidcolour&>(section.GroupLines(0)[0]).Color, 5);
    EXPECT_EQ(dynamic_cast<const TLNZEyelidcolour&>(section.GroupLines(1)[0]).Color, -1);
    EXPECT_EQ(dynamic_cast<const TLNZEyelidcolour&>(section.GroupLines(1)[1]).Color, 8);
    EXPECT_EQ(readEyeColours(breed).Eyelid, -1);

    // Without a record, a new one goes to the active lines.
    auto bare = test::speciesDocument<TDog>("", "DOG");
    // No value at all differs from the colour -1 read above, which a record really held.
    EXPECT_FALSE(readEyeColours(bare->breed()).Eyelid.has_value());
    EXPECT_TRUE(apply(*bare, eyelidColourEdit(12)).Changed);
    EXPECT_EQ(readEyeColours(bare->breed()).Eyelid, 12);
}

TEST(EyesPage, Irises) {
    auto doc = test::speciesDocument<TDog>("[Outline Color Override]\n14 33\n38 34\n", "DOG");
    TBreed& breed = doc->breed();
    EyeColours eyes = readEyeColours(breed);
    EXPECT_EQ(eyes.LeftIris, 33);
    EXPECT_EQ(eyes.RightIris, 34);
    // True selects the left iris, which is ball 14 on a dog. An override for it is already there,
    // so that record changes and no second one is added.
    EXPECT_EQ(apply(*doc, irisColourEdit(true, 40, ApplyTo::BaseData)).Log,
              std::vector<std::string>{"Changed outline color of ball 14 in an existing Color Override"});
    EXPECT_EQ(readEyeColours(breed).LeftIris, 40);
    // A pet with fewer resolved balls than the iris numbers shows no irises.
    auto small = fixtureDocument("", 20);
    small->breed().LeftIris = 14;
    small->breed().RightIris = 38;
    eyes = readEyeColours(small->breed());
    EXPECT_FALSE(eyes.LeftIris.has_value());
    EXPECT_FALSE(eyes.RightIris.has_value());
}

// A dog on the demo skeleton, which stands in the game's frame: it faces -z,
// its left side toward +x, +y down.
std::unique_ptr<BreedDocument> gameFrameDog(const std::string& description) {
    // The skeleton is encoded into the header and animation formats and read back from memory, so
    // the tests use positions that came through the ordinary reading code. The name "DOG" must be
    // the same for the header, the animation and the ball manager, or the data would not be found.
    const SkeletonData data = demo::makeDemoSkeleton(demo::Species::Dog);
    auto source = std::make_unique<MemoryAnimationSource>();
    source->setHeader("DOG", encodeBHD(data));
    source->setAnimation("DOG", 0, encodeBDT(data.animations.at(0), data.ballSizes.size()));
    auto breed = std::make_unique<TDog>(std::make_unique<TBaseBallManager>(std::move(source), "DOG"));
    test::load(*breed, description);
    // Must come before the document is used: the tests read positions from BallCache, and these
    // two calls bring it up to date with the loaded records.
    breed->Rebuild();
    breed->UpdatePositions();
    return std::make_unique<BreedDocument>(std::move(breed), "fixture.pet", u"FIXTURE");
}

TEST(Mirror, TheSkeletonIsInTheGamesFrame) {
    auto doc = gameFrameDog("");
    const TBreed& dog = doc->breed();
    auto at = [&](int n) -> const TCachedBall& { return *dog.BallCache.at(static_cast<std::size_t>(n)); };
    // 4 "L ear1" / 28 "R ear1", 18 "L shoulder" / 42 "R shoulder", 8 "L eye",
    // 52 "Head", 57 "Tail1", 12 "L foot".
    EXPECT_GT(at(4).X, 0);
    EXPECT_LT(at(28).X, 0);
    // The shoulders are exact opposites in x and alike in z, and it is this symmetry that the
    // pairs in the next tests rest on.
    EXPECT_EQ(at(18).X, -at(42).X);
    EXPECT_EQ(at(18).Z, at(42).Z);
    EXPECT_LT(at(8).Z, at(57).Z);     // faces -z
    EXPECT_LT(at(52).Y, at(12).Y);    // +y is down
    EXPECT_LT(std::abs(at(12).Y), 60);  // feet near the ground
}

TEST(Mirror, PartnersDifferOnlyByLeftAndRight) {
    // Dog: 4 "L ear1" / 28 "R ear1", 48 "Belly". Add balls: 67 on 4 and 68 on
    // 28 mirrored; 69 and 70 on the belly mirrored; 71 on the belly's middle
    // line; 72 and 73 (alike) both mirror 74, so 74 has no one partner.
    // 75 and 76, alike on the belly's middle line, are not each other's partner.
    auto dog = gameFrameDog(
        "[Add Ball]\n4 5 1 2 0 0 0 0 0 0 10 0 0\n28 -5 1 2 0 0 0 0 0 0 10 0 0\n"
        "48 3 0 0 0 0 0 0 0 0 10 0 0\n48 -3 0 0 0 0 0 0 0 0 10 0 0\n48 0 9 0 0 0 0 0 0 0 10 0 0\n"
        "28 7 0 0 0 0 0 0 0 0 10 0 0\n28 7 0 0 0 0 0 0 0 0 10 0 0\n4 -7 0 0 0 0 0 0 0 0 10 0 0\n"
        "48 0 4 -6 0 0 0 0 0 0 10 0 0\n48 0 4 -6 0 0 0 0 0 0 10 0 0\n");
    const TBreed& d = dog->breed();
    // The relation need not hold both ways. Ball 72 has one mirror image, 74, and gets it, but 74
    // has two candidates, 72 and 73, and gets none. Add balls count on from the 67 base balls, so
    // the first record above is ball 67.
    const std::pair<int, int> pairs[] = {{4, 28},  {28, 4},  {14, 38}, {67, 68},
                                         {68, 67}, {69, 70}, {70, 69}, {72, 74}};
    for (const auto& [n, partner] : pairs) EXPECT_EQ(mirrorPartner(d, n), partner) << n;
    for (int n : {48, 71, 74, 75, 76}) EXPECT_FALSE(mirrorPartner(d, n).has_value()) << n;

    auto cat = test::speciesDocument<TCat>("", "CAT");
    EXPECT_EQ(mirrorPartner(cat->breed(), 8), 10);    // earL1 / earR1
    EXPECT_EQ(mirrorPartner(cat->breed(), 27), 28);   // irisL / irisR
    EXPECT_FALSE(mirrorPartner(cat->breed(), 24).has_value());  // head
    // Balls 8 and 10 are already each other's partner and 24 has none, so the list comes back
    // without additions or duplicates.
    EXPECT_EQ(withMirrorPartners(cat->breed(), {8, 10, 24}), (std::vector<int>{8, 10, 24}));
    EXPECT_EQ(withMirrorPartners(cat->breed(), {27}), (std::vector<int>{27, 28}));
}

TEST(Mirror, ToolsAndDragsReachThePartner) {
    auto doc = gameFrameDog("[Add Ball]\n4 5 1 2 0 0 0 0 0 0 10 0 0\n28 -5 1 2 0 0 0 0 0 0 10 0 0\n");
    TBreed& breed = doc->breed();
    ToolOptions o;
    o.Colour = 9;
    const ToolResult r = apply(*doc, ballToolEdit(ToolCode::BallColour, {4}, o, true));
    // The partner is handled first and has its own log line.
    EXPECT_EQ(r.Log, (std::vector<std::string>{"Changed color of ball 28 by adding a Color Override",
                                               "Changed color of ball 4 by adding a Color Override"}));
    EXPECT_EQ(breed.BallCache[28]->Color, 9);

    ToolEdit drag = moveBallEdit(67, {2, 3, 4}, true);
    drag.Edit->redo(*doc);
    // Both moves have been carried out before they are merged, so that one undo step can stand for
    // the whole drag. Ball 67 starts at (5, 1, 2), goes to (7, 4, 6) and then to (8, 4, 6). Its
    // partner takes the x part with the sign turned, from -5 to -7 to -8, and the y and z parts
    // unchanged.
    const auto step = moveBallStep(67, {1, 0, 0}, true);
    step->redo(*doc);
    EXPECT_TRUE(drag.Edit->mergeWith(*step));
    EXPECT_EQ(std::tie(breed.GetAddBall(67)->X, breed.GetAddBall(67)->Y, breed.GetAddBall(67)->Z),
              std::make_tuple(8, 4, 6));
    EXPECT_EQ(std::tie(breed.GetAddBall(68)->X, breed.GetAddBall(68)->Y, breed.GetAddBall(68)->Z),
              std::make_tuple(-8, 4, 6));

    // Omitting with mirror leaves the pair alike, whatever the partner was.
    ToolOptions omit;
    // Makes the pair unequal on purpose. If the mirrored call simply toggled both balls, 14 would
    // be omitted and 38 would come back. Instead 38 stays omitted, and only ball 14 appears in the
    // log.
    apply(*doc, ballToolEdit(ToolCode::DeleteBall, {38}, omit, false));  // R iris only
    EXPECT_EQ(apply(*doc, ballToolEdit(ToolCode::DeleteBall, {14}, omit, true)).Log,
              std::vector<std::string>{"Omitted ball 14"});
    EXPECT_TRUE(breed.IsOmitted(14) && breed.IsOmitted(38));
    // Now both are omitted, so the same call brings both back and logs the two.
    EXPECT_EQ(apply(*doc, ballToolEdit(ToolCode::DeleteBall, {14}, omit, true)).Log,
              (std::vector<std::string>{"Unomitted ball 14", "Unomitted ball 38"}));
    EXPECT_FALSE(breed.IsOmitted(14) || breed.IsOmitted(38));

    // "Add add-ball" with mirror adds one on each side, at mirrored offsets.
    breed.Rebuild();
    // The new balls' offsets are checked for side and symmetry, so the balls and their positions
    // are brought up to date before adding.
    breed.UpdatePositions();
    apply(*doc, addBallEdit(4, true));
    ASSERT_EQ(breed.AddBallCount(), 4);
    // Balls 67 and 68 exist already, so the new pair is 69 and 70. Which of the two sits on ball 4
    // is left open, so the check below compares the sum of their bases.
    const TLNZAddball& a = *breed.GetAddBall(69);
    const TLNZAddball& b = *breed.GetAddBall(70);
    EXPECT_EQ(a.BaseBall + b.BaseBall, 4 + 28);
    // Exactly mirrored, pointing outward, so that later tools find the pair.
    EXPECT_EQ(std::tie(a.X, a.Y, a.Z), std::make_tuple(-b.X, b.Y, b.Z));
    EXPECT_NE(a.X, 0);
    // Whichever ball sits on the left ear must have a positive x, because the dog's left side is
    // toward +x.
    EXPECT_EQ((a.BaseBall == 4 ? a.X : b.X) > 0, true);
    EXPECT_EQ(mirrorPartner(breed, 69), 70);
    // Deleting one with Mirror on takes both.
    ToolOptions del;
    // Makes the tool remove the add ball's record instead of marking the ball as omitted.
    del.OmitMode = false;
    apply(*doc, ballToolEdit(ToolCode::DeleteBall, {69}, del, true));
    EXPECT_EQ(breed.AddBallCount(), 2);
    // On the middle line, one ball, on the middle line itself.
    apply(*doc, addBallEdit(48, true));
    ASSERT_EQ(breed.AddBallCount(), 3);
    // The pair deleted before freed number 69, which the single new ball now takes. An x other
    // than 0 would put it off the middle line without a partner on the other side.
    EXPECT_EQ(breed.GetAddBall(69)->X, 0);
}

}  // namespace
}  // namespace furloom
