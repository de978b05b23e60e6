// The variations tree and the ball list follow every edit: how long their
// refresh takes (model reset, nodes asked again, one paint of each view) on a
// large breed, next to the edit itself (apply and the pet's refreshes). And
// applying an edited description text, next to only parsing it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListView>
#include <QTreeView>
#include <chrono>
#include <memory>
#include <string>

#include "pages/ball_list_page.h"
#include "description/text_utils.h"
#include "editing/document/breed_document.h"
#include "editing/document/description_text_edit.h"
#include "editing/document/refresh.h"
#include "editing/variations/variation_edits.h"
#include "model/animation_source.h"
#include "model/animation_writer.h"
#include "model/breed.h"
#include "pages/variations_page.h"

namespace {

using Clock = std::chrono::steady_clock;

// The base balls come from the skeleton that skeleton() builds and the add balls from the text
// that description() writes, which together give 270. Both functions size their loops by these
// constants, so the skeleton and the [Ballz Info] records stay equal in number.
constexpr int kBaseBalls = 250;
constexpr int kAddBalls = 20;

// Encodes one animation of a single frame and loads it back through a memory source, so no game
// files are needed. The header goes in before the animation, and both are loaded before the
// manager is handed on.
std::unique_ptr<furloom::TBaseBallManager> skeleton() {
    furloom::SkeletonData data;
    std::vector<furloom::AnimationFrame> frame(1);
    for (int i = 0; i < kBaseBalls; ++i) data.ballSizes.push_back(static_cast<std::uint16_t>(10 + i % 30));
    frame[0].balls.resize(kBaseBalls);
    for (int i = 0; i < kBaseBalls; ++i) {
        // Lays the balls out on a grid 40 wide with a step of 5: ball 85 gets X = 85 % 40 * 5 = 25
        // and Y = 85 / 40 * 5 = 10.
        frame[0].balls[static_cast<std::size_t>(i)].X = static_cast<std::int16_t>(i % 40 * 5);
        frame[0].balls[static_cast<std::size_t>(i)].Y = static_cast<std::int16_t>(i / 40 * 5);
    }
    data.animations.push_back(frame);
    auto source = std::make_unique<furloom::MemoryAnimationSource>();
    source->setHeader("DOG", furloom::encodeBHD(data));
    source->setAnimation("DOG", 0, furloom::encodeBDT(frame, data.ballSizes.size()));
    auto manager = std::make_unique<furloom::TBaseBallManager>(std::move(source), "DOG");
    manager->LoadHeader();
    manager->LoadAnimation(0);
    return manager;
}

// 270 balls, 30 sections, variation groups in several of them; padded with
// generic lines to the size asked.
std::string description(std::size_t atLeast = 0) {
    std::string t = "[Ballz Info]\r\n";
    for (int i = 0; i < kBaseBalls; ++i)
        t += std::to_string(i % 200) + " 39 0 2 -1 0 0 -1 ;ball " + std::to_string(i) + "\r\n";
    t += "\r\n[Add Ball]\r\n";
    for (int i = 0; i < kAddBalls; ++i) t += std::to_string(i) + " 5 5 5 44 39 0 2 0 -1 12 0 0\r\n";
    // Three variations, numbered downwards and closed by ##, each giving the same 20 balls another
    // colour. This is the third section of the text, index 2 counted from zero.
    t += "\r\n[Color Info Override]\r\n#3 ;Dark\r\n";
    for (int i = 0; i < 20; ++i) t += std::to_string(i) + " 20\r\n";
    t += "#2 ;Mid\r\n";
    for (int i = 0; i < 20; ++i) t += std::to_string(i) + " 30\r\n";
    t += "#1 ;Light\r\n";
    for (int i = 0; i < 20; ++i) t += std::to_string(i) + " 40\r\n";
    t += "##\r\n\r\n[Linez]\r\n";
    // Pairs neighbours without sharing a ball: 0-1, 2-3, up to 248-249, so 125 lines. The test on
    // i + 1 keeps the second ball in range.
    for (int i = 0; i + 1 < kBaseBalls; i += 2)
        t += std::to_string(i) + " " + std::to_string(i + 1) + " 0 -1 -1 -1 100 100\r\n";
    t += "\r\n[Omissions]\r\n3\r\n7\r\n\r\n[Paint Ballz]\r\n#2 ;Spots\r\n";
    for (int i = 0; i < 10; ++i) t += std::to_string(i) + " 50 0.5 0.5 0 10 39 0 -1 0 -1\r\n";
    t += "#1 ;Plain\r\n##\r\n\r\n[Default Scales]\r\n100\r\n100\r\n\r\n";
    // Seven sections come before these 23, which makes the 30. The line after each ## lies outside
    // the variations.
    for (int s = 0; s < 23; ++s) {
        t += "[Extra Balls " + std::to_string(s) + "]\r\n#2 ;A\r\n1 2 3\r\n#1 ;B\r\n4 5 6\r\n##\r\n7 8 9\r\n\r\n";
    }
    int n = 0;
    // Whole sections of about 1.3 kB are added, so the text may pass the size asked by up to one
    // section. With the default of 0 nothing is added.
    while (t.size() < atLeast) {
        t += "[Padding " + std::to_string(n++) + "]\r\n";
        for (int i = 0; i < 40; ++i) t += "some generic line with words " + std::to_string(i) + "\r\n";
        t += "\r\n";
    }
    return t;
}

// Runs every refresh before the document is handed out, so the first timed edit does not pay for
// the initial build. The document takes over the breed.
std::unique_ptr<furloom::BreedDocument> document(const std::string& text) {
    auto breed = std::make_unique<furloom::TBreed>(skeleton());
    breed->LoadFromStrings(furloom::splitIntoLines(text));
    furloom::runRefreshes(*breed, furloom::kRefreshAll);
    return std::make_unique<furloom::BreedDocument>(std::move(breed), "bench.dog", u"BENCH");
}

// Keeps fractions, so 1,500 ns becomes 1.5 and short spans are not rounded away before they are
// summed.
double micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

void BM_RefreshTreeAndBallsAfterEdit(benchmark::State& state) {
    auto doc = document(description());
    std::unique_ptr<furloom::EditCommand> last;
    // Stands in for an undo stack that remembers one step. The edit is moved into last only after
    // its refresh flags are read; the edit it replaces is freed there, inside the time counted as
    // the edit.
    furloom::app::PushEdit push = [&](std::unique_ptr<furloom::EditCommand> e) {
        e->redo(*doc);
        furloom::runRefreshes(doc->breed(), e->refreshes());
        last = std::move(e);
    };
    // The pages are declared after doc and push, so they are destroyed first and never outlive the
    // document they were given.
    furloom::app::VariationsPage page(push, nullptr);
    furloom::app::BallListPage balls;
    page.setDocument(doc.get());
    balls.setDocument(doc.get());
    page.resize(300, 700);
    balls.resize(300, 700);
    page.show();
    balls.show();
    page.tree()->expandToDepth(1);
    // Handles the events left by showing and expanding the views, so that work does not fall into
    // the first iteration.
    QApplication::processEvents();
    double edit = 0, reset = 0, refresh = 0;
    int v = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // v runs 1, 2, 0, 1 and so on, so each iteration asks for another variation than the one
        // before.
        push(furloom::setActiveVariationEdit(2, 0, v = (v + 1) % 3));
        const auto t1 = Clock::now();
        page.refresh();
        balls.refresh();
        const auto t2 = Clock::now();
        // repaint() paints at once, while update() would only queue the paint and let it slip past
        // t3.
        page.tree()->viewport()->repaint();
        balls.list()->viewport()->repaint();
        const auto t3 = Clock::now();
        edit += micros(t1 - t0);
        reset += micros(t2 - t1);
        // Counted from t1, so it includes the reset: with 200 us of reset and 500 us of refresh,
        // painting took 300 us.
        refresh += micros(t3 - t1);
    }
    state.counters["reset_us"] = benchmark::Counter(reset, benchmark::Counter::kAvgIterations);
    state.counters["edit_us"] = benchmark::Counter(edit, benchmark::Counter::kAvgIterations);
    state.counters["refresh_us"] = benchmark::Counter(refresh, benchmark::Counter::kAvgIterations);
    // A ratio of two sums over the same iterations, so it needs no averaging flag.
    state.counters["refresh_per_edit"] = refresh / edit;
    state.counters["balls"] = static_cast<double>(doc->breed().BallCache.size());
    state.counters["sections"] = doc->breed().SectionCount();
}
BENCHMARK(BM_RefreshTreeAndBallsAfterEdit)->Unit(benchmark::kMillisecond);

