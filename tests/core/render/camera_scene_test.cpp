/*
 * Checks the way from a 3D scene to pixels: camera axes and projection, depth sorting, draw-list
 * building, picking, the background gradient and a whole paint. Expected values are mostly exact,
 * so a changed rounding rule or tie order fails here. The scene tests share a fixture whose
 * renderer points at the fixture's own camera and scene, and whose helpers place balls by depth
 * rather than by world position. The modulo and frame-rate text helpers are checked on their own.
 */
#include <gtest/gtest.h>

#include "render/fur_line.h"
#include "render/raster.h"
#include "render/rounding.h"
#include "core/render/render_test_support.h"
#include "render/scene_renderer.h"

namespace furloom {
namespace {

using namespace test;

TEST(Camera, StartingViewLooksDownTheXAxis) {
    TGr3DCamera camera;
    camera.Position = {1000, 0, 0};
    camera.SetTarget({0, 0, 0});
    EXPECT_EQ(camera.Forward, (TVector3{-1, 0, 0}));
    EXPECT_EQ(camera.Right, (TVector3{0, 0, 1}));
    EXPECT_EQ(camera.Up, (TVector3{0, -1, 0}));
    // Row 0 gathers the x components of Right, Up and Forward, so the axes are the matrix's
    // columns; a transposed matrix would give 0, 0, 1 here.
    EXPECT_EQ(camera.Matrix[0], (std::array<double, 3>{0, 0, -1}));
    // Relative to the eye the point is (-1000, 10, 20). Its dot products with Right, Up and
    // Forward give 20, -10 and 1000, the last being the depth.
    EXPECT_EQ(camera.WorldToCamera({0, 10, 20}), (TVector3{20, -10, 1000}));
    // Screen x follows world z, screen y follows world y (down).
    EXPECT_EQ(camera.Project(camera.WorldToCamera({0, 0, 0})), (std::pair{300, 300}));
    // Camera coordinates (100, -50, 1000) on a 600-pixel view land 100 * 600 / 1000 = 60 right of
    // the centre and 30 below it.
    EXPECT_EQ(camera.Project(camera.WorldToCamera({0, 50, 100})), (std::pair{360, 330}));
    int x = 0, y = 0;
    EXPECT_FALSE(camera.ProjectWorld({2000, 0, 0}, x, y));  // behind the eye
    // A failed projection still writes its outputs: both turn from 0 to -1.
    EXPECT_EQ((std::pair{x, y}), (std::pair{-1, -1}));
}

TEST(Camera, WidePixelsStaySquare) {
    TGr3DCamera camera = makeCamera(80, 40);
    // The point lies equally far off both axes, so its pixel offsets from the centre (40, 20) must
    // match although the view is twice as wide as it is high.
    const TVector3 c = camera.WorldToCamera({0, 1000, 1000});
    const auto [x, y] = camera.Project(c);
    EXPECT_EQ(x - 40, 20);
    EXPECT_EQ(y - 20, 20);
    // A collapsed viewport must not poison the axes with infinities.
    camera.SetViewport(300, 0);
    EXPECT_TRUE(std::isfinite(camera.Up.y));
}

TEST(Camera, NearAndFarPlanesAreInclusive) {
    TGr3DCamera camera;
    EXPECT_TRUE(camera.IsVisible({0, 0, 0.1}));
    EXPECT_FALSE(camera.IsVisible({0, 0, 0.0999}));
    EXPECT_TRUE(camera.IsVisible({0, 0, 10000}));
    EXPECT_FALSE(camera.IsVisible({0, 0, 10000.01}));
}

// The arguments are a depth and two world sizes, scaled by 600 / depth. Ties go to the even
// neighbour, so 2.5 falls and 7.5 rises. The last case reaches about 1.8e13, far outside int.
TEST(Camera, ProjectSizeRoundsHalfToEven) {
    TGr3DCamera camera;  // 600 x 600
    EXPECT_EQ(camera.ProjectSize(240, 1, 3), (std::pair{2, 8}));    // 2.5 -> 2, 7.5 -> 8
    EXPECT_EQ(camera.ProjectSize(400, 1, -1), (std::pair{2, -2}));  // 1.5 -> 2, -1.5 -> -2
    // Sizes beyond any integer saturate instead of overflowing.
    EXPECT_EQ(camera.ProjectSize(0.1f, 3e9f, 0).first, std::numeric_limits<int>::max());
}

// The sort is not stable: five equal keys come out as 3, 2, 4, 0, 1. Swapping in another algorithm
// would still order by depth but change which of two equally deep objects is painted on top.
TEST(DrawList, QuicksortOrdersFarToNearAndKeepsItsOrderOfEqualKeys) {
    struct Item : TGr3DObject {
        void DrawRows(const TGr3DRenderInfo&, const SpanTarget&) const override {}
    };
    // Expected orders are those the sort's own partition scheme produces.
    const std::pair<std::vector<float>, std::vector<int>> cases[] = {
        {{5, 5, 5, 5, 5}, {3, 2, 4, 0, 1}},
        {{1, 3, 3, 2, 3, 1, 2}, {2, 4, 1, 6, 3, 0, 5}},
        {{7}, {0}},
    };
    for (const auto& [keys, order] : cases) {
        // Sized once before any address is taken, since growing the vector later would leave the
        // pointers in the list dangling.
        std::vector<Item> items(keys.size());
        std::vector<TGr3DObject*> list;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            items[i].DepthKey = keys[i];
            items[i].Id = static_cast<int>(i);
            list.push_back(&items[i]);
        }
        SortDrawList(list);
        std::vector<int> ids;
        for (auto* o : list) ids.push_back(o->Id);
        EXPECT_EQ(ids, order);
    }
}

// The renderer keeps pointers to the camera and scene beside it. It is declared last and so
// destroyed first, before the objects it points to.
class SceneFixture : public ::testing::Test {
protected:
    TGr3DCamera camera = makeCamera(20, 20);  // eye at (1000, 0, 0)
    TGr3Dscene scene;
    SceneRenderer renderer;
    void SetUp() override {
        renderer.Camera = &camera;
        renderer.Scene = &scene;
    }
    // Turns a depth into a world position on the view axis: with the eye at x = 1000, depth 900
    // means x = 100. The scene takes the ball over, and the returned pointer is for later changes
    // and comparisons.
    TGr3DFurBall* addBall(double depth, int radius, int id) {
        auto* ball = scene.Add(makeBall({1000 - depth, 0, 0}, radius, kRed));
        ball->Id = id;
        return ball;
    }
    TGr3DFurLine* addLine(TGr3DFurBall* a, TGr3DFurBall* b) {
        auto line = std::make_unique<TGr3DFurLine>();
        line->Ball1 = a;
        line->Ball2 = b;
        return scene.Add(std::move(line));
    }
};

// The list runs far to near, so a key 0.01 beyond the farther ball (520) draws the line first,
// under both balls. With LinesBeforeBalls off, the key is 0.01 short of the nearer ball (500) and
// the line comes last. The reported depth range includes these line keys.
TEST_F(SceneFixture, LineKeysSitJustBehindOrInFrontOfTheirBalls) {
    auto* line = addLine(addBall(500, 50, 1), addBall(520, 50, 2));
    std::vector<TGr3DObject*> list;
    TGr3DRenderInfo info = renderer.BuildDrawList(list);
    EXPECT_EQ(line->DepthKey, 520.01f);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.front(), line);
    EXPECT_EQ(info.FarDepth, 520.01f);
    EXPECT_EQ(info.NearDepth, 500.0f);
    renderer.LinesBeforeBalls = false;
    info = renderer.BuildDrawList(list);
    EXPECT_EQ(line->DepthKey, 499.99f);
    EXPECT_EQ(list.back(), line);
    EXPECT_EQ(info.NearDepth, 499.99f);
}

