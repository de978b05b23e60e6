#include <gtest/gtest.h>

#include "core/render/render_test_support.h"
#include "render/colour.h"
#include "render/fur_ball.h"
#include "render/value_conversions.h"

namespace furloom {
namespace {

using namespace test;

// A 20 x 20 view: a ball at the origin (depth 1000) centred on pixel (10, 10);
// Radius 150 is pixel radius 3, whose rows 7..13 have half-widths 0 2 3 3 3 2 0.
class SmallBall : public ::testing::Test {
protected:
    TGr3DCamera camera = makeCamera(20, 20);
    TBitmap32 bmp{20, 20, kWhite};
    std::unique_ptr<TGr3DFurBall> ball = makeBall({0, 0, 0}, 150, kBlack);
    void draw(int shade = 0) { ball->Draw(infoFor(camera, 1000, shade), bmp); }
    std::vector<std::pair<int, int>> extents(TColor32 c) {
        std::vector<std::pair<int, int>> out;
        for (int y = 0; y < bmp.height(); ++y) out.push_back(extentOf(bmp, y, c));
        return out;
    }
};

using Rows = std::vector<std::pair<int, int>>;
const std::pair<int, int> kNone{-1, -1};

TEST_F(SmallBall, SmoothEdgesAreTheRoundedCircle) {
    draw();
    const Rows rows = extents(kBlack);
    const Rows expected = {{10, 10}, {8, 12}, {7, 13}, {7, 13}, {7, 13}, {8, 12}, {10, 10}};
    EXPECT_EQ(Rows(rows.begin() + 7, rows.begin() + 14), expected);
    EXPECT_EQ(rows[6], kNone);
    EXPECT_EQ(rows[14], kNone);
}

TEST_F(SmallBall, FuzzWidensEachRowByItsTableEntry) {
    ball->Fuzz = 2;  // level 2 entries: 2 0 2 2 1 2 2 ...
    draw();
    const Rows rows = extents(kBlack);
    const Rows expected = {{8, 12}, {8, 12}, {5, 15}, {5, 15}, {6, 14}, {6, 14}, {8, 12}};
    EXPECT_EQ(Rows(rows.begin() + 7, rows.begin() + 14), expected);

    TBitmap32 seven(20, 20, kWhite), nine(20, 20, kWhite);
    ball->Fuzz = 7;
    ball->Draw(infoFor(camera, 1000), seven);
    ball->Fuzz = 9;
    ball->Draw(infoFor(camera, 1000), nine);
    EXPECT_EQ(seven, nine);
}

TEST_F(SmallBall, FuzzIndexCountsFromTheFirstRowOnTheBitmap) {
    ball->Fuzz = 2;
    ball->Position = {0, -450, 0};  // centre row 1: rows -2 and -1 are cut off
    draw();
    const Rows rows = extents(kBlack);
    const Rows expected = {{5, 15}, {7, 13}, {5, 15}, {6, 14}, {9, 11}};
    EXPECT_EQ(Rows(rows.begin(), rows.begin() + 5), expected);
}

TEST_F(SmallBall, OutlineKindsAndWidths) {
    // Row 10 from x = 4 to 16: the fill covers 7..13.
    const std::pair<int, std::string> cases[] = {
        {0, "..o#######..."},   // left only, 1 px
        {3, ".oo#######oo."},   // both, 2 px
        {1, "..o#######o.."},   {2, "..o#######o.."},  // both, 1 px
        {-2, "...#######o.."},  // right only
        {-1, "...#######..."},  {-4, "..o#######o.."},
    };
    for (const auto& [value, pattern] : cases) {
        bmp.clear(kWhite);
        const OutlineStyle style = OutlineFromValue(value);
        ball->OutlineKind = style.kind;
        ball->OutlineWidth = style.width;
        ball->OutlineColour = kGreen;
        draw(1);  // outlines are not shaded
        EXPECT_EQ(rowPattern(bmp, 10, 4, 16, {{kWhite, '.'}, {kGreen, 'o'}, {makeColor32(1, 1, 1), '#'}}), pattern)
            << "outline " << value;
    }
    // The outline follows every row, here the one-pixel top row.
    EXPECT_EQ(rowPattern(bmp, 7, 8, 12, {{kWhite, '.'}, {kGreen, 'o'}, {makeColor32(1, 1, 1), '#'}}), ".o#o.");
}

TEST_F(SmallBall, DepthShadeStepsEveryEightUnits) {
    struct Case {
        double x;         // world x of the ball: larger is nearer the eye
        int centreShift;  // depth-range centre relative to depth 1000, in units
        int expected;     // grey level of the centre pixel
    };
    const Case cases[] = {
        {0, 0, 100}, {0, 16, 102}, {0, -8, 99}, {0, 7, 100}, {0, -7, 100},  // truncation toward zero
        {8, 0, 101},  {-8, 0, 99},   // a ball 8 units nearer or farther
    };
    for (const Case& c : cases) {
        bmp.clear(kWhite);
        ball->Colour = makeColor32(100, 100, 100);
        ball->Position = {c.x, 0, 0};
        TGr3DRenderInfo info = infoFor(camera, 1000);
        info.FarDepth += static_cast<float>(2 * c.centreShift);
        ball->Draw(info, bmp);
        const auto level = static_cast<std::uint8_t>(c.expected);
        EXPECT_EQ(bmp.pixel(10, 10), makeColor32(level, level, level)) << c.x << " " << c.centreShift;
    }
}

TEST_F(SmallBall, GhostedBallIsFaintAndHasNoOutline) {
    ball->Ghosted = true;
    ball->OutlineKind = kOutlineBoth;
    ball->OutlineWidth = 2;
    ball->OutlineColour = kGreen;
    draw();
    const TColor32 ghost = makeColor32(235, 235, 235);
    EXPECT_EQ(rowPattern(bmp, 10, 4, 16, {{kWhite, '.'}, {ghost, 'g'}}), "...ggggggg...");
}

TEST_F(SmallBall, DirectTextureStartsAtTheAnchorOnEachRowsLeftEdge) {
    TBitmap32 texture(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) texture.setPixel(x, y, makeColor32(static_cast<std::uint8_t>(10 * x), static_cast<std::uint8_t>(10 * y), 7));
    ball->Texture = &texture;
    ball->TextureMode = 2;
    draw(5);  // direct texels are not shaded
    // Facing the eye the anchor is (1.5, 1.5), rounded to even: column 2, row 2.
    EXPECT_EQ(bmp.pixel(10, 7), texture.pixel(2, 2));  // top row, its left edge
    EXPECT_EQ(bmp.pixel(7, 10), texture.pixel(2, 1));  // row 3 of the disc
    EXPECT_EQ(bmp.pixel(9, 10), texture.pixel(0, 1));  // columns wrap
    EXPECT_EQ(bmp.pixel(13, 13), kWhite);
}

TEST_F(SmallBall, ShadedAndKeyedTexels) {
    TBitmap32 checker(2, 2);  // anchor (0, 0); row 10 reads texture row 1
    checker.setPixel(0, 0, kBlack);
    checker.setPixel(1, 1, kBlack);
    checker.setPixel(1, 0, kWhite);
    checker.setPixel(0, 1, kWhite);
    ball->Texture = &checker;
    ball->Colour = makeColor32(100, 100, 100);
    ball->TextureMode = 0;
    draw(1);
    EXPECT_EQ(bmp.pixel(7, 10), makeColor32(132, 132, 132));  // white texel: +1 +31
    EXPECT_EQ(bmp.pixel(8, 10), makeColor32(101, 101, 101));  // black texel: +1
    draw(200);  // beyond the shade cache: computed directly
    EXPECT_EQ(bmp.pixel(8, 10), makeColor32(255, 255, 255));

    checker.setPixel(1, 0, kRed);
    checker.setPixel(0, 1, kRed);
    ball->TextureMode = 1;
    ball->TextureKey = kBlack;
    draw(1);
    EXPECT_EQ(bmp.pixel(7, 10), kRed);
    EXPECT_EQ(bmp.pixel(8, 10), makeColor32(100, 100, 100));  // key: the plain colour
    ball->TextureMode = 7;  // no such mode: texels unchanged
    draw(1);
    EXPECT_EQ(bmp.pixel(8, 10), kBlack);
}

TEST_F(SmallBall, EmptyTextureCountsAsNone) {
    TBitmap32 empty;
    ball->Texture = &empty;
    draw();
    EXPECT_EQ(bmp.pixel(10, 10), kBlack);
}

TEST_F(SmallBall, HitTestUsesTheUnfuzzedDiscWithoutItsEdge) {
    const TGr3DRenderInfo info = infoFor(camera, 1000);
    ball->Fuzz = 7;
    EXPECT_TRUE(ball->HitTest(info, 10, 10));
    EXPECT_TRUE(ball->HitTest(info, 12, 12));   // 8 < 9
    EXPECT_FALSE(ball->HitTest(info, 13, 10));  // on the edge
    EXPECT_FALSE(ball->HitTest(info, -2147483647 - 1, 10));
    for (int radius : {0, -150}) {
        ball->Radius = radius;
        EXPECT_FALSE(ball->HitTest(info, 10, 10)) << radius;
        bmp.clear(kWhite);
        draw();
        EXPECT_EQ(bmp, TBitmap32(20, 20, kWhite));
    }
}

TEST_F(SmallBall, HugePixelRadiiDoNotOverflow) {
    // Pixel radius 50,000, centred 50,000 pixels to the right: the left edge
    // crosses every row at x = 10.
    ball->Radius = 2'500'000;
    ball->Position = {0, 0, 2'500'000};
    ball->OutlineKind = kOutlineBoth;
    ball->OutlineWidth = 2;
    ball->OutlineColour = kGreen;
    draw();
    for (int y : {0, 10, 19}) EXPECT_EQ(rowPattern(bmp, y, 7, 11, {{kWhite, '.'}, {kGreen, 'o'}, {kBlack, '#'}}), ".oo##");
    // A ball the camera almost touches: every value saturates, the bitmap fills.
    ball->Radius = 2'147'483'647;
    ball->Position = {999.9, 0, 0};
    ball->PaintBalls.push_back(std::make_unique<TGr3DPaintBall>());
    ball->PaintBalls.back()->Diameter = 2'147'483'647;
    ball->PaintBalls.back()->Colour = kBlue;
    ball->EyelidColour = kRed;
    ball->Draw(infoFor(camera, 0.1), bmp);
    EXPECT_EQ(bmp.pixel(0, 19), kBlue);
    EXPECT_EQ(bmp.pixel(19, 0), kBlue);  // the eyelid's third lies far above the bitmap
}

// A 40 x 40 view: pixel radius 10 at (20, 20), so rows 10..30, and row 20
// spans 10..30. A spot facing the eye lies 500 units nearer (depth 1500).
class BallWithSpots : public ::testing::Test {
protected:
    TGr3DCamera camera = makeCamera(40, 40);
    TBitmap32 bmp{40, 40, kWhite};
    std::unique_ptr<TGr3DFurBall> ball = makeBall({0, 0, 0}, 500, kBlue);
    TGr3DPaintBall& addSpot(int diameter, FloatVector3 direction, TColor32 colour) {
        auto spot = std::make_unique<TGr3DPaintBall>();
        spot->Diameter = diameter;
        spot->Direction = direction;
        spot->Colour = colour;
        ball->PaintBalls.push_back(std::move(spot));
        return *ball->PaintBalls.back();
    }
    void draw(int shade = 0) { ball->Draw(infoFor(camera, 2000, shade), bmp); }
    std::string row20() { return rowPattern(bmp, 20, 8, 32, {{kWhite, '.'}, {kBlue, 'b'}, {kRed, 'S'}, {kGreen, 'o'}}); }
};

TEST_F(BallWithSpots, SpotOutlinesAreCutAtTheBallsSilhouette) {
    const std::pair<int, std::string> cases[] = {
        {60, "..ooSSSSSSSSSSSSSSSSSoo.."},   // spot radius 8: full 2-pixel outlines
        {70, "..oSSSSSSSSSSSSSSSSSSSo.."},   // radius 9: outlines cut to 1 pixel
        {150, "..SSSSSSSSSSSSSSSSSSSSS.."},  // larger than the ball: cut to it, no outline
    };
    for (const auto& [diameter, pattern] : cases) {
        bmp.clear(kWhite);
        ball->PaintBalls.clear();
        TGr3DPaintBall& spot = addSpot(diameter, {3, 0, 0}, kRed);
        spot.OutlineKind = kOutlineBoth;
        spot.OutlineWidth = 2;
        spot.OutlineColour = kGreen;
        draw();
        EXPECT_EQ(row20(), pattern) << diameter;
    }
    EXPECT_EQ(bmp.pixel(20, 10), kRed);  // the ball's one-pixel top row
}

TEST_F(BallWithSpots, OneSidedSpotOutlines) {
    TGr3DPaintBall& spot = addSpot(60, {1, 0, 0}, kRed);
    spot.OutlineWidth = 1;
    spot.OutlineColour = kGreen;
    spot.OutlineKind = kOutlineLeft;
    draw();
    EXPECT_EQ(row20(), "..boSSSSSSSSSSSSSSSSSbb..");
    spot.OutlineKind = kOutlineRight;
    draw();
    EXPECT_EQ(row20(), "..bbSSSSSSSSSSSSSSSSSob..");
}

TEST_F(BallWithSpots, SpotsOnTheFarHalfAreSkippedUnlessGhosted) {
    addSpot(60, {-1, 0, 0}, kRed);
    draw();
    EXPECT_EQ(bmp.pixel(20, 20), kBlue);
    ball->Ghosted = true;
    draw();
    // Spot radius Round(40 * 300 / 2500) = 5, drawn opaque on the faint ball.
    EXPECT_EQ(extentOf(bmp, 20, kRed), (std::pair{15, 25}));
}

TEST_F(BallWithSpots, FirstSpotIsOnTopTranslucentSpotsBlendAndSpotsTakeTheBallsShade) {
    addSpot(60, {1, 0, 0}, kRed);
    addSpot(60, {1, 0, 0}, kGreen);
    draw();
    EXPECT_EQ(bmp.pixel(20, 20), kRed);

    ball->PaintBalls.clear();
    addSpot(60, {1, 0, 0}, kRed).Translucent = true;
    draw();
    EXPECT_EQ(bmp.pixel(20, 20), makeColor32(180, 0, 75));

    ball->PaintBalls.clear();
    addSpot(60, {1, 0, 0}, makeColor32(100, 100, 100));
    draw(-3);  // the spot is nearer than the ball's centre, yet shaded like it
    EXPECT_EQ(bmp.pixel(20, 20), makeColor32(97, 97, 97));
}

TEST_F(BallWithSpots, EyelidCoversTheUpperThirdOverTheSpots) {
    addSpot(150, {1, 0, 0}, kRed);
    ball->EyelidColour = makeColor32(10, 20, 30);
    draw(2);
    for (int y = 10; y <= 16; ++y) EXPECT_EQ(bmp.pixel(20, y), makeColor32(12, 22, 32)) << y;
    EXPECT_EQ(bmp.pixel(20, 17), makeColor32(255, 2, 2));
    EXPECT_EQ(extentOf(bmp, 16, makeColor32(12, 22, 32)), extentOf(bmp, 24, makeColor32(255, 2, 2)));

    ball->EyelidColour = makeColor32(10, 20, 30, 254);  // not opaque: no eyelid
    draw();
    EXPECT_EQ(bmp.pixel(20, 12), kRed);
}

TEST(BlackBall, FourNestedHighlightsTowardTheUpperLeft) {
    // Pixel radius 40 at (50, 50): highlight discs of radius 20 at (40, 40),
    // then 10, 5 and 2 at (38, 38), greys 70, 120, 170, 220.
    const TGr3DCamera camera = makeCamera(100, 100);
    TBitmap32 bmp(100, 100, kWhite);
    auto ball = makeBall({0, 0, 0}, 2000, kRed);
    const OutlineStyle style = OutlineFromValue(-3);
    ball->OutlineKind = style.kind;
    ball->OutlineWidth = style.width;
    ball->OutlineColour = kGreen;
    ball->Draw(infoFor(camera, 5000, 4), bmp);
    auto grey = [](std::uint8_t v) { return makeColor32(v, v, v); };
    EXPECT_EQ(bmp.pixel(37, 37), grey(220));
    EXPECT_EQ(bmp.pixel(35, 38), grey(170));
    EXPECT_EQ(bmp.pixel(30, 38), grey(120));
    EXPECT_EQ(bmp.pixel(40, 52), grey(70));
    EXPECT_EQ(bmp.pixel(75, 50), kBlack);  // the black is not shaded
    const std::uint8_t rim = redOf(bmp.pixel(54, 54));
    EXPECT_GT(rim, 0);
    EXPECT_LT(rim, 70);
    EXPECT_EQ(bmp.pixel(54, 54), grey(rim));
    EXPECT_EQ(bmp.pixel(9, 50), kWhite);  // no side outlines
    EXPECT_EQ(bmp.pixel(10, 50), kBlack);

    ball->Ghosted = true;  // a ghosted black ball is only its faint colour
    bmp.clear(kWhite);
    ball->Draw(infoFor(camera, 5000), bmp);
    EXPECT_EQ(bmp.pixel(37, 37), makeColor32(255, 235, 235));
}

}  // namespace
}  // namespace furloom
