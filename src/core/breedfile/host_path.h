#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/ascii_case.h"

namespace furloom {

// The game names its files with Windows paths relative to a game folder
// ("\art\textures\hair10.bmp", "\resource\dogz 5 rez.dll"). Under Wine the
// installed files keep whatever letter case the installer gave them, while the
// host file system is case-sensitive; these helpers bridge the two.

enum class HostEntryKind { File, Directory, Any };

// Splits a game path at '\' and '/' into its components, dropping empty and "."
// components. Returns nullopt for a path that could reach outside the folder it
// is resolved in: a ".." component, a drive or stream (any ':'), a UNC or device
// prefix (a leading double separator), or an embedded NUL. Names come from breed
// files that users download, so such a name is simply "not there".
std::optional<std::vector<std::string>> splitGamePath(std::string_view gamePath);

// Finds the existing host entry that root + gamePath names on Windows. Each
// component below root is matched ignoring ASCII letter case; when a folder
// holds several entries that differ only in case, the exact spelling wins,
// then the others in byte order, backtracking to the next candidate when one
// does not lead to an entry of the wanted kind. root itself is a host path
// taken as it is; an empty root, or a path that splitGamePath refuses, yields
// nullopt. A game path with no components names root itself.
std::optional<std::filesystem::path> resolveGamePath(const std::filesystem::path& root, std::string_view gamePath,
                                                     HostEntryKind kind = HostEntryKind::File);

// The file name part of a game path: what follows the last '\', '/' or ':'.
std::string gameFileName(std::string_view gamePath);

}  // namespace furloom
