#include <gtest/gtest.h>

#include <fstream>

#include "common/editor_settings_file.h"
#include "common/errors.h"
#include "common/recent_files_codec.h"

namespace furloom {
namespace {

// The file as the editor's earlier settings store left it: values in quotes
// and with escapes, the recent files as a byte array, a section of another
// program and a comment.
const char* const kStoredFile =
    "; kept by hand\n"
    "[General]\n"
    "Animate=1\n"
    "Petz2path=\n"
    "Petz3path=C:\\\\Games\\\\Petz 3\n"
    "Petz5path=\"/games/My Game, 5\"\n"
    "RecentFiles=@ByteArray(\\x2\\0\\0\\0\\n\\0\\0\\0/a/one.dog\\v\\0\\0\\0/a/tw\\xc3\\xb6.cat)\n"
    "WinePrefix=@@wine \\x263a\n"
    "apppath=/usr/bin/furloom\n"
    "\n"
    "[Other]\n"
    "Petz4path=/not/ours\n";

TEST(EditorSettingsFile, ReadsWhatTheEditorWrote) {
    const EditorSettingsValues v = parseEditorSettings(kStoredFile);
    EXPECT_EQ(v.Animate, true);
    EXPECT_EQ(v.petzPath(2), "");
    EXPECT_EQ(v.petzPath(3), "C:\\Games\\Petz 3");
    EXPECT_EQ(v.petzPath(4), "");  // another section's key is not ours
    EXPECT_EQ(v.petzPath(5), "/games/My Game, 5");
    EXPECT_EQ(v.RecentFiles, (std::vector<std::string>{"/a/one.dog", "/a/tw\xc3\xb6.cat"}));
    EXPECT_EQ(v.WinePrefix, "@wine \xe2\x98\xba");
    EXPECT_EQ(v.AppPath, "/usr/bin/furloom");
    EXPECT_EQ(parseEditorSettings("[General]\nAnimate=0\n").Animate, false);
    EXPECT_EQ(parseEditorSettings("[General]\nAnimate=true\n").Animate, true);
    EXPECT_EQ(parseEditorSettings("Animate=1\n").Animate, std::nullopt);
    // A delay that is not a whole number of milliseconds is not read.
    const struct {
        const char* value;
        std::optional<int> delay;
    } delays[] = {{"250", 250}, {"0", 0}, {"-5", std::nullopt}, {"12x", std::nullopt}, {"", std::nullopt}};
    for (const auto& c : delays) {
        EXPECT_EQ(parseEditorSettings(std::string("[General]\nLiveTextDelay=") + c.value + "\n").LiveTextDelay, c.delay)
            << c.value;
    }
    EXPECT_EQ(parseEditorSettings("[General]\nLiveText=0\n").LiveText, false);
    // The genetic colour: a palette index or -1; anything else is not read.
    const std::pair<const char*, std::optional<int>> colours[] = {
        {"17", 17}, {"-1", -1}, {"255", 255}, {"256", std::nullopt}, {"-2", std::nullopt}, {"4x", std::nullopt}};
    for (const auto& [stored, read] : colours) {
        EXPECT_EQ(parseEditorSettings(std::string("[General]\nGeneticColour=") + stored + "\n").GeneticColour, read)
            << stored;
    }
}

TEST(EditorSettingsFile, DamagedRecentFilesGiveAnEmptyList) {
    for (const char* value : {"@ByteArray(\\x1\\0\\0\\0\\xff\\xff\\xff\\xff)", "@ByteArray(\\x2\\0\\0\\0\\x5\\0\\0\\0ab)",
                              "@ByteArray(\\xff)", "@ByteArray()"}) {
        EXPECT_TRUE(parseEditorSettings(std::string("[General]\nRecentFiles=") + value + "\n").RecentFiles.empty())
            << value;
    }
    // A list longer than any the editor writes is not read at all.
    EditorSettingsValues big;
    big.RecentFiles = {std::string(kRecentFilesMaxBytes, 'a')};
    EXPECT_TRUE(parseEditorSettings(formatEditorSettings("", big)).RecentFiles.empty());
}

TEST(EditorSettingsFile, RecentFilesCodec) {
    const std::vector<std::string> paths{"", "/x/a.dog", std::string(300, 'q')};
    EXPECT_EQ(decodeRecentFiles(encodeRecentFiles(paths)), paths);
    EXPECT_EQ(encodeRecentFiles({"ab"}), (std::vector<std::uint8_t>{1, 0, 0, 0, 2, 0, 0, 0, 'a', 'b'}));
    const std::vector<std::uint8_t> negative{0x80, 0, 0, 0x80};
    EXPECT_THROW(decodeRecentFiles(negative), FormatError);
}

// Values that need every kind of escape come back as they went, and the
// lines that are not ours stay.
TEST(EditorSettingsFile, WritesValuesThatReadBackAndKeepsOtherLines) {
    EditorSettingsValues v;
    v.petzPath(2) = "C:\\Petz 2\\";
    v.petzPath(3) = "  blanks at the ends ";
    v.petzPath(4) = "@at \"quoted\" ;,= \xc3\xa9t\xc3\xa9";
    v.petzPath(5) = std::string("tab\tcr\rlf\nnul\0bell\a", 20);
    v.Animate = false;
    v.WinePrefix = "/home/me/.wine";
    v.RecentFiles = {"/a/b.dog", std::string("\x01\x0a" "abc\xff", 6), "ends in blank "};
    v.AppPath = "/usr/bin/furloom";
    v.GeneticColour = 84;
    const std::string text = formatEditorSettings(kStoredFile, v);
    EXPECT_EQ(parseEditorSettings(text), v) << text;
    EXPECT_TRUE(text.starts_with("; kept by hand\n[General]\n")) << text;
    EXPECT_NE(text.find("\n\n[Other]\nPetz4path=/not/ours\n"), std::string::npos) << text;
    // Nothing to keep: a file of its own.
    EXPECT_EQ(parseEditorSettings(formatEditorSettings("", v)), v);
    // Written again, the file does not change.
    EXPECT_EQ(formatEditorSettings(text, v), text);
}

TEST(EditorSettingsFile, FileIsMadeWithItsFolderAndReadBack) {
    const auto root = std::filesystem::temp_directory_path() / "furloom_editor_settings_test";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    const auto file = root / "config" / "Vandrel" / "Furloom.conf";
    EXPECT_EQ(readEditorSettingsFile(file), std::nullopt);
    EditorSettingsValues v;
    v.petzPath(5) = "/games/petz5";
    v.Animate = true;
    writeEditorSettingsFile(file, v);
    EXPECT_EQ(readEditorSettingsFile(file), v);
    // A folder that cannot be made is said so; nothing is written.
    std::ofstream(root / "plain").put('x');
    EXPECT_THROW(writeEditorSettingsFile(root / "plain" / "Furloom.conf", v), IoError);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace furloom
