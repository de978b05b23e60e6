// A full frame of a synthetic pet against the fastest fill of the frame with
// its background: x_fastest_fill is the wall time of the frames over that of
// the fills, both timed the same way, alternately, in the same run.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "render/fur_ball.h"
#include "render/fur_line.h"
#include "render/palettes.h"
#include "render/raster.h"
#include "render/scene_renderer.h"

// Counts heap allocations so the frame can show it allocates nothing. The
// replacement pairs malloc with free itself, which the compiler cannot see.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long> gAllocations{0};
}
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace furloom;

constexpr int kWidth = 913;
constexpr int kHeight = 600;

struct PetScene {
    TGr3DCamera camera;
    TGr3Dscene scene;
    std::vector<std::unique_ptr<TBitmap32>> textures;
    SceneRenderer renderer;
    std::vector<TGr3DFurBall*> balls;

    PetScene() {
        camera.Position = {1000, 0, 0};  // distance 1000, elevation 0, azimuth 0
        camera.SetViewport(kWidth, kHeight);
        std::mt19937 rng(7);
        for (int t = 0; t < 4; ++t) {
            auto tex = std::make_unique<TBitmap32>(32, 32);
            for (auto& p : tex->pixels()) p = PaletteColour(static_cast<int>(rng() % 256));
            textures.push_back(std::move(tex));
        }
        auto ball = [&](double x, double y, double z, int radius) {
            auto b = std::make_unique<TGr3DFurBall>();
            const int n = static_cast<int>(balls.size());
            b->Position = {x, y, z};
            b->Radius = radius;
            b->Id = n;
            b->Colour = PaletteColour(40 + n % 60);
            b->OutlineColour = PaletteColour(39);
            b->OutlineKind = static_cast<std::uint8_t>(1 + n % 3);
            b->OutlineWidth = 1 + n % 2;
            b->Fuzz = n % 8;
            if (n % 4 != 3) {
                b->Texture = textures[static_cast<std::size_t>(n) % textures.size()].get();
                b->TextureMode = static_cast<std::uint8_t>(n % 3);
                b->TextureKey = PaletteColour(50);
            }
            if (n % 3 == 0) {
                for (int s = 0; s < 3; ++s) {
                    auto spot = std::make_unique<TGr3DPaintBall>();
                    spot->Diameter = 30 + 15 * s;
                    spot->Direction = {1.0f, 0.3f * static_cast<float>(s - 1), 0.2f};
                    spot->Colour = PaletteColour(10 + 7 * s);
                    spot->Fuzz = s;
                    spot->OutlineKind = static_cast<std::uint8_t>(1 + s);
                    spot->OutlineWidth = 1;
                    spot->OutlineColour = PaletteColour(39);
                    b->PaintBalls.push_back(std::move(spot));
                }
            }
            balls.push_back(scene.Add(std::move(b)));
        };
        // Body along z, about 350 units from nose to tail.
        for (int i = 0; i < 16; ++i) ball(10.0 * std::sin(i), 10.0 * std::cos(i * 0.7), -120.0 + 16.0 * i, 38);
        for (int i = 0; i < 14; ++i)  // head
            ball(15.0 * std::cos(i), -70.0 + 6.0 * (i % 5), 150.0 + 4.0 * (i % 7), 18 + i % 10);
        for (int leg = 0; leg < 4; ++leg)  // four legs of eight balls
            for (int i = 0; i < 8; ++i)
                ball(leg % 2 ? 30.0 : -30.0, 20.0 + 15.0 * i, leg < 2 ? -90.0 : 90.0, 14);
        for (int i = 0; i < 10; ++i) ball(0, -10.0 - 6.0 * i, -140.0 - 8.0 * i, 9);  // tail
        for (int i = 0; i < 8; ++i) ball(20.0 - 5.0 * i, -100.0 + 3.0 * i, 140.0 + 5.0 * i, 8);  // ears, eyes, nose
        balls[60]->OutlineKind = kOutlineBlackBall;
        balls[61]->EyelidColour = PaletteColour(9);
        // Lines along the legs and tail, and across the body.
        auto line = [&](int a, int b) {
            auto l = std::make_unique<TGr3DFurLine>();
            l->Ball1 = balls[static_cast<std::size_t>(a)];
            l->Ball2 = balls[static_cast<std::size_t>(b)];
            l->Thickness1 = 80;
            l->Thickness2 = 60;
            l->Colour = PaletteColour(45 + a % 20);
            l->Fuzz = a % 4;
            l->DrawLeftEdge = l->DrawRightEdge = true;
            l->LeftColour = l->RightColour = PaletteColour(39);
            if (a % 2 == 0) l->Texture = textures[0].get();
            scene.Add(std::move(l));
        };
        for (int leg = 0; leg < 4; ++leg)
            for (int i = 0; i < 7; ++i) line(30 + 8 * leg + i, 31 + 8 * leg + i);
        for (int i = 0; i < 9; ++i) line(62 + i, 63 + i);
        for (int i = 0; i < 3; ++i) line(4 * i, 4 * i + 3);
        renderer.Camera = &camera;
        renderer.Scene = &scene;
    }
};

// The floor of any frame: every pixel set once to its background colour, the
// colours prepared beforehand (the gradient is one colour per row), with the
// fastest fill there is.
class FastestFill {
public:
    explicit FastestFill(TBitmap32& buffer) {
        drawBackgroundGradient(buffer);
        for (int y = 0; y < buffer.height(); ++y) rowColours_.push_back(buffer.pixel(0, y));
    }
    void operator()(TBitmap32& buffer) const {
        const auto width = static_cast<std::size_t>(buffer.width());
        for (int y = 0; y < buffer.height(); ++y) fillPixels(buffer.row(y), width, rowColours_[static_cast<std::size_t>(y)]);
    }

private:
    std::vector<TColor32> rowColours_;
};

