#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "common/byte_rope.h"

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
//
// The result is made of pieces: the headers and the resource directory as
// bytes of their own, everything else as views of file and of the tree's
// leaves, which must outlive it and stay unchanged until it is written.
ByteRope rebuildModuleResourcesInPieces(std::span<const std::uint8_t> file, const PeImage& image,
                                        const ResourceTree& tree);
// The same joined into one buffer.
std::vector<std::uint8_t> rebuildModuleResources(std::span<const std::uint8_t> file, const PeImage& image,
                                                 const ResourceTree& tree);

// Raises the Error a rewrite of the module with the tree's resources would
// raise for the module's layout (a section cut short, overlapping sections,
// no room for the resources), without making anything.
void checkModuleRewritable(std::span<const std::uint8_t> file, const PeImage& image, const ResourceTree& tree);

}  // namespace furloom
