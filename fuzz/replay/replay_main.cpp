// Feeds every file of the folders named on the command line to a fuzz
// target's entry point, without libFuzzer: the corpus and every input that
// once crashed run as an ordinary test in every build. A target that crashes,
// aborts or trips a sanitizer fails the test; the file being fed is printed
// first so that the failure names it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER...\n", argv[0]);
        return 2;
    }
    std::size_t fed = 0;
    for (int a = 1; a < argc; ++a) {
        const fs::path folder = argv[a];
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) {
            std::fprintf(stderr, "%s: not a folder\n", folder.c_str());
            return 2;
        }
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::ifstream in(file, std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "%s: cannot read\n", file.c_str());
                return 2;
            }
            const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            std::printf("%s (%zu bytes)\n", file.c_str(), bytes.size());
            std::fflush(stdout);
            // Copied so that a read past the end is a read past a heap block,
            // which the sanitizers see.
            std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
            const std::uint8_t* begin = data.empty() ? nullptr : data.data();
            LLVMFuzzerTestOneInput(begin, data.size());
            ++fed;
        }
    }
    std::printf("%zu inputs, none failed\n", fed);
    if (fed == 0) {
        std::fprintf(stderr, "no inputs: an empty corpus checks nothing\n");
        return 1;
    }
    return 0;
}
