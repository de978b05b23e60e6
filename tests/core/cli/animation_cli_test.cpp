/*
 * Runs the built command-line tool's animation command and compares its exit status, output and
 * error text. Most tests work on a small game folder assembled from a fixture module, where the
 * expected numbers are known exactly. They cover which frame is shown, whether a resource or a
 * loose file supplies it, and how refusals are worded. The last ones create a demo installation
 * with make-demo and query that instead.
 */
#include <gtest/gtest.h>

#include "core/cli/cli_run.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using furloom::testing::CliRun;
using furloom::testing::quoted;
using furloom::testing::readAll;

fs::path workDir() { return furloom::testing::cliWorkDir("animation_cli"); }

using furloom::testing::cli;

// A generation-5 game folder whose Dogz library is the hand-written fixture
// module (built by windres from tests/fixtures/animation_dogz.rc).
fs::path fixtureGame() {
    // Rebuilt from nothing at each call, because tests in one process share this path: loose files
    // or a swapped library left by one test would change the result of the next.
    const fs::path game = workDir() / "fixture_game";
    fs::remove_all(game);
    fs::create_directories(game / "resource");
    const fs::path module = fs::path(FURLOOM_FIXTURE_DIR) / "animation_dogz.dll";
    fs::copy_file(module, game / "resource" / "dogz 5 rez.dll");
    fs::copy_file(module, game / "resource" / "petz 5 rez.dll");  // detection only needs it to exist
    return game;
}

// Only the game path is quoted here. The rest goes to the shell as it stands, so it can hold
// several options.
std::string animation(const fs::path& game, const std::string& rest) {
    return "animation --petz 5=" + quoted(game) + " --wine-prefix '' " + rest;
}

TEST(CliAnimation, PrintsTheHandWrittenSkeleton) {
    const fs::path game = fixtureGame();
    struct Case {
        std::string args;
        std::string out;
    };
    // After three counts comes one row per ball, starting with its number. The last column stays
    // 30 and 50 in each case, even where the frame's own data has run out and reads as zeros.
    // Asking for frame 99 of 3 is no error: it shows the last frame, number 2.
    const Case cases[] = {
        // Frame 1 of animation 2.
        {"--species dog --animation 2 --frame 1",
         "balls: 2\nanimations: 3\nframes: 3\n0\t101\t-6\t8\t30\n1\t201\t-26\t-8\t50\n"},
        // Frame 2 is cut short by the end of its block: the rest reads as zeros.
        {"--species dog --animation 2 --frame 99",
         "balls: 2\nanimations: 3\nframes: 3\n0\t102\t-7\t0\t30\n1\t0\t0\t0\t50\n"},
        // Animation 0 lists its frames in reverse order; --frame defaults to 0.
        {"--species=dog --animation=0",
         "balls: 2\nanimations: 3\nframes: 2\n0\t11\t21\t31\t30\n1\t-11\t-21\t-31\t50\n"},
    };
    for (const auto& c : cases) {
        const CliRun r = cli(animation(game, c.args));
        EXPECT_EQ(r.status, 0) << c.args << r.err;
        EXPECT_EQ(r.out, c.out) << c.args;
    }
}

