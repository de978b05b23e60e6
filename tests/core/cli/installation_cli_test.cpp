// furloom-cli installation and texture, run as a user runs them.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "core/breedfile/installation_test_support.h"

namespace furloom {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

// The status stays -1 until a child has exited by itself, so a pipe that could not be opened or a
// run ended by a signal never matches the 0, 1 or 2 the tests expect.
struct CliRun {
    int status = -1;
    std::string out;
};

// Single quotes keep every argument literal for the shell.
std::string quoted(const std::string& s) {
    // Nothing can be escaped inside single quotes, so a quote in the argument closes the string,
    // adds an escaped quote and opens it again: a'b becomes 'a'\''b'. An empty argument becomes ''
    // and still reaches the tool as an argument.
    std::string q = "'";
    for (char c : s) q += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

CliRun runCli(const std::vector<std::string>& args) {
    std::string command = quoted(FURLOOM_CLI);
    for (const auto& a : args) command += " " + quoted(a);
    // Only standard output is captured. Dropping standard error lets the tests compare the whole
    // output exactly, but a failing run shows no error text here.
    command += " 2>/dev/null";
    CliRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buf{};
    std::size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) run.out.append(buf.data(), n);
    // The output has to be read to its end first: closing the pipe early could stop a child that
    // is still writing. The result is a wait status, not an exit code, so it is decoded before
    // use.
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

TEST(InstallationCliTest, ReportsTheGameFoundInAWinePrefix) {
    TempDir prefix;
    const fs::path game = testing::layOutWinePetz5(prefix.path());
    // An empty path means the fixture modules could not be laid out, so the test is skipped rather
    // than failed.
    if (game.empty()) GTEST_SKIP() << "fixture modules not built (no mingw toolchain)";
    const CliRun run = runCli({"installation", "--wine-prefix", prefix.path().string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Using Catz version 5 (" + (game / "Resource" / "Catz 5 Rez.dll").string() +
                           ")\nUsing Dogz version 5 (" + (game / "Resource" / "Dogz 5 Rez.dll").string() + ")\n\n");
}

TEST(InstallationCliTest, ConfiguredFoldersWorkWithoutARegistry) {
    TempDir dir;
    testing::writeTestFile(dir / "p3" / "resource" / "petz 3 rez.dll");
    testing::writeTestFile(dir / "p3" / "resource" / "catz 3 rez.dll");
    // The empty --wine-prefix= leaves the --petz folder, given as version=folder, as the one
    // source. That folder holds no Dogz file, which costs a message but not the status: one game
    // is enough for 0.
    const CliRun run = runCli({"installation", "--wine-prefix=", "--petz", "3=" + (dir / "p3").string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Using Catz version 3 (" + (dir / "p3" / "resource" / "catz 3 rez.dll").string() +
                           ")\nDogz not found. You will only be able to edit Catz in this session\n\n");

    // The prefix folder is never created, so no game is found and the status is 1. The message is
    // still expected on standard output.
    const CliRun none = runCli({"installation", "--wine-prefix", (dir / "no-prefix").string()});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out,
              "Petz not found. You must set up your Petz folders in the settings before you can edit Petz\n\n");
}

TEST(InstallationCliTest, TexturePrintsKindLocationAndName) {
    TempDir prefix;
    const fs::path game = testing::layOutWinePetz5(prefix.path());
    if (game.empty()) GTEST_SKIP() << "fixture modules not built (no mingw toolchain)";
    const std::string wine = "--wine-prefix=" + prefix.path().string();

    // The three fields are separated by tabs. The location has the file's spelling on disk,
    // Hair10.BMP, while the name keeps the spelling asked for, hair10.bmp.
    CliRun run = runCli({"texture", "\\art\\textures\\hair10.bmp", wine});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "2\t" + (game / "Art" / "Textures" / "Hair10.BMP").string() + "\thair10.bmp\n");

    // Options may stand before or after the texture path, and a --breed file that was not created
    // does not stop the search. The picture is found inside the module here, so the location is
    // the DLL and the name is INPETZ, without folder or extension.
    run = runCli({"texture", wine, "\\art\\inpetz.bmp", "--breed", (prefix / "none.dog").string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "1\t" + (game / "Resource" / "Petz 5 Rez.dll").string() + "\tINPETZ\n");

    // A path that climbs out of the game folder finds nothing: the line is still printed, with
    // kind 0 and two empty fields, and the status is 1.
    run = runCli({"texture", "\\..\\..\\system.reg", wine});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "0\t\t\n");
}

TEST(InstallationCliTest, RefusesMalformedGameOptions) {
    for (const auto& args : std::vector<std::vector<std::string>>{{"installation", "--petz", "6=/x"},
                                                                  {"installation", "--petz", "5"},
                                                                  {"installation", "--petz"},
                                                                  {"installation", "--wine-prefix"},
                                                                  {"installation", "extra"},
                                                                  {"texture", "--wine-prefix="},
                                                                  {"texture", "a", "b", "--wine-prefix="}}) {
        // A malformed command line gives 2, apart from the 1 for a search that found nothing. Each
        // list needs at least two entries, as args[1] labels a failure.
        EXPECT_EQ(runCli(args).status, 2) << args[1];
    }
}

}  // namespace
}  // namespace furloom
