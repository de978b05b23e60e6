/*
 * Tests TBaseBallManager against animations built in memory. skeleton() makes frames whose
 * coordinates encode animation, frame and ball, Rig encodes them into a MemoryAnimationSource and
 * loads the header, and each test then loads an animation, moves between frames and reads balls
 * back. Two kinds of failure are kept apart: an animation that the header counts but the source
 * lacks is reported to a Notifier and returns false, while a bad index or a missing header throws
 * Error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/errors.h"
#include "model/animation_writer.h"
#include "model/base_ball_manager.h"

namespace furloom {
namespace {

// Keeps the messages in order, so a test can check both their text and that nothing was reported.
class RecordingNotifier : public Notifier {
public:
    void showMessage(const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

// Two balls; animation a has frameCounts[a] frames, ball b of frame i at
// x = 100 * a + i, y = -b, z = b; sizes 10 and 20.
SkeletonData skeleton(const std::vector<int>& frameCounts) {
    SkeletonData s;
    s.ballSizes = {10, 20};
    for (std::size_t a = 0; a < frameCounts.size(); ++a) {
        std::vector<AnimationFrame> frames;
        for (int i = 0; i < frameCounts[a]; ++i) {
            AnimationFrame f;
            for (int b = 0; b < 2; ++b) {
                f.balls.push_back({static_cast<std::int16_t>(100 * static_cast<int>(a) + i),
                                   static_cast<std::int16_t>(-b), static_cast<std::int16_t>(b), 0, 0});
            }
            frames.push_back(f);
        }
        s.animations.push_back(frames);
    }
    return s;
}

// A manager over animations 0..n-1 of the given frame counts; `missing` are
// left out of the source.
struct Rig {
    // The header is encoded from the whole skeleton, so it still counts the animations listed in
    // missing. Loading one of those passes the range check and then finds no data.
    explicit Rig(const std::vector<int>& frameCounts, std::vector<int> missing = {}) {
        auto source = std::make_unique<MemoryAnimationSource>();
        const SkeletonData s = skeleton(frameCounts);
        source->setHeader("DOG", encodeBHD(s));
        for (std::size_t a = 0; a < s.animations.size(); ++a) {
            if (std::find(missing.begin(), missing.end(), static_cast<int>(a)) == missing.end()) {
                source->setAnimation("DOG", static_cast<int>(a), encodeBDT(s.animations[a], 2));
            }
        }
        manager = std::make_unique<TBaseBallManager>(std::move(source), "DOG", &notes);
        manager->LoadHeader();
    }
    // Declared before manager and so destroyed after it, because the manager is given a pointer to
    // it.
    RecordingNotifier notes;
    std::unique_ptr<TBaseBallManager> manager;
};

TEST(BaseBallManager, LoadsHeaderAndAnimation) {
    Rig rig({3, 12});
    TBaseBallManager& m = *rig.manager;
    EXPECT_EQ(m.BallCount(), 2);
    EXPECT_EQ(m.AnimationCount(), 2);
    EXPECT_EQ(m.CurrentAnimation(), 0);
    ASSERT_TRUE(m.LoadAnimation(1));
    EXPECT_EQ(m.FrameCount(), 12);
    m.SetFrame(4);
    // Animation 1, frame 4, ball 1: x = 100 * 1 + 4 = 104 and y = -1. The size 20 is the second
    // entry of the header's ball sizes, not part of the frame.
    const TBaseBall b = m.GetBall(1);
    EXPECT_EQ(b.Number, 1);
    EXPECT_EQ(b.X, 104);
    EXPECT_EQ(b.Y, -1);
    EXPECT_EQ(b.Z, 1);
    EXPECT_EQ(b.Size, 20);
    ASSERT_TRUE(m.LoadAnimation(0));  // rewinds
    EXPECT_EQ(m.CurrentFrame(), 0);
    EXPECT_EQ(m.CurrentAnimation(), 0);
    EXPECT_TRUE(rig.notes.messages.empty());
}

TEST(BaseBallManager, MissingHeaderNamesTheSpecies) {
    TBaseBallManager m(std::make_unique<MemoryAnimationSource>(), "CAT");
    try {
        m.LoadHeader();
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Couldn't load CAT BHD file");
    }
}

TEST(BaseBallManager, SetFrameClamps) {
    Rig rig({12});
    TBaseBallManager& m = *rig.manager;
    m.LoadAnimation(0);
    // Twelve frames have the indexes 0 to 11, so 12 is already one too far and falls back to 11.
    const std::pair<int, int> cases[] = {{-5, 0}, {0, 0}, {7, 7}, {11, 11}, {12, 11}, {1000, 11}};
    for (auto [asked, got] : cases) {
        m.SetFrame(asked);
        EXPECT_EQ(m.CurrentFrame(), got) << asked;
    }
}

// The step is (current + 1) mod (FrameCount - 1). With 12 frames, frame 10 goes to 11 mod 11 = 0,
// so frame 11 is reached only through SetFrame.
TEST(BaseBallManager, NextFrameNeverReachesTheLastFrame) {
    Rig rig({12, 1, 0, 2});
    TBaseBallManager& m = *rig.manager;
    m.LoadAnimation(0);
    std::vector<int> visited;
    for (int i = 0; i < 12; ++i) {
        m.NextFrame();
        visited.push_back(m.CurrentFrame());
    }
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1}));
    m.SetFrame(11);
    m.NextFrame();
    EXPECT_EQ(m.CurrentFrame(), 1);  // (11 + 1) mod 11

    // One frame would make the divisor 0 and no frames would make it -1, so these counts can't go
    // through the plain formula. With two frames the divisor is 1 and the result is 0 anyway.
    for (int animation : {1, 2, 3}) {  // one frame, none, two: stays on frame 0
        m.LoadAnimation(animation);
        m.NextFrame();
        m.NextFrame();
        EXPECT_EQ(m.CurrentFrame(), 0) << animation;
    }
}

TEST(BaseBallManager, GetBallErrors) {
    Rig rig({3, 0});
    TBaseBallManager& m = *rig.manager;
    EXPECT_THROW(m.GetBall(0), Error);  // nothing loaded yet
    m.LoadAnimation(0);
    // Gives the text of the error, or an empty string when GetBall succeeds.
    auto messageOf = [&](int ball) {
        try {
            m.GetBall(ball);
        } catch (const Error& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_EQ(messageOf(0), "");
    EXPECT_EQ(messageOf(2), "TBaseBallManager: GetBall - Invalid ball number");  // BallCount itself
    EXPECT_EQ(messageOf(-1), "TBaseBallManager: GetBall - Invalid ball number");
    m.LoadAnimation(1);
    // The frame is checked before the ball.
    EXPECT_EQ(messageOf(0), "TBaseBallManager: GetBall - Invalid frame");
    // Ball 99 is invalid too, but the frame error comes first because animation 1 has no frames.
    EXPECT_EQ(messageOf(99), "TBaseBallManager: GetBall - Invalid frame");
}

TEST(BaseBallManager, MissingAnimationIsReportedAndChangesNothing) {
    Rig rig({3, 12, 5}, {2});
    TBaseBallManager& m = *rig.manager;
    m.LoadAnimation(1);
    m.SetFrame(6);
    // Animation 2 is within the header's count of three but was left out of the source.
    EXPECT_FALSE(m.LoadAnimation(2));
    ASSERT_EQ(rig.notes.messages.size(), 1u);
    EXPECT_EQ(rig.notes.messages[0], "Couldn't find a required animation \"DOG2.bdt\"");
    EXPECT_EQ(m.CurrentAnimation(), 1);
    EXPECT_EQ(m.CurrentFrame(), 6);
    EXPECT_EQ(m.FrameCount(), 12);
    // 106 = 100 * 1 + 6: the ball data, and not just the counters, still belongs to animation 1.
    EXPECT_EQ(m.GetBall(0).X, 106);
}

TEST(BaseBallManager, AnimationOutsideTheHeaderRaises) {
    Rig rig({3});
    TBaseBallManager& m = *rig.manager;
    m.LoadAnimation(0);
    // 1 is the animation count itself, the first index past the end. These indexes throw and send
    // no message to the notifier.
    for (int bad : {1, -1}) EXPECT_THROW(m.LoadAnimation(bad), Error) << bad;
    EXPECT_EQ(m.CurrentAnimation(), 0);
    EXPECT_EQ(m.FrameCount(), 3);
    EXPECT_TRUE(rig.notes.messages.empty());
}

TEST(BaseBallManager, WithoutOwnNotifierUsesTheProcessWideOne) {
    auto source = std::make_unique<MemoryAnimationSource>();
    source->setHeader("CAT", encodeBHD(skeleton({2})));
    TBaseBallManager m(std::move(source), "CAT");
    m.LoadHeader();
    RecordingNotifier notes;
    {
        // The scope is opened after the manager was built, so the process-wide notifier has to be
        // looked up when the message is sent, not in the constructor.
        ScopedNotifier scope(&notes);
        EXPECT_FALSE(m.LoadAnimation(0));
    }
    EXPECT_EQ(notes.messages, (std::vector<std::string>{"Couldn't find a required animation \"CAT0.bdt\""}));
}

}  // namespace
}  // namespace furloom