void BM_FastestFill(benchmark::State& state) {
    TBitmap32 buffer(kWidth, kHeight);
    const FastestFill fill(buffer);
    for (auto _ : state) {
        fill(buffer);
        benchmark::DoNotOptimize(buffer.pixels().data());
        benchmark::ClobberMemory();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FastestFill);

// The renderer's own background, which every frame starts with.
void BM_Background(benchmark::State& state) {
    TBitmap32 buffer(kWidth, kHeight);
    for (auto _ : state) {
        drawBackgroundGradient(buffer);
        benchmark::DoNotOptimize(buffer.pixels().data());
        benchmark::ClobberMemory();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Background);

// bands: as the renderer chooses (0), or how many to cut the frame into (1
// draws on the calling thread alone). Frames and fills are timed alike and
// alternately, in blocks of kBlock, each block after the same pause: long
// enough for drawing helpers to go to sleep (they wait 200 us for another
// frame), so that a helper still spinning after the frames cannot slow the
// fills, as it did when every fill was timed right after a frame.
constexpr int kBlock = 16;
constexpr auto kPause = std::chrono::milliseconds(1);

// A camera turned by 0.002 radians from the last frame's, back and forth
// within 0.2 radians, so that consecutive frames never see the pet alike.
class TurningCamera {
public:
    void next(TGr3DCamera& camera) {
        const double angle = 0.002 * (frame_++ % 100);
        camera.Position = {1000.0 * std::cos(angle), 0, 1000.0 * std::sin(angle)};
        camera.SetTarget({0, 0, 0});
    }

private:
    int frame_ = 1;  // the first frame already differs from the pet's own camera
};

// What changes from frame to frame.
enum class Motion {
    None,        // the pet and camera stand still
    Turning,     // the camera turns
    OneRecolour  // one ball of the body changes colour, as while it is edited
};

void fullFrame(benchmark::State& state, int bands, Motion motion) {
    PetScene pet;
    pet.renderer.Bands = bands;
    TBitmap32 buffer(kWidth, kHeight);
    const FastestFill fill(buffer);
    TurningCamera turning;
    TGr3DFurBall& edited = *pet.balls[8];
    const TColor32 colours[2] = {edited.Colour, PaletteColour(20)};
    int frame = 0;
    const auto paint = [&] {
        if (motion == Motion::Turning) turning.next(pet.camera);
        if (motion == Motion::OneRecolour) edited.Colour = colours[++frame % 2];
        pet.renderer.Paint(buffer);
    };
    paint();  // first frame: row buffers and shade tables
    const auto block = [&buffer](auto draw) {
        std::this_thread::sleep_for(kPause);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kBlock; ++i) {
            draw();
            benchmark::DoNotOptimize(buffer.pixels().data());
            benchmark::ClobberMemory();
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    double frameSeconds = 0;
    double fillSeconds = 0;
    for (auto _ : state) {
        frameSeconds += block(paint);
        fillSeconds += block([&] { fill(buffer); });
    }
    // Outside the timing loop, where the framework itself allocates nothing.
    const long beforeCheck = gAllocations.load();
    for (int i = 0; i < 20; ++i) paint();
    const double frames = static_cast<double>(state.iterations()) * kBlock;
    state.counters["allocs_per_frame"] = static_cast<double>(gAllocations.load() - beforeCheck) / 20.0;
    state.counters["objects"] = static_cast<double>(pet.renderer.DrawList().size());
    state.counters["replayed"] = static_cast<double>(pet.renderer.Replayed());
    state.counters["frame_us"] = frameSeconds / frames * 1e6;
    state.counters["fill_us"] = fillSeconds / frames * 1e6;
    state.counters["x_fastest_fill"] = frameSeconds / fillSeconds;
    state.SetLabel(std::string("x_fastest_fill: wall time of frames / of fastest fills; both timed in alternating "
                               "blocks of 16, each block after a 1 ms pause; ") +
                   (motion == Motion::Turning ? "the camera turns every frame, so no object is replayed"
                    : motion == Motion::OneRecolour
                        ? "one ball of the body changes colour every frame; the other objects are replayed, "
                          "and the bands the ball is not on are written as the last frame left them"
                        : "the pet and camera stand still, so unchanged objects are replayed and every band "
                          "is written as the last frame left it"));
}

// The frame as the viewer draws it: in bands while they are clearly faster.
void BM_FullFrame(benchmark::State& state) { fullFrame(state, 0, Motion::None); }
BENCHMARK(BM_FullFrame);

// The same frame drawn by one thread.
void BM_FullFrameOneThread(benchmark::State& state) { fullFrame(state, 1, Motion::None); }
BENCHMARK(BM_FullFrameOneThread);

// Always in eight bands on every core (what the renderer cuts a frame into
// on two cores when it goes in bands): what the bands add or cost here.
void BM_FullFrameEightBands(benchmark::State& state) { fullFrame(state, 8, Motion::None); }
BENCHMARK(BM_FullFrameEightBands);

// The frame that can reuse nothing: the camera turns a little every frame.
void BM_FullFrameMoving(benchmark::State& state) { fullFrame(state, 0, Motion::Turning); }
BENCHMARK(BM_FullFrameMoving);

// The frame while one ball is being edited: every other object is replayed.
void BM_FullFrameOneBallChanging(benchmark::State& state) { fullFrame(state, 0, Motion::OneRecolour); }
BENCHMARK(BM_FullFrameOneBallChanging);

}  // namespace
