#pragma once
#include <filesystem>

#include <QString>

namespace furloom::app {

// A file name as the core takes it and as the editor shows it. Paths travel
// as UTF-8 between the two, whatever the locale says.
std::filesystem::path toPath(const QString& path);
QString fromPath(const std::filesystem::path& path);

}  // namespace furloom::app
