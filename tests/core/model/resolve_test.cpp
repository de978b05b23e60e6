/*
 * Checks how a breed turns a description and a skeleton into its ball and line caches, and what it
 * reports on the way. A test loads text and calls Rebuild, which fills BallCache and LineCache
 * with sizes, colours and flags. UpdatePositions then works on those entries with moves, add ball
 * offsets, projections and the height scale, so it has to come second. Entries are kept from one
 * rebuild to the next, and two of the tests check what follows from that.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "description/ball_records.h"
#include "description/override_records.h"
#include "model/breed.h"
#include "model/resolve.h"
#include "resolve_test_support.h"

namespace furloom {
namespace {

using test::load;
using test::makeSkeleton;
using test::rowOfBalls;

struct Pos {
    int x, y, z;
    bool operator==(const Pos&) const = default;
};
// Lets a failed comparison print the coordinates instead of raw bytes.
std::ostream& operator<<(std::ostream& o, const Pos& p) { return o << "(" << p.x << "," << p.y << "," << p.z << ")"; }

// Positions are worked out by UpdatePositions, so call this after it. A number outside the cache
// throws through at() instead of reading past the end.
Pos posOf(const TBreed& b, int i) {
    const TCachedBall& c = *b.BallCache.at(static_cast<std::size_t>(i));
    return {c.X, c.Y, c.Z};
}

TEST(ResolveRounding, DividesWithTiesToEven) {
    const std::tuple<std::int64_t, std::int64_t> cases[] = {
        {750, 8}, {450, 4}, {250, 2}, {350, 4}, {-250, -2}, {-350, -4}, {-251, -3}, {249, 2}, {1500, 15}, {0, 0},
    };
    // Exact halves go to the even neighbour: 750 / 100 is 7.5 and gives 8, while 450 / 100 is 4.5
    // and gives 4. Anything past the half rounds away as usual, so -251 gives -3 where -250 gives
    // -2.
    for (auto [num, expected] : cases) EXPECT_EQ(roundDivideHalfEven(num, 100), expected) << num;
}

TEST(ResolveSections, LookupsCompareNamesIgnoringCaseButNeedTheRecordType) {
    TBreed breed(makeSkeleton(rowOfBalls(2)));
    load(breed, "[ballz info]\n1 1 1 1 1 1 1 1\n\n[Ballz Info]\n2 2 2 2 2 2 2 2\n\n[ADD BALL]\n0 0 0 0 0 0 0 0 0 0 0 0 0\n");
    // "ballz info" holds raw records, so the typed section is the second one.
    ASSERT_NE(breed.FindSection("Ballz Info"), nullptr);
    EXPECT_EQ(breed.FindSection("Ballz Info")->Name, "Ballz Info");
    EXPECT_EQ(breed.FindSection("Ballz Info"), breed.FindSectionByKind(SectionKind::skBallzInfo));
    EXPECT_EQ(breed.GetBallInfo(0)->Color, 2);
    // The capitals made this section one of raw records, so it does not count as the Add Ball
    // section and its line is no add ball.
    EXPECT_EQ(breed.FindSection("Add Ball"), nullptr);
    EXPECT_EQ(breed.AddBallCount(), 0);

    const int before = breed.SectionCount();
    // GetSection, unlike FindSection, creates what it cannot find. The new section goes to the
    // end, and the second call must return it, not make another.
    TSection& made = breed.GetSection("Add Ball");
    EXPECT_EQ(breed.SectionCount(), before + 1);
    EXPECT_EQ(&made, &breed.Section(before));
    EXPECT_EQ(&breed.GetSection("Add Ball"), &made);
}

TEST(ResolveSections, AddBallsAreCountedAcrossGroupsOfTheAddBallSection) {
    // The picker is shared by the whole program, so the destructor clears it again, even when a
    // failed assertion leaves the test early. The object is declared before the breed so that the
    // picker is in place when the text is loaded.
    struct PickFirst {
        PickFirst() { setVariationPicker([](int) { return 0; }); }
        ~PickFirst() { setVariationPicker({}); }
    } pickFirst;
    TBreed breed(makeSkeleton(rowOfBalls(3)));
    load(breed,
         "[Add Ball]\n0 1 0 0 0 0 0 0 0 0 5 0 0\n#2\n1 2 0 0 0 0 0 0 0 0 5 0 0\n1 3 0 0 0 0 0 0 0 0 5 0 0\n#1\n"
         "2 4 0 0 0 0 0 0 0 0 5 0 0\n##\n0 5 0 0 0 0 0 0 0 0 5 0 0\n");
    // Variation at index 0 is the one numbered 1: one record.
    EXPECT_EQ(breed.AddBallCount(), 3);
    // The numbers run through the groups: 3 from the first, 4 from the chosen variation and 5 from
    // the last group. The two records of variation 2 take no numbers. Ball 2 is a base ball, so
    // there is no add ball to return.
    EXPECT_EQ(breed.GetAddBall(2), nullptr);
    EXPECT_EQ(breed.GetAddBall(3)->X, 1);
    EXPECT_EQ(breed.GetAddBall(4)->X, 4);
    EXPECT_EQ(breed.GetAddBall(5)->X, 5);
    EXPECT_EQ(breed.GetAddBall(6), nullptr);
    breed.Rebuild();
    EXPECT_EQ(breed.BallCache.size(), 6u);
}

TEST(ResolveSections, DefaultScales) {
    struct Case {
        const char* text;
        int height, fatness;
    };
    const Case cases[] = {
        {"", 100, 100},
        {"[Default Scales]\n120 normal pet scale\n125 normal ball scale\n", 120, 125},
        {"[Default Scales]\n120\n", 100, 100},
        {"[Default Scales]\n-\n125\n", 100, 100},
        {"[Default Scales]\nnone\n125\n", 0, 125},
        {"[default scales]\n120\n125\n", 100, 100},
    };
    // Both scales need a readable line, or both stay at 100: a lone 120 is ignored, and so is the
    // 125 after a dash. A word counts as 0, though, and the 125 after it is still used.
    for (const auto& c : cases) {
        TBreed breed(nullptr);
        load(breed, c.text);
        const DefaultScales s = breed.GetDefaultScales();
        EXPECT_EQ(s.Height, c.height) << c.text;
        EXPECT_EQ(s.Fatness, c.fatness) << c.text;
    }
    TBreed breed(nullptr);
    load(breed, "[Default Scales]\n1\n2\n3\n");
    breed.SetDefaultScales(90, 110);
    std::vector<std::string> out;
    breed.SaveToStrings(out);
    EXPECT_EQ(out[1], "90");
    EXPECT_EQ(out[2], "110");
    EXPECT_EQ(out[3], "\t\t");
    EXPECT_EQ(breed.GetDefaultScales().Height, 90);
}

TEST(ResolveSections, OmissionsAreSetAndClearedInEveryGroupInUse) {
    TBreed breed(makeSkeleton(rowOfBalls(4)));
    load(breed, "[Omissions]\n2\n#1\n2\n3\n##\n");
    EXPECT_TRUE(breed.IsOmitted(2));
    EXPECT_FALSE(breed.IsOmitted(1));
    breed.SetOmitted(1, true);
    // Omitting the same ball twice must add one record. The first group then holds balls 2 and 1,
    // hence the count of 2 below.
    breed.SetOmitted(1, true);
    EXPECT_TRUE(breed.IsOmitted(1));
    EXPECT_EQ(breed.FindSection("Omissions")->ActiveLines().Count(), 2);
    // Ball 2 is listed in both groups, so clearing it in one of them would leave it omitted. Ball
    // 3 next to it must stay.
    breed.SetOmitted(2, false);
    EXPECT_FALSE(breed.IsOmitted(2));
    EXPECT_TRUE(breed.IsOmitted(3));
    breed.Rebuild();
    EXPECT_TRUE(breed.BallCache[1]->Omitted);
    EXPECT_FALSE(breed.BallCache[2]->Omitted);
}

class ResolveBalls : public ::testing::Test {
protected:
    // Base balls 0 to 3 have the sizes 10, 20, 30 and 40, and ball 0 lies at the origin. The
    // expected sizes and positions in these tests are worked out from these numbers, and add balls
    // start at 4.
    ResolveBalls() : breed(makeSkeleton(test::SkeletonSketch{{10, 20, 30, 40}, {{0, 0, 0}, {10, 0, 0}, {20, 5, 0}, {30, 0, -5}}})) {}
    TBreed breed;
};

TEST_F(ResolveBalls, BallzInfoAndAddBalls) {
    load(breed,
         "[Ballz Info]\n5 6 7 9 2 3 1 0\n8 8 8 1 -1 -4 0 -1\n\n"
         "[Add Ball]\n0 1 2 3 11 12 13 9 4 0 7 0 0\n4 5 0 0 1 1 1 0 0 -1 5 0 0 2 3\n");
    breed.Rebuild();
    ASSERT_EQ(breed.BallCache.size(), 6u);
    const TCachedBall& b0 = *breed.BallCache[0];
    // The size field is a difference: 10 from the skeleton plus 3 gives 13. The fuzz of 9 arrives
    // as 7 here, while the add ball below keeps its 9.
    EXPECT_EQ(std::tie(b0.Number, b0.Color, b0.OutlineColor, b0.SpeckleColor, b0.Fuzz, b0.OutlineType, b0.Size, b0.Group,
                       b0.Texture),
              std::make_tuple(0, 5, 6, 7, 7, 2, 13, 1, 0));
    EXPECT_EQ(breed.BallCache[1]->Size, 16);
    // Without a Ballz Info record a fresh entry keeps zeros and its skeleton size.
    EXPECT_EQ(std::tie(breed.BallCache[2]->Color, breed.BallCache[2]->Size), std::make_tuple(0, 30));
    const TCachedBall& a = *breed.BallCache[4];
    // Without a size ball the record's 7 is the size itself, and without a texture field the
    // texture is -1.
    EXPECT_EQ(std::tie(a.Number, a.Color, a.OutlineColor, a.SpeckleColor, a.Fuzz, a.Group, a.OutlineType, a.Size,
                       a.Texture),
              std::make_tuple(4, 11, 12, 13, 9, 4, 0, 7, -1));
    EXPECT_EQ(breed.BallCache[5]->Size, 45);  // size ball 3 (40) + 5
    EXPECT_EQ(breed.BallCache[5]->Texture, 2);

    // A ball without a record keeps what an earlier rebuild gave it.
    breed.BallCache[3]->Color = 77;
    // Ball 3 has no Ballz Info line, so nothing writes its colour again and the 77 set by hand
    // survives.
    breed.Rebuild();
    EXPECT_EQ(breed.BallCache[3]->Color, 77);
}

TEST_F(ResolveBalls, OverridesApplyInOrderOverTheBaseData) {
    load(breed,
         "[Ballz Info]\n1 1 1 1 1 5 1 1\n2 2 2 2 2 5 2 2\n\n"
         "[Add Ball]\n0 0 0 0 0 0 0 0 0 0 7 0 0\n0 0 0 0 0 0 0 0 0 0 7 0 0 -1 2\n\n"
         "[Color Info Override]\n0 50\n1 51 9\n-1 99\n6 99\n#1\n0 60 3 4\n##\n\n"
         "[Fuzz Override]\n0 9\n\n"
         "[Outline Color Override]\n1 33\n\n"
         "[Ball Size Override]\n0 4\n4 6\n5 6\n");
    // Balls -1 and 6 do not exist, so their colour overrides touch nothing. An override also
    // changes just the fields it gives: ball 1 gets colour 51 and group 9 but keeps its own
    // texture 2.
    breed.Rebuild();
    const TCachedBall& b0 = *breed.BallCache[0];
    EXPECT_EQ(std::tie(b0.Color, b0.Group, b0.Texture), std::make_tuple(60, 3, 4));  // the later group wins
    EXPECT_EQ(b0.Fuzz, 9);
    // Adding the override to the size already worked out, 10 + 5, would give 19.
    EXPECT_EQ(b0.Size, 14);  // skeleton 10 + 4: replaces the size difference
    const TCachedBall& b1 = *breed.BallCache[1];
    EXPECT_EQ(std::tie(b1.Color, b1.Group, b1.Texture, b1.OutlineColor), std::make_tuple(51, 9, 2, 33));
    EXPECT_EQ(breed.BallCache[4]->Size, 6);        // no size ball: the bare size
    EXPECT_EQ(breed.BallCache[5]->Size, 30 + 6);   // size ball 2
}

TEST_F(ResolveBalls, FatnessRoundsSizesTiesToEven) {
    load(breed,
         "[Default Scales]\n100\n150\n\n[Ballz Info]\n0 0 0 0 0 0 0 0\n0 0 0 0 0 -15 0 0\n0 0 0 0 0 -27 0 0\n"
         "[Add Ball]\n0 0 0 0 0 0 0 0 0 0 1 0 0 -1 1\n");
    breed.Rebuild();
    // 10, 5, 3 and an add ball of 20 + 1: 15, 7.5 -> 8, 4.5 -> 4, 31.5 -> 32.
    EXPECT_EQ(breed.BallCache[0]->Size, 15);
    // The size difference comes before the scale: 20 - 15 is 5, and 150 percent of that is 7.5.
    // Scaling first would give 30 - 15 = 15.
    EXPECT_EQ(breed.BallCache[1]->Size, 8);
    EXPECT_EQ(breed.BallCache[2]->Size, 4);
    // The size ball counts with its skeleton size of 20, not with the 5 that ball 1 was reduced
    // to.
    EXPECT_EQ(breed.BallCache[4]->Size, 32);
}

TEST_F(ResolveBalls, LinesAreValidOnlyBetweenCachedBalls) {
    load(breed, "[Linez]\n0 1 3 4 5 6 -1 50\n0 4 1 1 1 1 20 30\n-1 2 1 1 1 1 20 30\n");
    breed.Rebuild();
    ASSERT_EQ(breed.LineCount(), 3);
    ASSERT_EQ(breed.LineCache.size(), 3u);
    const TCachedLine& l0 = *breed.LineCache[0];
    EXPECT_TRUE(l0.Valid);
    // A thickness of -1 stands for the default of 100, while the given 50 is kept.
    EXPECT_EQ(std::tie(l0.StartBall, l0.EndBall, l0.Fuzz, l0.Color, l0.LeftColor, l0.RightColor, l0.StartThickness,
                       l0.EndThickness),
              std::make_tuple(0, 1, 3, 4, 5, 6, 100, 50));
    for (int k : {1, 2}) {
        const TCachedLine& l = *breed.LineCache[static_cast<std::size_t>(k)];
        EXPECT_FALSE(l.Valid);
        // Ball 4 is past the last ball and -1 is below the first. Such lines stay in the cache, so
        // indexes still match the records, but their thickness of 20 and 30 is not taken over.
        EXPECT_EQ(std::tie(l.StartThickness, l.EndThickness), std::make_tuple(100, 100));
    }
    breed.LineCache[1]->StartPosition = {7, 7, 7};
    breed.UpdatePositions();
    EXPECT_EQ(breed.LineCache[0]->EndPosition.X, 10);
    EXPECT_EQ(breed.LineCache[1]->StartPosition.X, 7);  // invalid lines keep their positions
}

TEST_F(ResolveBalls, CacheEntriesAreReusedAcrossRebuilds) {
    load(breed, "[Add Ball]\n0 0 0 0 0 0 0 0 0 0 7 0 0\n0 0 0 0 0 0 0 0 0 0 7 0 0\n");
    breed.Rebuild();
    const TCachedBall* kept = breed.BallCache[4].get();
    // The record is taken straight out of the list, so the breed has to be rebuilt before the
    // cache follows. Dropping the last entry must leave the objects before it in place.
    breed.FindSection("Add Ball")->GroupLines(0).Lines.pop_back();
    breed.Rebuild();
    EXPECT_EQ(breed.BallCache.size(), 5u);
    EXPECT_EQ(breed.BallCache[4].get(), kept);
}

TEST_F(ResolveBalls, PositionsMovesAndAddBallChains) {
    // Add balls: 4 on base 1; 5 on add ball 4 (lower, final by then); 6 on add
    // ball 7 (higher: only its bare offset); 7 on base 0.
    load(breed,
         "[Move]\n1 1 2 3 0\n1 1 0 0\n4 0 0 100\n\n"
         "[Add Ball]\n1 5 0 0 0 0 0 0 0 0 7 0 0\n4 0 5 0 0 0 0 0 0 0 7 0 0\n7 0 0 5 0 0 0 0 0 0 7 0 0\n"
         "0 0 0 9 0 0 0 0 0 0 7 0 0\n");
    breed.Rebuild();
    breed.UpdatePositions();
    // Both moves of ball 1 add up: 10 + 1 + 1 is 12.
    EXPECT_EQ(posOf(breed, 1), (Pos{12, 2, 3}));
    EXPECT_EQ(posOf(breed, 4), (Pos{17, 2, 103}));  // its own move applies before it is attached
    // Ball 5 sits on the finished position of ball 4, so it also takes over the moves of balls 1
    // and 4.
    EXPECT_EQ(posOf(breed, 5), (Pos{17, 7, 103}));
    // Ball 7 is not placed yet when ball 6 is worked out, so only its offset of 9 is added to the
    // ball's own 5.
    EXPECT_EQ(posOf(breed, 6), (Pos{0, 0, 14}));
    EXPECT_EQ(posOf(breed, 7), (Pos{0, 0, 9}));
}

TEST_F(ResolveBalls, ProjectionsAndHeight) {
    // Anchor 0 at the origin; ball 3 at (30, 0, -5); ball 2 at (20, 5, 0).
    struct Case {
        const char* projections;
        bool use;
        Pos ball3;
    };
    const Case cases[] = {
        {"0 3 100", true, {30, 0, -5}},
        {"0 3 0", true, {0, 0, 0}},
        {"0 3 50", true, {15, 0, -2}},     // -2.5 -> -2
        {"0 3 150", true, {45, 0, -8}},    // -7.5 -> -8
        {"0 3 50\n0 3 50", true, {8, 0, -1}},  // 7.5 -> 8, -1 sees the first result
        {"2 3 50", true, {25, 2, -2}},    // 25, 2.5 -> 2, -2.5 -> -2
        {"0 3 50", false, {30, 0, -5}},
    };
    for (const auto& c : cases) {
        TBreed b(makeSkeleton(test::SkeletonSketch{{10, 20, 30, 40}, {{0, 0, 0}, {10, 0, 0}, {20, 5, 0}, {30, 0, -5}}}));
        load(b, std::string("[Project Ball]\n") + c.projections + "\n");
        b.UseProjections = c.use;
        b.Rebuild();
        b.UpdatePositions();
        // A projection puts the ball at the given percentage of its distance from the anchor. The
        // sum is rounded, not the distance: with anchor 2, Y is 5 - 2.5 = 2.5 and gives 2, whereas
        // rounding -2.5 first would give 3.
        EXPECT_EQ(posOf(b, 3), c.ball3) << c.projections;
    }

    load(breed, "[Default Scales]\n250\n100\n");
    breed.Rebuild();
    breed.UpdatePositions();
    EXPECT_EQ(posOf(breed, 2), (Pos{50, 12, 0}));   // 12.5 -> 12: about the origin
    EXPECT_EQ(posOf(breed, 3), (Pos{75, 0, -12}));  // -12.5 -> -12
}

// Records naming balls the pet does not have are left out of the pass that
// meets them and reported once; the rest of the pet resolves.
TEST_F(ResolveBalls, RecordsNamingMissingBallsAreSkippedAndReportedOnce) {
    auto reports = test::recordReports(breed);
    load(breed,
         "[Add Ball]\n0 1 0 0 3 0 0 0 0 0 7 0 0 -1 5\n9 1 0 0 4 0 0 0 0 0 7 0 0\n1 1 0 0 6 0 0 0 0 0 7 0 0\n\n"
         "[Fuzz Override]\n12 3\n0 5\n\n"
         "[Outline Color Override]\n-4 3\n0 5\n\n"
         "[Ball Size Override]\n40 3\n4 9\n1 2\n\n"
         "[Move]\n50 1 1 1\n1 0 1 0\n\n"
         "[Project Ball]\n0 70 50\n70 0 50\n0 1 100\n");
    // The text itself parses without complaint; the missing balls are noticed when the records are
    // applied.
    ASSERT_TRUE(reports->empty());
    breed.Rebuild();
    breed.UpdatePositions();
    // The second round meets the same bad records again and must add no further reports.
    breed.Rebuild();
    breed.UpdatePositions();

    EXPECT_EQ(breed.BallCache.size(), 7u);
    EXPECT_EQ(breed.BallCache[0]->Fuzz, 5);
    EXPECT_EQ(breed.BallCache[0]->OutlineColor, 5);
    // The good record after the bad one still applies: 20 + 2.
    EXPECT_EQ(breed.BallCache[1]->Size, 22);
    EXPECT_EQ(breed.BallCache[4]->Color, 0);  // its size ball is an add ball: skipped
    EXPECT_EQ(breed.BallCache[4]->Size, 0);
    EXPECT_EQ(breed.BallCache[5]->Color, 4);
    EXPECT_EQ(breed.BallCache[6]->Color, 6);
    EXPECT_EQ(posOf(breed, 1), (Pos{10, 1, 0}));
    EXPECT_EQ(posOf(breed, 5), (Pos{1, 0, 0}));   // base ball 9 missing: bare offset
    EXPECT_EQ(posOf(breed, 6), (Pos{11, 1, 0}));

    std::vector<std::string> seen;
    for (const auto& r : *reports) {
        EXPECT_EQ(r.kind, ParseErrorKind::Warning);
        seen.push_back(r.section + ": " + r.message);
    }
    const std::vector<std::string> expected = {
        "Add Ball: Size ball 5 of add ball 4 is not a base ball; the record is ignored.",
        "Fuzz Override: Ball 12 does not exist; the record is ignored.",
        "Outline Color Override: Ball -4 does not exist; the record is ignored.",
        "Ball Size Override: Ball 40 does not exist; the record is ignored.",
        "Ball Size Override: Size ball 5 of add ball 4 is not a base ball; the record is ignored.",
        "Move: Ball 50 does not exist; the record is ignored.",
        "Add Ball: Base ball 9 of add ball 5 does not exist; the add ball is not attached.",
        "Project Ball: Ball 70 does not exist; the record is ignored.",
    };
    // The order follows the passes: Rebuild reports sizes and overrides first, then
    // UpdatePositions reports moves, attachments and projections. Ball 70 is named by two
    // projections but reported once. Add ball 4 appears twice because two sections fail on its
    // size ball.
    EXPECT_EQ(seen, expected);
}

TEST_F(ResolveBalls, AnUnreadableLineKeepsItsBallsPlace) {
    auto reports = test::recordReports(breed);
    load(breed,
         "[Ballz Info]\n1 1 1 1 1 5 1 1\n2 2 2 x 2 5 2 2\n3 3 3 3 3 5 3 3\n\n"
         "[Add Ball]\n0 1 2 3 11 12 13 9 4 0 7 0 0\n0 0 0 0 12\n1 1 1 1 14 0 0 0 0 0 7 0 0\n");
    // Loading may already have reported the unreadable lines, so the list is emptied to leave just
    // what the rebuild adds.
    reports->clear();
    breed.Rebuild();
    // A line's place gives the ball its number, so an unreadable line still takes one: four base
    // balls and three add balls make 7.
    ASSERT_EQ(breed.BallCache.size(), 7u);
    EXPECT_EQ(breed.BallCache[0]->Color, 1);
    EXPECT_EQ(breed.BallCache[1]->Color, 0);  // drawn as if it had no record
    EXPECT_EQ(breed.BallCache[2]->Color, 3);  // not moved onto ball 1
    EXPECT_EQ(breed.BallCache[4]->Color, 11);
    EXPECT_EQ(breed.BallCache[5]->Size, 0);   // the unreadable add ball is not drawn
    EXPECT_EQ(breed.BallCache[6]->Color, 14);  // and the one after it keeps its number
    std::vector<std::string> seen;
    for (const auto& r : *reports) seen.push_back(r.section + ": " + r.message);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "Ballz Info: The line of ball 1 could not be read; the ball is drawn as if it had none.",
                        "Add Ball: The line of add ball 5 could not be read; the ball is left out.",
                    }));
}

TEST(ResolveFailures, AnAnimationWithoutFramesStopsTheRebuild) {
    auto sketch = rowOfBalls(2);
    sketch.frames = 0;
    TBreed breed(makeSkeleton(sketch));
    // The breed is built outside the check, so the test shows that construction succeeds and the
    // error comes from the rebuild.
    EXPECT_THROW(breed.Rebuild(), Error);
}

}  // namespace
}  // namespace furloom