TEST_F(SceneFixture, ListsOnlyVisibleObjectsWithinTheDepthRange) {
    addBall(0.1, 10, 1);
    addBall(0.0999, 10, 2);
    addBall(10000, 10, 3);
    addBall(10000.01, 10, 4);
    addBall(700, 10, 5)->Visible = false;
    auto* hiddenLine = addLine(&static_cast<TGr3DFurBall&>(scene.Items(0)), &static_cast<TGr3DFurBall&>(scene.Items(2)));
    hiddenLine->Visible = false;
    // Both ends are the ball at depth 10000.01, which is itself left out of the list. The line
    // still sorts first because its key lies beyond the ball at 10000.
    auto* farLine = addLine(&static_cast<TGr3DFurBall&>(scene.Items(3)), &static_cast<TGr3DFurBall&>(scene.Items(3)));
    // A line lacking one of its balls has no depth to derive and must be left out.
    addLine(nullptr, &static_cast<TGr3DFurBall&>(scene.Items(0)));
    std::vector<TGr3DObject*> list;
    renderer.BuildDrawList(list);
    std::vector<int> ids;
    for (auto* o : list) ids.push_back(o == farLine ? 99 : o->Id);
    // Lines need no depth test: the one beyond the far plane is listed.
    EXPECT_EQ(ids, (std::vector<int>{99, 3, 1}));
}

