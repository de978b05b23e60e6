// A demo installation for the editing tests, breed files made in it, and
// running a piece of a test in a child process (as an ordinary user, or under
// a file-size limit that makes writes fail part way like a full disk).
#pragma once
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "breedfile/installation.h"
#include "common/file_io.h"
#include "demo/demo_breeds.h"
#include "demo/demo_installation.h"

namespace furloom::testing {

namespace fs = std::filesystem;

// One demo installation per test suite, made the process-wide one.
class DemoInstallationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = fs::temp_directory_path() / ("furloom_editing_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        demo::makeDemoInstallation(root_);
        // Everyone may read it, whatever the umask: some tests run as an ordinary user.
        const auto readable = fs::perms::group_read | fs::perms::others_read;
        const auto enterable = fs::perms::group_exec | fs::perms::others_exec;
        fs::permissions(root_, readable | enterable, fs::perm_options::add);
        for (const auto& entry : fs::recursive_directory_iterator(root_))
            fs::permissions(entry.path(), entry.is_directory() ? readable | enterable : readable,
                            fs::perm_options::add);
        auto installation = std::make_unique<GameInstallation>(std::array<fs::path, 4>{{{}, {}, {}, root_}},
                                                               std::make_unique<NoGameRegistry>());
        installation->detect();
        GameInstallation::setCurrent(std::move(installation));
    }
    static void TearDownTestSuite() {
        GameInstallation::setCurrent(std::make_unique<GameInstallation>());
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = root_ / "scratch" / info->name();
        fs::create_directories(dir_);
        for (const auto& d : {root_ / "scratch", dir_})
            fs::permissions(d, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    static const fs::path& root() { return root_; }
    const fs::path& dir() const { return dir_; }
    static std::string bytes(const fs::path& p) {
        const auto b = readFile(p);
        return std::string(b.begin(), b.end());
    }

    static inline fs::path root_;
    fs::path dir_;
};

// Runs body in a child process and returns its exit status (body's result;
// 100 for an escaped exception, 101 for a crash). As root the child first
// becomes "nobody", so that permission bits count; a file size limit makes
// every write past it fail (SIGXFSZ ignored), as a full disk does.
inline int inChild(const std::function<int()>& body, bool asOrdinaryUser, rlim_t fileSizeLimit = RLIM_INFINITY) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        int status = 100;
        if (asOrdinaryUser && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(102);
        if (fileSizeLimit != RLIM_INFINITY) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(103);
        }
        try {
            status = body();
        } catch (...) {
            status = 100;
        }
        ::_exit(status);
    }
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : 101;
}

}  // namespace furloom::testing
