// Loading one animation of a game-sized skeleton (67 balls, 480 animations of
// 8 to 40 frames), against copying the same bytes, measured in the same run;
// and loading one from a library file of the demo installation as the editor
// does it (open the module, find the resource, parse), against reading the
// library file whole.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "common/file_io.h"
#include "demo/demo_installation.h"
#include "model/animation_game_source.h"

#include "model/animation_writer.h"
#include "model/base_ball_manager.h"

namespace {

constexpr int kBalls = 67;
constexpr int kAnimations = 480;

struct GameSizedData {
    GameSizedData() {
        SkeletonData s;
        s.ballSizes.assign(kBalls, 40);
        for (int a = 0; a < kAnimations; ++a) {
            std::vector<furloom::AnimationFrame> frames(static_cast<std::size_t>(8 + a % 33));
            for (std::size_t i = 0; i < frames.size(); ++i) {
                for (int b = 0; b < kBalls; ++b) {
                    frames[i].balls.push_back({static_cast<std::int16_t>(b + static_cast<int>(i)),
                                               static_cast<std::int16_t>(-b), static_cast<std::int16_t>(a % 100), 0,
                                               0});
                }
            }
            s.animations.push_back(std::move(frames));
        }
        bhd = furloom::encodeBHD(s);
        bdt = furloom::encodeBDT(s.animations[kAnimations - 1], kBalls);  // 40 frames
    }
    using SkeletonData = furloom::SkeletonData;
    std::vector<std::uint8_t> bhd;
    std::vector<std::uint8_t> bdt;
};

const GameSizedData& data() {
    static const GameSizedData d;
    return d;
}

// The baseline: a copy of the animation's bytes, the least any load must do.
void BM_CopyAnimationBytes(benchmark::State& state) {
    const auto& d = data();
    std::vector<std::uint8_t> copy(d.bdt.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), d.bdt.data(), d.bdt.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * d.bdt.size()));
}
BENCHMARK(BM_CopyAnimationBytes);

// What the editor does when the user picks an animation: fetch it from the
// source, parse it, and read every ball of the first frame.
void BM_LoadAnimation(benchmark::State& state) {
    const auto& d = data();
    auto source = std::make_unique<furloom::MemoryAnimationSource>();
    source->setHeader("DOG", d.bhd);
    source->setAnimation("DOG", kAnimations - 1, d.bdt);
    furloom::TBaseBallManager manager(std::move(source), "DOG");
    manager.LoadHeader();
    for (auto _ : state) {
        manager.LoadAnimation(kAnimations - 1);
        for (int b = 0; b < kBalls; ++b) benchmark::DoNotOptimize(manager.GetBall(b));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * d.bdt.size()));
}
BENCHMARK(BM_LoadAnimation);

void BM_LoadHeader(benchmark::State& state) {
    const auto& d = data();
    furloom::TBHDReader header;
    for (auto _ : state) {
        header.ReadFromStream(d.bhd);
        benchmark::DoNotOptimize(header.AnimationCount());
    }
}
BENCHMARK(BM_LoadHeader);

// One animation step of the whole skeleton, as the animation timer does it.
void BM_StepAndReadAllBalls(benchmark::State& state) {
    const auto& d = data();
    auto source = std::make_unique<furloom::MemoryAnimationSource>();
    source->setHeader("DOG", d.bhd);
    source->setAnimation("DOG", kAnimations - 1, d.bdt);
    furloom::TBaseBallManager manager(std::move(source), "DOG");
    manager.LoadHeader();
    manager.LoadAnimation(kAnimations - 1);
    for (auto _ : state) {
        manager.NextFrame();
        for (int b = 0; b < kBalls; ++b) benchmark::DoNotOptimize(manager.GetBall(b));
    }
}
BENCHMARK(BM_StepAndReadAllBalls);

// A demo installation in a temporary folder, made once for the run.
struct DemoFolder {
    DemoFolder() : root(std::filesystem::temp_directory_path() / "furloom-bench-animation") {
        furloom::demo::makeDemoInstallation(root);
    }
    ~DemoFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    std::filesystem::path library() const { return root / "resource" / "dogz 5 rez.dll"; }
    std::filesystem::path root;
};

const DemoFolder& demoFolder() {
    static const DemoFolder d;
    return d;
}

// The baseline for the file case: reading the library file whole.
void BM_ReadLibraryFile(benchmark::State& state) {
    const auto path = demoFolder().library();
    for (auto _ : state) benchmark::DoNotOptimize(furloom::readFile(path));
}
BENCHMARK(BM_ReadLibraryFile);

void BM_LoadAnimationFromLibrary(benchmark::State& state) {
    const auto& d = demoFolder();
    furloom::TBaseBallManager manager(d.root, d.library(), "DOG");
    manager.LoadHeader();
    for (auto _ : state) {
        manager.LoadAnimation(0);
        benchmark::DoNotOptimize(manager.GetBall(0));
    }
}
BENCHMARK(BM_LoadAnimationFromLibrary);

}  // namespace
