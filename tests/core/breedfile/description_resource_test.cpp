#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "breedfile/description_resource.h"
#include "breedfile/resource_update.h"
#include "core/breedfile/pe_fixture.h"

namespace furloom {
namespace {

using testing::ScratchDir;

std::vector<std::uint8_t> sourceFile(const std::string& name) {
    return readFile(std::string(FURLOOM_SOURCE_DIR) + "/tests/fixtures/" + name);
}

TEST(DescriptionResource, ReadsTheFirstNameWithoutPupAndLeavesTheFile) {
    ScratchDir dir;
    const auto path = dir.copyOf("breed.dog");
    const auto before = readFile(path);
    setCurrentDescriptionName(u"OLD");
    EXPECT_EQ(readDescriptionBytes(path), sourceFile("dachs.lnz"));
    EXPECT_EQ(currentDescriptionName(), u"DACHS");
    EXPECT_EQ(readDescription(path), (std::vector<std::string>{"[Ballz Info]", "0, 0, 0, 0, 0, 0", "[Texture List]",
                                                              "\\art\\textures\\hair10.bmp"}));
    EXPECT_EQ(readFile(path), before) << "reading must not rewrite the file";
}

TEST(DescriptionResource, ChoosesPastPupInAnyCase) {
    EXPECT_EQ(chooseDescriptionName({u"APUP", u"DACHS", u"ZOLD"}), u"DACHS");
    EXPECT_EQ(chooseDescriptionName({u"dachspuppy", u"Adult"}), u"Adult");
    EXPECT_EQ(chooseDescriptionName({u"PuP", u"pUp2"}), std::nullopt);
    EXPECT_EQ(chooseDescriptionName({}), std::nullopt);
}

TEST(DescriptionResource, FailuresCarryTheProgramsMessages) {
    ScratchDir dir;
    const auto busy = dir.copyOf("breed.dog", "busy.dog");
    const int fd = ::open(busy.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    struct Case {
        std::filesystem::path path;
        std::string message;
    };
    const Case cases[] = {
        {dir.copyOf("puponly.dog"), "GetResourceW fail"},     // only a puppy description
        {dir.copyOf("lang0.dog"), "GetResourceW fail"},       // stored under another language
        {dir.path() / "missing.dog", "Couldn't open breed for editing!"},
        {dir.write("text.dog", testing::bytesOf("MZ")), "Couldn't open breed for editing!"},
        {busy, "Couldn't open breed for editing!"},
    };
    for (const auto& c : cases) {
        try {
            readDescriptionBytes(c.path);
            ADD_FAILURE() << c.path << " was read";
        } catch (const Error& e) {
            EXPECT_EQ(e.what(), c.message) << c.path;
        }
    }
    // Writing never fails silently.
    setCurrentDescriptionName(u"DACHS");
    const auto before = readFile(busy);
    EXPECT_THROW(writeDescription(busy, {"x"}), eBreedinUse);
    EXPECT_EQ(readFile(busy), before);
    ::close(fd);
}

TEST(DescriptionResource, WriteEndsEveryLineWithCrLf) {
    ScratchDir dir;
    const auto path = dir.copyOf("breed.dog");
    const auto resourcesBefore = testing::checkPe("resources", path);
    readDescriptionBytes(path);
    writeDescription(path, {"[Ballz Info]", "1, 2"});
    EXPECT_EQ(readDescriptionBytes(path), testing::bytesOf("[Ballz Info]\r\n1, 2\r\n"));
    EXPECT_EQ(readDescription(path), (std::vector<std::string>{"[Ballz Info]", "1, 2"}));

    // Other entries, the German DACHS among them, are as they were.
    const auto after = testing::checkPe("resources", path);
    ASSERT_EQ(after.size(), resourcesBefore.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i].rfind("LNZ\tDACHS\t1033", 0) != 0) {
            EXPECT_EQ(after[i], resourcesBefore[i]);
        }
}

TEST(DescriptionResource, TextEndsAtNulAndWithoutFinalBreak) {
    ScratchDir dir;
    const auto path = dir.copyOf("breed.dog");
    const std::string stored("a\r\nb\rc\nd\0e\r\n", 12);
    writeDescriptionBytes(path, u"DACHS", testing::bytesOf(stored));
    EXPECT_EQ(readDescription(path), (std::vector<std::string>{"a", "b", "c", "d"}));
    writeDescriptionBytes(path, u"DACHS", testing::bytesOf("a\r\nb"));
    EXPECT_EQ(readDescription(path), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace furloom
