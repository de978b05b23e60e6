// check and fmt on the description inside a breed file.
#include <gtest/gtest.h>

#include "core/breedfile/pe_fixture.h"
#include "core/cli/cli_run.h"

namespace furloom {
namespace {

using testing::ScratchDir;

using testing::cli;
using testing::quoted;

TEST(BreedDescriptionCli, CheckReadsTheDescriptionInsideAndLeavesTheFileAlone) {
    ScratchDir dir;
    const auto breed = dir.copyOf("breed.dog");
    const auto before = readFile(breed);
    const auto r = cli("check " + quoted(breed));
    // The fixture's Ballz Info line has six of the eight fields.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("[Error] Ballz Info(2): Wrong number of parameters: 6 found, 8 required."), std::string::npos)
        << r.out;
    EXPECT_EQ(readFile(breed), before);
}

TEST(BreedDescriptionCli, FmtInPlaceRewritesOnlyTheDescription) {
    ScratchDir dir;
    const auto breed = dir.copyOf("breed.dog");
    const auto text = dir.write("new.lnz", testing::bytesOf("[Ballz Info]\n1 2 3 4 5 6 7 8\n[Texture List]\n\\art\\x.bmp 1\n"));
    ASSERT_EQ(cli("inject " + quoted(breed) + " " + quoted(text)).status, 0);

    const auto shown = cli("fmt " + quoted(breed));
    EXPECT_EQ(shown.status, 0) << shown.err;
    const auto r = cli("fmt -i " + quoted(breed));
    EXPECT_EQ(r.status, 0) << r.err;
    const auto stored = cli("extract " + quoted(breed));
    EXPECT_EQ(stored.out, shown.out);
    EXPECT_NE(stored.out.find("1,\t2,\t3,\t4,\t5,\t6,\t7,\t8\r\n"), std::string::npos) << stored.out;
    // Every other resource is as it was; an independent reader still loads the module.
    EXPECT_EQ(cli("resources " + quoted(breed)).out.find("LNZ\tAPUP\t1033\t41\n") != std::string::npos, true);
    const auto layout = testing::checkPe("layout", breed);
    EXPECT_NE(std::find(layout.begin(), layout.end(), "checksum ok"), layout.end());
}

}  // namespace
}  // namespace furloom
