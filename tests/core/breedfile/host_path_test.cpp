/*
 * Checks the functions that turn a path as the game spells it into one on the host. splitGamePath
 * breaks a name into components or refuses it, and resolveGamePath looks for such a name below a
 * root folder, ignoring letter case. Tests that need the disk build a small tree in a TempDir and
 * expect the spelling found on disk, not the spelling asked for.
 */
#include "breedfile/host_path.h"

#include <gtest/gtest.h>

#include "core/breedfile/installation_test_support.h"

namespace furloom {
namespace {

using testing::TempDir;
using testing::writeTestFile;

TEST(HostPathTest, SplitsAtEitherSeparatorAndDropsEmptyAndDotComponents) {
    auto parts = splitGamePath("\\art\\\\textures/./hair10.bmp");
    ASSERT_TRUE(parts);
    EXPECT_EQ(*parts, (std::vector<std::string>{"art", "textures", "hair10.bmp"}));
    // An empty name is a success with no components, which differs from a refusal.
    EXPECT_EQ(splitGamePath("")->size(), 0u);
}

TEST(HostPathTest, RefusesNamesThatCouldLeaveTheRoot) {
    // One ".." is enough for a refusal, wherever it stands. A colon is refused both as a drive
    // prefix and inside a later component.
    for (std::string_view name : {"\\..\\secret.bmp", "art\\..\\..\\x.bmp", "..", "C:\\windows\\x.bmp",
                                  "c:x.bmp", "\\\\server\\share\\x.bmp", "//server/x.bmp", "\\\\?\\C:\\x.bmp",
                                  "art\\x.bmp:stream"}) {
        EXPECT_FALSE(splitGamePath(name)) << name;
    }
    // The explicit length keeps the embedded NUL in the view; built from the bare literal, it
    // would end after "a" and test nothing.
    EXPECT_FALSE(splitGamePath(std::string_view("a\0b", 3)));
    // Dots that are part of a name are just a name.
    EXPECT_TRUE(splitGamePath("\\art\\...\\x..bmp"));
}

TEST(HostPathTest, FileNamePartFollowsTheLastSeparator) {
    EXPECT_EQ(gameFileName("\\art\\textures\\hair10.bmp"), "hair10.bmp");
    EXPECT_EQ(gameFileName("art/textures/x.bmp"), "x.bmp");
    EXPECT_EQ(gameFileName("hair10.bmp"), "hair10.bmp");
    // A colon ends the drive part here, although splitGamePath refuses the same name.
    EXPECT_EQ(gameFileName("c:hair.bmp"), "hair.bmp");
    EXPECT_EQ(gameFileName("\\art\\"), "");
}

TEST(HostPathTest, MatchesEveryComponentIgnoringCase) {
    TempDir dir;
    writeTestFile(dir / "Art" / "TEXTURES" / "Hair10.BMP");
    auto found = resolveGamePath(dir.path(), "\\art\\textures\\hair10.bmp");
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, dir / "Art" / "TEXTURES" / "Hair10.BMP");
    EXPECT_EQ(resolveGamePath(dir.path(), "\\ART\\textures", HostEntryKind::Directory), dir / "Art" / "TEXTURES");
}

TEST(HostPathTest, PrefersTheExactSpellingThenByteOrder) {
    TempDir dir;
    writeTestFile(dir / "art" / "b.bmp", "lower");
    writeTestFile(dir / "ART" / "b.bmp", "upper");
    writeTestFile(dir / "Art" / "b.bmp", "mixed");
    EXPECT_EQ(resolveGamePath(dir.path(), "\\Art\\b.bmp"), dir / "Art" / "b.bmp");
    // No exact spelling: "ART" < "Art" < "art" in byte order.
    EXPECT_EQ(resolveGamePath(dir.path(), "\\aRt\\b.bmp"), dir / "ART" / "b.bmp");
}

TEST(HostPathTest, BacktracksWhenTheFirstCandidateDoesNotLeadToTheFile) {
    TempDir dir;
    // "\Art" matches neither folder exactly, so byte order puts the empty "ART" first. The search
    // must then go on to "art" instead of giving up.
    std::filesystem::create_directories(dir / "ART");
    writeTestFile(dir / "art" / "x.bmp");
    EXPECT_EQ(resolveGamePath(dir.path(), "\\Art\\X.BMP"), dir / "art" / "x.bmp");
}

TEST(HostPathTest, KindDecidesWhatCounts) {
    TempDir dir;
    writeTestFile(dir / "a" / "file.bmp");
    std::filesystem::create_directories(dir / "a" / "folder.bmp");
    EXPECT_TRUE(resolveGamePath(dir.path(), "a\\file.bmp", HostEntryKind::File));
    EXPECT_FALSE(resolveGamePath(dir.path(), "a\\folder.bmp", HostEntryKind::File));
    EXPECT_TRUE(resolveGamePath(dir.path(), "a\\folder.bmp", HostEntryKind::Directory));
    EXPECT_TRUE(resolveGamePath(dir.path(), "a\\folder.bmp", HostEntryKind::Any));
}

TEST(HostPathTest, NothingIsFoundOutsideTheRootOrBelowAnEmptyRoot) {
    TempDir dir;
    // This file really exists, so the failed lookups below show that the root confines the search.
    writeTestFile(dir / "outside.bmp");
    writeTestFile(dir / "root" / "inside.bmp");
    const auto root = dir / "root";
    EXPECT_TRUE(resolveGamePath(root, "\\inside.bmp"));
    EXPECT_FALSE(resolveGamePath(root, "\\..\\outside.bmp"));
    EXPECT_FALSE(resolveGamePath(root, (dir / "outside.bmp").string()));  // '/' is a separator: below root
    EXPECT_FALSE(resolveGamePath(root, "\\missing.bmp"));
    EXPECT_FALSE(resolveGamePath({}, "\\inside.bmp"));
    EXPECT_FALSE(resolveGamePath(dir / "nowhere", "\\inside.bmp"));
}

TEST(HostPathTest, CaseFoldingIsAsciiOnly) {
    EXPECT_TRUE(equalsIgnoringCase("Hair10.BMP", "hair10.bmp"));
    EXPECT_FALSE(equalsIgnoringCase("hair", "hair1"));
    // The byte E9 lies outside ASCII and must come through unchanged.
    EXPECT_EQ(asciiUpper("hair10.bmp \xE9"), "HAIR10.BMP \xE9");
    EXPECT_EQ(asciiLower("ABC"), "abc");
}

}  // namespace
}  // namespace furloom
