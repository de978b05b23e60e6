/*
 * Exercises reading and rewriting the resources of a PE module through ResourceUpdate, and
 * compares the results with the listings that checkPe gives for the same file. Tests that write
 * work on files in a ScratchDir: begin gives a handle that holds a lock, update stages data in it,
 * and commit writes the file or discard drops the changes. Listing lines are tab-separated with
 * type, name and language in front, and the helpers at the top cut and compare them in that form.
 * The last part repeats the write on a PE32+ module derived from the empty PE32 one.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "breedfile/pe_create.h"
#include "breedfile/pe_image.h"
#include "breedfile/resource_module.h"
#include "breedfile/resource_update.h"
#include "common/errors.h"
#include "core/breedfile/pe_fixture.h"

namespace furloom {
namespace {

using testing::checkPe;
using testing::ScratchDir;

// Order matters, since the tests compare whole vectors: named types and names come before numbered
// ones, and DACHS appears twice because it is stored under two languages. Commits that only
// replace data must reproduce this list exactly.
const std::vector<std::string> kBreedResources = {
    "BMP\tHAIR10\t1033", "LNZ\tAPUP\t1033", "LNZ\tDACHS\t1031", "LNZ\tDACHS\t1033", "LNZ\tZOLD\t1033",
    "LNZ\t100\t1033",    "6\t1\t1033",      "6\t63\t1033",      "10\t1003\t1033",
};

// type, name and language of each resources line.
std::vector<std::string> identities(const std::vector<std::string>& lines) {
    // The scan stops one past the third tab and the cut drops that tab. For
    // "LNZ\tDACHS\t1033\t94\t..." the third tab is at index 14, i ends at 15 and substr(0, 14)
    // gives "LNZ\tDACHS\t1033". A line with fewer than three tabs would lose its last character,
    // so pass full listing lines and not bare identities.
    std::vector<std::string> out;
    for (const auto& l : lines) {
        std::size_t tabs = 0, i = 0;
        for (; i < l.size() && tabs < 3; ++i)
            if (l[i] == '\t') ++tabs;
        out.push_back(l.substr(0, i - 1));
    }
    return out;
}

// Lines of `after` equal to those of `before`, except where expected says otherwise.
void expectSameResourcesExcept(const std::vector<std::string>& before, const std::vector<std::string>& after,
                               const std::string& changedIdentity, const std::string& changedLine) {
    // Equal identities also mean equal length, which makes indexing both vectors with i valid
    // below. A failed ASSERT returns from this helper but not from the calling test.
    ASSERT_EQ(identities(before), identities(after));
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (identities({before[i]})[0] == changedIdentity) {
            EXPECT_EQ(after[i], changedLine);
        } else {
            EXPECT_EQ(after[i], before[i]) << "untouched entry changed";
        }
    }
}

// Every line of the original layout is still there (sections keep their bytes
// and addresses, the data after the last section and what points into it too).
void expectLayoutKept(const std::vector<std::string>& before, const std::vector<std::string>& after) {
    // Looks for the old lines anywhere in the new listing instead of comparing the vectors,
    // because a commit may add lines, for example for a new section.
    for (const auto& line : before) EXPECT_NE(std::find(after.begin(), after.end(), line), after.end()) << line;
    // Checked apart from the loop, so both must hold after the commit even if the earlier listing
    // did not have them.
    EXPECT_NE(std::find(after.begin(), after.end(), "checksum ok"), after.end());
    EXPECT_NE(std::find(after.begin(), after.end(), "size of image ok"), after.end());
}

// Builds a full listing line: identity, byte count and SHA-256 of the data. For 76 bytes under
// "10\t1003\t1033" it ends in "\t76\t" and the hash, so a match proves both length and content.
std::string resourceLine(const ScratchDir& dir, const std::string& identity, const std::vector<std::uint8_t>& data) {
    return identity + "\t" + std::to_string(data.size()) + "\t" + testing::sha256Of(dir, data);
}

// Compares two independent readers with the same constant, so our own reader cannot confirm its
// own mistake.
TEST(ResourceLayer, FixtureReadsAsPefileDoes) {
    const auto module = ResourceModule::load(testing::fixturePath("breed.dog"));
    std::vector<std::string> ours;
    for (const auto& e : listResources(module))
        ours.push_back(e.type.toDisplayString() + "\t" + e.name.toDisplayString() + "\t" +
                       e.language.toDisplayString());
    EXPECT_EQ(ours, kBreedResources);
    EXPECT_EQ(identities(checkPe("resources", testing::fixturePath("breed.dog"))), kBreedResources);
}

TEST(ResourceLayer, ListsStringNamesInStoredOrder) {
    // DACHS is listed once although it has two languages, and the numbered entry 100 is left out.
    EXPECT_EQ(listResourceNames(testing::fixturePath("breed.dog"), "LNZ"),
              (std::vector<std::u16string>{u"APUP", u"DACHS", u"ZOLD"}));
    // The type is matched without regard to case.
    EXPECT_EQ(listResourceNames(testing::fixturePath("breed.dog"), "lnz").size(), 3u);
    // A file that cannot be loaded as a module gives an empty list and no exception.
    EXPECT_TRUE(listResourceNames(testing::fixturePath("missing.dog"), "LNZ").empty());
    EXPECT_TRUE(listResourceNames(std::string(FURLOOM_SOURCE_DIR) + "/tests/fixtures/breed.rc", "LNZ").empty());
}

// The two lookups differ on purpose: hasResource takes no language and accepts "hair10" for
// HAIR10, while get needs the stored spelling, the right kind of id and the exact language.
TEST(ResourceLayer, HasResourceIgnoresCaseGetDoesNot) {
    const auto path = testing::fixturePath("breed.dog");
    EXPECT_TRUE(hasResource(path, "BMP", "hair10"));
    EXPECT_FALSE(hasResource(path, "BMP", "hair11"));
    EXPECT_FALSE(hasResource(testing::fixturePath("missing.dog"), "BMP", "HAIR10"));

    ScratchDir dir;
    auto h = ResourceUpdate::begin(dir.copyOf("breed.dog"));
    ASSERT_TRUE(h);
    EXPECT_TRUE(h->get("BMP", "HAIR10", 1033u));
    EXPECT_FALSE(h->get("BMP", "hair10", 1033u));
    EXPECT_TRUE(h->get("LNZ", 100u, 1033u));
    EXPECT_FALSE(h->get("LNZ", "100", 1033u)) << "a string never matches a number";
    // DACHS exists under 1031 and 1033; language 0 is not a wildcard for them.
    EXPECT_FALSE(h->get("LNZ", "DACHS", 0u));
    // A string block has 16 slots with a two-byte length each, 32 bytes in total. Block 63 holds
    // "first of block 63", "Dachshund" and "dachs", 17 + 9 + 5 = 31 characters of two bytes, so 32
    // + 62 = 94.
    EXPECT_EQ(h->get(kRtString, 63u, 1033u)->size(), 94u);
}

// Covers the inputs for which begin returns null instead of throwing: a missing file, plain text,
// a directory, a module without a resource directory and a locked file.
TEST(ResourceLayer, BeginGivesNoHandle) {
    ScratchDir dir;
    EXPECT_FALSE(ResourceUpdate::begin(dir.path() / "missing.dog"));
    EXPECT_FALSE(ResourceUpdate::begin(dir.write("text.dog", testing::bytesOf("just text"))));
    EXPECT_FALSE(ResourceUpdate::begin(dir.path()));

    auto noResources = emptyResourceModuleImage();
    const auto image = PeImage::parse(noResources);
    // A data directory entry is 8 bytes, address and size, so offset 16 is the third entry, the
    // resource directory. Zeroing it leaves a module that still parses but has no resources.
    std::fill_n(noResources.begin() + static_cast<std::ptrdiff_t>(image.dataDirectoryOffset() + 16), 8, 0);
    EXPECT_FALSE(ResourceUpdate::begin(dir.write("nores.dog", noResources)));
    // Same file, other entry point: open reports by exception what begin reports as null.
    EXPECT_THROW(ResourceUpdate::open(dir.path() / "nores.dog"), FormatError);

    // A breed that another program holds (the game) cannot be opened.
    const auto busy = dir.copyOf("breed.dog");
    // A flock belongs to the open file description, so this descriptor conflicts with the one
    // begin opens even though both are in the same process. begin has to give up at once; if it
    // waited for the lock, the test would hang here.
    const int fd = ::open(busy.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    EXPECT_FALSE(ResourceUpdate::begin(busy));
    ::close(fd);
    EXPECT_TRUE(ResourceUpdate::begin(busy));
}

TEST(ResourceLayer, HandleHoldsTheLockUntilItEnds) {
    ScratchDir dir;
    const auto path = dir.copyOf("breed.dog");
    auto first = ResourceUpdate::begin(path);
    ASSERT_TRUE(first);
    // The second begin fails although the first handle has not changed anything, so the lock is
    // taken on opening and not at commit.
    EXPECT_FALSE(ResourceUpdate::begin(path));
    endUpdate(first, true);
    // endUpdate takes the pointer by reference and leaves it null. A pointer that is already null
    // is accepted too, as the last lines check.
    EXPECT_FALSE(first);
    EXPECT_TRUE(ResourceUpdate::begin(path));
    std::unique_ptr<ResourceUpdate> none;
    EXPECT_NO_THROW(endUpdate(none, false));
}

TEST(ResourceLayer, DiscardAndUnchangedCommitLeaveTheFile) {
    ScratchDir dir;
    const auto path = dir.copyOf("breed.dog");
    // The reference bytes for three ways to end a handle without a change: discard, plain
    // destruction, and a commit with nothing staged. Each handle has its own scope because its
    // lock must be gone before the next begin.
    const auto original = readFile(path);
    {
        auto h = ResourceUpdate::begin(path);
        ASSERT_TRUE(h->update("LNZ", "DACHS", 1033u, testing::bytesOf("changed")));
        h->discard();
    }
    {
        auto h = ResourceUpdate::begin(path);
        ASSERT_TRUE(h->update("LNZ", "DACHS", 1033u, testing::bytesOf("changed")));
    }  // destroyed without ending: discarded
    {
        auto h = ResourceUpdate::begin(path);
        ASSERT_TRUE(h->get("LNZ", "DACHS", 1033u));
        h->commit();
    }
    EXPECT_EQ(readFile(path), original);
}

// One replacement size for DACHS in language 1033. The label becomes part of the test name, and
// newSection tells whether the commit must add a section: 20000 bytes do, 700 and 3 do not.
struct GrowthCase {
    const char* label;
    std::size_t size;
    bool newSection;
};

class ResourceCommit : public ::testing::TestWithParam<GrowthCase> {};

// The description grows a little (stays in its pages: the relocation section
// behind it moves in the file), a lot (resources move to a new last section),
// or shrinks. pefile reads the result back.
TEST_P(ResourceCommit, KeepsEverythingElse) {
    ScratchDir dir;
    const auto path = dir.copyOf("breed.dog");
    // These three are taken first because the commit rewrites the file at the same path.
    const auto resourcesBefore = checkPe("resources", path);
    const auto layoutBefore = checkPe("layout", path);
    const auto sectionsBefore = PeImage::parse(readFile(path)).sections().size();

    std::vector<std::uint8_t> text(GetParam().size);
    // A repeating alphabet, so index 25 is 'z' and index 26 is 'a' again. Shifted or missing bytes
    // then show up in the hash, which a constant fill could hide.
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<std::uint8_t>('a' + i % 26);
    auto h = ResourceUpdate::begin(path);
    ASSERT_TRUE(h);
    ASSERT_TRUE(h->update("LNZ", "DACHS", 1033u, text));
    h->commit();
    // commit ends the update, but the object lives on until the test returns. The begin further
    // down succeeds while h is still in scope, so the commit must have released the lock as well.
    EXPECT_FALSE(h->isOpen());

    expectSameResourcesExcept(resourcesBefore, checkPe("resources", path), "LNZ\tDACHS\t1033",
                              resourceLine(dir, "LNZ\tDACHS\t1033", text));
    expectLayoutKept(layoutBefore, checkPe("layout", path));
    const auto image = PeImage::parse(readFile(path));
    EXPECT_EQ(image.sections().size(), sectionsBefore + (GetParam().newSection ? 1 : 0));
    // An added section goes last and is called .rsrc. Without one, .reloc is still the last
    // section, as in the fixture.
    EXPECT_EQ(image.sections().back().name, GetParam().newSection ? ".rsrc" : ".reloc");

    // And once more on the rewritten file: our own reader agrees.
    auto again = ResourceUpdate::begin(path);
    ASSERT_TRUE(again);
    const auto data = again->get("LNZ", "DACHS", 1033u);
    ASSERT_TRUE(data);
    EXPECT_TRUE(std::equal(data->begin(), data->end(), text.begin(), text.end()));
    // A second commit must cope with a file this code has already rewritten, in the large case one
    // that has the extra section. ZOLD now has another size and hash, so just the identities are
    // compared, while the layout is still held against the very first listing.
    ASSERT_TRUE(again->update("LNZ", "ZOLD", 1033u, text));
    again->commit();
    EXPECT_EQ(identities(checkPe("resources", path)), kBreedResources);
    expectLayoutKept(layoutBefore, checkPe("layout", path));
}

// The lambda supplies the suffix of the test name. gtest allows only letters, digits and
// underscores there, so labels must not contain spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Sizes, ResourceCommit,
                         ::testing::Values(GrowthCase{"grows", 700, false}, GrowthCase{"growsPastItsPages", 20000, true},
                                           GrowthCase{"shrinks", 3, false}),
                         [](const auto& param) { return std::string(param.param.label); });

// The updates arrive out of order and must be sorted in: name 7 lands before 100, language 0
// before 1031, type 3 before 6, and type ZZZ after LNZ but ahead of the numbered types.
TEST(ResourceLayer, NewEntriesAreWrittenInTableOrder) {
    ScratchDir dir;
    const auto path = dir.copyOf("breed.dog");
    auto h = ResourceUpdate::begin(path);
    ASSERT_TRUE(h);
    const auto one = testing::bytesOf("1");
    ASSERT_TRUE(h->update("LNZ", u"Bpup", 1033u, one));
    ASSERT_TRUE(h->update("LNZ", 7u, 1033u, one));
    ASSERT_TRUE(h->update("ZZZ", 5u, 1033u, one));
    ASSERT_TRUE(h->update(3u, "X", 1033u, one));
    ASSERT_TRUE(h->update("LNZ", "DACHS", 0u, one));
    h->commit();
    // Names before numbers, names ignoring case, numbers ascending.
    EXPECT_EQ(identities(checkPe("resources", path)),
              (std::vector<std::string>{"BMP\tHAIR10\t1033", "LNZ\tAPUP\t1033", "LNZ\tBpup\t1033", "LNZ\tDACHS\t0",
                                        "LNZ\tDACHS\t1031", "LNZ\tDACHS\t1033", "LNZ\tZOLD\t1033", "LNZ\t7\t1033",
                                        "LNZ\t100\t1033", "ZZZ\t5\t1033", "3\tX\t1033", "6\t1\t1033", "6\t63\t1033",
                                        "10\t1003\t1033"}));
    // The new number 7 does not appear here, just as 100 does not.
    EXPECT_EQ(listResourceNames(path, "LNZ"), (std::vector<std::u16string>{u"APUP", u"Bpup", u"DACHS", u"ZOLD"}));
}

TEST(ResourceLayer, CommitKeepsPermissions) {
    ScratchDir dir;
    // The mode is set to 0640 before the commit, so a file rewritten with the common default of
    // 0644 would be noticed.
    const auto path = dir.copyOf("breed.dog");
    ::chmod(path.c_str(), 0640);
    auto h = ResourceUpdate::begin(path);
    ASSERT_TRUE(h->update("LNZ", "DACHS", 1033u, testing::bytesOf("x")));
    h->commit();
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // st_mode also carries the file type; the mask keeps the permission, set-id and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(ResourceLayer, FailedCommitLeavesTheFileAndReleasesIt) {
    ScratchDir dir;
    auto bytes = readFile(testing::fixturePath("breed.dog"));
    // Something lives right after the section table, so a new section row has no room.
    const auto image = PeImage::parse(bytes);
    // A section row takes 40 bytes, so this is where the next row would go. Filling exactly one
    // row with 0xAA makes it occupied.
    const std::size_t after = image.sectionTableOffset() + 40 * image.sections().size();
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(after), 40, 0xAA);
    const auto path = dir.write("crowded.dog", bytes);

    auto h = ResourceUpdate::begin(path);
    ASSERT_TRUE(h);
    // 50000 bytes is well above the 20000 that already needed a new section, so the commit has to
    // ask for a new row and fail.
    ASSERT_TRUE(h->update("LNZ", "DACHS", 1033u, std::vector<std::uint8_t>(50000, 'x')));
    EXPECT_THROW(h->commit(), Error);
    EXPECT_EQ(readFile(path), bytes);
    // The scratch directory holds crowded.dog alone, so a count of 1 shows that the failed write
    // cleaned up after itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary left";
    // h still exists at this point; the failed commit itself must have let go of the lock.
    EXPECT_TRUE(ResourceUpdate::begin(path));
}

TEST(ResourceLayer, EmptyModuleIsValidAndFillable) {
    ScratchDir dir;
    const auto path = dir.path() / "new.dog";
    createEmptyResourceModule(path);
    // A valid resource directory without entries lists as no lines, which is different from the
    // module without a directory that begin refuses.
    EXPECT_TRUE(checkPe("resources", path).empty());
    const auto layout = checkPe("layout", path);
    EXPECT_NE(std::find(layout.begin(), layout.end(), "size of image ok"), layout.end());
    EXPECT_NE(std::find(layout.begin(), layout.end(), "checksum ok"), layout.end());

    auto h = ResourceUpdate::begin(path);
    ASSERT_TRUE(h);
    const auto text = testing::bytesOf("[Ballz Info]\r\n");
    ASSERT_TRUE(h->update("LNZ", "NEWBREED", 1033u, text));
    ASSERT_TRUE(h->update(kRtRcdata, 1003u, 1033u, std::vector<std::uint8_t>(76, 0)));
    h->commit();
    // The named type LNZ sorts before the numbered type 10.
    EXPECT_EQ(checkPe("resources", path),
              (std::vector<std::string>{resourceLine(dir, "LNZ\tNEWBREED\t1033", text),
                                        resourceLine(dir, "10\t1003\t1033", std::vector<std::uint8_t>(76, 0))}));
    // FURLOOM_WRESTOOL is empty when the tool was not found. GTEST_SKIP returns from the test
    // here, so this must stay behind the checks that need no tool.
    if (std::string(FURLOOM_WRESTOOL).empty()) {
        GTEST_SKIP() << "wrestool (icoutils) is not installed: the listing by a second reader is not checked";
    }
    // A second reader that knows nothing of ours.
    const auto listing = testing::runCommand(std::string(FURLOOM_WRESTOOL) + " -l '" + path.string() + "'");
    EXPECT_EQ(listing.status, 0);
    // wrestool prints one line per resource, and two were added.
    EXPECT_EQ(testing::splitLines(listing.out).size(), 2u) << listing.out;
}

}  // namespace
}  // namespace furloom

namespace furloom {
namespace {

// The minimal module turned into a PE32+ one: the optional header takes its
// 64-bit form and the section table moves behind it.
std::vector<std::uint8_t> pe32PlusModule() {
    const auto pe32 = emptyResourceModuleImage();
    const auto image = PeImage::parse(pe32);
    const std::size_t opt = image.optionalHeaderOffset();
    std::vector<std::uint8_t> out = pe32;
    // Clears the headers up to 0x200, so fields that are not copied below end up zero. That covers
    // the upper halves of widened fields, and it relies on the section data starting no earlier
    // than 0x200.
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(opt), out.begin() + 0x200, 0);
    // Both offsets count from the optional header. The source is the untouched PE32 image, so
    // overlapping ranges cannot spoil each other.
    const auto copy = [&](std::size_t from, std::size_t to, std::size_t n) {
        std::copy_n(pe32.begin() + static_cast<std::ptrdiff_t>(opt + from), n, out.begin() + static_cast<std::ptrdiff_t>(opt + to));
    };
    copy(0, 0, 24);
    // The magic number 0x020B, low byte first, marks the PE32+ form. It has to be set after the
    // copy above, which brings in the PE32 value.
    out[opt] = 0x0B;
    out[opt + 1] = 0x02;
    copy(28, 24, 4);   // image base, upper half zero
    // PE32+ drops the four-byte field at 24 and widens the image base by four, so offsets 32 to 71
    // are the same in both forms.
    copy(32, 32, 40);  // alignments .. DLL characteristics
    copy(72, 72, 4);   // stack and heap sizes, each widened to 64 bits
    copy(76, 80, 4);
    copy(80, 88, 4);
    copy(84, 96, 4);
    // Sixteen directories of 8 bytes and the count take 132 bytes, so the source ends at 92 + 132
    // = 224 and the target at 108 + 132 = 240. These are the two header sizes, and the section row
    // follows directly.
    copy(92, 108, 4 + 16 * 8);  // directory count and directories
    copy(224, 240, 40);         // the section row
    const std::size_t fileHeader = image.fileHeaderOffset();
    out[fileHeader] = 0x64;  // x86-64
    out[fileHeader + 1] = 0x86;
    // Writing the low byte is enough, because both 224 and 240 fit in one byte.
    out[fileHeader + 16] = 240;  // optional header size
    // The copy of offsets 32 to 71 carried over the old checksum, which no longer fits the changed
    // headers. Zero means that none is set.
    std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(opt + 64), 4, 0);  // checksum
    return out;
}

TEST(ResourceLayer, Pe32PlusModulesAreReadAndWritten) {
    ScratchDir dir;
    const auto path = dir.write("wide.dog", pe32PlusModule());
    // Makes sure the parser takes the built module for the wide form; otherwise the rest would
    // just repeat the 32-bit test.
    ASSERT_TRUE(PeImage::parse(readFile(path)).isPe32Plus());
    EXPECT_TRUE(checkPe("resources", path).empty());
    auto h = ResourceUpdate::begin(path);
    ASSERT_TRUE(h);
    const auto text = testing::bytesOf("[Ballz Info]\r\n");
    ASSERT_TRUE(h->update("LNZ", "WIDE", 1033u, text));
    h->commit();
    EXPECT_EQ(checkPe("resources", path), (std::vector<std::string>{resourceLine(dir, "LNZ\tWIDE\t1033", text)}));
    EXPECT_EQ(listResourceNames(path, "LNZ"), (std::vector<std::u16string>{u"WIDE"}));
}

}  // namespace
}  // namespace furloom
