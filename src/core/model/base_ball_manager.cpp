/*
 * Holds a skeleton's header, one loaded animation and the current frame, and combines them into
 * base balls. LoadHeader has to come before LoadAnimation, because the header supplies both the
 * valid animation numbers and the frame offsets; before it there are no animations, so any number
 * raises Error. SetFrame and NextFrame then move the position GetBall reads from.
 */
#include "model/base_ball_manager.h"

#include <algorithm>

#include "common/errors.h"

namespace furloom {

TBaseBallManager::TBaseBallManager(std::unique_ptr<AnimationSource> source, std::string speciesName,
                                   Notifier* notifier)
    : source_(std::move(source)), speciesName_(std::move(speciesName)), notifier_(notifier) {}

void TBaseBallManager::LoadHeader() {
    auto bytes = source_->readHeader(speciesName_);
    if (!bytes) throw Error("Couldn't load " + speciesName_ + " BHD file");
    header_.ReadFromStream(*bytes);
}

bool TBaseBallManager::LoadAnimation(int n) {
    if (n < 0 || n >= AnimationCount()) {
        throw Error("Animation " + std::to_string(n) + " does not exist (the " + speciesName_ + " skeleton has " +
                    std::to_string(AnimationCount()) + " animations)");
    }
    auto bytes = source_->readAnimation(speciesName_, n);
    if (!bytes) {
        notifier().showMessage("Couldn't find a required animation \"" + animationName(speciesName_, n) + ".bdt\"");
        return false;
    }
    // The position is reset only after the frames are taken over, so an exception here leaves the
    // current animation and frame numbers as they were.
    frames_.ReadFromStream(n, header_, std::move(*bytes));
    currentAnimation_ = n;
    currentFrame_ = 0;
    return true;
}

// The lower bound is applied last: without frames the upper bound is -1, and the outer max brings
// it back to 0.
void TBaseBallManager::SetFrame(int f) { currentFrame_ = std::max(std::min(f, FrameCount() - 1), 0); }

void TBaseBallManager::NextFrame() {
    const int divisor = FrameCount() - 1;
    if (divisor <= 0) {
        currentFrame_ = 0;
        return;
    }
    // With 5 frames the divisor is 4 and the cycle runs 0, 1, 2, 3, 0. From frame 4, reachable
    // through SetFrame, the next is 5 % 4 = 1.
    currentFrame_ = (currentFrame_ + 1) % divisor;
}

TBaseBall TBaseBallManager::GetBall(int b) const {
    // With nothing loaded, frame 0 is already above FrameCount() - 1 = -1, so this raises.
    if (currentFrame_ < 0 || currentFrame_ > FrameCount() - 1) throw Error("TBaseBallManager: GetBall - Invalid frame");
    if (b < 0 || b > BallCount() - 1) throw Error("TBaseBallManager: GetBall - Invalid ball number");
    const BallFrame f = frames_.Ball(static_cast<std::size_t>(currentFrame_), static_cast<std::size_t>(b));
    return TBaseBall{b, f.X, f.Y, f.Z, header_.BallSizes()[static_cast<std::size_t>(b)]};
}

}  // namespace furloom
