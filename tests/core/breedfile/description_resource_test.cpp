/*
 * Checks reading, choosing and writing the description text held as a resource in a breed file.
 * Tests work on fixture copies in a scratch folder, so writes never touch the fixtures. Reads are
 * compared with the raw bytes and with the split lines, and failures by problem code and message.
 * Writes are read back, and one test also compares the file's other resources before and after.
 */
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

// Reads from the source tree, not the scratch folder, so the expected bytes are independent of the
// copy under test.
std::vector<std::uint8_t> sourceFile(const std::string& name) {
    return readFile(std::string(FURLOOM_SOURCE_DIR) + "/tests/fixtures/" + name);
}

TEST(DescriptionResource, ReadsTheFirstNameWithoutPupAndLeavesTheFile) {
    ScratchDir dir;
    const auto path = dir.copyOf("breed.dog");
    // Taken before the first read, so that the last check covers all the reading calls.
    const auto before = readFile(path);
    const BreedDescription read = readBreedDescription(path);
    EXPECT_EQ(read.Bytes, sourceFile("dachs.lnz"));
    EXPECT_EQ(read.Name, u"DACHS");
    EXPECT_EQ(readDescriptionBytes(path, u"dachs"), read.Bytes) << "a name given matches in any letter case";
    EXPECT_EQ(readDescription(path), (std::vector<std::string>{"[Ballz Info]", "0, 0, 0, 0, 0, 0", "[Texture List]",
                                                              "\\art\\textures\\hair10.bmp"}));
    EXPECT_EQ(readFile(path), before) << "reading must not rewrite the file";
}

// The first name without "pup" wins, wherever those letters stand: APUP ends with them and
// dachspuppy has them inside. When no name is left the result is empty, not a fallback to a young
// pet's.
TEST(DescriptionResource, ChoosesPastPupInAnyCase) {
    EXPECT_EQ(chooseDescriptionName({u"APUP", u"DACHS", u"ZOLD"}), u"DACHS");
    EXPECT_EQ(chooseDescriptionName({u"dachspuppy", u"Adult"}), u"Adult");
    EXPECT_EQ(chooseDescriptionName({u"PuP", u"pUp2"}), std::nullopt);
    EXPECT_EQ(chooseDescriptionName({}), std::nullopt);
}

TEST(DescriptionResource, EachFailureSaysItsCause) {
    ScratchDir dir;
    const auto unreadable = dir.copyOf("breed.dog", "unreadable.dog");
    std::filesystem::permissions(unreadable, std::filesystem::perms::none);
    const bool root = ::geteuid() == 0;  // root reads anything
    // message is only a part of the expected text, so a row can leave out an ending that varies.
    // An empty name lets the reader choose the description itself.
    struct Case {
        std::filesystem::path path;
        std::u16string name;
        BreedFileProblem problem;
        std::string message;
    };
    const std::string d = dir.path().string() + "/";
    // Building the table also creates the files, through write and copyOf; missing.dog is merely
    // named, so it stays absent. The text "MZ" has a module's first two bytes and nothing more,
    // and must be refused like plain text.
    const Case cases[] = {
        {dir.path() / "missing.dog", {}, BreedFileProblem::Missing,
         "The breed file '" + d + "missing.dog' does not exist"},
        {dir.write("text.dog", testing::bytesOf("MZ")), {}, BreedFileProblem::NotAModule,
         "'" + d + "text.dog' is not a Windows module: "},
        {dir.write("plain.dog", testing::bytesOf("[Ballz Info]\r\n")), {}, BreedFileProblem::NotAModule,
         "'" + d + "plain.dog' is not a Windows module: "},
        {dir.copyOf("puponly.dog"), {}, BreedFileProblem::NoDescription,
         "'" + d + "puponly.dog' has no adult description, only a young pet's ("},
        {dir.copyOf("lang0.dog"), {}, BreedFileProblem::NoDescription, "in another language than US English"},
        {dir.copyOf("breed.dog"), u"ORKIT", BreedFileProblem::UnknownDescription,
         "'" + d + "breed.dog' has no description named 'ORKIT'; its descriptions: "},
        {dir.path(), {}, BreedFileProblem::NotReadable, "is a folder, not a breed file"},
        {unreadable, {}, BreedFileProblem::AccessDenied,
         "You don't have permission to read the breed file '" + d + "unreadable.dog'"},
    };
    for (const auto& c : cases) {
        // Only this row is skipped; for root the read would succeed and count as a failure.
        if (root && c.problem == BreedFileProblem::AccessDenied) continue;
        try {
            readDescriptionBytes(c.path, c.name);
            ADD_FAILURE() << c.path << " was read";
        } catch (const BreedFileError& e) {
            EXPECT_EQ(e.problem(), c.problem) << c.path;
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // The general message used when a file is busy must not hide the specific cause.
            EXPECT_EQ(std::string(e.what()).find("Couldn't open breed"), std::string::npos) << e.what();
        }
    }
}

