/*
 * Checks an INI-style profile that is parsed from text, looked up by section and key, edited and
 * turned back into text. One sample text feeds both the lookup and the rewrite tests, so a change
 * to it affects both. The last test runs the full circle: set values, serialize, parse, compare.
 */
#include <gtest/gtest.h>

#include "common/private_profile.h"

namespace furloom {
namespace {

// A file as the Windows profile functions and people leave them: CR LF, mixed
// letter case, blanks around '=', comments, quotes, a section repeated.
const char* const kWindowsFile =
    "; made by hand\r\n"
    "[INFO]\r\n"
    "author = Jane Doe \r\n"
    "  Website=\"  spaced  \"\r\n"
    ";Version=7\r\n"
    "VERSION=1\r\n"
    "\r\n"
    "[data]\r\n"
    "ball0=1,2\r\n"
    "Ball0=ignored, the first one counts\r\n"
    "[Info]\r\n"
    "Description=second section of the name is not read\r\n";

TEST(PrivateProfile, ReadsAsTheWindowsFunctionsDo) {
    const PrivateProfile p = PrivateProfile::parse(kWindowsFile);
    // Names match in any letter case; blanks around an unquoted value are dropped, while one pair
    // of quotes is stripped and the blanks inside it stay.
    EXPECT_EQ(p.value("Info", "Author"), "Jane Doe");
    EXPECT_EQ(p.value("info", "WEBSITE"), "  spaced  ");
    EXPECT_EQ(p.value("Info", "Version"), "1");
    EXPECT_EQ(p.value("Data", "Ball0"), "1,2");
    // The key exists, but in the second [Info], and lookup stops at the first section of that
    // name.
    EXPECT_EQ(p.value("Info", "Description"), std::nullopt);
    EXPECT_EQ(p.value("Missing", "Author"), std::nullopt);
    EXPECT_TRUE(p.hasSection("DATA"));
    // Lines of LF alone or CR alone are lines too.
    const PrivateProfile unix = PrivateProfile::parse("[a]\nk=1\rj=2");
    EXPECT_EQ(unix.value("A", "k"), "1");
    EXPECT_EQ(unix.value("A", "J"), "2");
}

TEST(PrivateProfile, RewriteKeepsWhatItDoesNotTouch) {
    PrivateProfile p = PrivateProfile::parse(kWindowsFile);
    // Removing the section first means the later setValue has to create [Data] anew, at the end of
    // the text.
    p.removeSection("Data");
    p.setValue("Info", "Author", "Someone");
    p.setValue("Info", "New", "x");
    p.setValue("Data", "Ball0", "3");
    EXPECT_EQ(p.serialize(),
              "; made by hand\r\n"
              "[INFO]\r\n"
              "author=Someone\r\n"
              "  Website=\"  spaced  \"\r\n"
              ";Version=7\r\n"
              "VERSION=1\r\n"
              "New=x\r\n"
              "\r\n"
              "[Info]\r\n"
              "Description=second section of the name is not read\r\n"
              "[Data]\r\n"
              "Ball0=3\r\n");
}

TEST(PrivateProfile, ValuesReadBackAsWritten) {
    const std::string values[] = {"", "plain", " leading", "trailing\t", "\"quoted\"", "'single'", "\"half",
                                  "a=b;c", "[not a section]"};
    // These values would lose blanks or quotes, or look like syntax, if written carelessly.
    PrivateProfile p;
    for (std::size_t i = 0; i < std::size(values); ++i) p.setValue("S", "k" + std::to_string(i), values[i]);
    // The explicit length 12 carries the text past its NUL; CR, LF and NUL are then dropped.
    p.setValue("S", "broken", std::string_view("line\r\nbre\0ak", 12));
    const PrivateProfile back = PrivateProfile::parse(p.serialize());
    for (std::size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(back.value("s", "K" + std::to_string(i)), values[i]) << i;
    }
    EXPECT_EQ(back.value("S", "broken"), "linebreak");
}

}  // namespace
}  // namespace furloom
