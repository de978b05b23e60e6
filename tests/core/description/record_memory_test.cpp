#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "description/ball_records.h"
#include "description/record_memory.h"

namespace furloom {
namespace {

std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

using Records = std::vector<std::unique_ptr<TLNZLine>>;

Records makeRecords(std::size_t count) {
    Records records;
    records.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        auto record = std::make_unique<TLNZBallinfo>();
        record->Color = static_cast<int>(i);
        records.push_back(std::move(record));
    }
    return records;
}

// Records are freed on other threads than they were made on (undo steps,
// workers), and a thread that made them may be gone by then: whichever way,
// their memory goes back to the heap with the last of them.
TEST(RecordMemory, ReturnedWhenTheRecordsGoWhereverTheyWereMadeAndFreed) {
    // WorkerWaiting made them and waits until they are freed here.
    enum class Where { Here, Worker, WorkerWaiting };
    struct Case {
        Where made;
        Where freed;
        // Freed in a ReleaseBatch, counted off their blocks at its end.
        bool batched = false;
    };
    const Case cases[] = {
        {Where::Here, Where::Here},
        {Where::Worker, Where::Here},
        {Where::WorkerWaiting, Where::Here},
        {Where::Here, Where::Worker},
        {Where::Worker, Where::Worker},
        {Where::Here, Where::Here, true},
        {Where::WorkerWaiting, Where::Here, true},
        {Where::Here, Where::Worker, true},
    };
    constexpr std::size_t kCount = 20000;
    for (std::size_t c = 0; c < std::size(cases); ++c) {
        SCOPED_TRACE(c);
        // The first round settles the heap's own lists; the rounds after it,
        // one block kept back at each, would add up past the slack.
        std::size_t before = 0;
        for (int round = 0; round < 9; ++round) {
            if (round == 1) before = heapInUse();
            Records records;
            std::promise<void> made;
            std::promise<void> freed;
            std::thread maker;
            if (cases[c].made == Where::Here) {
                records = makeRecords(kCount);
            } else {
                maker = std::thread([&, waits = cases[c].made == Where::WorkerWaiting] {
                    records = makeRecords(kCount);
                    made.set_value();
                    if (waits) freed.get_future().wait();
                });
                made.get_future().wait();
                if (cases[c].made == Where::Worker) maker.join();
            }
            for (std::size_t i = 0; i < kCount; ++i) {
                EXPECT_EQ(static_cast<TLNZBallinfo&>(*records[i]).Color, static_cast<int>(i));
            }
            const auto free = [&] {
                if (!cases[c].batched) {
                    records.clear();
                    return;
                }
                const record_memory::ReleaseBatch batch;
                records.clear();
            };
            if (cases[c].freed == Where::Here) {
                free();
            } else {
                std::thread(free).join();
            }
            records.shrink_to_fit();
            freed.set_value();
            if (maker.joinable()) maker.join();
        }
        // The block this thread carves from stays for its next records.
        EXPECT_LT(heapInUse(), before + 64 * 1024);
    }
}

// A thread's first records take one block rather than a run of many: a
// description of a few hundred records held many times its own size. Run in
// a process of its own, whose thread has made no record before.
TEST(RecordMemory, AThreadsFirstRecordsTakeOneBlock) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::size_t before = heapInUse();
            const Records records = makeRecords(100);
            std::exit(heapInUse() - before < 24 * 1024 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace furloom
