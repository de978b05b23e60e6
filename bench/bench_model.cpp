// Resolving the demo dog with 200 add balls beyond its own: a full Rebuild and
// the per-frame UpdatePositions, against the least a frame must do (asking the
// skeleton for every base ball), measured in the same run. Then one whole
// frame of the plain demo dog as the viewer paints it at its starting size and
// camera, against painting the background alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "breedfile/installation.h"
#include "demo/demo_installation.h"
#include "description/ball_records.h"
#include "editing/framing.h"
#include "model/breed_file.h"
#include "model/model_view.h"
#include "render/camera.h"
#include "render/raster.h"
#include "render/scene_renderer.h"

namespace {

constexpr int kExtraAddBalls = 200;

struct DemoDog {
    DemoDog() {
        std::string pattern = (std::filesystem::temp_directory_path() / "furloom-bench-model-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        dir = pattern;
        furloom::demo::makeDemoInstallation(dir);
        auto installation = std::make_unique<furloom::GameInstallation>(
            std::array<std::filesystem::path, 4>{{{}, {}, {}, dir}}, std::make_unique<furloom::NoGameRegistry>());
        installation->detect();
        // Textures are looked up in the process-wide installation.
        furloom::GameInstallation::setCurrent(std::move(installation));
        furloom::BreedFileLoad how;
        breed = furloom::loadBreedFile(dir / "resource" / "dogz" / "demo.dog", how);
        // Chains of four: each add ball hangs on a base ball or on the one before.
        const int first = breed->BallCount() + breed->AddBallCount();
        for (int i = 0; i < kExtraAddBalls; ++i) {
            auto ball = std::make_unique<furloom::TLNZAddball>();
            ball->BaseBall = i % 4 == 0 ? (i * 7) % breed->BallCount() : first + i - 1;
            ball->X = i % 5;
            ball->Y = -3;
            ball->Z = 2;
            ball->BallSize = 6;
            breed->GetSection("Add Ball").ActiveLines().Add(std::move(ball));
        }
        breed->Rebuild();
        breed->UpdatePositions();
    }
    ~DemoDog() {
        breed.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::filesystem::path dir;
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

class BenchView : public furloom::ModelView {
public:
    furloom::TGr3Dscene& scene() override { return scene_; }
    void repaint() override {}
    furloom::PaintToolState paintToolState() const override { return {}; }

private:
    furloom::TGr3Dscene scene_;
};

// The demo dog as loaded, bound to a scene, seen by the starting orbit camera
// around the framed pet.
struct DemoDogScene {
    DemoDogScene() {
        furloom::BreedFileLoad how;
        breed = furloom::loadBreedFile(dog().dir / "resource" / "dogz" / "demo.dog", how);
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
    BenchView view;  // outlives the breed, whose drawable objects it holds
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

}  // namespace
