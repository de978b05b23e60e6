// Resolving the demo dog with 200 add balls beyond its own: a full Rebuild and
// the per-frame UpdatePositions, against the least a frame must do (asking the
// skeleton for every base ball), measured in the same run. Then one whole
// frame of the plain demo dog as the viewer paints it at its starting size and
// camera, against painting the background alone, and frames of the 271-ball
// dog, standing still and playing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "demo_bench_breed.h"
#include "breedfile/installation.h"
#include "demo/demo_installation.h"
#include "description/ball_records.h"
#include "editing/document/framing.h"
#include "model/breed_file.h"
#include "model/model_view.h"
#include "render/camera.h"
#include "render/raster.h"
#include "render/scene_renderer.h"

namespace {

struct DemoDog {
    DemoDog() {
        furloom::BreedFileLoad how;
        breed = furloom::loadBreedFile(game.demoDog(), how);
        furloom::bench::addChainedAddBalls(*breed);
        breed->Rebuild();
        breed->UpdatePositions();
    }
    furloom::bench::DemoGameFolder game{"model"};
    std::unique_ptr<furloom::TBreed> breed;
};

DemoDog& dog() {
    static DemoDog d;
    return d;
}

void BM_SkeletonLookups(benchmark::State& state) {
    auto& breed = *dog().breed;
    const int n = breed.BallCount();
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < n; ++i) sum += breed.BaseBalls->GetBall(i).X;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_SkeletonLookups);

void BM_UpdatePositions(benchmark::State& state) {
    auto& breed = *dog().breed;
    for (auto _ : state) {
        breed.UpdatePositions();
        benchmark::ClobberMemory();
    }
    state.counters["balls"] = static_cast<double>(breed.BallCache.size());
}
BENCHMARK(BM_UpdatePositions);

void BM_Rebuild(benchmark::State& state) {
    auto& breed = *dog().breed;
    for (auto _ : state) {
        breed.Rebuild();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Rebuild);

constexpr int kViewWidth = 913;
constexpr int kViewHeight = 600;

// The demo dog as loaded (with extra add balls when asked), bound to a scene,
// seen by the starting orbit camera around the framed pet.
struct DemoDogScene {
    explicit DemoDogScene(int extraAddBalls = 0) {
        furloom::BreedFileLoad how;
        breed = furloom::loadBreedFile(dog().game.demoDog(), how);
        if (extraAddBalls > 0) furloom::bench::addChainedAddBalls(*breed, extraAddBalls);
        breed->SetView(&view);
        breed->SetDisplayOptions(furloom::kDefaultDisplayOptions);
        breed->Reinit();
        breed->UpdateScene();
        breed->UpdateFrame();
        // The pet framed as the editor shows it on load.
        const furloom::PetFraming framing = furloom::framePet(*breed, kViewWidth, kViewHeight);
        camera.SetViewport(kViewWidth, kViewHeight);
        camera.Position = framing.Target + furloom::TVector3{framing.Distance, 0, 0};
        camera.SetTarget(framing.Target);
        renderer.Scene = &view.scene();
        renderer.Camera = &camera;
    }
    furloom::SceneView view;  // outlives the breed, whose drawable objects it holds
    std::unique_ptr<furloom::TBreed> breed;
    furloom::TGr3DCamera camera;
    furloom::SceneRenderer renderer;
};

void BM_DemoDogBackgroundOnly(benchmark::State& state) {
    furloom::TBitmap32 buffer(kViewWidth, kViewHeight);
    for (auto _ : state) {
        furloom::drawBackgroundGradient(buffer);
        benchmark::DoNotOptimize(buffer.pixels().data());
    }
}
BENCHMARK(BM_DemoDogBackgroundOnly);

void BM_DemoDogFrame(benchmark::State& state) {
    static DemoDogScene pet;
    furloom::TBitmap32 buffer(kViewWidth, kViewHeight);
    pet.renderer.Paint(buffer);
    for (auto _ : state) {
        pet.breed->BaseBalls->NextFrame();
        pet.breed->UpdateFrame();
        pet.renderer.Paint(buffer);
        benchmark::DoNotOptimize(buffer.pixels().data());
    }
    state.counters["objects"] = static_cast<double>(pet.renderer.DrawList().size());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DemoDogFrame);

// The 271-ball dog standing still, as while it is being edited: the frame
// alone, repainted with nothing changed; bands as the renderer chooses (0) or
// one thread alone (1).
void demoDog271Still(benchmark::State& state, int bands) {
    static DemoDogScene pet(furloom::bench::kExtraAddBalls);
    pet.renderer.Bands = bands;
    furloom::TBitmap32 buffer(kViewWidth, kViewHeight);
    pet.renderer.Paint(buffer);
    for (auto _ : state) {
        pet.renderer.Paint(buffer);
        benchmark::DoNotOptimize(buffer.pixels().data());
        benchmark::ClobberMemory();
    }
    state.counters["balls"] = static_cast<double>(pet.breed->BallCache.size());
    state.counters["objects"] = static_cast<double>(pet.renderer.DrawList().size());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
void BM_DemoDog271Still(benchmark::State& state) { demoDog271Still(state, 0); }
BENCHMARK(BM_DemoDog271Still)->UseRealTime();
void BM_DemoDog271StillOneThread(benchmark::State& state) { demoDog271Still(state, 1); }
BENCHMARK(BM_DemoDog271StillOneThread)->UseRealTime();

// The 271-ball dog playing its animation: every frame moves the balls, then
// paints them; fps counts both.
void BM_DemoDog271Playing(benchmark::State& state) {
    static DemoDogScene pet(furloom::bench::kExtraAddBalls);
    furloom::TBitmap32 buffer(kViewWidth, kViewHeight);
    pet.renderer.Paint(buffer);
    for (auto _ : state) {
        pet.breed->BaseBalls->NextFrame();
        pet.breed->UpdateFrame();
        pet.renderer.Paint(buffer);
        benchmark::DoNotOptimize(buffer.pixels().data());
        benchmark::ClobberMemory();
    }
    state.counters["balls"] = static_cast<double>(pet.breed->BallCache.size());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DemoDog271Playing)->UseRealTime();

}  // namespace
