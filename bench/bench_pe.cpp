// Committing a grown description into a 1 MB breed module, against the cost of
// copying the same file (the floor for any rewrite that replaces the file).
#include <benchmark/benchmark.h>

#include <chrono>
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

double copySeconds() {
    const auto target = module().dir / "copy.dog";
    const auto start = std::chrono::steady_clock::now();
    constexpr int kRuns = 20;
    for (int i = 0; i < kRuns; ++i) {
        furloom::writeFileAtomically(target, furloom::readFile(module().path));
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRuns;
}

void BM_CopyModule(benchmark::State& state) {
    const auto target = module().dir / "copy.dog";
    for (auto _ : state) furloom::writeFileAtomically(target, furloom::readFile(module().path));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(fs::file_size(module().path)));
}

void BM_CommitGrownDescription(benchmark::State& state) {
    const double baseline = copySeconds();
    std::size_t grow = 0;
    double total = 0;
    for (auto _ : state) {
        // Alternate between two grown sizes so every commit really rewrites.
        grow = grow == 2000 ? 4000 : 2000;
        std::vector<std::uint8_t> text = module().description;
        text.insert(text.end(), grow, 'x');
        const auto start = std::chrono::steady_clock::now();
        auto h = furloom::ResourceUpdate::begin(module().path);
        h->update("LNZ", "DACHS", 1033u, text);
        h->commit();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["copy_ms"] = baseline * 1000;
    state.counters["ratio_to_copy"] = total / static_cast<double>(state.iterations()) / baseline;
}

BENCHMARK(BM_CopyModule)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommitGrownDescription)->Unit(benchmark::kMillisecond);

}  // namespace
