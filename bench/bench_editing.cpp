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
#include "editing/breed_open.h"
#include "editing/refresh.h"
#include "editing/scales_edit.h"
#include "model/model_view.h"
#include "render/scene.h"

namespace {

constexpr int kExtraAddBalls = 200;

class BenchView : public furloom::ModelView {
public:
    furloom::TGr3Dscene& scene() override { return scene_; }
    void repaint() override {}
    furloom::PaintToolState paintToolState() const override { return {}; }

private:
    furloom::TGr3Dscene scene_;
};

struct BigDog {
    BigDog() {
        std::string pattern = (std::filesystem::temp_directory_path() / "furloom-bench-editing-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        dir = pattern;
        furloom::demo::makeDemoInstallation(dir);
        auto installation = std::make_unique<furloom::GameInstallation>(
            std::array<std::filesystem::path, 4>{{{}, {}, {}, dir}}, std::make_unique<furloom::NoGameRegistry>());
        installation->detect();
        furloom::GameInstallation::setCurrent(std::move(installation));
        document = furloom::openBreedDocument(dir / "resource" / "dogz" / "demo.dog");
        furloom::TBreed& breed = document->breed();
        // Chains of four: each add ball hangs on a base ball or on the one before.
        const int first = breed.BallCount() + breed.AddBallCount();
        for (int i = 0; i < kExtraAddBalls; ++i) {
            auto ball = std::make_unique<furloom::TLNZAddball>();
            ball->BaseBall = i % 4 == 0 ? (i * 7) % breed.BallCount() : first + i - 1;
            ball->X = i % 5;
            ball->Y = -3;
            ball->Z = 2;
            ball->BallSize = 6;
            breed.GetSection("Add Ball").ActiveLines().Add(std::move(ball));
        }
        breed.SetView(&view);
        furloom::runRefreshes(breed, furloom::kRefreshAll);
        balls = static_cast<double>(breed.BallCache.size());
    }
    ~BigDog() {
        document.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::filesystem::path dir;
    BenchView view;  // outlives the breed, whose drawable objects it holds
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
