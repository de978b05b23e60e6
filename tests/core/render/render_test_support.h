#pragma once
#include <memory>
#include <string>

#include "render/bitmap32.h"
#include "render/camera.h"
#include "render/fur_ball.h"
#include "render/scene.h"

namespace furloom::test {

inline constexpr TColor32 kWhite = makeColor32(255, 255, 255);
inline constexpr TColor32 kBlack = makeColor32(0, 0, 0);
inline constexpr TColor32 kRed = makeColor32(255, 0, 0);
inline constexpr TColor32 kGreen = makeColor32(0, 255, 0);
inline constexpr TColor32 kBlue = makeColor32(0, 0, 255);

// A camera on the +x axis looking at the origin from 50 * width units, so that
// at the origin's depth one pixel is 50 world units: world z moves right, world
// y moves down, and a ball of Radius 50k has pixel radius k.
inline TGr3DCamera makeCamera(int width, int height) {
    TGr3DCamera camera;
    camera.Position = TVector3{50.0 * width, 0, 0};
    camera.SetViewport(width, height);
    return camera;
}

// Render info whose depth range is centred on depth, so the depth shade of an
// object there is 0; shade moves the centre by 8 * shade units.
inline TGr3DRenderInfo infoFor(const TGr3DCamera& camera, double depth, int shade = 0) {
    TGr3DRenderInfo info;
    info.Camera = &camera;
    const float centre = static_cast<float>(depth + 8.0 * shade);
    info.NearDepth = centre;
    info.FarDepth = centre;
    return info;
}

inline std::unique_ptr<TGr3DFurBall> makeBall(TVector3 position, int radius, TColor32 colour) {
    auto ball = std::make_unique<TGr3DFurBall>();
    ball->Position = position;
    ball->Radius = radius;
    ball->Colour = colour;
    return ball;
}

// One character per pixel of row y from x0 to x1: the character mapped to the
// pixel's colour in legend ("colour char" pairs), '?' for any other colour.
inline std::string rowPattern(const TBitmap32& bmp, int y, int x0, int x1,
                              std::initializer_list<std::pair<TColor32, char>> legend) {
    std::string s;
    for (int x = x0; x <= x1; ++x) {
        char ch = '?';
        for (const auto& [c, k] : legend)
            if (bmp.pixel(x, y) == c) ch = k;
        s += ch;
    }
    return s;
}

// First and last x of row y with colour c, or (-1, -1).
inline std::pair<int, int> extentOf(const TBitmap32& bmp, int y, TColor32 c) {
    int first = -1, last = -1;
    for (int x = 0; x < bmp.width(); ++x) {
        if (bmp.pixel(x, y) != c) continue;
        if (first < 0) first = x;
        last = x;
    }
    return {first, last};
}

}  // namespace furloom::test
