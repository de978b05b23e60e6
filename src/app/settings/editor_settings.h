#pragma once
#include <array>
#include <filesystem>

#include <QString>

namespace furloom::app {

class RecentFilesMenu;

// The pauses in typing the settings offer before the text is applied, in ms.
inline constexpr int kMinLiveTextDelay = 50;
inline constexpr int kMaxLiveTextDelay = 5000;

// The per-user values the editor keeps between runs.
struct EditorSettings {
    // The configured game folders of generations 2 to 5, index 0 being Petz 2.
    std::array<QString, 4> petzPaths;
    bool animate = false;
    // The text page applies the text once typing has paused this long.
    bool liveText = true;
    int liveTextDelay = 300;
    // The palette colour gene-coloured balls (colour -1) are drawn in; -1 black.
    int geneticColour = -1;
    // The Wine prefix the game is installed in; empty for the usual ~/.wine.
    QString winePrefix;

    QString& petzPath(int generation) { return petzPaths.at(static_cast<std::size_t>(generation - 2)); }
    const QString& petzPath(int generation) const { return petzPaths.at(static_cast<std::size_t>(generation - 2)); }
};

// Reads the settings file (editorSettingsPath() unless told another): the
// folders, "Animate" and the Wine prefix where it gives them, then the recent
// files. Values absent or empty leave the defaults in place.
void loadEditorSettings(const std::filesystem::path& file, EditorSettings& settings, RecentFilesMenu& recent);

// Writes "apppath", the four folders (also when empty), "Animate", the Wine
// prefix and the recent files into the settings file, keeping its other
// lines. Raises IoError when the file cannot be written.
void saveEditorSettings(const std::filesystem::path& file, const EditorSettings& settings, const RecentFilesMenu& recent,
                        const QString& appPath);

}  // namespace furloom::app
