// furloom-cli check over a folder of 1,000 breeds, with one job and with two,
// against reading and parsing each description alone in this process: the
// share of the run that is not the work itself (start-up, finding the files,
// printing, handing work to threads) and how the run scales over cores. Each
// run of the command also reports its peak memory (kB), which must not grow
// with the number of breeds.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "breedfile/description_resource.h"
#include "demo/demo_breeds.h"
#include "demo/demo_installation.h"
#include "description/lnz_decoder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kBreeds = 1000;
constexpr int kPerFolder = 100;

// The demo breed's description, varied by i: its add balls grow in number (0
// to 149 more) and colour, and every tenth has a line the parser rejects.
std::string variedDescription(furloom::demo::Species species, int i) {
    std::string text = furloom::demo::demoDescription(species);
    const std::string header = "[Add Ball]\r\n";
    std::string extra;
    for (int k = 0; k < (i * 37) % 150; ++k) {
        extra += std::to_string(k % 60) + ", 0, -" + std::to_string(10 + k % 30) + ", " + std::to_string(k % 7) + ", " +
                 std::to_string(10 + (i + k) % 140) + ", 39, 55, 4, 0, 1, " + std::to_string(8 + k % 20) +
                 ", 0, 0 ;extra " + std::to_string(k) + "\r\n";
    }
    if (i % 10 == 0) extra += "1, 2, 3 ;a line cut short\r\n";
    text.insert(text.find(header) + header.size(), extra);
    return text;
}

// 1,000 breeds in ten folders of 100 (dogs and cats alternating), made once.
class Collection {
public:
    Collection() {
        std::string pattern = (fs::temp_directory_path() / "furloom-bench-collection-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        dir = pattern;
        for (int i = 0; i < kBreeds; ++i) {
            const auto species = i % 2 == 0 ? furloom::demo::Species::Dog : furloom::demo::Species::Cat;
            const fs::path folder = dir / ("part" + std::to_string(i / kPerFolder));
            fs::create_directories(folder);
            const fs::path file = folder / ("breed" + std::to_string(i) + (i % 2 == 0 ? ".dog" : ".cat"));
            furloom::demo::writeDemoBreedFile(file, species, {{"DEMO", variedDescription(species, i)}}, 10000 + i,
                                              "Bench " + std::to_string(i));
            files.push_back(file);
        }
    }
    ~Collection() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    Collection(const Collection&) = delete;
    Collection& operator=(const Collection&) = delete;

    fs::path dir;
    std::vector<fs::path> files;
};

const Collection& collection() {
    static const Collection made;
    return made;
}

// The work itself: every description read from its breed file and parsed.
void BM_BaselineReadAndParse(benchmark::State& state) {
    const auto& files = collection().files;
    for (auto _ : state) {
        for (const auto& file : files) {
            const furloom::BreedDescription read = furloom::readBreedDescription(file);
            furloom::TLNZDecoder document;
            document.LoadFromText(std::string_view(reinterpret_cast<const char*>(read.Bytes.data()), read.Bytes.size()));
            benchmark::DoNotOptimize(document.Sections.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(files.size()));
}
BENCHMARK(BM_BaselineReadAndParse)->Unit(benchmark::kMillisecond)->UseRealTime();

// furloom-cli check FOLDER --jobs N, its output thrown away; returns its peak
// memory in kB.
long runCheck(const fs::path& folder, int jobs) {
    const std::string cli = FURLOOM_CLI;
    std::vector<std::string> args = {cli, "check", folder.string(), "--jobs", std::to_string(jobs)};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, cli.c_str(), &actions, nullptr, argv.data(), environ) != 0) std::abort();
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    // Every tenth breed has a line the parser rejects: exit status 1.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 1) std::abort();
    return usage.ru_maxrss;
}

// Argument 0: breeds (100: one folder, 1,000: all); argument 1: jobs.
void BM_Check(benchmark::State& state) {
    const fs::path folder =
        state.range(0) == kPerFolder ? collection().dir / "part0" : collection().dir;
    long peak = 0;
    for (auto _ : state) peak = runCheck(folder, static_cast<int>(state.range(1)));
    state.counters["peak_kB"] = static_cast<double>(peak);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Check)
    ->Args({kBreeds, 1})
    ->Args({kBreeds, 2})
    ->Args({kPerFolder, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
