/*
 * Copies the editor's settings between the in-memory EditorSettings and RecentFilesMenu objects
 * and the settings file. Loading overlays the stored values on what settings already holds, while
 * saving gathers a complete EditorSettingsValues and hands it to writeEditorSettingsFile(). Paths
 * pass through fromPath() and toPath() on the way.
 */
#include "settings/editor_settings.h"

#include <algorithm>

#include "common/editor_settings_file.h"
#include "common/path_text.h"
#include "settings/recent_files_menu.h"

namespace furloom::app {

void loadEditorSettings(const std::filesystem::path& file, EditorSettings& settings, RecentFilesMenu& recent) {
    const auto stored = readEditorSettingsFile(file);
    QStringList files;
    if (stored) {
        for (int generation = 2; generation <= 5; ++generation) {
            if (!stored->petzPath(generation).empty()) settings.petzPath(generation) = fromPath(stored->petzPath(generation));
        }
        if (stored->Animate) settings.animate = *stored->Animate;
        if (stored->LiveText) settings.liveText = *stored->LiveText;
        if (stored->LiveTextDelay) {
            // Clamping keeps a stored delay inside the offered range: 20 becomes 50, 9000 becomes
            // 5000, 300 stays.
            settings.liveTextDelay = std::clamp(*stored->LiveTextDelay, kMinLiveTextDelay, kMaxLiveTextDelay);
        }
        if (stored->GeneticColour) settings.geneticColour = *stored->GeneticColour;
        if (!stored->WinePrefix.empty()) settings.winePrefix = fromPath(stored->WinePrefix);
        for (const std::string& path : stored->RecentFiles) files.append(fromPath(path));
    }
    // This runs even when nothing could be read, so recent is then emptied instead of keeping its
    // earlier list.
    recent.setFiles(files);
}

void saveEditorSettings(const std::filesystem::path& file, const EditorSettings& settings, const RecentFilesMenu& recent,
                        const QString& appPath) {
    if (file.empty()) return;
    EditorSettingsValues values;
    for (int generation = 2; generation <= 5; ++generation) {
        values.petzPath(generation) = toPath(settings.petzPath(generation)).string();
    }
    values.Animate = settings.animate;
    values.LiveText = settings.liveText;
    values.LiveTextDelay = settings.liveTextDelay;
    values.GeneticColour = settings.geneticColour;
    values.WinePrefix = toPath(settings.winePrefix).string();
    // files() is oldest first, and that order is kept so that loading can pass it straight to
    // setFiles().
    for (const QString& path : recent.files()) values.RecentFiles.push_back(toPath(path).string());
    values.AppPath = toPath(appPath).string();
    writeEditorSettingsFile(file, values);
}

}  // namespace furloom::app
