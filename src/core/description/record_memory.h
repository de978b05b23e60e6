#pragma once
#include <cstddef>

namespace furloom {

// Memory for records. A large description is hundreds of thousands of small
// records made one after another and freed together; from the general heap
// each cost a chunk header, and freeing a document made the heap sort them all
// back into its lists, which took longer than reading them.
//
// Each thread carves its records one after another out of blocks of its own,
// without a lock (a lock shared by every thread kept two jobs of check from
// running any faster than one). A record may be freed on any thread (undo
// steps, workers); a block goes back to the heap once every record carved from
// it is gone and its thread has moved on. Space of a record freed earlier is
// not carved again: records of one document mostly go together.
//
// Under AddressSanitizer every record comes from the general heap, so that the
// sanitizer still sees each one.
namespace record_memory {

void* allocate(std::size_t size);
// size is the one allocate was given.
void release(void* memory, std::size_t size) noexcept;

// A base for what a description holds many of (records, and the sections,
// groups and variations around them): they come from here.
struct Carved {
    static void* operator new(std::size_t size) { return allocate(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { release(memory, size); }
};

// While one lives on a thread, the records freed there are counted off their
// blocks a block at a time rather than one by one (see ReleaseRuns).
class ReleaseBatch {
public:
    ReleaseBatch() noexcept;
    ~ReleaseBatch();
    ReleaseBatch(const ReleaseBatch&) = delete;
    ReleaseBatch& operator=(const ReleaseBatch&) = delete;
};

}  // namespace record_memory

}  // namespace furloom
