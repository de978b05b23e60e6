// save-as, and the commands on a breed's descriptions chosen by --description.
#include <gtest/gtest.h>

#include "core/breedfile/pe_fixture.h"
#include "core/cli/cli_run.h"

namespace furloom {
namespace {

using testing::ScratchDir;

using testing::cli;
using testing::quoted;

std::string text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(SaveAsCli, MakesANewBreedAndLeavesEveryFileAsItWasOnFailure) {
    ScratchDir dir;
    const auto breed = dir.copyOf("breed.dog");
    const auto before = readFile(breed);
    const auto made = dir.path() / "Long Dachs.dog";
    const auto r = cli("save-as " + quoted(breed) + " " + quoted(made) + " --id 4711");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(breed), before);
    EXPECT_EQ(cli("info " + quoted(made)).out,
              "description: DACHS\ndescriptions: APUP, DACHS, ZOLD\nid: 4711\nname: Long Dachs\ntexture folder: dachs\n");
    // The descriptions are the file's, byte for byte.
    EXPECT_EQ(cli("extract " + quoted(made) + " --description APUP").out,
              cli("extract " + quoted(breed) + " --description apup").out);

    // In place, with a name of its own.
    EXPECT_EQ(cli("save-as " + quoted(made) + " " + quoted(made) + " --id 12 --name Teckel").status, 0);
    EXPECT_NE(cli("info " + quoted(made)).out.find("id: 12\nname: Teckel\n"), std::string::npos);

    // A breed without a sprite resource: the file already at the target keeps its bytes.
    const auto madeBefore = readFile(made);
    const auto bad = cli("save-as " + quoted(dir.copyOf("puponly.dog")) + " " + quoted(made) + " --id 3");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("There was an error trying to create the new breed.\nThere is a problem with the breed file"),
              std::string::npos)
        << bad.err;
    EXPECT_EQ(readFile(made), madeBefore);
    EXPECT_EQ(cli("save-as " + quoted(dir.path() / "gone.dog") + " " + quoted(made) + " --id 3").status, 1);
    EXPECT_EQ(readFile(made), madeBefore);
    EXPECT_EQ(cli("save-as " + quoted(breed) + " " + quoted(made)).status, 2);  // no --id
    EXPECT_EQ(cli("save-as " + quoted(breed) + " " + quoted(made) + " --id 70000").status, 2);
}

// A breed cut short inside its resource section (the linker puts '.rsrc' at
// 0xC00..0x1000 and '.reloc' after it): save-as writes a sound breed of what
// could be read, which an independent reader takes, and says what it lacks.
TEST(SaveAsCli, ABreedCutShortBecomesASoundBreed) {
    ScratchDir dir;
    auto bytes = readFile(testing::fixturePath("identity.dog"));
    bytes.resize(4000);
    const auto cut = dir.write("cut.dog", bytes);
    const auto made = dir.path() / "made.dog";
    const auto r = cli("save-as " + quoted(cut) + " " + quoted(made) + " --id 5");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "furloom-cli save-as: not kept from the damaged breed: the last 512 bytes of section '.reloc' "
                     "were missing and are written as zeros\n");
    std::vector<std::string> resources;  // type, name and language of each, as pefile reads them
    for (const auto& line : testing::checkPe("resources", made)) {
        const auto third = line.find('\t', line.find('\t', line.find('\t') + 1) + 1);
        resources.push_back(line.substr(0, third));
    }
    EXPECT_EQ(resources, (std::vector<std::string>{"LNZ\tDACHS\t1033", "6\t63\t1033", "10\t1003\t1033"}));
    EXPECT_NE(cli("info " + quoted(made)).out.find("id: 5\nname: made\n"), std::string::npos);
    EXPECT_EQ(cli("extract " + quoted(made)).out, cli("extract " + quoted(testing::fixturePath("identity.dog"))).out);
}

