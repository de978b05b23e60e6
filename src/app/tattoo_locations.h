#pragma once
#include <filesystem>
#include <vector>

#include <QString>

namespace furloom::app {

// The user's own tattoos: "Tattoos" under the application's data folder,
// made when create is set and it does not exist yet.
QString userTattooFolder(bool create);
// The tattoos installed with the editor (read-only): share/furloom/tattoos
// beside the executable's bin folder.
QString installedTattooFolder();
// The folders the picker lists, the user's first.
std::vector<std::filesystem::path> tattooFolders();

// Qt's path text as a filesystem path and back, in UTF-8.
std::filesystem::path toPath(const QString& path);
QString fromPath(const std::filesystem::path& path);

}  // namespace furloom::app