TEST(CliAnimation, ResourceComesBeforeLooseFileAndLooseFileBeforeNothing) {
    const fs::path game = fixtureGame();
    // Animation 1 has no resource: it is missing until a loose file exists
    // (its folder and name matched ignoring case, as on Windows).
    CliRun r = cli(animation(game, "--species dog --animation 1"));
    // A missing animation gives status 1. Requests refused outright, as in the next test, give 2.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Couldn't find a required animation \"DOG1.bdt\"\n");

    fs::create_directories(game / "PtzFiles" / "dog");
    // An empty loose file still counts as found: the command succeeds with 0 frames and prints no
    // ball rows.
    std::ofstream(game / "PtzFiles" / "dog" / "dog1.bdt", std::ios::binary) << "";
    // Animation 0 does have a resource, so these filler bytes must not be used. The output further
    // down has to equal that of the untouched game.
    std::ofstream(game / "PtzFiles" / "dog" / "dog0.bdt", std::ios::binary) << std::string(100, '\x7f');
    r = cli(animation(game, "--species dog --animation 1"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "balls: 2\nanimations: 3\nframes: 0\n");

    r = cli(animation(game, "--species dog --animation 0"));
    EXPECT_EQ(r.out, "balls: 2\nanimations: 3\nframes: 2\n0\t11\t21\t31\t30\n1\t-11\t-21\t-31\t50\n");
}

TEST(CliAnimation, RefusesWhatItCannotDo) {
    const fs::path game = fixtureGame();
    struct Case {
        std::string args;
        int status;
        std::string errStart;
    };
    // The fixture has 3 animations, numbered 0 to 2, so 3 is the first number past the end.
    const Case cases[] = {
        {"--species dog --animation 3", 2, "furloom-cli animation: Animation 3 does not exist"},
        {"--species cat --animation 0", 2, "furloom-cli animation: Catz not found"},
        {"--species cow --animation 0", 2, "furloom-cli animation: --species: cow not in {dog,cat}"},
        {"--species dog", 2, "furloom-cli animation: --animation is required"},
        {"--species dog --animation x1", 2, "furloom-cli animation: Could not convert: --animation = x1"},
    };
    for (const auto& c : cases) {
        const CliRun r = cli(animation(game, c.args));
        EXPECT_EQ(r.status, c.status) << c.args;
        // rfind with position 0 can match only at the very start, so this tests a prefix and
        // leaves the rest of the message free.
        EXPECT_EQ(r.err.rfind(c.errStart, 0), 0u) << c.args << ": " << r.err;
    }
    // No BHD in the Dogz library.
    fs::copy_file(fs::path(FURLOOM_FIXTURE_DIR) / "installation_dogz.dll", game / "resource" / "dogz 5 rez.dll",
                  fs::copy_options::overwrite_existing);
    // The game is still detected after the swap, so the failure comes from the library's contents
    // and not from a missing installation.
    const CliRun r = cli(animation(game, "--species dog --animation 0"));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "furloom-cli animation: Couldn't load DOG BHD file\n");
}

TEST(CliAnimation, WorksOnAFreshDemo) {
    const fs::path demo = workDir() / "demo";
    fs::remove_all(demo);
    CliRun made = cli("make-demo " + quoted(demo));
    ASSERT_EQ(made.status, 0) << made.err;

    // 211 is the last of the demo's 212 animations, which tests the upper end of the valid range.
    const CliRun dog = cli(animation(demo, "--species dog --animation 211 --frame 4"));
    ASSERT_EQ(dog.status, 0) << dog.err;
    std::istringstream lines(dog.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "balls: 67");
    std::getline(lines, line);
    EXPECT_EQ(line, "animations: 212");
    int balls = 0;
    std::getline(lines, line);  // frames
    while (std::getline(lines, line)) {
        // The tab after the number matters: without it, ball 1 would also accept a row starting
        // with 10.
        EXPECT_EQ(line.rfind(std::to_string(balls) + "\t", 0), 0u) << line;
        ++balls;
    }
    // The rows counted must agree with the 67 announced in the first line.
    EXPECT_EQ(balls, 67);

    const CliRun cat = cli(animation(demo, "--species cat --animation 0"));
    EXPECT_EQ(cat.status, 0) << cat.err;
    EXPECT_NE(cat.out.find("frames: 17\n"), std::string::npos);
}

TEST(CliMakeDemo, WantsOneFolder) {
    // Exactly one folder is accepted: both none and two are usage errors.
    EXPECT_EQ(cli("make-demo").status, 2);
    EXPECT_EQ(cli("make-demo a b").status, 2);
}

}  // namespace
