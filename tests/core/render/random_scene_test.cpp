// Scenes whose every field comes from arbitrary bytes: drawing and picking
// must stay defined for any values a breed description can put into objects.
// Run under the sanitizer build this is what catches overflows.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "common/byte_reader.h"
#include "render/fur_ball.h"
#include "render/fur_line.h"
#include "render/scene_renderer.h"

namespace furloom {
namespace {

// Separate initialisers fix the reading order as x, y, z, four bytes each. Any 32-bit integer fits
// a double exactly.
TVector3 readPosition(ByteReader& in) {
    const double x = in.i32(), y = in.i32(), z = in.i32();
    return {x, y, z};
}

// Fields are filled in a fixed order of reads, so changing the order or width of one gives stored
// byte arrays another meaning. When the bytes run out, the exception leaves the objects already
// added in the scene and drops the ball, spot or line under construction.
void readScene(ByteReader& in, TGr3DCamera& camera, TGr3Dscene& scene, TBitmap32& texture,
               std::vector<TGr3DFurBall*>& balls) {
    camera.Position = readPosition(in);
    camera.SetViewport(in.u8(), in.u8());
    camera.SetTarget(readPosition(in));
    // Sides of 0 to 4 texels include empty textures, which objects may still point to; the loop
    // below then reads nothing.
    texture.setSize(in.u8() % 5, in.u8() % 5, in.u32());
    for (auto& p : texture.pixels()) p = in.u32();
    const int ballCount = in.u8() % 12;
    for (int i = 0; i < ballCount; ++i) {
        auto b = std::make_unique<TGr3DFurBall>();
        b->Position = readPosition(in);
        b->Radius = in.i32();
        b->Fuzz = in.i32();
        b->OutlineKind = in.u8();
        b->OutlineWidth = in.i32();
        b->Colour = in.u32();
        b->OutlineColour = in.u32();
        b->EyelidColour = in.u32();
        b->Ghosted = (in.u8() & 1) != 0;
        // One byte holds two fields: the top bit attaches the texture and the low seven bits are
        // the mode. 0x82 gives a texture with mode 2, while 0x02 sets mode 2 without a texture.
        const std::uint8_t textureMode = in.u8();
        if (textureMode & 0x80) b->Texture = &texture;
        b->TextureMode = textureMode & 0x7F;
        b->TextureKey = in.u32();
        const int spots = in.u8() % 4;
        for (int s = 0; s < spots; ++s) {
            auto spot = std::make_unique<TGr3DPaintBall>();
            spot->Diameter = in.i32();
            spot->Direction = {static_cast<float>(in.i16()), static_cast<float>(in.i16()),
                               static_cast<float>(in.i16())};
            spot->Fuzz = in.i32();
            spot->OutlineKind = in.u8();
            spot->OutlineWidth = in.i32();
            spot->Colour = in.u32();
            spot->Translucent = (in.u8() & 1) != 0;
            b->PaintBalls.push_back(std::move(spot));
        }
        balls.push_back(scene.Add(std::move(b)));
    }
    // Without balls there is nothing to connect, and the remainder by balls.size() below would
    // divide by zero. The count byte is then not read at all.
    const int lineCount = balls.empty() ? 0 : in.u8() % 8;
    for (int i = 0; i < lineCount; ++i) {
        auto l = std::make_unique<TGr3DFurLine>();
        l->Ball1 = balls[in.u8() % balls.size()];
        l->Ball2 = balls[in.u8() % balls.size()];
        l->Thickness1 = in.i32();
        l->Thickness2 = in.i32();
        l->Fuzz = in.i32();
        l->Colour = in.u32();
        // Bits 0 to 2 are the two edges and ghosting, bit 3 attaches the texture, and the upper
        // four bits are the mode. 0xA9 means a left edge, a texture and mode 10.
        const std::uint8_t flags = in.u8();
        l->DrawLeftEdge = (flags & 1) != 0;
        l->DrawRightEdge = (flags & 2) != 0;
        l->Ghosted = (flags & 4) != 0;
        if (flags & 8) l->Texture = &texture;
        l->TextureMode = flags >> 4;
        scene.Add(std::move(l));
    }
}


// Nothing is compared here: a run passes by reaching the end without a crash or a sanitizer
// report.
void drawAndPick(const std::vector<std::uint8_t>& bytes) {
    ByteReader in(bytes, "scene");
    TGr3DCamera camera;
    TGr3Dscene scene;
    TBitmap32 texture;
    std::vector<TGr3DFurBall*> balls;
    try {
        readScene(in, camera, scene, texture, balls);
    } catch (const Error&) {
        // Out of bytes: draw whatever was read.
    }
    SceneRenderer renderer;
    renderer.Camera = &camera;
    renderer.Scene = &scene;
    // The buffer size is fixed while the view size comes from the bytes, so the view can be
    // smaller or larger than the buffer, or empty.
    TBitmap32 buffer(37, 23);
    renderer.Paint(buffer);
    renderer.LinesBeforeBalls = false;
    buffer.setClipRect({3, 2, 30, 20});
    renderer.Paint(buffer);
    // The grid starts at -1 and its last row is 23, one below the buffer, so picking is also tried
    // outside the picture.
    for (int y = -1; y <= 23; y += 6)
        for (int x = -1; x <= 37; x += 6) renderer.PickObject(x, y, true);
}

// The fixed seed repeats the same 400 inputs on each run. Lengths go from 0 to 599 bytes, so some
// scenes are cut short while being read.
TEST(RandomScenes, DrawAndPickAnyFieldValues) {
    std::mt19937 rng(20261215);
    for (int round = 0; round < 400; ++round) {
        std::vector<std::uint8_t> bytes(rng() % 600);
        // Bias toward extremes, where the overflows live.
        for (auto& b : bytes) {
            const auto r = rng();
            // A quarter of the bytes are 0xFF and a quarter 0x00. The rest take bits 8 to 15 of r,
            // which the choice by the lowest two bits does not influence.
            b = static_cast<std::uint8_t>(r % 4 == 0 ? 0xFF : r % 4 == 1 ? 0x00 : r >> 8);
        }
        drawAndPick(bytes);
    }
}

// A signed 64-bit integer ends at 2^63 - 1, so the difference of two such corners does not fit.
// The bytes go through readScene like random ones: the texture sides are 255 % 5 = 0 and the ball
// count is 255 % 12 = 3.
TEST(RandomScenes, SaturatedLineCornersAreComparedWithoutOverflow) {
    // A scene found by fuzzing: a line whose quad corners saturate 2^63 apart.
    const std::vector<std::uint8_t> bytes = {
        10, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
        255, 255, 255, 255, 255, 255, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 20, 20, 20, 20, 20, 20, 20,
        20, 20, 20, 20, 20, 20, 255, 0, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 14, 0, 0, 0, 0,
        0, 0, 0, 104, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 20, 20, 20, 20, 22, 20, 20, 20, 42, 20,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 2, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 128,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 20, 20, 20, 20, 20, 20, 20, 64,
        50, 20, 20, 20, 20, 20, 20, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 76, 76,
        214, 10, 76,
    };
    drawAndPick(bytes);
}

}  // namespace
}  // namespace furloom
