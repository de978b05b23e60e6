// One click of the ball colour tool on the demo dog with 200 add balls beyond
// its own, as the editor handles it: pick the ball under the mouse, make and
// apply the undoable edit, run every refresh and paint the frame; against
// painting one frame alone of the same pet. Then the paint-ball preview
// rebuilt after a camera step, for a ball with 200 spots, against a frame;
// and one step of a ball drag.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "demo_bench_breed.h"
#include "breedfile/installation.h"
#include "demo/demo_installation.h"
#include "description/ball_records.h"
#include "editing/document/breed_document.h"
#include "editing/document/refresh.h"
#include "editing/tools/paint_ball_tools.h"
#include "editing/tools/tool_edits.h"
#include "model/breed_file.h"
#include "model/model_view.h"
#include "render/camera.h"
#include "render/fur_ball.h"
#include "render/scene_renderer.h"

namespace {

constexpr int kViewWidth = 913;
constexpr int kViewHeight = 600;

struct BigDog {
    BigDog() {
        furloom::BreedFileLoad how;
        auto breed = furloom::loadBreedFile(game.demoDog(), how);
        furloom::bench::addChainedAddBalls(*breed);
        breed->SetView(&view);
        breed->SetDisplayOptions(furloom::kDefaultDisplayOptions);
        document = std::make_unique<furloom::BreedDocument>(std::move(breed), game.demoDog(), u"DEMO");
        furloom::runRefreshes(document->breed(), furloom::kRefreshAll);
        camera.SetViewport(kViewWidth, kViewHeight);
        camera.Position = furloom::TVector3{1000, 0, 0};
        camera.SetTarget(furloom::TVector3{0, 0, 0});
        renderer.Scene = &view.scene();
        renderer.Camera = &camera;
    }
    furloom::bench::DemoGameFolder game{"tools"};
    furloom::SceneView view;  // outlives the breed, whose drawable objects it holds
    std::unique_ptr<furloom::BreedDocument> document;
    furloom::TGr3DCamera camera;
    furloom::SceneRenderer renderer;
};

BigDog& dog() {
    static BigDog d;
    return d;
}

void BM_FrameAlone(benchmark::State& state) {
    BigDog& pet = dog();
    furloom::TBitmap32 buffer(kViewWidth, kViewHeight);
    for (auto _ : state) {
        pet.renderer.Paint(buffer);
        benchmark::DoNotOptimize(buffer.pixels().data());
    }
    state.counters["balls"] = static_cast<double>(pet.document->breed().BallCache.size());
}
BENCHMARK(BM_FrameAlone)->Unit(benchmark::kMillisecond);

void BM_ColourToolClick(benchmark::State& state) {
    BigDog& pet = dog();
    furloom::TBitmap32 buffer(kViewWidth, kViewHeight);
    pet.renderer.Paint(buffer);
    furloom::ToolOptions options;
    options.Target = furloom::ApplyTo::Overrides;
    int colour = 0;
    for (auto _ : state) {
        auto* ball = pet.renderer.PickObjectOf<furloom::TGr3DFurBall>(kViewWidth / 2, kViewHeight / 2, false);
        const int n = ball != nullptr ? ball->Id : 0;
        options.Colour = (colour++ % 200) + 1;
        // The edit is dropped after it ran, as an undo stack full of clicks
        // would otherwise grow without end here.
        furloom::ToolEdit click = furloom::ballToolEdit(furloom::ToolCode::BallColour, {n}, options, false);
        click.Edit->redo(*pet.document);
        furloom::runRefreshes(pet.document->breed(), click.Edit->refreshes());
        pet.renderer.Paint(buffer);
        benchmark::DoNotOptimize(buffer.pixels().data());
    }
}
BENCHMARK(BM_ColourToolClick)->Unit(benchmark::kMillisecond);

// One step of dragging a ball with "Move Ball", with its refreshes and the
// frame: the step as an edit of its own that merges into the drag's command
// (merged:1), against the same change made in place on the description
// (merged:0). The steps go back and forth so that the pet stays as it was.
void BM_MoveDragStep(benchmark::State& state) {
    BigDog& pet = dog();
    furloom::TBreed& breed = pet.document->breed();
    furloom::TBitmap32 buffer(kViewWidth, kViewHeight);
    const bool merged = state.range(0) != 0;
    furloom::ToolEdit drag = furloom::moveBallEdit(1, {1, 0, 0}, false);
    drag.Edit->redo(*pet.document);
    furloom::runRefreshes(breed, furloom::kRefreshAll);
    int dx = 1;
    for (auto _ : state) {
        dx = -dx;
        const furloom::BallMove move{dx, 0, 0};
        if (merged) {
            auto step = furloom::moveBallStep(1, move, false);
            step->redo(*pet.document);
            if (!drag.Edit->mergeWith(*step)) state.SkipWithError("the step did not merge");
        } else {
            furloom::moveBall(breed, 1, move, false);
        }
        furloom::runRefreshes(breed, furloom::kRefreshAll);
        pet.renderer.Paint(buffer);
        benchmark::DoNotOptimize(buffer.pixels().data());
    }
    drag.Edit->undo(*pet.document);
    furloom::runRefreshes(breed, furloom::kRefreshAll);
}
BENCHMARK(BM_MoveDragStep)->Arg(0)->Arg(1)->ArgName("merged")->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// "Apply tool to balls" with every ball of the pet chosen, as one edit.
void BM_ColourToolOnAllBalls(benchmark::State& state) {
    BigDog& pet = dog();
    furloom::ToolOptions options;
    std::vector<int> all(pet.document->breed().BallCache.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    int colour = 0;
    for (auto _ : state) {
        options.Colour = (colour++ % 200) + 1;
        furloom::ToolEdit edit = furloom::ballToolEdit(furloom::ToolCode::BallColour, all, options, true);
        edit.Edit->redo(*pet.document);
        furloom::runRefreshes(pet.document->breed(), edit.Edit->refreshes());
    }
    state.counters["balls"] = static_cast<double>(all.size());
}
BENCHMARK(BM_ColourToolOnAllBalls)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

constexpr int kSpots = 200;
constexpr int kSpottedBall = 52;  // the head

// The demo dog with 200 spots on its head, which is selected with "Add a
// paint ball", so every other ball and line is faded.
struct SpottedDog {
    SpottedDog() {
        furloom::BreedFileLoad how;
        breed = furloom::loadBreedFile(dog().game.demoDog(), how);
        for (int i = 0; i < kSpots; ++i) {
            const double a = i * 0.7;
            auto spot = furloom::makePaintBall(kSpottedBall, {}, furloom::TVector3{std::cos(a), std::sin(a * 1.3), 0.4});
            spot->Diameter = 10 + i % 20;
            breed->GetSection("Paint Ballz").ActiveLines().Add(std::move(spot));
        }
        view.tools.PaintToolsActive = true;
        view.tools.SelectedBall = kSpottedBall;
        view.tools.CurrentTool = furloom::PaintToolState::Tool::AddPaintBall;
        breed->SetView(&view);
        breed->SetDisplayOptions(furloom::kDefaultDisplayOptions);
        furloom::runRefreshes(*breed, furloom::kRefreshAll);
        camera.SetViewport(kViewWidth, kViewHeight);
        camera.Position = furloom::TVector3{1000, 0, 0};
        camera.SetTarget(furloom::TVector3{0, 0, 0});
        renderer.Scene = &view.scene();
        renderer.Camera = &camera;
    }
    // One step of orbiting, then the preview where the camera now looks.
    void orbitAndRebuildPreview() {
        angle += 0.01;
        camera.Position = furloom::TVector3{1000 * std::cos(angle), 0, 1000 * std::sin(angle)};
        camera.SetTarget(furloom::TVector3{0, 0, 0});
        const auto& c = *breed->BallCache[kSpottedBall];
        const furloom::TVector3 centre{static_cast<double>(c.X), static_cast<double>(c.Y), static_cast<double>(c.Z)};
        trial = furloom::makePaintBall(kSpottedBall, {}, furloom::directionFromCentre(centre, camera.Position));
        view.tools.TrialPaintBalls = {trial.get()};
        breed->UpdateBallScene(kSpottedBall);
    }
    furloom::SceneView view;
    std::unique_ptr<furloom::TBreed> breed;
    std::unique_ptr<furloom::TLNZPaintball> trial;
    furloom::TGr3DCamera camera;
    furloom::SceneRenderer renderer;
    double angle = 0;
};

SpottedDog& spotted() {
    static SpottedDog d;
    return d;
}

void BM_SpottedFrame(benchmark::State& state) {
    SpottedDog& pet = spotted();
    pet.orbitAndRebuildPreview();
    furloom::TBitmap32 buffer(kViewWidth, kViewHeight);
    for (auto _ : state) {
        pet.renderer.Paint(buffer);
        benchmark::DoNotOptimize(buffer.pixels().data());
    }
}
BENCHMARK(BM_SpottedFrame)->Unit(benchmark::kMillisecond);

void BM_PaintPreviewOnCameraMove(benchmark::State& state) {
    SpottedDog& pet = spotted();
    for (auto _ : state) {
        pet.orbitAndRebuildPreview();
        benchmark::ClobberMemory();
    }
    state.counters["spots"] = static_cast<double>(kSpots);
}
BENCHMARK(BM_PaintPreviewOnCameraMove)->Unit(benchmark::kMillisecond);

}  // namespace
