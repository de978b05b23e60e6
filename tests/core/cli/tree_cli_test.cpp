/*
 * Writes a small description file, runs the tree command on it and compares the printed outline
 * exactly, first without and then with the lines themselves. It also checks that a bad line is
 * reported without failing the run, and that wrong arguments are refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/cli/cli_run.h"

namespace {

namespace fs = std::filesystem;

using furloom::testing::CliRun;
using furloom::testing::quoted;
using furloom::testing::runCli;
using furloom::testing::writeAll;

TEST(CliTree, PrintsTheTreeAsThePageShowsIt) {
    const fs::path dir = furloom::testing::cliWorkDir("tree_cli");
    const fs::path file = dir / "tree.lnz";
    // Variation 2 stands before variation 1 in the text, but the tree lists Green, #1, ahead of
    // Blue, #2.
    writeAll(file,
             "[Eyes]\r\n1\r\n#2.A ;Blue\r\n2\r\n#1 ;Green\r\n3 ;third\r\n##\r\n\r\n"
             "[Ballz Info]\r\n1 2 3 4 5 6 7 x\r\n");
    CliRun r = runCli("tree " + quoted(file));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "Eyes\n"
              "  Common group (*)\n"
              "    (Common) [1]\n"
              "  Variation group 1 'A'\n"
              "    Green [1] (*)\n"
              "    Blue [1]\n"
              "Ballz Info\n"
              "  Common group\n"
              "    (Common) [1]\n");
    EXPECT_EQ(r.err, "[Error] Ballz Info(10): Line is corrupt!\n");

    r = runCli("tree --lines " + quoted(file));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "Eyes\n"
              "  Common group (*)\n"
              "    (Common) [1]\n"
              "      1\n"
              "  Variation group 1 'A'\n"
              "    Green [1] (*)\n"
              "      3 ;third\n"
              "    Blue [1]\n"
              "      2\n"
              "Ballz Info\n"
              "  Common group\n"
              "    (Common) [1]\n"
              "      1 2 3 4 5 6 7 x   (not read: Line is corrupt!)\n");

    for (const std::string& args :
         std::vector<std::string>{"tree", "tree --deep " + quoted(file), "tree a b", "tree " + quoted(dir / "none")}) {
        r = runCli(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_FALSE(r.err.empty()) << args;
    }
}

}  // namespace
