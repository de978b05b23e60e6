#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace furloom {

// Reads a whole file; raises IoError with the path on failure.
std::vector<std::uint8_t> readFile(const std::filesystem::path& path);

// Replaces path with data so that a reader never sees a partial file: the bytes
// go to a temporary file in the same folder, are flushed to disk, and the
// temporary is renamed over path. An existing file keeps its permission bits.
// On any failure the original is untouched and IoError is raised.
void writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> data);

}  // namespace furloom
