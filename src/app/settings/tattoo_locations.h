#pragma once
#include <filesystem>
#include <vector>

#include <QString>

#include "common/path_text.h"

namespace furloom::app {

// The user's own tattoos: "Tattoos" under the application's data folder,
// made when create is set and it does not exist yet.
QString userTattooFolder(bool create);
// The tattoos installed with the editor (read-only): share/furloom/tattoos
// beside the executable's bin folder.
QString installedTattooFolder();
// The folders the picker lists, the user's first.
std::vector<std::filesystem::path> tattooFolders();

}  // namespace furloom::app
