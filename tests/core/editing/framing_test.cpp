#include <gtest/gtest.h>

#include <cmath>

#include "core/editing/breed_file_support.h"
#include "editing/document/breed_open.h"
#include "editing/document/framing.h"
#include "editing/document/refresh.h"
#include "model/breed.h"
#include "render/camera.h"

namespace furloom {
namespace {

namespace fs = std::filesystem;

struct Extent {
    int left = 1 << 30, top = 1 << 30, right = -(1 << 30), bottom = -(1 << 30);
};

// Where the balls of the current frame fall in a width x height view looking
// at target from distance straight along +z (the editor's start).
Extent drawnExtent(const TBreed& breed, int width, int height, TVector3 target, double distance) {
    TGr3DCamera camera;
    camera.SetViewport(width, height);
    camera.Position = TVector3{target.x + distance, target.y, target.z};
    camera.SetTarget(target);
    Extent e;
    for (const auto& ball : breed.BallCache) {
        if (ball->Omitted) continue;
        const TVector3 c = camera.WorldToCamera(TVector3{double(ball->X), double(ball->Y), double(ball->Z)});
        const auto [x, y] = camera.Project(c);
        const int r = static_cast<int>(ball->Size / 2.0 * width / c.z);
        e.left = std::min(e.left, x - r);
        e.right = std::max(e.right, x + r);
        e.top = std::min(e.top, y - r);
        e.bottom = std::max(e.bottom, y + r);
    }
    return e;
}

class Framing : public testing::DemoInstallationTest {};

TEST_F(Framing, ShowsTheWholePetLargeInAnyView) {
    for (const char* file : {"resource/dogz/demo.dog", "resource/catz/demo.cat"}) {
        auto doc = openBreedDocument(root() / file);
        runRefreshes(doc->breed(), kRefreshAll);
        for (auto [w, h] : {std::pair{913, 600}, std::pair{400, 700}, std::pair{300, 300}}) {
            const PetFraming f = framePet(doc->breed(), w, h);
            const Extent e = drawnExtent(doc->breed(), w, h, f.Target, f.Distance);
            EXPECT_GT(e.left, 0) << file << ' ' << w << 'x' << h;
            EXPECT_GT(e.top, 0) << file << ' ' << w << 'x' << h;
            EXPECT_LT(e.right, w) << file << ' ' << w << 'x' << h;
            EXPECT_LT(e.bottom, h) << file << ' ' << w << 'x' << h;
            // Large, even seen from the front: not a speck in the middle.
            EXPECT_GT(std::max(e.right - e.left, e.bottom - e.top), std::min(w, h) * 2 / 5) << file;
        }
        // The game's pets stand above the origin: looking at it from 1000
        // cuts the head off at the top.
        const Extent literal = drawnExtent(doc->breed(), 913, 600, TVector3{}, 1000);
        EXPECT_LT(literal.top, 0) << file;
        const PetFraming f = framePet(doc->breed(), 913, 600);
        EXPECT_LT(f.Target.y, -200) << file;
    }
}

TEST_F(Framing, APetWithoutBallsFramesTheOrigin) {
    TBreed empty(nullptr);
    const PetFraming f = framePet(empty, 913, 600);
    EXPECT_EQ(f.Target.x, 0);
    EXPECT_EQ(f.Target.y, 0);
    EXPECT_EQ(f.Distance, 1000);
}

// The orbit the editor's camera and "furloom-cli render" share: the eye on
// the sphere of the distance around the target, the camera looking at it.
TEST(OrbitEye, TurnsAroundTheTargetAndLooksAtIt) {
    const TVector3 target{10.0, -20.0, 30.0};
    struct Case {
        double elevation, azimuth;
        TVector3 eye;
    };
    const double quarter = std::acos(0.0);
    for (const Case& c : {Case{0.0, 0.0, {110.0, -20.0, 30.0}}, Case{0.0, quarter, {10.0, -20.0, 130.0}},
                          Case{0.0, -quarter, {10.0, -20.0, -70.0}}, Case{-quarter, 0.0, {10.0, -120.0, 30.0}}}) {
        const TVector3 eye = orbitEye(target, 100.0, c.elevation, c.azimuth);
        EXPECT_NEAR(eye.x, c.eye.x, 1e-9);
        EXPECT_NEAR(eye.y, c.eye.y, 1e-9);
        EXPECT_NEAR(eye.z, c.eye.z, 1e-9);
    }
    TGr3DCamera camera;
    camera.SetViewport(200, 100);
    placeOrbitCamera(camera, target, 100.0, 0.3, -1.2);
    const TVector3 eye = orbitEye(target, 100.0, 0.3, -1.2);
    EXPECT_EQ(camera.Position.x, eye.x);
    EXPECT_EQ(camera.Position.z, eye.z);
    // The target is straight ahead, 100 deep.
    const TVector3 seen = camera.WorldToCamera(target);
    EXPECT_NEAR(seen.x, 0.0, 1e-9);
    EXPECT_NEAR(seen.y, 0.0, 1e-9);
    EXPECT_NEAR(seen.z, 100.0, 1e-9);
}

}  // namespace
}  // namespace furloom
