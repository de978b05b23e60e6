#include "render/fur_tables.h"

#include <atomic>
#include <deque>
#include <mutex>

#include "render/rounding.h"

namespace furloom {

namespace {

// Shade tables are made once per colour and never change or move afterwards,
// so they can be read by any number of drawing threads without a lock. A
// table is published in an open-addressed set of slots once it is complete;
// readers only load slots. Making one takes the lock, which also keeps two
// threads from publishing the same colour twice.
class ShadeCache {
public:
    const ShadeTable& of(TColor32 colour) {
        if (const ShadeTable* found = published(colour)) return *found;
        const std::lock_guard<std::mutex> hold(lock_);
        for (const Entry& entry : entries_)
            if (entry.colour == colour) return entry.table;
        Entry& entry = entries_.emplace_back();
        entry.colour = colour;
        for (int k = -128; k <= 127; ++k) entry.table[static_cast<std::size_t>(k + 128)] = LightenColour(colour, k);
        if (entries_.size() <= kSlots / 2) {
            for (std::size_t i = hash(colour);; i = (i + 1) % kSlots) {
                if (slots_[i].load(std::memory_order_relaxed) == nullptr) {
                    slots_[i].store(&entry, std::memory_order_release);
                    break;
                }
            }
        }
        return entry.table;
    }

private:
    struct Entry {
        TColor32 colour = 0;
        ShadeTable table{};
    };
    // Breeds use a few dozen colours; colours beyond half as many as there are
    // slots are kept but found under the lock.
    static constexpr std::size_t kSlots = 4096;

    static std::size_t hash(TColor32 colour) { return (colour * 2654435761u) >> 20; }

    const ShadeTable* published(TColor32 colour) const {
        for (std::size_t i = hash(colour);; i = (i + 1) % kSlots) {
            const Entry* entry = slots_[i].load(std::memory_order_acquire);
            if (entry == nullptr) return nullptr;
            if (entry->colour == colour) return &entry->table;
        }
    }

    std::array<std::atomic<const Entry*>, kSlots> slots_{};
    std::mutex lock_;
    std::deque<Entry> entries_;  // only grows; a deque keeps its elements in place
};

ShadeCache& shadeCache() {
    static ShadeCache cache;
    return cache;
}

}  // namespace

std::int64_t DepthShade(const TGr3DRenderInfo& info, double z) {
    // Summed in double, where the sum of two floats is exact, so no rounding
    // of the sum moves the middle.
    const double middle = static_cast<double>(info.NearDepth) + static_cast<double>(info.FarDepth);
    return (truncate64(middle) / 2 - truncate64(z)) / 8;
}

const ShadeTable& ShadesOf(TColor32 colour) { return shadeCache().of(colour); }

}  // namespace furloom