TEST(DescriptionResource, ReadingTakesNoLockAndOnlyWritingIsRefusedWhileHeld) {
    ScratchDir dir;
    const auto busy = dir.copyOf("breed.dog", "busy.dog");
    const int fd = ::open(busy.c_str(), O_RDONLY);
    // A flock lock belongs to the open file, not the process, so this descriptor conflicts with a
    // second open in the same test. Opening read-only is enough for an exclusive lock.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    EXPECT_EQ(readDescriptionBytes(busy), sourceFile("dachs.lnz"));
    const auto before = readFile(busy);
    try {
        writeDescription(busy, u"DACHS", {"x"});
        ADD_FAILURE() << "written while held";
    } catch (const eBreedinUse& e) {
        EXPECT_STREQ(e.what(), "Couldn't open breed for editing!");
    }
    // The refusal must come before any byte is changed.
    EXPECT_EQ(readFile(busy), before);
    ::close(fd);

    // A file the user may read but not write.
    if (::geteuid() != 0) {
        // Permission bits do not hold root back, hence the check around this part. This failure
        // has its own problem code, apart from the busy file above.
        const auto readOnly = dir.copyOf("breed.dog", "readonly.dog");
        std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);
        EXPECT_EQ(readDescriptionBytes(readOnly), sourceFile("dachs.lnz"));
        try {
            writeDescription(readOnly, u"DACHS", {"x"});
            ADD_FAILURE() << "a read-only file was written";
        } catch (const BreedFileError& e) {
            EXPECT_EQ(e.problem(), BreedFileProblem::NotWritable);
            EXPECT_NE(std::string(e.what()).find("cannot be written"), std::string::npos) << e.what();
        }
    }
}

TEST(DescriptionResource, WriteEndsEveryLineWithCrLf) {
    ScratchDir dir;
    const auto path = dir.copyOf("breed.dog");
    const auto resourcesBefore = testing::checkPe("resources", path);
    writeDescription(path, readBreedDescription(path).Name, {"[Ballz Info]", "1, 2"});
    // The last line gets a break too, yet reading back gives two lines and no empty third.
    EXPECT_EQ(readDescriptionBytes(path), testing::bytesOf("[Ballz Info]\r\n1, 2\r\n"));
    EXPECT_EQ(readDescription(path), (std::vector<std::string>{"[Ballz Info]", "1, 2"}));

    // Other entries, the German DACHS among them, are as they were.
    const auto after = testing::checkPe("resources", path);
    // Equal counts keep the index into resourcesBefore in range; the loop also expects entries to
    // keep their order.
    ASSERT_EQ(after.size(), resourcesBefore.size());
    // rfind from position 0 tests for a prefix. Only the rewritten entry, DACHS in language 1033
    // (US English), may differ.
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i].rfind("LNZ\tDACHS\t1033", 0) != 0) {
            EXPECT_EQ(after[i], resourcesBefore[i]);
        }
}

TEST(DescriptionResource, TextEndsAtNulAndWithoutFinalBreak) {
    ScratchDir dir;
    const auto path = dir.copyOf("breed.dog");
    // The length is given because the text holds a NUL, at which a plain literal would stop. CRLF,
    // a lone CR and a lone LF each end a line, and "e" after the NUL is dropped.
    const std::string stored("a\r\nb\rc\nd\0e\r\n", 12);
    // Stores the bytes as they are; writeDescription would add its own line breaks.
    writeDescriptionBytes(path, u"DACHS", testing::bytesOf(stored));
    EXPECT_EQ(readDescription(path), (std::vector<std::string>{"a", "b", "c", "d"}));
    writeDescriptionBytes(path, u"DACHS", testing::bytesOf("a\r\nb"));
    EXPECT_EQ(readDescription(path), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace furloom
