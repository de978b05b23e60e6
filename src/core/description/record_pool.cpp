#include "description/record_pool.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <mutex>
#include <new>

namespace furloom {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

// Sizes are pooled in steps of the records' alignment, up to the largest
// record type with room to spare; larger blocks go to the general heap.
constexpr std::size_t kStep = 8;
constexpr std::size_t kLargestPooled = 256;
constexpr std::size_t kSizes = kLargestPooled / kStep;
// A size's first slab is small, so that a few records (an edit's, a test's)
// do not take a large one; each next one is twice as large, up to a size
// whose header and unused end are negligible.
constexpr std::size_t kFirstSlab = 4 * 1024;
constexpr std::size_t kLargestSlab = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// A slab starts with its link to the next slab of the same size; its blocks
// follow, aligned as the link is.
struct Slab {
    Slab* next;
    std::size_t bytes;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    char* carve = nullptr;
    char* carveEnd = nullptr;
    Slab* slabs = nullptr;
    std::size_t slabCount = 0;
    std::size_t inUse = 0;
};

struct Pool {
    std::mutex mutex;
    std::array<SizeClass, kSizes> sizes;
    std::size_t inUse = 0;
    std::size_t slabBytes = 0;
};

// Never destroyed: records held by other static objects may be freed after
// this file's statics would be.
Pool& pool() {
    static Pool* const instance = new Pool;
    return *instance;
}

void* newSlabBlock(Pool& p, SizeClass& c, std::size_t blockBytes) {
    const std::size_t bytes = std::min(kLargestSlab, kFirstSlab << std::min<std::size_t>(c.slabCount, 8));
    void* memory = std::malloc(bytes);
    if (memory == nullptr) throw std::bad_alloc();
    auto* slab = static_cast<Slab*>(memory);
    slab->next = c.slabs;
    slab->bytes = bytes;
    c.slabs = slab;
    ++c.slabCount;
    p.slabBytes += bytes;
    c.carve = static_cast<char*>(memory) + sizeof(Slab);
    c.carveEnd = static_cast<char*>(memory) + bytes;
    void* block = c.carve;
    c.carve += blockBytes;
    return block;
}

void releaseSlabs(Pool& p, SizeClass& c) {
    for (Slab* slab = c.slabs; slab != nullptr;) {
        Slab* next = slab->next;
        p.slabBytes -= slab->bytes;
        std::free(slab);
        slab = next;
    }
    c = SizeClass{};
}

}  // namespace

void* RecordPool::allocate(std::size_t size) {
    if (!kPooled || size > kLargestPooled) return ::operator new(size);
    const std::size_t index = (std::max<std::size_t>(size, 1) + kStep - 1) / kStep - 1;
    const std::size_t blockBytes = (index + 1) * kStep;
    Pool& p = pool();
    const std::lock_guard lock(p.mutex);
    SizeClass& c = p.sizes[index];
    void* block = nullptr;
    if (c.free != nullptr) {
        block = c.free;
        c.free = c.free->next;
    } else if (static_cast<std::size_t>(c.carveEnd - c.carve) >= blockBytes) {
        block = c.carve;
        c.carve += blockBytes;
    } else {
        block = newSlabBlock(p, c, blockBytes);
    }
    ++c.inUse;
    ++p.inUse;
    return block;
}

void RecordPool::release(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    if (!kPooled || size > kLargestPooled) {
        ::operator delete(block, size);
        return;
    }
    const std::size_t index = (std::max<std::size_t>(size, 1) + kStep - 1) / kStep - 1;
    Pool& p = pool();
    const std::lock_guard lock(p.mutex);
    SizeClass& c = p.sizes[index];
    --p.inUse;
    if (--c.inUse == 0) {
        releaseSlabs(p, c);
        return;
    }
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = c.free;
    c.free = freed;
}

bool RecordPool::pooled() { return kPooled; }

std::size_t RecordPool::blocksInUse() {
    Pool& p = pool();
    const std::lock_guard lock(p.mutex);
    return p.inUse;
}

std::size_t RecordPool::slabBytes() {
    Pool& p = pool();
    const std::lock_guard lock(p.mutex);
    return p.slabBytes;
}

}  // namespace furloom
