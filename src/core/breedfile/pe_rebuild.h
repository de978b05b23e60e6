#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace furloom {

class PeImage;
class ResourceTree;

// The module file with its resource section replaced by the tree's. Nothing
// else of the module changes meaning: when the new section fits where the old
// one was mapped it stays there, and the sections and trailing data behind it
// in the file move; otherwise the resources go to a new last section. Every
// header field and data directory that holds a file offset into what moved
// (section rows, COFF symbol table, debug directory entries, certificate table)
// is moved with it; SizeOfImage, the section table, SizeOfInitializedData and
// the resource data directory are adjusted; a non-zero checksum is recomputed.
// Raises Error when the module's layout does not allow a safe rewrite.
std::vector<std::uint8_t> rebuildModuleResources(std::span<const std::uint8_t> file, const PeImage& image,
                                                 const ResourceTree& tree);

}  // namespace furloom
