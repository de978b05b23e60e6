#pragma once
#include <cstddef>

namespace furloom {

// Counts let go of one at a time and given back a run at a time. While a
// batch is open on a thread, what is let go of there is kept, and taken off
// its target's counter once for each run of the same target: when another
// target comes, and when the outermost batch closes. Freeing a description
// lets go of a text reference and a block count for every record, mostly of
// the same text and block one after another, and an atomic operation for
// each was a notable part of it. A target's counter stays above what is kept
// for it, so the target stays until it is given back.
template <class Target, void (*GiveBack)(Target*, std::size_t) noexcept>
class ReleaseRuns {
public:
    static void openBatch() noexcept { ++pending_.depth; }
    static void closeBatch() noexcept {
        if (--pending_.depth == 0) flush();
    }
    // Lets go of one count of target's: at once when no batch is open.
    static void release(Target* target) noexcept {
        if (pending_.depth == 0) {
            GiveBack(target, 1);
            return;
        }
        if (target != pending_.target) {
            flush();
            pending_.target = target;
        }
        ++pending_.count;
    }

    // A batch open for its lifetime.
    class Batch {
    public:
        Batch() noexcept { openBatch(); }
        ~Batch() { closeBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

private:
    static void flush() noexcept {
        Target* const target = pending_.target;
        const std::size_t count = pending_.count;
        pending_.target = nullptr;
        pending_.count = 0;
        if (target != nullptr) GiveBack(target, count);
    }

    struct Pending {
        int depth;
        Target* target;
        std::size_t count;
    };
    static inline thread_local Pending pending_{};
};

}  // namespace furloom
