#include "render/drawing_workers.h"

#include <chrono>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace furloom {

namespace {

void relax() {
#if defined(__SSE2__)
    _mm_pause();
#endif
}

// How long a helper keeps looking for the next batch before it sleeps. Frames
// drawn one after the other find it awake (being woken costs about as much as
// a band); a viewer at 60 frames a second spends a small share of a core on it.
constexpr auto kSpin = std::chrono::microseconds(200);

// A batch that waited this long for a helper found it taken off its core in
// the middle of a job: the machine has more work than cores. Helpers are then
// left out for a while, as the caller alone is faster than waiting.
constexpr auto kLongWait = std::chrono::microseconds(200);
constexpr int kBatchesAlone = 100;

std::uint64_t generationOf(std::uint64_t ticket) { return ticket >> 32; }
int remainingOf(std::uint64_t ticket) { return static_cast<int>(ticket & 0xFFFFFFFFu); }

}  // namespace

DrawingWorkers& DrawingWorkers::shared() {
    static DrawingWorkers workers([] {
        const unsigned cores = std::thread::hardware_concurrency();
        return cores > 1 ? cores - 1 : 0u;
    }());
    return workers;
}

DrawingWorkers::DrawingWorkers(unsigned helpers) {
    threads_.reserve(helpers);
    for (unsigned i = 0; i < helpers; ++i) threads_.emplace_back([this] { helperLoop(); });
}

DrawingWorkers::~DrawingWorkers() {
    stop_.store(true);
    ticket_.fetch_add(std::uint64_t{1} << 32);  // a batch of no jobs wakes every helper
    wakeSleepers();
    for (std::thread& t : threads_) t.join();
}

bool DrawingWorkers::claim(std::uint64_t generation, int& k) {
    std::uint64_t ticket = ticket_.load(std::memory_order_acquire);
    for (;;) {
        if (generationOf(ticket) != generation || remainingOf(ticket) == 0) return false;
        if (ticket_.compare_exchange_weak(ticket, ticket - 1, std::memory_order_acq_rel, std::memory_order_acquire)) {
            k = remainingOf(ticket) - 1;
            return true;
        }
    }
}

void DrawingWorkers::work(std::uint64_t generation) {
    // A claimed job keeps its batch from finishing, so call_ and context_
    // stay those of the batch until it is done.
    int k = 0;
    while (claim(generation, k)) {
        call_(context_, k);
        finished_.fetch_add(1, std::memory_order_acq_rel);
    }
}

void DrawingWorkers::helperLoop() {
    std::uint64_t seen = generationOf(ticket_.load());
    for (;;) {
        std::uint64_t ticket = ticket_.load(std::memory_order_acquire);
        const auto giveUp = std::chrono::steady_clock::now() + kSpin;
        // A helper that starts after the pool began to close has seen its last
        // batch already: it stops on the flag, not on a new batch.
        for (int spins = 0; generationOf(ticket) == seen && !stop_.load(); ++spins) {
            if (spins % 64 == 63 && std::chrono::steady_clock::now() > giveUp) {
                // Whoever hands out a batch wakes sleepers after publishing
                // it; counting in first and looking once more means that
                // either that wake-up or this look sees the batch.
                std::unique_lock lock(sleepMutex_);
                sleepers_.fetch_add(1);
                wake_.wait(lock, [&] { return generationOf(ticket_.load()) != seen || stop_.load(); });
                sleepers_.fetch_sub(1);
            } else {
                relax();
            }
            ticket = ticket_.load(std::memory_order_acquire);
        }
        if (stop_.load()) return;
        seen = generationOf(ticket);
        work(seen);
    }
}

void DrawingWorkers::wakeSleepers() {
    // Taking the lock once orders the new ticket before any sleeper's look at it.
    { std::lock_guard lock(sleepMutex_); }
    wake_.notify_all();
}

void DrawingWorkers::runErased(int count, Call call, void* context) {
    if (count <= 0) return;
    const auto runAlone = [&] {
        for (int k = 0; k < count; ++k) call(context, k);
    };
    if (threads_.empty() || count == 1 || busy_.exchange(true, std::memory_order_acquire)) return runAlone();
    if (batchesAlone_ > 0) {
        --batchesAlone_;
        busy_.store(false, std::memory_order_release);
        return runAlone();
    }
    call_ = call;
    context_ = context;
    finished_.store(0, std::memory_order_relaxed);
    const std::uint64_t generation = (generationOf(ticket_.load(std::memory_order_relaxed)) + 1) & 0xFFFFFFFFu;
    ticket_.store((generation << 32) | static_cast<std::uint32_t>(count));
    if (sleepers_.load() > 0) wakeSleepers();
    work(generation);
    const auto waitStart = std::chrono::steady_clock::now();
    for (int spins = 0; finished_.load(std::memory_order_acquire) < count; ++spins) {
        // A helper descheduled in the middle of a job is waited for politely.
        if (spins < 4096)
            relax();
        else
            std::this_thread::yield();
    }
    if (std::chrono::steady_clock::now() - waitStart > kLongWait) batchesAlone_ = kBatchesAlone;
    busy_.store(false, std::memory_order_release);
}

}  // namespace furloom
