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
    fs::remove_all(demo);
    ASSERT_EQ(cli("make-demo " + quoted(demo)).status, 0);
    const std::string render = "render " + quoted(demo / "resource" / "dogz" / "demo.dog") + " --petz 5=" +
                               quoted(demo) + " --wine-prefix '' --size 200x150 -o ";
    const fs::path framed = dir / "framed.png";
    const fs::path literal = dir / "literal.png";
    EXPECT_EQ(cli(render + quoted(framed)).status, 0);
    EXPECT_EQ(cli(render + quoted(literal) + " --target 0,0,0 --distance 1000").status, 0);
    EXPECT_NE(furloom::testing::readAll(framed), furloom::testing::readAll(literal));
    EXPECT_EQ(cli(render + quoted(literal) + " --target 1,2").status, 2);
    EXPECT_EQ(cli(render + quoted(literal) + " --distance 0").status, 2);
}

}  // namespace
