// How records follow the insertion and removal of balls and textures.
#include <gtest/gtest.h>

#include "description/ball_records.h"
#include "description/list_records.h"
#include "description/override_records.h"
#include "records_test_util.h"

namespace furloom {
namespace {

using testing_util::parsedRecord;
using testing_util::textOf;
using SK = SectionKind;
using RK = ReferenceKind;

// One row of the tables below: a line of the given kind is parsed, told that the ball or texture
// at index was inserted or removed, and compared with what is expected. On insertion, references
// at index or above move up by one; on removal, those above move down by one and those equal to
// index lose their target.
struct Renumbering {
    SK kind;
    std::string in;
    RK ref;
    int index;
    bool inserted;
    // What Renumber returns: false tells the caller that the record has lost something it cannot
    // do without and has to go.
    bool kept;
    std::string out;  // the text afterwards, when kept
};

// Carries no state of its own; it ties the one test body to both tables, so a rule for balls and a
// rule for textures are checked the same way.
class RecordRenumber : public ::testing::TestWithParam<Renumbering> {};

TEST_P(RecordRenumber, FollowsTheChange) {
    const auto& c = GetParam();
    auto record = parsedRecord(c.kind, c.in);
    EXPECT_EQ(record->Renumber(c.ref, c.index, c.inserted), c.kept) << c.in;
    // The text of a record that is to be dropped is left unchecked, so Renumber may leave it half
    // changed.
    if (c.kept) {
        EXPECT_EQ(textOf(*record), c.out) << c.in;
    }
}

constexpr bool Ins = true;
constexpr bool Del = false;
// Fills the out column of the rows that expect the record to be dropped, despite its name; the
// test does not compare it.
const std::string Kept = "";

INSTANTIATE_TEST_SUITE_P(
    Balls, RecordRenumber,
    ::testing::Values(
        Renumbering{SK::skPaintBallz, "7 50 0 0 1 2 3 4 5 6 7", RK::Ball, 5, Del, true,
                    "6,\t50,\t0,\t0,\t1,\t2,\t3,\t4,\t5,\t6,\t7"},
        Renumbering{SK::skPaintBallz, "5 50 0 0 1 2 3 4 5 6 7", RK::Ball, 5, Del, false, Kept},
        Renumbering{SK::skPaintBallz, "3 50 0 0 1 2 3 4 5 6 7", RK::Ball, 5, Del, true,
                    "3,\t50,\t0,\t0,\t1,\t2,\t3,\t4,\t5,\t6,\t7"},
        Renumbering{SK::skPaintBallz, "5 50 0 0 1 2 3 4 5 6 7", RK::Ball, 5, Ins, true,
                    "6,\t50,\t0,\t0,\t1,\t2,\t3,\t4,\t5,\t6,\t7"},
        Renumbering{SK::skPaintBallz, "3 50 0 0 1 2 3 4 5 6 7", RK::Ball, 5, Ins, true,
                    "3,\t50,\t0,\t0,\t1,\t2,\t3,\t4,\t5,\t6,\t7"},
        // Add ball: losing the size ball keeps the record, with 14 fields.
        Renumbering{SK::skAddBall, "2 0 0 0 1 1 1 1 1 1 1 1 1 -1 5", RK::Ball, 5, Del, true,
                    "2,\t0,\t0,\t0,\t1,\t1,\t1,\t1,\t1,\t1,\t1,\t1,\t1,\t-1"},
        Renumbering{SK::skAddBall, "6 0 0 0 1 1 1 1 1 1 1 1 1 -1 9", RK::Ball, 5, Del, true,
                    "5,\t0,\t0,\t0,\t1,\t1,\t1,\t1,\t1,\t1,\t1,\t1,\t1,\t-1,\t8"},
        Renumbering{SK::skAddBall, "5 0 0 0 1 1 1 1 1 1 1 1 1 -1 9", RK::Ball, 5, Del, false, Kept},
        Renumbering{SK::skAddBall, "4 0 0 0 1 1 1 1 1 1 1 1 1 -1 4", RK::Ball, 0, Ins, true,
                    "5,\t0,\t0,\t0,\t1,\t1,\t1,\t1,\t1,\t1,\t1,\t1,\t1,\t-1,\t5"},
        Renumbering{SK::skMove, "5 1 2 3", RK::Ball, 5, Del, false, Kept},
        Renumbering{SK::skMove, "8 1 2 3 5", RK::Ball, 5, Del, true, "7,\t1,\t2,\t3"},
        Renumbering{SK::skMove, "8 1 2 3 -1", RK::Ball, 0, Ins, true, "9,\t1,\t2,\t3,\t-1"},
        // A projection goes when either end goes.
        Renumbering{SK::skProjectBall, "5 9 80", RK::Ball, 5, Del, false, Kept},
        Renumbering{SK::skProjectBall, "9 5 80", RK::Ball, 5, Del, false, Kept},
        Renumbering{SK::skProjectBall, "4 9 80", RK::Ball, 5, Del, true, "4,\t8,\t80"},
        Renumbering{SK::skLinez, "4 9 0 -1 -1 -1 100 100", RK::Ball, 4, Del, false, Kept},
        Renumbering{SK::skLinez, "2 9 0 -1 -1 -1 100 100", RK::Ball, 4, Del, true,
                    "2,\t8,\t0,\t-1,\t-1,\t-1,\t100,\t100"},
        Renumbering{SK::skColorInfoOverride, "7 35 1 1", RK::Ball, 7, Del, false, Kept},
        Renumbering{SK::skOutlineColorOverride, "7 22", RK::Ball, 3, Del, true, "6,\t22"},
        Renumbering{SK::skFuzzOverride, "7 2", RK::Ball, 7, Ins, true, "8,\t2"},
        Renumbering{SK::skBallSizeOverride, "7 2", RK::Ball, 7, Del, false, Kept},
        Renumbering{SK::skOmissions, "6", RK::Ball, 6, Ins, true, "7"},
        Renumbering{SK::skThinFat, "6 -1 8", RK::Ball, 6, Del, false, Kept},
        // Records without ball references ignore ball changes.
        Renumbering{SK::skBallzInfo, "1 2 3 4 5 6 7 8", RK::Ball, 0, Del, true, "1,\t2,\t3,\t4,\t5,\t6,\t7,\t8"},
        Renumbering{SK::skEyelidColor, "0", RK::Ball, 0, Del, true, "0"},
        Renumbering{SK::skTextureList, "a.bmp 0", RK::Ball, 0, Del, true, "a.bmp  0"}));

// Losing a texture does not drop the record in these rows: the reference becomes -1. With texture
// 2 removed, a ball's 2 turns into -1 and its 4 into 3, while a -1 stays put on insertion at 0.
// The Move and Linez rows contain a 1 that is no texture number, so it must not change.
INSTANTIATE_TEST_SUITE_P(
    Textures, RecordRenumber,
    ::testing::Values(
        Renumbering{SK::skBallzInfo, "1 2 3 4 5 6 7 2", RK::Texture, 2, Del, true, "1,\t2,\t3,\t4,\t5,\t6,\t7,\t-1"},
        Renumbering{SK::skBallzInfo, "1 2 3 4 5 6 7 4", RK::Texture, 2, Del, true, "1,\t2,\t3,\t4,\t5,\t6,\t7,\t3"},
        Renumbering{SK::skBallzInfo, "1 2 3 4 5 6 7 -1", RK::Texture, 0, Ins, true,
                    "1,\t2,\t3,\t4,\t5,\t6,\t7,\t-1"},
        Renumbering{SK::skAddBall, "2 0 0 0 1 1 1 1 1 1 1 1 1 3", RK::Texture, 3, Del, true,
                    "2,\t0,\t0,\t0,\t1,\t1,\t1,\t1,\t1,\t1,\t1,\t1,\t1,\t-1"},
        Renumbering{SK::skPaintBallz, "5 50 0 0 1 2 3 4 5 6 1", RK::Texture, 1, Ins, true,
                    "5,\t50,\t0,\t0,\t1,\t2,\t3,\t4,\t5,\t6,\t2"},
        // A colour override's texture follows the list like a ball's (the
        // removed one becomes none); its ball number is not a texture, and an
        // override without a texture field stays without one.
        Renumbering{SK::skColorInfoOverride, "1 2 3 3", RK::Texture, 1, Del, true, "1,\t2,\t3,\t2"},
        Renumbering{SK::skColorInfoOverride, "1 2 3 3", RK::Texture, 3, Del, true, "1,\t2,\t3,\t-1"},
        Renumbering{SK::skColorInfoOverride, "1 2 3 3", RK::Texture, 3, Ins, true, "1,\t2,\t3,\t4"},
        Renumbering{SK::skColorInfoOverride, "1 2 0", RK::Texture, 0, Ins, true, "1,\t2,\t0"},
        Renumbering{SK::skMove, "1 1 2 3 1", RK::Texture, 1, Del, true, "1,\t1,\t2,\t3,\t1"},
        Renumbering{SK::skLinez, "1 2 0 -1 -1 -1 100 100", RK::Texture, 1, Del, true,
                    "1,\t2,\t0,\t-1,\t-1,\t-1,\t100,\t100"}));

TEST(RecordRenumberWhiskers, BothEndsAreBallReferences) {
    TLNZWhiskers w;
    w.ParseText("4 9 20");
    // End 4 lies below the removed ball and stays, while 9 moves down to 8.
    EXPECT_TRUE(w.Renumber(RK::Ball, 5, false));
    EXPECT_EQ(w.EndBall, 8);
    // Works on the record as the first call left it, with ends 4 and 8; losing either end drops
    // the whisker, and here it is the first.
    EXPECT_FALSE(w.Renumber(RK::Ball, 4, false));
}

}  // namespace
}  // namespace furloom
