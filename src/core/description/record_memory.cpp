#include "description/record_memory.h"

#include <atomic>
#include <cstdint>
#include <new>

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
// address. 32 KiB with its alignment stays below the size the heap maps pages
// for, and asked for as 16 bytes less than that, successive blocks taken from
// the heap's top need no gap in front for their alignment.
constexpr std::size_t kBlockBytes = 32 * 1024;
constexpr std::size_t kBlockAsked = kBlockBytes - 16;
// Records hold pointers and ints; none asks for more.
constexpr std::size_t kAlign = 8;
// Records larger than this come from the general heap.
constexpr std::size_t kLargestCarved = 1024;

struct Block {
    // Records carved but not yet counted here by the thread carving, minus
    // those freed: the thread adds its count when it moves on, so carving a
    // record costs no atomic operation, and whoever brings the count to zero
    // after that frees the block.
    std::atomic<std::int64_t> live{0};
};

constexpr std::size_t kFirstRecord = (sizeof(Block) + kAlign - 1) / kAlign * kAlign;

void freeBlock(Block* block) noexcept {
    block->~Block();
    ::operator delete(static_cast<void*>(block), kBlockAsked, std::align_val_t(kBlockBytes));
}

class Carver {
public:
    Carver() = default;
    Carver(const Carver&) = delete;
    Carver& operator=(const Carver&) = delete;
    ~Carver() { leave(); }

    void* carve(std::size_t size) {
        size = (size + kAlign - 1) / kAlign * kAlign;
        if (block_ == nullptr || static_cast<std::size_t>(end_ - next_) < size) {
            leave();
            void* memory = ::operator new(kBlockAsked, std::align_val_t(kBlockBytes));
            block_ = new (memory) Block;
            next_ = static_cast<char*>(memory) + kFirstRecord;
            end_ = static_cast<char*>(memory) + kBlockAsked;
        }
        void* record = next_;
        next_ += size;
        ++carved_;
        return record;
    }

private:
    void leave() noexcept {
        if (block_ == nullptr) return;
        if (block_->live.fetch_add(carved_, std::memory_order_acq_rel) + carved_ == 0) freeBlock(block_);
        block_ = nullptr;
        carved_ = 0;
    }

    Block* block_ = nullptr;
    char* next_ = nullptr;
    char* end_ = nullptr;
    std::int64_t carved_ = 0;
};

thread_local Carver carver;

}  // namespace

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
    auto* block = reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(memory) & ~(kBlockBytes - 1));
    if (block->live.fetch_sub(1, std::memory_order_acq_rel) == 1) freeBlock(block);
}

}  // namespace furloom::record_memory
