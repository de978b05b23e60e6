#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "model/animation_source.h"
#include "model/bhd_reader.h"
#include "model/bht_reader.h"
#include "model/notifier.h"

namespace furloom {

// A base ball of the skeleton in the current frame.
struct TBaseBall {
    std::int32_t Number = 0;
    std::int16_t X = 0;
    std::int16_t Y = 0;
    std::int16_t Z = 0;
    std::uint16_t Size = 0;
};

// The species' skeleton at run time: the parsed header, the one animation
// loaded, and the current frame of it.
class TBaseBallManager {
public:
    // Reads from the game installation: the species' data in the resource
    // module, loose animation files under the game folder. Reads nothing yet.
    TBaseBallManager(std::filesystem::path gameFolder, std::filesystem::path resourceModule, std::string speciesName,
                     Notifier* notifier = nullptr);
    // Reads from any source. `notifier` (not owned) receives the messages for
    // the user; without one they go to the process-wide notifier.
    TBaseBallManager(std::unique_ptr<AnimationSource> source, std::string speciesName, Notifier* notifier = nullptr);

    // Raises Error "Couldn't load <species> BHD file" when the source has no header.
    void LoadHeader();
    // Loads animation n and rewinds to frame 0. When the source has no data
    // for it, tells the user "Couldn't find a required animation ..." and
    // changes nothing (returns false). Raises Error, changing nothing, for a
    // number outside 0 .. AnimationCount() - 1.
    bool LoadAnimation(int n);

    int BallCount() const { return header_.BallCount(); }
    int AnimationCount() const { return static_cast<int>(header_.AnimationCount()); }
    int FrameCount() const { return static_cast<int>(frames_.FrameCount()); }

    // Clamps f into the loaded animation's frames.
    void SetFrame(int f);
    // Steps to the next frame. The cycle deliberately skips the last frame
    // (0 .. FrameCount - 2), as the game's own playback does; an animation of
    // one frame (or none) stays on frame 0.
    void NextFrame();
    // Raises "TBaseBallManager: GetBall - Invalid frame" when there is no
    // current frame and "TBaseBallManager: GetBall - Invalid ball number" for
    // a ball outside the skeleton.
    TBaseBall GetBall(int b) const;

    int CurrentFrame() const { return currentFrame_; }
    int CurrentAnimation() const { return currentAnimation_; }
    const std::string& SpeciesName() const { return speciesName_; }
    const std::filesystem::path& GameFolder() const { return gameFolder_; }
    const std::filesystem::path& ResourceModule() const { return resourceModule_; }

    const TBHDReader& header() const { return header_; }
    const TBHTReader& frames() const { return frames_; }

private:
    Notifier& notifier() const { return notifier_ ? *notifier_ : currentNotifier(); }

    std::unique_ptr<AnimationSource> source_;
    std::string speciesName_;
    std::filesystem::path gameFolder_;
    std::filesystem::path resourceModule_;
    Notifier* notifier_ = nullptr;
    TBHDReader header_;
    TBHTReader frames_;
    int currentFrame_ = 0;
    int currentAnimation_ = 0;
};

}  // namespace furloom
