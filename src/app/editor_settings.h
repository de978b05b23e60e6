#pragma once
#include <array>
#include <memory>

#include <QString>

class QSettings;

namespace furloom::app {

class TRecentfiles;

// The per-user values the editor keeps between runs.
struct EditorSettings {
    // The configured game folders of generations 2 to 5, index 0 being Petz 2.
    std::array<QString, 4> petzPaths;
    bool animate = false;
    // The Wine prefix the game is installed in; empty for the usual ~/.wine.
    QString winePrefix;

    QString& petzPath(int generation) { return petzPaths.at(static_cast<std::size_t>(generation - 2)); }
    const QString& petzPath(int generation) const { return petzPaths.at(static_cast<std::size_t>(generation - 2)); }
};

// The settings store: the registry key HKCU\software\Vandrel\Furloom on
// Windows, ~/.config/Vandrel/Furloom.conf elsewhere.
std::unique_ptr<QSettings> openEditorSettings();

// Reads the folders and "Animate" when the store holds anything, then the
// recent files. Values absent or empty leave the defaults in place.
void loadEditorSettings(QSettings& store, EditorSettings& settings, TRecentfiles& recent);

// Writes "apppath", the four folders (also when empty), "Animate", the Wine
// prefix and the recent files, and flushes the store.
void saveEditorSettings(QSettings& store, const EditorSettings& settings, const TRecentfiles& recent,
                        const QString& appPath);

}  // namespace furloom::app
