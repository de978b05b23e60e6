#pragma once
#include <cstddef>

namespace furloom {

// Where records get their memory. A large description is hundreds of
// thousands of small records of a handful of sizes; the general heap costs
// each a header, a rounding and a call that a load spent a third of its time
// in. Blocks of one size are cut from large slabs without a header and reused
// through a free list per size.
//
// Any thread may take a block and any other give it back (documents are read
// on workers, undo steps free records elsewhere). The slabs of a size go back
// to the heap once no block of that size is in use, so freeing every document
// gives back all their memory; while some are in use, freed blocks are reused.
//
// Under the address sanitizer every record comes from the general heap, so
// that the sanitizer still sees each one.
class RecordPool {
public:
    static void* allocate(std::size_t size);
    // size is the one allocate was given.
    static void release(void* block, std::size_t size) noexcept;

    // Whether blocks come from slabs: not under the address sanitizer.
    static bool pooled();
    // Blocks handed out and not given back, and the bytes the slabs hold
    // (both for this process, all sizes; none when not pooled).
    static std::size_t blocksInUse();
    static std::size_t slabBytes();
};

}  // namespace furloom
