#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "breedfile/installation.h"

namespace furloom::cli {

// The editor keeps its settings (game folders, Wine prefix) in an INI file in
// the user's configuration folder; the command-line tool reads the same file
// so that both find the game alike.
std::filesystem::path editorSettingsPath();

// The game folders and Wine prefix of the editor's settings file; nothing when
// the file does not exist. Unreadable or odd lines are passed over: the
// settings only ever fill in what the command line did not say.
std::optional<InstallationConfig> readEditorSettings(const std::filesystem::path& file);

// One value of the settings file as the editor's settings store writes it:
// optionally in double quotes, with backslash escapes.
std::string unescapeSettingsValue(std::string_view raw);

}  // namespace furloom::cli
