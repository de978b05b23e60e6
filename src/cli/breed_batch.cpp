/*
 * Runs one piece of work over many breed files and merges the outcomes into a single exit status.
 * The inputs are first expanded into a flat file list, with folder problems collected beside it
 * instead of stopping the run. The work is then handed out by index, and each result is printed
 * and folded into the status.
 */
#include "breed_batch.h"

#include <CLI/CLI.hpp>
#include <sched.h>

#include <algorithm>
#include <iostream>
#include <system_error>

#include "common/ascii_case.h"
#include "description/variation_group.h"

namespace furloom::cli {

namespace fs = std::filesystem;

void addBatchOptions(CLI::App& app, BatchOptions& options, const std::string& fileHelp, bool withJson) {
    app.add_option("FILE", options.inputs, fileHelp)->required();
    // Set before the option is added, because capture_default_str() records the value held at that
    // moment for the help text. The options are bound by reference, so the caller's object must
    // outlive parsing.
    options.jobs = availableCores();
    app.add_option("-j,--jobs", options.jobs, "files worked on at the same time (default: the number of cores)")
        ->type_name("N")
        ->check(CLI::Range(1, 256))
        ->capture_default_str();
    if (withJson) app.add_flag("--json", options.json, "print one JSON object per file, one per line");
}

int availableCores() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    // Counts the cores this process may run on, not those of the machine: pinned to 2 of 16, it
    // gives 2. If the call fails, the hardware count is used, which may be 0 when unknown, hence
    // the minimum of 1.
    if (sched_getaffinity(0, sizeof cores, &cores) == 0) return std::max(1, CPU_COUNT(&cores));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

bool hasBreedFileExtension(const fs::path& path) {
    const std::string ext = asciiLower(path.extension().string());
    return ext == ".dog" || ext == ".cat";
}

// Keeps files and foundIn the same length, index for index. Inputs "a.dog pets", with two breed
// files in pets, give three files and foundIn "", "pets", "pets". A file reached twice is listed
// twice.
BreedFileList collectBreedFiles(const std::vector<std::string>& inputs) {
    BreedFileList list;
    for (const std::string& input : inputs) {
        std::error_code ec;
        // Anything that is not a folder is taken as named, whatever its extension and even if it
        // does not exist; the work has to report that.
        if (!fs::is_directory(input, ec)) {
            list.files.emplace_back(input);
            list.foundIn.emplace_back();
            continue;
        }
        list.anyFolder = true;
        std::vector<fs::path> found;
        // Links to folders are not followed, so a link back up cannot loop.
        fs::recursive_directory_iterator it(input, fs::directory_options::skip_permission_denied, ec);
        // The error_code forms report failures without throwing. A failed increment ends the walk,
        // but files found before it are still added below.
        for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (hasBreedFileExtension(it->path()) && it->is_regular_file(ec)) found.push_back(it->path());
        }
        if (ec) {
            list.problems.push_back(input + ": " + ec.message());
        } else if (found.empty()) {
            list.problems.push_back(input + ": no .dog or .cat files in this folder");
        }
        // Directory order is unspecified, so sorting makes runs repeatable. Only this folder's
        // files are sorted; the inputs keep their command-line order.
        std::sort(found.begin(), found.end());
        list.files.insert(list.files.end(), found.begin(), found.end());
        // Fills only the new slots, leaving entries of earlier inputs as they were.
        list.foundIn.resize(list.files.size(), input);
    }
    return list;
}

void ResultPrinter::print(const fs::path& file, const FileResult& result) {
    if (withHeaders_) {
        std::cout << (first_ ? "" : "\n") << "==> " << file.string() << " <==\n";
        first_ = false;
    }
    std::cout << result.out;
    if (!result.err.empty()) {
        // Kept in step with the file's output where both go to one terminal.
        std::cout.flush();
        std::cerr << result.err;
        std::cerr.flush();
    }
}

int runOverFiles(const std::string& command, const BatchOptions& options,
                 const std::function<FileResult(const fs::path&)>& work) {
    const BreedFileList list = collectBreedFiles(options.inputs);
    return runOverFiles(command, options, list, [&](std::size_t i) { return work(list.files[i]); });
}

int runOverFiles(const std::string& command, const BatchOptions& options, const BreedFileList& list,
                 const std::function<FileResult(std::size_t index)>& work) {
    // A description that leaves the choice of a variation open gets its first:
    // the random choice is the editor's, its generator is not to be shared by
    // threads, and a run over the same files should print the same.
    setVariationPicker([](int) { return 0; });
    // A folder problem makes the run fail even if every file succeeds.
    int status = list.problems.empty() ? 0 : 1;
    for (const auto& problem : list.problems) std::cerr << "furloom-cli " << command << ": " << problem << '\n';
    // One file found through a folder still gets a header, as the user did not name it; JSON
    // output never has headers.
    ResultPrinter printer(!options.json && (list.anyFolder || list.files.size() > 1));
    runInOrder<FileResult>(
        list.files.size(), options.jobs, work,
        [&](std::size_t i, FileResult&& result) {
            printer.print(list.files[i], result);
            status = worseStatus(status, result.status);
        });
    return status;
}

}  // namespace furloom::cli