// inject and fmt -i on a breed, and fmt -i on a text file, reached through a
// link: the file the link points to is rewritten and the link stays.
TEST(WriteCommandsCli, WriteTheFileALinkPointsTo) {
    namespace fs = std::filesystem;
    ScratchDir dir;
    fs::create_directories(dir.path() / "real");
    const auto breed = dir.copyOf("breed.dog", "real/breed.dog");
    const auto textFile = dir.write("real/text.lnz", testing::bytesOf("[Ballz Info]\n1,2,3,4,5,6,7,8\n"));
    const auto breedLink = dir.path() / "breed.dog";
    const auto textLink = dir.path() / "text.lnz";
    fs::create_symlink("real/breed.dog", breedLink);
    fs::create_symlink("real/text.lnz", textLink);

    EXPECT_EQ(cli("inject " + quoted(breedLink) + " " + quoted(textLink)).status, 0);
    EXPECT_EQ(cli("extract " + quoted(breed)).out, "[Ballz Info]\n1,2,3,4,5,6,7,8\n");
    const std::string formatted = cli("fmt " + quoted(textFile)).out;
    ASSERT_NE(formatted, "[Ballz Info]\n1,2,3,4,5,6,7,8\n");
    for (const auto& [link, real] : {std::pair{breedLink, breed}, std::pair{textLink, textFile}}) {
        SCOPED_TRACE(link);
        EXPECT_EQ(cli("fmt -i " + quoted(link)).status, 0);
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(cli("fmt " + quoted(real)).out, formatted);
    }
    EXPECT_EQ(text(readFile(textFile)), formatted);
}

TEST(DescriptionOptionCli, EachCommandWorksOnTheNamedDescriptionOnly) {
    ScratchDir dir;
    const auto breed = dir.copyOf("breed.dog");
    const auto adult = cli("extract " + quoted(breed));
    const auto pup = cli("extract " + quoted(breed) + " --description APUP");
    EXPECT_EQ(pup.status, 0);
    EXPECT_EQ(pup.out, text(readFile(std::string(FURLOOM_SOURCE_DIR) + "/tests/fixtures/pup.lnz")));
    EXPECT_EQ(cli("info " + quoted(breed) + " --description apup").out.rfind("description: APUP\n", 0), 0u);

    // Writing the young one leaves the adult's bytes alone, and the other way round.
    const auto lnz = dir.write("new.lnz", testing::bytesOf("[Ballz Info]\n1, 2, 3, 4, 5, 6, 7, 8\n"));
    EXPECT_EQ(cli("inject " + quoted(breed) + " " + quoted(lnz) + " --description APUP").status, 0);
    EXPECT_EQ(cli("extract " + quoted(breed) + " --description APUP").out, "[Ballz Info]\n1, 2, 3, 4, 5, 6, 7, 8\n");
    EXPECT_EQ(cli("extract " + quoted(breed)).out, adult.out);
    EXPECT_EQ(cli("check " + quoted(breed) + " --description APUP").status, 0);
    EXPECT_EQ(cli("tree " + quoted(breed) + " --description APUP").out, "Ballz Info\n  Common group\n    (Common) [1]\n");
    const auto zold = cli("extract " + quoted(breed) + " --description ZOLD").out;
    EXPECT_EQ(cli("fmt -i " + quoted(breed) + " --description ZOLD").status, 0);
    EXPECT_EQ(cli("extract " + quoted(breed) + " --description APUP").out, "[Ballz Info]\n1, 2, 3, 4, 5, 6, 7, 8\n");
    EXPECT_EQ(cli("extract " + quoted(breed)).out, adult.out);

    // A name the file lacks is a clear error for every command.
    const auto before = readFile(breed);
    for (const std::string command : {"check", "fmt", "extract", "info", "balls", "tree", "render -o x.png"}) {
        const auto r = cli(command + " " + quoted(breed) + " --description NOPE");
        EXPECT_EQ(r.status, 1) << command << ": " << r.err;
        EXPECT_NE(r.err.find("has no description named 'NOPE'; its descriptions: APUP, DACHS, ZOLD"), std::string::npos)
            << command << ": " << r.err;
    }
    EXPECT_EQ(cli("inject " + quoted(breed) + " " + quoted(lnz) + " --description NOPE").status, 1);
    EXPECT_EQ(readFile(breed), before);
    EXPECT_EQ(cli("check " + quoted(lnz) + " --description APUP").status, 2);  // a text file has none
}

}  // namespace
}  // namespace furloom
