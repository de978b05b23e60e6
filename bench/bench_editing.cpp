// One undoable edit of the demo dog with 200 add balls beyond its own (270
// balls): applying it, undoing it and redoing it, each with the refreshes that
// follow (rebuild, scene, frame), and each without them. The ratio of undo and
// redo to the edit says whether keeping whole copies of the description is
// cheap enough: the refreshes, which every edit needs anyway, dominate.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "breedfile/installation.h"
#include "demo/demo_installation.h"
#include "description/ball_records.h"
#include "editing/document/breed_open.h"
#include "editing/document/refresh.h"
#include "editing/tools/scales_edit.h"
#include "demo_bench_breed.h"
#include "model/model_view.h"
#include "render/scene.h"

namespace {

struct BigDog {
    BigDog() {
        document = furloom::openBreedDocument(game.demoDog());
        furloom::TBreed& breed = document->breed();
        furloom::bench::addChainedAddBalls(breed);
        breed.SetView(&view);
        furloom::runRefreshes(breed, furloom::kRefreshAll);
        balls = static_cast<double>(breed.BallCache.size());
    }
    furloom::bench::DemoGameFolder game{"editing"};
    furloom::SceneView view;  // outlives the breed, whose drawable objects it holds
    std::unique_ptr<furloom::BreedDocument> document;
    double balls = 0;
};

BigDog& dog() {
    static BigDog d;
    return d;
}

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// A new "Change scales" edit applied, as the Apply button does.
void BM_Edit(benchmark::State& state) {
    auto& d = dog();
    const unsigned refresh = state.range(0) != 0 ? furloom::kRefreshAll : furloom::kRefreshNone;
    int height = 100;
    for (auto _ : state) {
        auto edit = furloom::changeScales(height = height == 100 ? 101 : 100, 100);
        const auto start = Clock::now();
        edit->redo(*d.document);
        furloom::runRefreshes(d.document->breed(), refresh);
        state.SetIterationTime(seconds(start));
        // The edit's copy of the old description goes outside the timing, as it
        // would later on the undo stack.
        edit.reset();
    }
    state.counters["balls"] = d.balls;
}
BENCHMARK(BM_Edit)->Arg(1)->Arg(0)->ArgName("refresh")->UseManualTime()->Unit(benchmark::kMicrosecond);

// Undo, or redo, of one applied edit.
void undoOrRedo(benchmark::State& state, bool undo) {
    auto& d = dog();
    const unsigned refresh = state.range(0) != 0 ? furloom::kRefreshAll : furloom::kRefreshNone;
    auto edit = furloom::changeScales(150, 90);
    edit->redo(*d.document);
    furloom::runRefreshes(d.document->breed(), furloom::kRefreshAll);
    for (auto _ : state) {
        if (!undo) edit->undo(*d.document);
        const auto start = Clock::now();
        if (undo) edit->undo(*d.document);
        else edit->redo(*d.document);
        furloom::runRefreshes(d.document->breed(), refresh);
        state.SetIterationTime(seconds(start));
        if (undo) edit->redo(*d.document);
    }
    edit->undo(*d.document);
    furloom::runRefreshes(d.document->breed(), furloom::kRefreshAll);
}

void BM_Undo(benchmark::State& state) { undoOrRedo(state, true); }
BENCHMARK(BM_Undo)->Arg(1)->Arg(0)->ArgName("refresh")->UseManualTime()->Unit(benchmark::kMicrosecond);
void BM_Redo(benchmark::State& state) { undoOrRedo(state, false); }
BENCHMARK(BM_Redo)->Arg(1)->Arg(0)->ArgName("refresh")->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
