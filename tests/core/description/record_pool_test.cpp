// Records come from a pool shared by every thread; a document read on one
// thread is freed on another, and freed memory is reused or given back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "description/lnz_decoder.h"
#include "description/record_pool.h"

namespace furloom {
namespace {

// Records of several sizes, each line different, so that a record given
// another's memory or overwritten by another thread shows in the saved text.
std::string descriptionText(int seed) {
    std::string text = "[Ballz Info]\r\n";
    for (int b = 0; b < 60; ++b) {
        text += std::to_string(seed) + ", " + std::to_string(b) + ", 0, 1, -1, 0, -1, -1 ; ball " + std::to_string(b) + "\r\n";
    }
    text += "\r\n[Add Ball]\r\n";
    for (int b = 0; b < 40; ++b) text += std::to_string(b) + " 0 -4 6 " + std::to_string(seed) + " 244 0 2 -1 1 8 0 0 -1\r\n";
    text += "\r\n[Move]\r\n";
    for (int b = 0; b < 30; ++b) text += std::to_string(b) + " " + std::to_string(seed) + " 2 3\r\n";
    text += "\r\n[Sounds]\r\nsnd" + std::to_string(seed) + ".txt\r\n";
    return text;
}

std::unique_ptr<TLNZDecoder> loaded(int seed) {
    auto doc = std::make_unique<TLNZDecoder>();
    doc->LoadFromText(descriptionText(seed));
    return doc;
}

// What a document saves in the tidy form: every record written from its fields.
std::string tidyText(TLNZDecoder& doc) {
    std::string text;
    doc.SaveToText(text);
    return text;
}

TEST(RecordPool, DocumentsReadOnOneThreadAreFreedOnOthers) {
    const std::size_t blocksBefore = RecordPool::blocksInUse();
    std::string expected[8];
    for (int seed = 0; seed < 8; ++seed) expected[seed] = tidyText(*loaded(seed));

    // Read on one thread, while another reads and frees documents of its own.
    std::vector<std::unique_ptr<TLNZDecoder>> docs(8);
    std::thread reader([&] {
        for (int seed = 0; seed < 8; ++seed) docs[seed] = loaded(seed);
    });
    std::thread churn([] {
        for (int round = 0; round < 40; ++round) loaded(100 + round).reset();
    });
    reader.join();
    churn.join();
    for (int seed = 0; seed < 8; ++seed) EXPECT_EQ(tidyText(*docs[seed]), expected[seed]) << seed;

    // Freed on two other threads at once, while a third reads.
    std::unique_ptr<TLNZDecoder> readMeanwhile;
    std::thread evens([&] {
        for (int seed = 0; seed < 8; seed += 2) docs[seed].reset();
    });
    std::thread odds([&] {
        for (int seed = 1; seed < 8; seed += 2) docs[seed].reset();
    });
    std::thread third([&] { readMeanwhile = loaded(3); });
    evens.join();
    odds.join();
    third.join();
    EXPECT_EQ(tidyText(*readMeanwhile), expected[3]);
    readMeanwhile.reset();

    EXPECT_EQ(RecordPool::blocksInUse(), blocksBefore);
    if (RecordPool::pooled() && blocksBefore == 0) {
        EXPECT_EQ(RecordPool::slabBytes(), 0u);
    }
}

TEST(RecordPool, ReadingAndFreeingDocumentsAgainTakesNoMoreMemory) {
    const auto kept = loaded(1);
    loaded(2).reset();
    const std::size_t afterOne = RecordPool::slabBytes();
    for (int round = 0; round < 20; ++round) {
        auto doc = loaded(round);
        doc.reset();
        EXPECT_LE(RecordPool::slabBytes(), afterOne) << round;
    }
    // The memory of the records in use is counted, and reused when they go.
    if (RecordPool::pooled()) {
        EXPECT_GT(RecordPool::blocksInUse(), 0u);
        EXPECT_GT(afterOne, 0u);
    }
    EXPECT_EQ(tidyText(*kept), tidyText(*loaded(1)));
}

}  // namespace
}  // namespace furloom
