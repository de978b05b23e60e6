#pragma once
#include <atomic>
#include <cstdint>

namespace furloom {

// Whether frames are drawn faster in bands on every core or by one thread,
// which depends on the moment: on a machine of two cores, bands won by a
// third with the other core free and lost by half with it busy. Both ways
// are timed now and then, and frames go in bands while those were clearly
// faster lately (by a fifth: a machine that is sometimes busy makes bands
// slow by more than they save when it is not). The picture is the same
// either way. Shared by the renderers of a process, so its state is atomic;
// a lost update only delays a change of course.
class BandChoice {
public:
    // One frame in kPeriod is drawn each way whatever the averages say.
    static constexpr std::uint32_t kPeriod = 64;

    // True when the next frame should be drawn in bands.
    bool next() {
        const std::uint32_t n = frames_.fetch_add(1, std::memory_order_relaxed) % kPeriod;
        if (n == 0) return true;
        if (n == kPeriod / 2) return false;
        const std::int64_t banded = banded_.load(std::memory_order_relaxed);
        const std::int64_t alone = alone_.load(std::memory_order_relaxed);
        return banded > 0 && alone > 0 && banded * 5 < alone * 4;
    }

    // A frame drawn that way took this long to draw (in any unit, the same
    // for both ways); each time weighs a quarter against the ones before.
    void record(bool inBands, std::int64_t took) {
        std::atomic<std::int64_t>& average = inBands ? banded_ : alone_;
        const std::int64_t before = average.load(std::memory_order_relaxed);
        average.store(before <= 0 ? took : before + (took - before) / 4, std::memory_order_relaxed);
    }

private:
    std::atomic<std::uint32_t> frames_{0};
    std::atomic<std::int64_t> banded_{0};
    std::atomic<std::int64_t> alone_{0};
};

}  // namespace furloom
