// Load and write throughput of descriptions, against plain copies and line
// splits of the same bytes measured in the same run.
//
// Counters: x_split_lines is the mean time of the benchmark's own step over
// the mean time of splitIntoLines of the same text into strings (the split
// made and freed), the two timed alternately in every iteration by the same
// clock; x_text_size is the heap a loaded document holds (glibc's in-use
// bytes, chunk overhead and mapped blocks included, before and after one more
// load kept alive) over the size of its text.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "description/lnz_decoder.h"
#include "description/text_utils.h"

namespace {

// A description of roughly 8 MB in the shape real ones have: typed sections of
// numbers with comments, generic sections, and variation blocks.
const std::string& largeDescription() {
    static const std::string text = [] {
        std::string t;
        for (int rep = 0; t.size() < 8 * 1024 * 1024; ++rep) {
            t += "; part " + std::to_string(rep) + "\r\n[Ballz Info]\r\n";
            for (int b = 0; b < 67; ++b) {
                t += std::to_string(40 + b % 20) + ",  244,  0,  " + std::to_string(b % 5) +
                     ",  -1,  0,  -1,  -1   ; ball " + std::to_string(b) + "\r\n";
            }
            t += "\r\n[Add Ball]\r\n#2.A ;dark\r\n";
            for (int b = 0; b < 20; ++b) {
                t += std::to_string(b) + "  0 -4 6  40 244 0 2 -1 1 8 0 0 -1\r\n";
            }
            t += "#1 ;light\r\n";
            for (int b = 0; b < 20; ++b) {
                t += std::to_string(b) + "  0 -4 6  60 244 0 2 -1 1 8 0 0 -1\r\n";
            }
            t += "##\r\n\r\n[Paint Ballz]\r\n";
            for (int b = 0; b < 30; ++b) t += "3, 40, .3, -0.5, 0.8124038, 40, -1, 0, -1, -1, -1\r\n";
            t += "\r\n[Linez]\r\n";
            for (int b = 0; b < 40; ++b) t += std::to_string(b) + ", " + std::to_string(b + 1) + ", 0, 244, -1, -1, 60, 60\r\n";
            t += "\r\n[Sounds]\r\n\\ptzfiles\\dog\\snd.txt\r\n\r\n";
        }
        return t;
    }();
    return text;
}

// Runs step in every iteration as the benchmark's own time and then the line
// split of text with the benchmark's clock stopped, and reports the ratio of
// the two as x_split_lines. Alternating the two keeps the ratio fair on a
// machine whose load changes during the run.
template <class Step>
void againstSplit(benchmark::State& state, const std::string& text, Step step) {
    using Clock = std::chrono::steady_clock;
    Clock::duration own{};
    Clock::duration split{};
    for (auto _ : state) {
        const auto start = Clock::now();
        step();
        own += Clock::now() - start;
        state.PauseTiming();
        const auto splitStart = Clock::now();
        {
            auto lines = furloom::splitIntoLines(text);
            benchmark::DoNotOptimize(lines.data());
        }
        split += Clock::now() - splitStart;
        state.ResumeTiming();
    }
    state.counters["x_split_lines"] =
        std::chrono::duration<double>(own).count() / std::chrono::duration<double>(split).count();
}

std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void BM_BaselineCopy(benchmark::State& state) {
    const std::string& text = largeDescription();
    std::string copy(text.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), text.data(), text.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_BaselineCopy)->Unit(benchmark::kMillisecond);

void BM_BaselineSplitLines(benchmark::State& state) {
    const std::string& text = largeDescription();
    for (auto _ : state) {
        auto lines = furloom::splitIntoLines(text);
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_BaselineSplitLines)->Unit(benchmark::kMillisecond);

// Bytes to a parsed document, as a breed file's description is read.
void BM_Load(benchmark::State& state) {
    const std::string& text = largeDescription();
    againstSplit(state, text, [&] {
        furloom::TLNZDecoder doc;
        doc.LoadFromText(text);
        benchmark::DoNotOptimize(doc.Sections.data());
    });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    const std::size_t before = heapInUse();
    {
        furloom::TLNZDecoder doc;
        doc.LoadFromText(text);
        const std::size_t held = heapInUse() - before;
        state.counters["x_text_size"] = static_cast<double>(held) / static_cast<double>(text.size());
    }
    state.SetLabel("x_split_lines: LoadFromText, document freed, over splitIntoLines; x_text_size: heap held");
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

// The same through a list of lines split first, as callers that keep the
// lines read it.
void BM_LoadLines(benchmark::State& state) {
    const std::string& text = largeDescription();
    againstSplit(state, text, [&] {
        furloom::TLNZDecoder doc;
        doc.LoadFromStrings(furloom::splitIntoLines(text));
        benchmark::DoNotOptimize(doc.Sections.data());
    });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_LoadLines)->Unit(benchmark::kMillisecond);

// A parsed document to bytes, as Save writes it; counted in bytes written.
void BM_Write(benchmark::State& state) {
    furloom::TLNZDecoder doc;
    doc.LoadFromText(largeDescription());
    std::size_t written = 0;
    for (auto _ : state) {
        std::string out;
        doc.SaveToText(out);
        written = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(written));
}
BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond);

// A document with one record changed to bytes as Save writes it: every other
// piece goes out as the bytes it was read from.
void BM_WriteKeptOneEdit(benchmark::State& state) {
    furloom::TLNZDecoder doc;
    doc.LoadFromText(largeDescription());
    for (auto& section : doc.Sections) {
        if (section->IsEmpty()) continue;
        section->GroupLines(0)[0].SetTrailingComment("edited");
        break;
    }
    std::size_t written = 0;
    againstSplit(state, largeDescription(), [&] {
        std::string out;
        doc.SaveKeptText(out);
        written = out.size();
        benchmark::DoNotOptimize(out.data());
    });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(written));
    state.SetLabel("x_split_lines: SaveKeptText into a new text, freed, over splitIntoLines of the text read");
}
BENCHMARK(BM_WriteKeptOneEdit)->Unit(benchmark::kMillisecond);

// The same through a list of lines joined afterwards, as callers that keep
// the lines write it.
void BM_WriteLines(benchmark::State& state) {
    furloom::TLNZDecoder doc;
    doc.LoadFromText(largeDescription());
    std::size_t written = 0;
    for (auto _ : state) {
        std::vector<std::string> lines;
        doc.SaveToStrings(lines);
        std::string out = furloom::joinLinesCrLf(lines);
        written = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(written));
}
BENCHMARK(BM_WriteLines)->Unit(benchmark::kMillisecond);

// Checking, reports on: 1 MB of ordinary description against 1 MB made of
// 1,000 unknown section headers of 1,000 characters each, whose names are
// too long to be near any known one. Both should run at the same rate.
void checkText(benchmark::State& state, const std::string& text) {
    std::size_t reports = 0;
    for (auto _ : state) {
        furloom::TLNZDecoder doc;
        doc.OnParseError = [&](furloom::ParseErrorKind, const std::string&, const std::string&, int) { ++reports; };
        doc.LoadFromText(text);
        benchmark::DoNotOptimize(doc.Sections.data());
    }
    state.counters["reports"] = static_cast<double>(reports) / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void BM_CheckOrdinary(benchmark::State& state) {
    static const std::string text = largeDescription().substr(0, largeDescription().find("; part", 1u << 20));
    checkText(state, text);
}
BENCHMARK(BM_CheckOrdinary)->Unit(benchmark::kMillisecond);

void BM_CheckLongUnknownHeaders(benchmark::State& state) {
    static const std::string text = [] {
        std::string t;
        for (int i = 0; i < 1000; ++i) t += "[" + std::string(1000, static_cast<char>('a' + i % 26)) + "]\r\n";
        return t;
    }();
    checkText(state, text);
}
BENCHMARK(BM_CheckLongUnknownHeaders)->Unit(benchmark::kMillisecond);

}  // namespace
