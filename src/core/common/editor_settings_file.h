#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace furloom {

// What the editor keeps between runs: the game folders, the animation switch,
// the Wine prefix and the recent files. The command-line tool reads the same
// file so that both find the game alike.
struct EditorSettingsValues {
    // The configured game folders of generations 2 to 5, index 0 being Petz 2;
    // empty when none is set.
    std::array<std::string, 4> PetzPaths;
    // "Animate" as stored; none when the file does not say.
    std::optional<bool> Animate;
    // Whether the text page applies the text as it is typed, and after how
    // many milliseconds without a keystroke; none when the file does not say.
    std::optional<bool> LiveText;
    std::optional<int> LiveTextDelay;
    // The Wine prefix the game is installed in; empty for the usual one.
    std::string WinePrefix;
    // The palette colour the editor draws gene-coloured balls in (-1 black);
    // none when the file does not say.
    std::optional<int> GeneticColour;
    // The recent files, oldest first, as the bytes of their paths.
    std::vector<std::string> RecentFiles;
    // The program that wrote the file; empty when the file does not say.
    std::string AppPath;

    std::string& petzPath(int generation) { return PetzPaths.at(static_cast<std::size_t>(generation - 2)); }
    const std::string& petzPath(int generation) const {
        return PetzPaths.at(static_cast<std::size_t>(generation - 2));
    }

    bool operator==(const EditorSettingsValues&) const = default;
};

// The file: $XDG_CONFIG_HOME/Vandrel/Furloom.conf, else ~/.config/Vandrel/Furloom.conf;
// empty when neither variable says where the user's configuration lives.
std::filesystem::path editorSettingsPath();

// The settings of the file; none when it does not exist or cannot be read.
std::optional<EditorSettingsValues> readEditorSettingsFile(const std::filesystem::path& file);

// The settings in the text of such a file. An INI text whose [General]
// section holds the values with backslash escapes, optionally in double
// quotes, the recent files as "@ByteArray(...)" of their stored list. Never
// fails: odd lines, a damaged recent files list and a runaway file are passed
// over, leaving what they would have said empty.
EditorSettingsValues parseEditorSettings(std::string_view text);

// The text of the file with values in it: every line of existing that is not
// one of these values stays as it was.
std::string formatEditorSettings(std::string_view existing, const EditorSettingsValues& values);

// Writes values into the file (made with its folder when missing) so that a
// reader never sees half of it, keeping the file's other lines. Raises
// IoError when it cannot.
void writeEditorSettingsFile(const std::filesystem::path& file, const EditorSettingsValues& values);

// One value as the file stores it, escapes undone; bytes takes "\xNN" as one
// byte (a byte array), otherwise as a character written in UTF-8.
std::string unescapeSettingsValue(std::string_view raw, bool bytes = false);

}  // namespace furloom
