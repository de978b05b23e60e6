/*
 * Gives tests scratch folders, copies of fixture modules and a way to have a written module read
 * back by a Python script. checkPe builds a shell command, runCommand collects its output and exit
 * status, and splitLines cuts the output into lines. The build must define the macros that name
 * the fixture folder, the source folder and the interpreter.
 */
#pragma once
// Shared by the breed file layer's tests: fixture modules built by the mingw
// binutils, scratch copies, and the independent read-back through pefile.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/file_io.h"

namespace furloom::testing {

namespace fs = std::filesystem;

inline fs::path fixturePath(const std::string& name) { return fs::path(FURLOOM_FIXTURE_DIR) / name; }

// A folder of its own per test, removed afterwards.
class ScratchDir {
public:
    // Must run inside a test, because the folder is named after the current one. Two objects in
    // one test share that folder and the second wipes it, so the first must be gone by then.
    ScratchDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Parameterized tests have slashes in their names, which would otherwise create nested
        // folders.
        for (auto& c : name)
            if (c == '/') c = '_';
        path_ = fs::temp_directory_path() / ("furloom_pe_" + name);
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const fs::path& path() const { return path_; }
    fs::path copyOf(const std::string& fixture, const std::string& as = {}) const {
        const fs::path to = path_ / (as.empty() ? fixture : as);
        fs::copy_file(fixturePath(fixture), to, fs::copy_options::overwrite_existing);
        return to;
    }
    fs::path write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        const fs::path to = path_ / name;
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before the path is returned.
        std::ofstream(to, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<std::streamsize>(bytes.size()));
        return to;
    }

private:
    fs::path path_;
};

struct CommandResult {
    // Stays -1 when the pipe cannot be opened or the command does not exit normally.
    int status = -1;
    std::string out;
};

inline CommandResult runCommand(const std::string& command) {
    CommandResult r;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen((command + " 2>&1").c_str(), "r"), ::pclose);
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    std::size_t n = 0;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe.get())) > 0) r.out.append(buf.data(), n);
    // release() stops the deleter from closing the pipe a second time; closing by hand is what
    // yields the exit status.
    const int raw = ::pclose(pipe.release());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

inline std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(c);
        }
    }
    // Keeps a last line without a newline: "a\nb" gives two lines, and so does "a\nb\n".
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// check_pe.py through the system python that has pefile.
inline std::vector<std::string> checkPe(const std::string& command, const fs::path& file) {
    const auto r = runCommand(std::string(FURLOOM_PE_PYTHON) + " '" + FURLOOM_SOURCE_DIR +
                              "/tests/fixtures/check_pe.py' " + command + " '" + file.string() + "'");
    EXPECT_EQ(r.status, 0) << r.out;
    return splitLines(r.out);
}

inline std::string sha256Of(const ScratchDir& dir, const std::vector<std::uint8_t>& bytes) {
    const auto lines = checkPe("sha256", dir.write("hash.bin", bytes));
    return lines.empty() ? std::string() : lines.front();
}

inline std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace furloom::testing
