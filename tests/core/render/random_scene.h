/*
 * A seed becomes a whole scene that one renderer can paint again and again. The constructor fills
 * the camera, the textures, the balls with their spots, and the lines from a single random stream,
 * then points the renderer at its own scene and camera. That renderer lives as long as the scene,
 * so what it remembers from one paint call carries over to the next. A second object built from
 * the same seed starts with equal content and a renderer that has painted nothing, which gives
 * tests a picture to compare with.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "render/fur_ball.h"
#include "render/fur_line.h"
#include "render/scene_renderer.h"

namespace furloom::test {

// A pet-like heap of balls, spots and lines around the origin, seen from
// about 1000 units, with every drawing feature somewhere.
struct RandomScene {
    // The values come from one generator, so adding, removing or moving a draw changes what is
    // built after it, for any seed.
    explicit RandomScene(std::uint32_t seed) {
        std::mt19937 rng(seed);
        // Both ends are included: pick(-200, 200) takes the remainder by 401 and adds -200. The
        // cast to int comes first so that a negative lo works; hi must not be below lo.
        auto pick = [&rng](int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1)); };
        camera.Position = {800.0 + pick(0, 400), static_cast<double>(pick(-200, 200)), static_cast<double>(pick(-200, 200))};
        camera.SetViewport(pick(20, 160), pick(10, 120));
        camera.SetTarget({0, 0, 0});
        for (int t = 0; t < 2; ++t) {
            auto tex = std::make_unique<TBitmap32>(pick(1, 9), pick(1, 9));
            for (auto& p : tex->pixels()) p = makeColor32(static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
                                                          static_cast<std::uint8_t>(rng()));
            textures.push_back(std::move(tex));
        }
        auto colour = [&] { return makeColor32(static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
                                               static_cast<std::uint8_t>(rng()), pick(0, 3) == 0 ? static_cast<std::uint8_t>(rng()) : std::uint8_t{255}); };
        // One ball at least, since line ends are picked up to ballCount - 1 and tests use the
        // first and last ball.
        const int ballCount = pick(1, 30);
        for (int i = 0; i < ballCount; ++i) {
            auto b = std::make_unique<TGr3DFurBall>();
            b->Position = {static_cast<double>(pick(-150, 150)), static_cast<double>(pick(-150, 150)),
                           static_cast<double>(pick(-150, 150))};
            b->Radius = pick(0, 80);
            b->Colour = colour();
            b->OutlineColour = colour();
            b->OutlineKind = static_cast<std::uint8_t>(pick(0, 4));
            b->OutlineWidth = pick(0, 3);
            b->Fuzz = pick(0, 9);
            b->Ghosted = pick(0, 7) == 0;
            if (pick(0, 1) == 0) {
                b->Texture = textures[static_cast<std::size_t>(pick(0, 1))].get();
                b->TextureMode = static_cast<std::uint8_t>(pick(0, 3));
                // The key is the texture's own corner texel, so at least one texel matches it.
                // Textures are 1 x 1 or larger, so the corner exists.
                b->TextureKey = b->Texture->pixel(0, 0);
            }
            if (pick(0, 5) == 0) b->EyelidColour = colour();
            for (int s = pick(0, 3); s > 0; --s) {
                auto spot = std::make_unique<TGr3DPaintBall>();
                spot->Diameter = pick(5, 120);
                spot->Direction = {static_cast<float>(pick(-9, 9)), static_cast<float>(pick(-9, 9)),
                                   static_cast<float>(pick(-9, 9))};
                spot->Colour = colour();
                spot->Fuzz = pick(0, 8);
                spot->OutlineKind = static_cast<std::uint8_t>(pick(0, 3));
                spot->OutlineWidth = pick(0, 3);
                spot->OutlineColour = colour();
                spot->Translucent = pick(0, 4) == 0;
                b->PaintBalls.push_back(std::move(spot));
            }
            balls.push_back(scene.Add(std::move(b)));
        }
        for (int i = pick(0, 12); i > 0; --i) {
            auto l = std::make_unique<TGr3DFurLine>();
            // Both ends may be the same ball, which leaves the line without a band to draw.
            l->Ball1 = balls[static_cast<std::size_t>(pick(0, ballCount - 1))];
            l->Ball2 = balls[static_cast<std::size_t>(pick(0, ballCount - 1))];
            l->Thickness1 = pick(0, 120);
            l->Thickness2 = pick(0, 120);
            l->Colour = colour();
            l->Fuzz = pick(0, 8);
            l->DrawLeftEdge = pick(0, 1) == 0;
            l->DrawRightEdge = pick(0, 1) == 0;
            l->LeftColour = colour();
            l->RightColour = colour();
            l->Ghosted = pick(0, 7) == 0;
            if (pick(0, 1) == 0) {
                l->Texture = textures[static_cast<std::size_t>(pick(0, 1))].get();
                l->TextureMode = static_cast<std::uint8_t>(pick(0, 2));
            }
            scene.Add(std::move(l));
        }
        // These point into this very object, so it has to stay where it was constructed.
        renderer.Scene = &scene;
        renderer.Camera = &camera;
    }

    // A frame the size of the view, or of width x height once they are
    // set, within clip or else the scene's own clip when it has one.
    TBitmap32 paint(int bands, const Rect32* clip = nullptr) {
        TBitmap32 buffer(width > 0 ? width : camera.ViewWidth, height > 0 ? height : camera.ViewHeight,
                         makeColor32(1, 2, 3));
        // A clip passed by the caller wins over sceneClip.
        if (clip == nullptr && sceneClip) clip = &*sceneClip;
        if (clip != nullptr) buffer.setClipRect(*clip);
        renderer.Bands = bands;
        renderer.Paint(buffer);
        return buffer;
    }

    // Zero means the camera's view size. Setting them lets a test change the view and the buffer
    // independently.
    int width = 0, height = 0;
    std::optional<Rect32> sceneClip;
    TGr3DCamera camera;
    TGr3Dscene scene;
    std::vector<std::unique_ptr<TBitmap32>> textures;
    // Owned by scene; balls added to the scene later are not listed here.
    std::vector<TGr3DFurBall*> balls;
    SceneRenderer renderer;
};

}  // namespace furloom::test
