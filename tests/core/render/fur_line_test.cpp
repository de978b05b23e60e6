#include <gtest/gtest.h>

#include "core/render/render_test_support.h"
#include "render/fur_line.h"
#include "render/raster.h"
#include "render/scene_renderer.h"

namespace furloom {
namespace {

using namespace test;

FixedPoint px(double x, double y) {
    return {static_cast<std::int64_t>(x * 65536), static_cast<std::int64_t>(y * 65536)};
}

TEST(PolygonFill, RunsCoverThePixelsWhoseCentresAreInside) {
    struct Run {
        int y, x, n;
        bool operator==(const Run&) const = default;
    };
    auto runsOf = [](const Rect32& clip, std::vector<FixedPoint> pts) {
        std::vector<Run> runs;
        fillPolygonRuns(clip, pts, [&](int y, int x, int n) { runs.push_back({y, x, n}); });
        return runs;
    };
    const Rect32 all{0, 0, 50, 50};
    // Edges on pixel boundaries: left and top edges are in, right and bottom out.
    EXPECT_EQ(runsOf(all, {px(2, 1), px(5, 1), px(5, 3), px(2, 3)}), (std::vector<Run>{{1, 2, 3}, {2, 2, 3}}));
    // Edges through pixel centres: a centre on the left edge is in, on the right edge out.
    EXPECT_EQ(runsOf(all, {px(2.5, 1.5), px(5.5, 1.5), px(5.5, 2.5), px(2.5, 2.5)}), (std::vector<Run>{{1, 2, 3}}));
    // Clipped to the clip rectangle on every side.
    EXPECT_EQ(runsOf({3, 2, 4, 3}, {px(-10, -10), px(10, -10), px(10, 10), px(-10, 10)}), (std::vector<Run>{{2, 3, 1}}));
    // Even-odd: a path around the same square twice leaves its inside empty.
    EXPECT_TRUE(runsOf(all, {px(0, 0), px(4, 0), px(4, 4), px(0, 4), px(0, 0), px(4, 0), px(4, 4), px(0, 4)}).empty());
    EXPECT_TRUE(runsOf(all, {px(0, 0), px(4, 4)}).empty());
}

// A 40 x 40 view at depth 2000: two balls of pixel radius 5 centred on
// (10, 20) and (30, 20). With thickness 100 at both ends the band is the
// rectangle 10..30 x 15..25, rasterised to rows 15..24 and columns 10..29.
class LineFixture : public ::testing::Test {
protected:
    TGr3DCamera camera = makeCamera(40, 40);
    TBitmap32 bmp{40, 40, kWhite};
    std::unique_ptr<TGr3DFurBall> ball1 = makeBall({0, 0, -500}, 250, kRed);
    std::unique_ptr<TGr3DFurBall> ball2 = makeBall({0, 0, 500}, 250, kBlue);
    TGr3DFurLine line;
    void SetUp() override {
        line.Ball1 = ball1.get();
        line.Ball2 = ball2.get();
        line.Thickness1 = 100;
        line.Thickness2 = 100;
        line.Colour = kGreen;
    }
    TGr3DRenderInfo info(int shade = 0) const { return infoFor(camera, 2000, shade); }
    std::string row(int y) {
        return rowPattern(bmp, y, 6, 33,
                          {{kWhite, '.'}, {kGreen, '#'}, {kRed, 'L'}, {kBlue, 'R'}, {makeColor32(235, 255, 235), 'g'}});
    }
};

TEST_F(LineFixture, QuadIsTheBandBetweenTheBalls) {
    const auto quad = line.BuildQuad(info());
    ASSERT_TRUE(quad);
    EXPECT_EQ(*quad, (TGr3DFurLine::Quad{px(10, 15), px(10, 25), px(30, 25), px(30, 15)}));
    line.Thickness2 = 0;
    EXPECT_EQ(line.BuildQuad(info())->at(2), px(30, 20));
    EXPECT_EQ(line.BuildQuad(info())->at(3), px(30, 20));
}

TEST_F(LineFixture, FullThicknessIsTheBallsPixelDiameter) {
    line.Draw(info(), bmp);
    EXPECT_EQ(line.TopY, 15);
    EXPECT_EQ(line.TextureOriginX, 10);
    EXPECT_EQ(row(14), std::string(28, '.'));
    for (int y = 15; y <= 24; ++y) EXPECT_EQ(extentOf(bmp, y, kGreen), (std::pair{10, 29})) << y;
    EXPECT_EQ(row(25), std::string(28, '.'));
}

TEST_F(LineFixture, ZeroThicknessMakesATrianglePointingAtTheBall) {
    line.Thickness2 = 0;
    line.Draw(info(), bmp);
    EXPECT_EQ(extentOf(bmp, 15, kGreen), (std::pair{10, 11}));
    EXPECT_EQ(extentOf(bmp, 19, kGreen), (std::pair{10, 27}));
    EXPECT_EQ(extentOf(bmp, 20, kGreen), (std::pair{10, 27}));
    EXPECT_EQ(extentOf(bmp, 24, kGreen), (std::pair{10, 11}));
}

TEST_F(LineFixture, EdgePixelsSitJustOutsideEveryRun) {
    line.DrawLeftEdge = true;
    line.DrawRightEdge = true;
    line.LeftColour = kRed;
    line.RightColour = kBlue;
    line.Draw(info(3), bmp);  // edges are not shaded
    EXPECT_EQ(line.DrawColour, makeColor32(3, 255, 3));
    for (int y = 15; y <= 24; ++y) {
        EXPECT_EQ(bmp.pixel(9, y), kRed) << y;
        EXPECT_EQ(bmp.pixel(30, y), kBlue) << y;
    }
    // Reversed direction: still the left colour on the left.
    std::swap(line.Ball1, line.Ball2);
    bmp.clear(kWhite);
    line.Draw(info(), bmp);
    EXPECT_EQ(row(20), "...L" + std::string(20, '#') + "R...");
}

TEST_F(LineFixture, FuzzGrowsBothEndsOfEachRunByTheRowsEntry) {
    line.Fuzz = 3;  // level 3 entries: 2 2 3 2 1 0 2 3 3 2
    line.DrawLeftEdge = true;
    line.LeftColour = kRed;
    line.Draw(info(), bmp);
    const int expected[] = {2, 2, 3, 2, 1, 0, 2, 3, 3, 2};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(extentOf(bmp, 15 + i, kGreen), (std::pair{10 - expected[i], 29 + expected[i]})) << i;
        EXPECT_EQ(bmp.pixel(9 - expected[i], 15 + i), kRed) << i;
    }
}

TEST_F(LineFixture, GhostedLineIsFaintWithoutEdges) {
    line.Ghosted = true;
    line.DrawLeftEdge = true;
    line.LeftColour = kRed;
    line.Colour = kBlack;
    line.Draw(info(), bmp);
    EXPECT_EQ(extentOf(bmp, 20, makeColor32(235, 235, 235)), (std::pair{10, 29}));
    EXPECT_EQ(bmp.pixel(9, 20), kWhite);
}

TEST_F(LineFixture, TextureRunsFromTheBandsCornerAndShadesByTheMeanDepth) {
    TBitmap32 texture(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) texture.setPixel(x, y, makeColor32(static_cast<std::uint8_t>(10 * x), static_cast<std::uint8_t>(10 * y), 7));
    line.Texture = &texture;
    line.TextureMode = 2;
    line.Fuzz = 3;
    line.Draw(info(), bmp);
    EXPECT_EQ(bmp.pixel(10, 15), texture.pixel(2, 0));  // fuzz 2 on the first row shifts the columns
    EXPECT_EQ(bmp.pixel(8, 15), texture.pixel(0, 0));
    EXPECT_EQ(bmp.pixel(13, 20), texture.pixel(3, 1));  // no fuzz on row 5

    // One end 16 units nearer: the mean depth is 8 nearer, one step brighter.
    ball2->Position.x = 16;
    line.Texture = nullptr;
    line.Colour = makeColor32(100, 100, 100);
    bmp.clear(kWhite);
    line.Draw(info(), bmp);
    EXPECT_EQ(line.DrawColour, makeColor32(101, 101, 101));
}

TEST_F(LineFixture, LineBetweenCoincidingOrMissingBallsIsNeitherDrawnNorPicked) {
    EXPECT_TRUE(line.HitTest(info(), 20, 20));
    EXPECT_TRUE(line.HitTest(info(), 11, 16));
    EXPECT_FALSE(line.HitTest(info(), 20, 26));
    EXPECT_FALSE(line.HitTest(info(), 5, 20));
    ball2->Position = ball1->Position;
    EXPECT_FALSE(line.BuildQuad(info()));
    EXPECT_FALSE(line.HitTest(info(), 10, 20));
    line.Draw(info(), bmp);
    EXPECT_EQ(bmp, TBitmap32(40, 40, kWhite));
    line.Ball2 = nullptr;
    EXPECT_FALSE(line.HitTest(info(), 10, 20));
    ball1->Position = {3000, 0, 0};  // behind the eye
    line.Ball2 = ball2.get();
    EXPECT_FALSE(line.BuildQuad(info()));
}

TEST_F(LineFixture, BallsAlmostTouchingTheEyeGiveSaturatedButDefinedGeometry) {
    ball1->Radius = 2'147'483'647;
    ball1->Position = {1999.8, 0, -500};  // depth 0.2, far off to the left
    line.Fuzz = 7;
    line.DrawLeftEdge = line.DrawRightEdge = true;
    ASSERT_TRUE(line.BuildQuad(info()));
    line.HitTest(info(), 20, 20);
    line.Draw(info(), bmp);
    // The band fans out from ball 2 over the whole left of the bitmap.
    for (int y : {0, 20, 39}) {
        EXPECT_EQ(bmp.pixel(0, y), line.DrawColour) << y;
        EXPECT_EQ(bmp.pixel(39, y), kWhite) << y;
    }
}

TEST(LineOrder, LinesBeforeBallsDecidesWhatIsOnTop) {
    TGr3DCamera camera = makeCamera(40, 40);
    TGr3Dscene scene;
    auto* a = scene.Add(makeBall({0, 0, -500}, 250, kRed));
    auto* b = scene.Add(makeBall({0, 0, 500}, 250, kBlue));
    auto line = std::make_unique<TGr3DFurLine>();
    line->Ball1 = a;
    line->Ball2 = b;
    line->Thickness1 = line->Thickness2 = 50;
    line->Colour = kGreen;
    scene.Add(std::move(line));
    SceneRenderer renderer;
    renderer.Camera = &camera;
    renderer.Scene = &scene;
    TBitmap32 buffer(40, 40);
    renderer.Paint(buffer);
    EXPECT_EQ(buffer.pixel(12, 20), kRed);
    EXPECT_EQ(buffer.pixel(20, 20), kGreen);
    renderer.LinesBeforeBalls = false;
    renderer.Paint(buffer);
    EXPECT_EQ(buffer.pixel(12, 20), kGreen);
    EXPECT_EQ(buffer.pixel(28, 20), kGreen);
    EXPECT_EQ(buffer.pixel(12, 24), kRed);  // the ball outside the band
}

}  // namespace
}  // namespace furloom
