// The breed file commands: resources, extract, inject, info.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "core/breedfile/pe_fixture.h"
#include "core/cli/cli_run.h"

namespace furloom {
namespace {

using testing::ScratchDir;

using testing::cli;
using testing::quoted;

TEST(ResourcesCli, ListsEveryResourceInStoredOrder) {
    const auto r = cli("resources " + quoted(testing::fixturePath("breed.dog")));
    EXPECT_EQ(r.status, 0);
    // The columns are type, name, language and size in bytes. Named entries come before numbered
    // ones, as in a module's resource directory, so 100 follows ZOLD and types 6 and 10 come last.
    // DACHS has a row for each of its two languages.
    EXPECT_EQ(r.out,
              "BMP\tHAIR10\t1033\t6\n"
              "LNZ\tAPUP\t1033\t41\n"
              "LNZ\tDACHS\t1031\t32\n"
              "LNZ\tDACHS\t1033\t74\n"
              "LNZ\tZOLD\t1033\t39\n"
              "LNZ\t100\t1033\t39\n"
              "6\t1\t1033\t40\n"
              "6\t63\t1033\t94\n"
              "10\t1003\t1033\t76\n");
    // A resource script is plain text, not a module, and gives status 2 rather than 1.
    const auto bad = cli("resources '" + std::string(FURLOOM_SOURCE_DIR) + "/tests/fixtures/breed.rc'");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("Not a Windows module"), std::string::npos) << bad.err;
}

TEST(ResourcesCli, InfoShowsTheBreedsIdentity) {
    const auto r = cli("info " + quoted(testing::fixturePath("breed.dog")));
    EXPECT_EQ(r.status, 0);
    // The description chosen by default is DACHS although APUP is listed first, and DACHS is named
    // once although it is stored in two languages.
    EXPECT_EQ(r.out,
              "description: DACHS\ndescriptions: APUP, DACHS, ZOLD\nid: 291\nname: Dachshund\ntexture folder: dachs\n");
}

TEST(ResourcesCli, ExtractGivesTheStoredBytes) {
    ScratchDir dir;
    const auto expected = readFile(std::string(FURLOOM_SOURCE_DIR) + "/tests/fixtures/dachs.lnz");
    const auto r = cli("extract " + quoted(testing::fixturePath("breed.dog")));
    EXPECT_EQ(r.status, 0);
    // Standard output must hold the stored bytes and nothing more, not even an added line end, or
    // the comparison fails.
    EXPECT_EQ(r.out, std::string(expected.begin(), expected.end()));
    EXPECT_EQ(cli("extract " + quoted(testing::fixturePath("breed.dog")) + " -o " + quoted(dir.path() / "out.lnz")).status, 0);
    EXPECT_EQ(readFile(dir.path() / "out.lnz"), expected);

    // Without --description the command wants an adult description and does not fall back on the
    // young one.
    const auto pup = cli("extract " + quoted(testing::fixturePath("puponly.dog")));
    EXPECT_EQ(pup.status, 1);
    EXPECT_NE(pup.err.find("has no adult description"), std::string::npos) << pup.err;
}

TEST(ResourcesCli, InjectRewritesTheDescription) {
    ScratchDir dir;
    const auto breed = dir.copyOf("breed.dog");
    // The text mixes a line feed with a lone carriage return and has no final line end, so any
    // tidying of line ends would show.
    const auto text = dir.write("new.lnz", testing::bytesOf("[Ballz Info]\n1, 2\r3"));
    const auto r = cli("inject " + quoted(breed) + " " + quoted(text));
    EXPECT_EQ(r.status, 0) << r.err;
    // The text goes in as the file has it, line ends and all.
    EXPECT_EQ(cli("extract " + quoted(breed)).out, "[Ballz Info]\n1, 2\r3");
    // The rewrite changes the module's bytes, so its header checksum has to be brought up to date
    // as well.
    const auto layout = testing::checkPe("layout", breed);
    EXPECT_NE(std::find(layout.begin(), layout.end(), "checksum ok"), layout.end());

    const auto pup = cli("inject " + quoted(dir.copyOf("puponly.dog")) + " " + quoted(text));
    EXPECT_EQ(pup.status, 1);
    EXPECT_NE(pup.err.find("has no adult description"), std::string::npos) << pup.err;

    // The lock belongs to this open descriptor, so it must stay open until the command has run.
    // The tool opens the file anew and meets the lock as another holder would. It is advisory, so
    // readFile can still read the breed.
    const int fd = ::open(breed.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const auto before = readFile(breed);
    const auto busy = cli("inject " + quoted(breed) + " " + quoted(text));
    EXPECT_EQ(busy.status, 1);
    EXPECT_NE(busy.err.find("Couldn't open breed for editing!"), std::string::npos);
    EXPECT_EQ(readFile(breed), before);
    ::close(fd);
}

}  // namespace
}  // namespace furloom
