#pragma once
#include <filesystem>
#include <optional>

#include "breedfile/installation.h"
#include "common/editor_settings_file.h"

namespace furloom::cli {

// The game folders and Wine prefix of the editor's settings file; nothing when
// the file does not exist. The settings only ever fill in what the command
// line did not say.
std::optional<InstallationConfig> readEditorSettings(const std::filesystem::path& file);

}  // namespace furloom::cli
