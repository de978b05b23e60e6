/*
 * Turns the editor's saved settings into an InstallationConfig, or gives nothing when there are
 * none to read.
 */
#include "editor_settings_file.h"

#include "breedfile/wine_registry.h"

namespace furloom::cli {

std::optional<InstallationConfig> readEditorSettings(const std::filesystem::path& file) {
    const auto saved = readEditorSettingsFile(file);
    if (!saved) return std::nullopt;
    InstallationConfig config;
    for (int generation = 2; generation <= 5; ++generation) {
        // Generations 2 to 5 fill slots 0 to 3.
        config.configuredFolders[static_cast<std::size_t>(generation - 2)] = saved->petzPath(generation);
    }
    // The editor leaves the prefix empty to mean the usual one.
    config.winePrefix = saved->WinePrefix.empty() ? defaultWinePrefix() : std::filesystem::path(saved->WinePrefix);
    // With no saved prefix and no default one either, the registry is left out.
    config.useRegistry = !config.winePrefix.empty();
    return config;
}

}  // namespace furloom::cli
