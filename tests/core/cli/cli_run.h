// Running the built furloom-cli from a test, with its output and errors apart.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace furloom::testing {

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

inline std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeAll(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// A folder below the build's fixtures for one test process and one purpose:
// ctest runs tests side by side, each in a process of its own.
inline std::filesystem::path cliWorkDir(const std::string& purpose) {
    auto dir = std::filesystem::path(FURLOOM_FIXTURE_DIR) / purpose / std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// furloom-cli with args (already quoted as the shell needs), after the
// environment settings in env ("NAME=value ", quoted likewise).
inline CliRun runCli(const std::string& args, const std::string& env = {}) {
    const auto errFile = cliWorkDir("cli_stderr") / "stderr.txt";
    const std::string command = env + "'" + FURLOOM_CLI + "' " + args + " 2>" + quoted(errFile);
    CliRun r{};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {-1, "", "popen failed"};
    char buf[4096];
    std::size_t n = 0;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) r.out.append(buf, n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.err = readAll(errFile);
    return r;
}

// The helper every CLI test calls: furloom-cli with args.
inline CliRun cli(const std::string& args) { return runCli(args); }

}  // namespace furloom::testing