void BM_ApplyText50KB(benchmark::State& state) {
    const std::string text = description(50 * 1024);
    auto doc = document(text);
    double parse = 0, apply = 0, refreshes = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // This result lives to the end of the iteration, so freeing it falls outside all three
        // spans.
        furloom::ParsedDescription parsed = furloom::parseDescriptionText(text);
        benchmark::DoNotOptimize(parsed.Sections.get());
        const auto t1 = Clock::now();
        // Parsed a second time on purpose: the apply span covers parse, edit and redo. With 400 us
        // to parse and 600 us to apply, apply_per_parse is 1.5, and the half above 1 is the cost
        // beyond parsing.
        furloom::ParsedDescription again = furloom::parseDescriptionText(text);
        auto edit = furloom::applyDescriptionText(again, doc->path());
        // Releases what is left of the parse while the apply span is still running.
        again = {};
        edit->redo(*doc);
        const auto t2 = Clock::now();
        furloom::runRefreshes(doc->breed(), edit->refreshes());
        const auto t3 = Clock::now();
        parse += micros(t1 - t0);
        apply += micros(t2 - t1);
        refreshes += micros(t3 - t2);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["parse_us"] = benchmark::Counter(parse, benchmark::Counter::kAvgIterations);
    state.counters["apply_us"] = benchmark::Counter(apply, benchmark::Counter::kAvgIterations);
    state.counters["apply_per_parse"] = apply / parse;
    // Covers the breed's refreshes alone; no widget is painted in this benchmark.
    state.counters["redraw_us"] = benchmark::Counter(refreshes, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ApplyText50KB)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform plugin when constructed. The
    // benchmarks create widgets, so the application object has to exist before they run.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
