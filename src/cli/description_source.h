#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace furloom::cli {

// check and fmt work on a description text file or on the description inside a
// breed file; these pick the right one by the file itself.
bool isBreedFile(const std::filesystem::path& path);

// The description's lines (CR, LF or CR LF; a NUL ends the text).
std::vector<std::string> readDescriptionSource(const std::filesystem::path& path);

// Replaces the description atomically: the whole text file, or the breed's
// description resource (every other resource untouched).
void writeDescriptionSource(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace furloom::cli
