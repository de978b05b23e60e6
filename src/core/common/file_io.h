#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "common/byte_buffer.h"

namespace furloom {

// Reads a whole file; raises IoError with the path on failure.
std::vector<std::uint8_t> readFile(const std::filesystem::path& path);
// The same into a buffer that is not zero-filled first, to be shared.
SharedBytes readFileShared(const std::filesystem::path& path);

// The whole of the open regular file fd of size bytes (as fstat gave it),
// read from its start into a buffer made for it; a file that turns out
// shorter gives what it holds. Raises IoError naming path.
SharedBytes readDescriptor(int fd, std::size_t size, const std::filesystem::path& path);

// The file a write to path reaches: when path is a symbolic link, the file it
// points to (following a chain of links; a relative link counts from the
// link's folder), which need not exist yet; otherwise path itself. Raises
// IoError for a loop of links.
std::filesystem::path resolveLinks(const std::filesystem::path& path);

// Replaces the file at path with data so that a reader never sees a partial
// file: the bytes go to a temporary file beside it, are flushed to disk, and
// the temporary is renamed over it. A symbolic link is followed at the time of
// the write (resolveLinks), so the link stays a link and the file it points to
// gets the bytes. An existing file keeps its permission bits. On any failure
// the original is untouched and IoError is raised.
void writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> data);
// The same for data given as pieces, written in order without joining them.
void writeFileAtomically(const std::filesystem::path& path, std::span<const std::span<const std::uint8_t>> pieces);

}  // namespace furloom
