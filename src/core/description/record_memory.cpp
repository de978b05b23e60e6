#include "description/record_memory.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>

#include "description/release_runs.h"

namespace furloom::record_memory {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCarve = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kCarve = false;
#else
constexpr bool kCarve = true;
#endif
#else
constexpr bool kCarve = true;
#endif

// Blocks are aligned to their size, so a record finds its block from its own
// address. They are taken from the heap a run at a time, each run aligned as
// its blocks are: blocks asked for one by one with their alignment left a gap
// in front of nearly every one, the heap's top being moved in between by other
// memory. A thread keeps its run until it moves on to the next, so runs are
// kept small: each thread of a check over many small breeds holds one. A
// thread's runs start at one block and double up to the largest: a whole run
// of the largest for a typical description of a few hundred records held many
// times the description's size.
constexpr std::size_t kBlockBytes = 16 * 1024;
constexpr std::size_t kLargestRunBlocks = 16;
// Records hold pointers and ints; none asks for more.
constexpr std::size_t kAlign = 8;
// Records larger than this come from the general heap.
constexpr std::size_t kLargestCarved = 1024;

struct Run {
    // One for each block handed out and still holding records, and one for the
    // thread carving while it takes blocks from the run; whoever brings it to
    // zero frees the run.
    std::atomic<std::int64_t> refs{1};
    void* memory = nullptr;
};

void dropRun(Run* run) noexcept {
    if (run->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        void* memory = run->memory;
        delete run;
        ::operator delete(memory, std::align_val_t{kBlockBytes});
    }
}

struct Block {
    // Records carved but not yet counted here by the thread carving, minus
    // those freed: the thread adds its count when it moves on, so carving a
    // record costs no atomic operation, and whoever brings the count to zero
    // after that gives the block back to its run.
    std::atomic<std::int64_t> live{0};
    Run* run = nullptr;
};

constexpr std::size_t kFirstRecord = (sizeof(Block) + kAlign - 1) / kAlign * kAlign;

void freeBlock(Block* block) noexcept {
    Run* run = block->run;
    block->~Block();
    dropRun(run);
}

class Carver {
public:
    Carver() = default;
    Carver(const Carver&) = delete;
    Carver& operator=(const Carver&) = delete;
    ~Carver() {
        leave();
        if (run_ != nullptr) dropRun(run_);
    }

    void* carve(std::size_t size) {
        size = (size + kAlign - 1) / kAlign * kAlign;
        if (block_ == nullptr || static_cast<std::size_t>(end_ - next_) < size) {
            leave();
            char* memory = nextBlock();
            block_ = new (memory) Block;
            block_->run = run_;
            run_->refs.fetch_add(1, std::memory_order_relaxed);
            next_ = memory + kFirstRecord;
            end_ = memory + kBlockBytes;
        }
        void* record = next_;
        next_ += size;
        ++carved_;
        return record;
    }

private:
    char* nextBlock() {
        if (run_ == nullptr || runNext_ == runEnd_) {
            if (run_ != nullptr) dropRun(run_);
            auto* run = new Run;
            const std::size_t blocks = std::min(std::max<std::size_t>(1, 2 * runBlocks_), kLargestRunBlocks);
            try {
                run->memory = ::operator new(blocks * kBlockBytes, std::align_val_t{kBlockBytes});
            } catch (...) {
                delete run;
                throw;
            }
            run_ = run;
            runBlocks_ = blocks;
            runNext_ = static_cast<char*>(run->memory);
            runEnd_ = runNext_ + blocks * kBlockBytes;
        }
        char* block = runNext_;
        runNext_ += kBlockBytes;
        return block;
    }

    void leave() noexcept {
        if (block_ == nullptr) return;
        if (block_->live.fetch_add(carved_, std::memory_order_acq_rel) + carved_ == 0) freeBlock(block_);
        block_ = nullptr;
        carved_ = 0;
    }

    Run* run_ = nullptr;
    std::size_t runBlocks_ = 0;
    char* runNext_ = nullptr;
    char* runEnd_ = nullptr;
    Block* block_ = nullptr;
    char* next_ = nullptr;
    char* end_ = nullptr;
    std::int64_t carved_ = 0;
};

thread_local Carver carver;

void countOff(Block* block, std::size_t count) noexcept {
    const auto n = static_cast<std::int64_t>(count);
    if (block->live.fetch_sub(n, std::memory_order_acq_rel) == n) freeBlock(block);
}

using Releases = ReleaseRuns<Block, &countOff>;

}  // namespace

ReleaseBatch::ReleaseBatch() noexcept { Releases::openBatch(); }

ReleaseBatch::~ReleaseBatch() { Releases::closeBatch(); }

void* allocate(std::size_t size) {
    if (!kCarve || size > kLargestCarved) return ::operator new(size);
    return carver.carve(size);
}

void release(void* memory, std::size_t size) noexcept {
    if (memory == nullptr) return;
    if (!kCarve || size > kLargestCarved) {
        ::operator delete(memory);
        return;
    }
    Releases::release(reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(memory) & ~(kBlockBytes - 1)));
}

}  // namespace furloom::record_memory
