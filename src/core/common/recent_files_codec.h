#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace furloom {

// The stored form of the recent files list: a signed 32-bit count, then per
// entry a signed 32-bit length and that many bytes of path text, oldest first,
// all little-endian.
std::vector<std::uint8_t> encodeRecentFiles(const std::vector<std::string>& paths);

// Raises FormatError on a negative count or length, or on data that ends early.
std::vector<std::string> decodeRecentFiles(std::span<const std::uint8_t> data);

// Stored values larger than this are not read at all.
inline constexpr std::size_t kRecentFilesMaxBytes = 10000;

}  // namespace furloom