TEST_F(SceneFixture, PickingTakesTheNearestHitOfTheRequestedKind) {
    auto* big = addBall(1000, 400, 1);    // pixel radius 8 at the centre
    // 60 * 20 / 900 is 1.33, rounded to 1, so pixel (14, 10), four away from the centre, misses
    // this ball but is well inside the big one.
    auto* small = addBall(900, 60, 2);    // nearer, pixel radius 1
    auto* line = addLine(big, scene.Add(makeBall({0, 0, 300}, 50, kRed)));  // at x = 16
    line->Visible = false;
    EXPECT_EQ(renderer.PickObject(10, 10, false), small);
    EXPECT_EQ(renderer.PickObject(14, 10, false), big);
    EXPECT_EQ(renderer.PickObject(0, 0, false), nullptr);
    small->Ghosted = true;
    EXPECT_EQ(renderer.PickObject(10, 10, false), big);
    // Passing true lets ghosted objects be hit; with false the pick above went through the ghosted
    // ball to the one behind it.
    EXPECT_EQ(renderer.PickObjectOf<TGr3DFurBall>(10, 10, true), small);
    EXPECT_EQ(renderer.PickObjectOf<TGr3DFurLine>(10, 10, true), nullptr);
}

// The result stays in 0..m-1 whatever the sign of a: -33 leaves -1 after division by 32, which
// wraps to 31. INT64_MIN is included because negating it would overflow.
TEST(Rounding, PositiveModWrapsNegativesAlikeForPowersOfTwoAndOthers) {
    struct Case {
        std::int64_t a, m, expected;
    };
    const Case cases[] = {{5, 3, 2},   {-5, 3, 1},   {-1, 32, 31}, {-33, 32, 31},
                          {64, 32, 0}, {7, 1, 0},    {-7, 1, 0},   {INT64_MIN, 32, 0},
                          {INT64_MIN, 3, 1}, {INT64_MAX, 2, 1}};
    for (const auto& c : cases) EXPECT_EQ(positiveMod(c.a, c.m), c.expected) << c.a << " mod " << c.m;
}

TEST(Background, GradientFromTopToBottom) {
    TBitmap32 bmp(4, 3);
    drawBackgroundGradient(bmp);
    EXPECT_EQ(bmp.pixel(0, 0), makeColor32(230, 230, 255));
    // Alpha is 255 * 1 / 2 = 127, and 230 - 80 * 127 / 255 drops 39 after truncation, giving 191
    // and not the midpoint 190.
    EXPECT_EQ(bmp.pixel(3, 1), makeColor32(191, 191, 255));  // alpha 127
    EXPECT_EQ(bmp.pixel(2, 2), makeColor32(150, 150, 255));
    // One row high: the top colour, no division by zero.
    TBitmap32 flat(5, 1);
    drawBackgroundGradient(flat);
    EXPECT_EQ(flat.pixel(4, 0), makeColor32(230, 230, 255));
    TBitmap32 none(0, 0);
    drawBackgroundGradient(none);
}

TEST_F(SceneFixture, PaintDrawsBackgroundThenObjectsAndReportsWhetherItDrewTheScene) {
    TBitmap32 buffer(20, 20);
    EXPECT_TRUE(renderer.Paint(buffer).drewScene);  // an empty scene still shows the fps text
    addBall(1000, 150, 1);
    PaintResult result = renderer.Paint(buffer);
    EXPECT_TRUE(result.drewScene);
    // Exactly kRed: a lone ball sits at the middle of its own depth range, so depth shading adds
    // nothing.
    EXPECT_EQ(buffer.pixel(10, 10), kRed);
    EXPECT_EQ(buffer.pixel(0, 0), makeColor32(230, 230, 255));
    renderer.Camera = nullptr;
    buffer.clear(kBlack);
    result = renderer.Paint(buffer);
    EXPECT_FALSE(result.drewScene);
    // Row 10 of 20 has alpha 255 * 10 / 19 = 134, which takes 42 off 230. The black fill
    // beforehand proves that the gradient was repainted without a camera.
    EXPECT_EQ(buffer.pixel(10, 10), makeColor32(188, 188, 255));  // gradient only
}

// Zero elapsed time yields a fixed 100 instead of a division by zero. Two seconds per frame is
// 0.5, shown as 0.
TEST(FpsText, FramesPerSecondOfTheElapsedTime) {
    using std::chrono::nanoseconds;
    EXPECT_EQ(FpsText(nanoseconds(0)), "100 fps");
    EXPECT_EQ(FpsText(nanoseconds(1'000'000)), "1000 fps");
    EXPECT_EQ(FpsText(nanoseconds(3'000'000)), "333 fps");
    EXPECT_EQ(FpsText(nanoseconds(2'000'000'000)), "0 fps");
}

}  // namespace
}  // namespace furloom
