// A frame drawn in bands, on however many threads, is the picture drawn in
// one piece; and what the renderer keeps from frame to frame never outlives
// what it was made from.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "render/band_choice.h"
#include "render/colour.h"
#include "render/drawing_workers.h"
#include "render/fur_ball.h"
#include "render/fur_line.h"
#include "render/fur_tables.h"
#include "render/scene_renderer.h"
#include "core/render/random_scene.h"

namespace furloom {
namespace {

using test::RandomScene;

TEST(BandedPaint, AnyNumberOfBandsGivesTheOnePiecePicture) {
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        RandomScene pet(seed);
        const TBitmap32 whole = pet.paint(1);
        // Automatic, a few, more bands than rows.
        for (const int bands : {0, 2, 3, 7, 500}) {
            ASSERT_EQ(pet.paint(bands), whole) << "seed " << seed << ", " << bands << " bands";
        }
        // Within a clip rectangle, nothing outside it is touched.
        const Rect32 clip{3, 2, pet.camera.ViewWidth - 4, pet.camera.ViewHeight - 1};
        const TBitmap32 clipped = pet.paint(1, &clip);
        ASSERT_EQ(pet.paint(5, &clip), clipped) << "seed " << seed;
    }
}

TEST(BandedPaint, ObjectsDrawnOneByOneMatchThePaint) {
    // The objects' own Draw, over the background, as a caller without a
    // renderer would draw them.
    for (std::uint32_t seed = 1000; seed <= 1050; ++seed) {
        RandomScene pet(seed);
        TBitmap32 byHand(pet.camera.ViewWidth, pet.camera.ViewHeight);
        drawBackgroundGradient(byHand);
        std::vector<TGr3DObject*> list;
        const TGr3DRenderInfo info = pet.renderer.BuildDrawList(list);
        for (TGr3DObject* object : list) object->Draw(info, byHand);
        ASSERT_EQ(pet.paint(0), byHand) << "seed " << seed;
    }
}

TEST(BandedPaint, RepaintsFollowEveryChangeOfBallOrCamera) {
    // Screen places, quads and row ends kept from the last frame must go when
    // anything they came from changes: the picture after a change is that of
    // a pet never drawn before.
    using Change = void (*)(RandomScene&);
    const Change changes[] = {
        [](RandomScene& p) { p.balls[0]->Position.y += 37; },
        [](RandomScene& p) { p.balls[0]->Position.z -= 23; },
        [](RandomScene& p) { p.balls[0]->Radius += 15; },
        [](RandomScene& p) { p.balls[0]->Fuzz = (p.balls[0]->Fuzz + 3) % 8; },
        [](RandomScene& p) { p.camera.Position.x -= 300; },
        [](RandomScene& p) { p.camera.SetViewport(p.camera.ViewWidth, p.camera.ViewHeight + 17); },
        [](RandomScene& p) { p.camera.SetTarget({40, -30, 25}); },
        [](RandomScene& p) { p.camera.NearPlane = 1000; },  // hides the nearer balls and their lines
        [](RandomScene& p) {
            for (std::size_t k = 0; k < p.scene.Count(); ++k)
                if (auto* line = dynamic_cast<TGr3DFurLine*>(&p.scene.Items(k))) line->Thickness2 += 40;
        },
        [](RandomScene& p) {  // the same image, another size
            TBitmap32 larger(13, 11);
            for (int y = 0; y < 11; ++y)
                for (int x = 0; x < 13; ++x)
                    larger.setPixel(x, y, makeColor32(static_cast<std::uint8_t>(19 * x), static_cast<std::uint8_t>(23 * y), 7));
            *p.textures[0] = std::move(larger);
        },
    };
    for (std::uint32_t seed = 2000; seed <= 2040; ++seed) {
        for (const Change change : changes) {
            RandomScene drawnBefore(seed);
            drawnBefore.paint(0);
            change(drawnBefore);
            RandomScene fresh(seed);
            change(fresh);
            ASSERT_EQ(drawnBefore.paint(0), fresh.paint(1)) << "seed " << seed;
        }
    }
}

TEST(BandChoice, TimesBothWaysNowAndThenAndOtherwiseTakesTheFaster) {
    // Ordinary frames of one period (the first goes in bands, the middle one
    // alone, whatever was timed) and how many of them went in bands.
    const auto period = [](BandChoice& choice) {
        int banded = 0;
        for (std::uint32_t n = 0; n < BandChoice::kPeriod; ++n) {
            const bool inBands = choice.next();
            if (n == 0) {
                EXPECT_TRUE(inBands);
            }
            if (n == BandChoice::kPeriod / 2) {
                EXPECT_FALSE(inBands);
            }
            banded += inBands ? 1 : 0;
        }
        return banded;
    };
    constexpr int kAll = static_cast<int>(BandChoice::kPeriod) - 1;  // all but the one timed alone
    BandChoice choice;
    EXPECT_EQ(period(choice), 1);  // nothing timed yet: one thread
    choice.record(true, 100);
    EXPECT_EQ(period(choice), 1);  // one way timed only
    choice.record(false, 200);
    EXPECT_EQ(period(choice), kAll);
    // Each time weighs a quarter: bands at 100 then 500 average 200, no
    // faster than alone; alone at 200 then 600 average 300; bands at 200
    // then 400 average 250, faster but not by a fifth.
    choice.record(true, 500);
    EXPECT_EQ(period(choice), 1);
    choice.record(false, 600);
    EXPECT_EQ(period(choice), kAll);
    choice.record(true, 400);
    EXPECT_EQ(period(choice), 1);
}

TEST(DrawingWorkers, EveryJobRunsOnceAlsoWithCallersAtOnce) {
    DrawingWorkers workers(3);
    constexpr int kJobs = 37;
    std::vector<std::thread> callers;
    std::atomic<bool> ok{true};
    for (int c = 0; c < 3; ++c) {
        callers.emplace_back([&] {
            for (int round = 0; round < 200; ++round) {
                std::vector<std::atomic<int>> runs(kJobs);
                auto job = [&runs](int k) { runs[static_cast<std::size_t>(k)].fetch_add(1); };
                workers.run(kJobs, job);
                for (const auto& r : runs)
                    if (r.load() != 1) ok = false;
            }
        });
    }
    for (std::thread& t : callers) t.join();
    EXPECT_TRUE(ok);
}

// Helpers that start only after their pool began to close (a program that
// draws nothing, or exits at once) must still stop; this hung at exit.
TEST(DrawingWorkers, ClosingBeforeTheHelpersStartEnds) {
    for (int round = 0; round < 500; ++round) DrawingWorkers workers(2);
}

TEST(ShadeTables, MadeAtOnceByManyThreadsAreRightAndShared) {
    constexpr int kThreads = 4;
    std::vector<std::vector<const ShadeTable*>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &seen] {
            // Each thread asks for the same colours in its own order.
            for (int i = 0; i < 3000; ++i) {
                const int c = (i * (2 * t + 1)) % 3000;
                seen[static_cast<std::size_t>(t)].push_back(&ShadesOf(makeColor32(7, static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c))));
            }
        });
    }
    for (std::thread& t : threads) t.join();
    for (int t = 1; t < kThreads; ++t) {
        for (int i = 0; i < 3000; ++i) {
            const int c = (i * (2 * t + 1)) % 3000;
            ASSERT_EQ(seen[static_cast<std::size_t>(t)][static_cast<std::size_t>(i)], seen[0][static_cast<std::size_t>(c)]);
        }
    }
    for (int c = 0; c < 3000; c += 97) {
        const TColor32 colour = makeColor32(7, static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c));
        for (int k = -128; k <= 127; k += 51)
            ASSERT_EQ((*seen[0][static_cast<std::size_t>(c)])[static_cast<std::size_t>(k + 128)], LightenColour(colour, k));
    }
}

}  // namespace
}  // namespace furloom
