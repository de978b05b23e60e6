/*
 * Checks the two halves of finding a game through Wine: reading string values out of a registry
 * text, and turning the Windows paths held there into host paths. The registry tests parse text in
 * memory for a list of wanted keys and look values up in the result. The path tests build small
 * prefixes in temporary folders and compare the mapped path, or its absence, with what lies on
 * disk.
 */
#include "breedfile/wine_registry.h"

#include <gtest/gtest.h>

#include <string>

#include "common/errors.h"
#include "core/breedfile/installation_test_support.h"

namespace furloom {
namespace {

using testing::TempDir;
using testing::writeTestFile;

// Views the characters as bytes without copying them, so text has to stay alive during the call.
WineRegistry parseText(std::string_view text, const std::vector<std::string>& keys) {
    return WineRegistry::parse(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), keys);
}

// Two layers of escaping meet here: four backslashes in the source are two in the registry text
// and one in the key or value. The sample also holds a hex value continued on a second line, a
// blank line ending in CR LF and a string without its closing quote.
constexpr std::string_view kSystemReg =
    "WINE REGISTRY Version 2\n"
    ";; All keys relative to \\\\Machine\n"
    "\n"
    "#arch=win64\n"
    "\n"
    "[Software\\\\PF.Magic\\\\Petz 4\\\\4.00.00] 1700000000\n"
    "#time=1da0b0c0d0e0f00\n"
    "\"Petz Root Path\"=\"C:\\\\Program Files\\\\PF.Magic\\\\Petz 4\"\n"
    "\"Version\"=dword:00000004\n"
    "\"Blob\"=hex:01,02,03,\\\n"
    "  04,05\n"
    "@=\"default text\"\n"
    "\r\n"
    "[Software\\\\Other] 1700000000\n"
    "\"Petz Root Path\"=\"C:\\\\elsewhere\"\n"
    "\n"
    "[Software\\\\Escapes] 1\n"
    "\"Quote\\\"d\"=\"a\\\"b\\\\c\\tq\"\n"
    "\"Unicode\"=\"caf\\xe9 \\x20ac\\0\"\n"
    "\"Expand\"=str(2):\"%ProgramFiles%\\\\Petz\"\n"
    "\"Broken\"=\"no end\n";

TEST(WineRegistryTest, ReadsStringValuesOfTheWantedKeysOnly) {
    auto reg = parseText(kSystemReg, {"Software\\PF.Magic\\Petz 4\\4.00.00", "Software\\Escapes"});
    // Keys and value names are matched ignoring case.
    EXPECT_TRUE(reg.hasKey("software\\pf.magic\\PETZ 4\\4.00.00"));
    EXPECT_FALSE(reg.hasKey("Software\\Other"));  // not asked for
    EXPECT_EQ(reg.stringValue("Software\\PF.Magic\\Petz 4\\4.00.00", "petz root path"),
              "C:\\Program Files\\PF.Magic\\Petz 4");
    // An empty name asks for the key's default value, written as @ in the text. It follows the
    // two-line hex value, so reading it also shows that the continuation line was passed over
    // properly.
    EXPECT_EQ(reg.stringValue("Software\\PF.Magic\\Petz 4\\4.00.00", ""), "default text");
    // Values of other types are not strings.
    EXPECT_FALSE(reg.stringValue("Software\\PF.Magic\\Petz 4\\4.00.00", "Version"));
    EXPECT_FALSE(reg.stringValue("Software\\PF.Magic\\Petz 4\\4.00.00", "Blob"));
    EXPECT_FALSE(reg.stringValue("Software\\Other", "Petz Root Path"));
}

TEST(WineRegistryTest, UnescapesNamesAndValues) {
    auto reg = parseText(kSystemReg, {"Software\\Escapes"});
    EXPECT_EQ(reg.stringValue("Software\\Escapes", "Quote\"d"), "a\"b\\c\tq");
    // The \xe9 escape becomes the two UTF-8 bytes C3 A9 and \x20ac becomes E2 82 AC. The \0 stays
    // as a real character at the end, added separately here because a std::string built from a
    // literal stops at the first NUL.
    EXPECT_EQ(reg.stringValue("Software\\Escapes", "Unicode"), std::string("caf\xC3\xA9 \xE2\x82\xAC") + '\0');
    // A str(2) value counts as a string, and its %...% variable comes back unexpanded.
    EXPECT_EQ(reg.stringValue("Software\\Escapes", "Expand"), "%ProgramFiles%\\Petz");
    EXPECT_FALSE(reg.stringValue("Software\\Escapes", "Broken"));
}

TEST(WineRegistryTest, RefusesOtherFiles) {
    // Text with no header or another one is a FormatError, while a file that cannot be opened is
    // an IoError.
    EXPECT_THROW(parseText("", {}), FormatError);
    EXPECT_THROW(parseText("REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software]\n", {}), FormatError);
    EXPECT_THROW(WineRegistry::load("/nonexistent/furloom/system.reg", {}), IoError);
}

TEST(WineRegistryTest, DamagedKeyLinesDoNotLeakValuesIntoTheKeyBefore) {
    // The line for key B breaks off before its closing bracket. If A stayed the current key, the
    // second x would replace the first and the lookup would give 2.
    auto reg = parseText(
        "WINE REGISTRY Version 2\n[A] 1\n\"x\"=\"1\"\n[B\\\n\"x\"=\"2\"\n", {"A"});
    EXPECT_EQ(reg.stringValue("A", "x"), "1");
}

TEST(WinePathTest, MapsDrivesThroughDosdevicesAndMatchesCase) {
    TempDir prefix;
    std::filesystem::create_directories(prefix / "drive_c" / "Program Files" / "PF.MAGIC" / "Petz 4");
    std::filesystem::create_directories(prefix / "dosdevices");
    std::filesystem::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:");
    std::filesystem::create_directories(prefix / "games" / "Petz5");
    std::filesystem::create_directory_symlink(prefix / "games", prefix / "dosdevices" / "d:");

    // The result runs through the dosdevices link instead of its target, and each folder takes its
    // spelling from disk: PF.Magic is found as PF.MAGIC.
    EXPECT_EQ(wineToHostPath(prefix.path(), "C:\\Program Files\\PF.Magic\\Petz 4"),
              prefix / "dosdevices" / "c:" / "Program Files" / "PF.MAGIC" / "Petz 4");
    // The drive letter works in either case, and a trailing backslash adds nothing to the path.
    EXPECT_EQ(wineToHostPath(prefix.path(), "d:\\petz5\\"), prefix / "dosdevices" / "d:" / "Petz5");
    EXPECT_EQ(wineToHostPath(prefix.path(), "C:\\"), prefix / "dosdevices" / "c:");
    EXPECT_FALSE(wineToHostPath(prefix.path(), "E:\\Petz"));              // unmapped drive
    EXPECT_FALSE(wineToHostPath(prefix.path(), "C:\\Program Files\\No"));  // missing folder
    EXPECT_FALSE(wineToHostPath(prefix.path(), "\\Program Files"));        // no drive
    // Parent steps that would climb above the drive's folder give no path.
    EXPECT_FALSE(wineToHostPath(prefix.path(), "C:\\..\\..\\etc"));
    EXPECT_FALSE(wineToHostPath({}, "C:\\"));
}

// With no dosdevices folder, drive C still maps to drive_c. Other letters have no such fallback.
TEST(WinePathTest, DriveCFallsBackToDriveCFolderWithoutDosdevices) {
    TempDir prefix;
    std::filesystem::create_directories(prefix / "drive_c" / "Petz");
    EXPECT_EQ(wineToHostPath(prefix.path(), "c:\\PETZ"), prefix / "drive_c" / "Petz");
    EXPECT_FALSE(wineToHostPath(prefix.path(), "d:\\PETZ"));
}

}  // namespace
}  // namespace furloom
