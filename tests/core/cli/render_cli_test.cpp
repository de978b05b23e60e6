// render frames the pet unless the target is given.
#include <gtest/gtest.h>

#include "core/cli/cli_run.h"

namespace {

namespace fs = std::filesystem;

using furloom::testing::CliRun;
using furloom::testing::quoted;

using furloom::testing::cli;

TEST(CliRender, FramesThePetOrLooksWhereItIsTold) {
    const fs::path dir = furloom::testing::cliWorkDir("render_cli");
    const fs::path demo = dir / "demo";
    // Output of an earlier run is cleared so that make-demo starts from nothing.
    fs::remove_all(demo);
    ASSERT_EQ(cli("make-demo " + quoted(demo)).status, 0);
    // The string ends in "-o " so that each call can add its own output path and then further
    // options.
    const std::string render = "render " + quoted(demo / "resource" / "dogz" / "demo.dog") + " --petz 5=" +
                               quoted(demo) + " --wine-prefix '' --size 200x150 -o ";
    const fs::path framed = dir / "framed.png";
    const fs::path literal = dir / "literal.png";
    EXPECT_EQ(cli(render + quoted(framed)).status, 0);
    EXPECT_EQ(cli(render + quoted(literal) + " --target 0,0,0 --distance 1000").status, 0);
    // The two commands differ in --target and --distance alone, so equal files would mean that the
    // options had no effect or that the default view was not framed on the pet.
    EXPECT_NE(furloom::testing::readAll(framed), furloom::testing::readAll(literal));
    // A target needs three numbers and a distance may not be zero. Both are command line errors,
    // status 2.
    EXPECT_EQ(cli(render + quoted(literal) + " --target 1,2").status, 2);
    EXPECT_EQ(cli(render + quoted(literal) + " --distance 0").status, 2);
}

TEST(CliRender, GeneColouredBallsTakeTheColourAsked) {
    const fs::path dir = furloom::testing::cliWorkDir("render_genetic_cli");
    const fs::path demo = dir / "demo";
    fs::remove_all(demo);
    ASSERT_EQ(cli("make-demo " + quoted(demo)).status, 0);
    // Every base ball of colour -1, which the game fills from the pet's genes.
    const fs::path breed = demo / "resource" / "dogz" / "demo.dog";
    const fs::path text = dir / "genes.lnz";
    {
        std::string lnz = "[Ballz Info]\r\n";
        // The text gives all 67 balls the same line, so no ball keeps a colour of its own that
        // could hide the effect of the option.
        for (int i = 0; i < 67; ++i) lnz += "-1, 39, -1, 0, 1, 0, 0, -1\r\n";
        furloom::testing::writeAll(text, lnz);
    }
    // The breed is rewritten in place and has to be ready before the renders below, which read the
    // same file.
    ASSERT_EQ(cli("inject " + quoted(breed) + " " + quoted(text)).status, 0);
    const std::string render = "render " + quoted(breed) + " --petz 5=" + quoted(demo) +
                               " --wine-prefix '' --size 120x90 -o ";
    const fs::path black = dir / "black.png", asDefault = dir / "default.png", coloured = dir / "coloured.png";
    ASSERT_EQ(cli(render + quoted(asDefault)).status, 0);
    ASSERT_EQ(cli(render + quoted(black) + " --genetic-colour -1").status, 0);
    ASSERT_EQ(cli(render + quoted(coloured) + " --genetic-colour 100").status, 0);
    // Leaving the option out must equal -1 byte for byte, which also relies on equal renders
    // giving equal PNG files. The next check shows that 100 really reaches the balls.
    EXPECT_EQ(furloom::testing::readAll(asDefault), furloom::testing::readAll(black));
    EXPECT_NE(furloom::testing::readAll(black), furloom::testing::readAll(coloured));
    // 256 is one more than eight bits can hold and is refused as a command line error.
    EXPECT_EQ(cli(render + quoted(coloured) + " --genetic-colour 256").status, 2);
}

}  // namespace
