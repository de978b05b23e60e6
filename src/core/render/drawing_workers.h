#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace furloom {

// Threads that help draw a frame: one fewer than the processor has cores, so
// that with the caller every core draws; none on a single core. A frame hands
// out a few jobs (bands of rows) and the caller works on them too, so a
// helper that is slow to wake on a busy machine costs nothing but its share.
class DrawingWorkers {
public:
    // The process's helpers, started on first use.
    static DrawingWorkers& shared();

    explicit DrawingWorkers(unsigned helpers);
    ~DrawingWorkers();
    DrawingWorkers(const DrawingWorkers&) = delete;
    DrawingWorkers& operator=(const DrawingWorkers&) = delete;

    unsigned helpers() const { return static_cast<unsigned>(threads_.size()); }

    // Runs job(k) once for every k in [0, count), in any order and on any of
    // the threads, and returns when all have finished. Another thread already
    // running jobs here makes this caller run all of its own jobs itself. job
    // must not throw.
    template <class Job>
    void run(int count, Job& job) {
        runErased(count, [](void* context, int k) { (*static_cast<Job*>(context))(k); }, &job);
    }

private:
    using Call = void (*)(void* context, int k);
    void runErased(int count, Call call, void* context);
    void helperLoop();
    void wakeSleepers();
    // Takes one job of the batch this thread knows of; false when none is left.
    bool claim(std::uint64_t generation, int& k);
    void work(std::uint64_t generation);

    // Generation in the high 32 bits, jobs still to hand out in the low 32.
    // A job is claimed by counting it down under the generation it was handed
    // out in, so a helper waking late can never take a job of a later batch
    // for one of an earlier.
    std::atomic<std::uint64_t> ticket_{0};
    std::atomic<int> finished_{0};
    std::atomic<int> sleepers_{0};
    // Sleeping helpers wait here: a condition variable, as the atomic wait of
    // the standard library this is built with can miss a wake-up.
    std::mutex sleepMutex_;
    std::condition_variable wake_;
    std::atomic<bool> busy_{false};
    std::atomic<bool> stop_{false};
    int batchesAlone_ = 0;  // batches left to run without helpers; read and written under busy_
    Call call_ = nullptr;  // written before the ticket that hands out its jobs
    void* context_ = nullptr;
    std::vector<std::thread> threads_;
};

}  // namespace furloom
