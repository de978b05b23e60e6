// Committing a grown description into a 1 MB breed module, against the cost of
// copying the same file (the floor for any rewrite that replaces the file),
// both measured in every iteration, in wall and in CPU time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

#include "breedfile/pe_create.h"
#include "breedfile/resource_update.h"
#include "common/file_io.h"

namespace {

namespace fs = std::filesystem;

struct Module {
    fs::path dir;
    fs::path path;
    std::vector<std::uint8_t> description;

    Module() {
        dir = fs::temp_directory_path() / "furloom_bench_pe";
        fs::create_directories(dir);
        path = dir / "big.dog";
        furloom::createEmptyResourceModule(path);
        auto h = furloom::ResourceUpdate::begin(path);
        std::vector<std::uint8_t> texture(1u << 20);
        for (std::size_t i = 0; i < texture.size(); ++i) texture[i] = static_cast<std::uint8_t>(i * 7);
        h->update("BMP", "HAIR10", 1033u, texture);
        const std::string line = "12, 34, 56, 78, 90, 12, 34 ; a ball of the description\r\n";
        for (int i = 0; i < 400; ++i) description.insert(description.end(), line.begin(), line.end());
        h->update("LNZ", "DACHS", 1033u, description);
        h->commit();
    }
    ~Module() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

Module& module() {
    static Module m;
    return m;
}

void BM_CopyModule(benchmark::State& state) {
    const auto target = module().dir / "copy.dog";
    for (auto _ : state) furloom::writeFileAtomically(target, furloom::readFile(module().path));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(fs::file_size(module().path)));
}

// Wall and CPU time (user and system, of this process) of one call.
struct Cost {
    double wall = 0;
    double cpu = 0;
    Cost& operator+=(const Cost& o) {
        wall += o.wall;
        cpu += o.cpu;
        return *this;
    }
};

double cpuSeconds() {
    timespec ts{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

template <typename F>
Cost measure(F&& f) {
    const auto wall = std::chrono::steady_clock::now();
    const double cpu = cpuSeconds();
    f();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count(), cpuSeconds() - cpu};
}

void BM_CommitGrownDescription(benchmark::State& state) {
    const auto copyTarget = module().dir / "copy.dog";
    std::size_t grow = 0;
    Cost copy;
    Cost commit;
    for (auto _ : state) {
        // The floor, measured in the same iteration: the file read and written
        // atomically as it is.
        copy += measure([&] { furloom::writeFileAtomically(copyTarget, furloom::readFile(module().path)); });
        // Alternate between two grown sizes so every commit really rewrites.
        grow = grow == 2000 ? 4000 : 2000;
        std::vector<std::uint8_t> text = module().description;
        text.insert(text.end(), grow, 'x');
        const Cost one = measure([&] {
            auto h = furloom::ResourceUpdate::begin(module().path);
            h->update("LNZ", "DACHS", 1033u, text);
            h->commit();
        });
        commit += one;
        state.SetIterationTime(one.wall);
    }
    const auto n = static_cast<double>(state.iterations());
    state.SetLabel("each iteration: copy = readFile + writeFileAtomically of the module, then commit = "
                   "begin + update + commit; wall: steady_clock, cpu: process CPU clock (user + system)");
    state.counters["copy_ms"] = copy.wall / n * 1000;
    state.counters["copy_cpu_ms"] = copy.cpu / n * 1000;
    state.counters["commit_cpu_ms"] = commit.cpu / n * 1000;
    state.counters["ratio_to_copy"] = commit.wall / copy.wall;
    state.counters["cpu_ratio_to_copy"] = commit.cpu / copy.cpu;
}

BENCHMARK(BM_CopyModule)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommitGrownDescription)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
