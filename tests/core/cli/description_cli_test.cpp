/*
 * Runs the check and fmt commands on description files and compares exit status, output and error
 * text. The example from the source tree serves as a large real input, and small files written to
 * a work folder cover single cases. Formatting is tested by feeding its own output back in, which
 * must change nothing, and by comparing the in-place result with the printed one.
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
using furloom::testing::writeAll;

fs::path workDir() { return furloom::testing::cliWorkDir("description_cli"); }

using furloom::testing::cli;

// Lives in the source tree, so tests only read it. Anything that writes works on a copy.
const fs::path kExample = fs::path(FURLOOM_SOURCE_DIR) / "examples" / "example.lnz";

// The numbers in brackets are lines of the example, so adding or removing lines there shifts what
// is expected here.
TEST(CliCheck, ReportsTheExampleInTheLogForm) {
    CliRun r = cli("check " + quoted(kExample));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              "[Error] Ballz Info(37): Wrong number of parameters: 7 found, 8 required.\n"
              "[Error] Linez(55): Line is corrupt!\n"
              "[Error] Line 57: Unknown section name \"Omisions\". Did you mean \"Omissions\"?\n");
}

TEST(CliCheck, ExitStatus) {
    const fs::path dir = workDir();
    writeAll(dir / "clean.lnz", "[Eyes]\r\n1\r\n");
    writeAll(dir / "warned.lnz", "[Eyes]\n#3\n1\n#2\n2\n##\n");
    writeAll(dir / "stops.lnz", "[Eyes]\n#2\n1\n#- ;no number\n2\n##\n");
    struct Case {
        std::string args;
        int status;
        std::string out;
    };
    // Status 0 allows warnings, 1 means errors in the description, and 2 means a file could not be
    // read or none was given.
    const Case cases[] = {
        {"check " + quoted(dir / "clean.lnz"), 0, ""},
        {"check " + quoted(dir / "warned.lnz"), 0, "[Warning] Line 6: Variations missing\n"},
        {"check " + quoted(dir / "stops.lnz"), 1, "[Error] Line 4: '-' is not a valid integer value\n"},
        {"check " + quoted(dir / "absent.lnz"), 2, ""},
        {"check", 2, ""},
        // Two files that cannot be read: each is reported, in order.
        {"check a b", 2, "==> a <==\n\n==> b <==\n"},
    };
    for (const auto& c : cases) {
        CliRun r = cli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_EQ(r.out, c.out) << c.args;
        // With status 2 the reason must appear on the error output, since the normal output has at
        // most headers.
        if (c.status == 2) {
            EXPECT_FALSE(r.err.empty()) << c.args;
        }
    }
}

TEST(CliFmt, WritesTheSavedFormStablyAndInPlace) {
    const fs::path dir = workDir();
    CliRun first = cli("fmt " + quoted(kExample));
    // The example has faults, yet fmt still succeeds and reports them on the error output, keeping
    // the formatted text free of messages.
    ASSERT_EQ(first.status, 0);
    EXPECT_NE(first.err.find("[Error] Linez(55): Line is corrupt!"), std::string::npos);
    EXPECT_EQ(first.out.find("\n"), first.out.find("\r\n") + 1);  // every line ends in CR LF
    EXPECT_EQ(first.out.substr(first.out.size() - 2), "\r\n");

    writeAll(dir / "once.lnz", first.out);
    CliRun second = cli("fmt " + quoted(dir / "once.lnz"));
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(second.out, first.out);

    writeAll(dir / "inplace.lnz", readAll(kExample));
    CliRun inPlace = cli("fmt -i " + quoted(dir / "inplace.lnz"));
    EXPECT_EQ(inPlace.status, 0);
    EXPECT_EQ(inPlace.out, "");
    EXPECT_EQ(readAll(dir / "inplace.lnz"), first.out);

    writeAll(dir / "stops.lnz", "[Eyes]\n#-\n##\n");
    // Unlike the example's faults, the # mark without a number stops the command. The file must
    // then keep its old contents instead of being cut off or half written.
    CliRun stopped = cli("fmt -i " + quoted(dir / "stops.lnz"));
    EXPECT_EQ(stopped.status, 1);
    EXPECT_EQ(readAll(dir / "stops.lnz"), "[Eyes]\n#-\n##\n");  // left as it was
}

TEST(CliHelp, EachCommandExplainsItself) {
    for (const char* command : {"check", "fmt"}) {
        // Asking for help counts as success and prints to the normal output.
        CliRun r = cli(std::string(command) + " --help");
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out.find(std::string("Usage: furloom-cli ") + command), std::string::npos);
    }
    CliRun tool = cli("--help");
    EXPECT_NE(tool.out.find("check"), std::string::npos);
    EXPECT_NE(tool.out.find("fmt"), std::string::npos);
}

}  // namespace
