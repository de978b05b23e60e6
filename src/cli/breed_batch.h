#pragma once
#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace CLI {
class App;
}

namespace furloom::cli {

// The commands that work on whole collections take files and folders; a
// folder stands for every breed file below it.
struct BatchOptions {
    std::vector<std::string> inputs;
    int jobs = 1;
    bool json = false;
};

// Declares FILE... (required), --jobs N (default: the number of cores) and,
// when withJson, --json on a command's parser.
void addBatchOptions(CLI::App& app, BatchOptions& options, const std::string& fileHelp, bool withJson = true);

// A file name ending in .dog or .cat in any letter case.
bool hasBreedFileExtension(const std::filesystem::path& path);

// The files the inputs name, in the order given: a file as it stands (whether
// it exists or not: reading it is the command's job and its failure one
// file's result), a folder as every breed file below it, sorted by path. A
// folder that cannot be searched or holds no breed file is a problem.
struct BreedFileList {
    std::vector<std::filesystem::path> files;
    // The folder each file was found in, as given; empty for a file given itself.
    std::vector<std::filesystem::path> foundIn;
    std::vector<std::string> problems;
    bool anyFolder = false;
};
BreedFileList collectBreedFiles(const std::vector<std::string>& inputs);

// What one file gave: its exit status and its text for standard output and
// standard error, printed together once the file is done.
struct FileResult {
    int status = 0;
    std::string out;
    std::string err;
};

// Prints results one file at a time: with several files (or any folder) each
// file's text follows a "==> FILE <==" line, files apart by an empty line;
// a lone file's text stands alone, as the single-file commands always printed it.
class ResultPrinter {
public:
    explicit ResultPrinter(bool withHeaders) : withHeaders_(withHeaders) {}
    void print(const std::filesystem::path& file, const FileResult& result);

private:
    bool withHeaders_;
    bool first_ = true;
};

// Runs work(i) for i = 0 .. count - 1, up to jobs at a time on as many
// threads, and hands each result to take in the order of i as soon as it and
// every result before it are ready. The threads take runs of consecutive items
// (up to 16, fewer when there are few), so that handing work over costs little
// beside items that take a tenth of a millisecond; at most twice jobs runs are
// under way or waiting to be taken at any time, so memory does not grow with
// count. work must not throw; take runs on the calling thread.
template <class Result>
void runInOrder(std::size_t count, int jobs, const std::function<Result(std::size_t)>& work,
                const std::function<void(std::size_t, Result&&)>& take) {
    if (jobs <= 1 || count <= 1) {
        for (std::size_t i = 0; i < count; ++i) take(i, work(i));
        return;
    }
    const std::size_t threads = std::min(static_cast<std::size_t>(jobs), count);
    const std::size_t run = std::clamp<std::size_t>(count / (threads * 16), 1, 16);
    const std::size_t runs = (count + run - 1) / run;
    // Run r waits for its turn in slot r % window: it is claimed only once
    // every run window or more before it has been taken.
    const std::size_t window = 2 * threads;
    std::vector<std::optional<std::vector<Result>>> slots(window);
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t claimed = 0;
    std::size_t taken = 0;
    bool stopped = false;
    const auto worker = [&] {
        for (;;) {
            std::size_t r = 0;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return stopped || claimed == runs || claimed < taken + window; });
                if (stopped || claimed == runs) return;
                r = claimed++;
            }
            std::vector<Result> results;
            results.reserve(std::min(count, (r + 1) * run) - r * run);
            for (std::size_t i = r * run; i < std::min(count, (r + 1) * run); ++i) results.push_back(work(i));
            {
                const std::lock_guard lock(mutex);
                slots[r % window] = std::move(results);
            }
            changed.notify_all();
        }
    };
    std::vector<std::jthread> pool;
    // Declared after the pool, so that the threads are told to stop before
    // they are joined, also when take throws.
    struct Stop {
        std::mutex& mutex;
        std::condition_variable& changed;
        bool& stopped;
        ~Stop() {
            {
                const std::lock_guard lock(mutex);
                stopped = true;
            }
            changed.notify_all();
        }
    } stop{mutex, changed, stopped};
    for (std::size_t t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (std::size_t r = 0; r < runs; ++r) {
        std::vector<Result> results;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return slots[r % window].has_value(); });
            results = std::move(*slots[r % window]);
            slots[r % window].reset();
            ++taken;
        }
        changed.notify_all();
        for (std::size_t k = 0; k < results.size(); ++k) take(r * run + k, std::move(results[k]));
    }
}

// The number of cores this process may run on.
int availableCores();

// The status of a run over many files: the worst of the files' statuses.
inline int worseStatus(int a, int b) { return a > b ? a : b; }

// A whole run of a command over the files its inputs name: each file's result
// printed whole, in order; folder problems reported on standard error. Returns
// the worst status (1 at least when a folder had a problem).
int runOverFiles(const std::string& command, const BatchOptions& options, const BreedFileList& list,
                 const std::function<FileResult(std::size_t index)>& work);
int runOverFiles(const std::string& command, const BatchOptions& options,
                 const std::function<FileResult(const std::filesystem::path&)>& work);

}  // namespace furloom::cli
