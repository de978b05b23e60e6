#pragma once
#include <filesystem>

#include "model/animation_source.h"

namespace furloom {

// The installed game's animation data: the "BHD" and "BDT" resources of the
// species' resource module, and for an animation the module lacks, the loose
// file ptzfiles\<SPECIES>\<SPECIES><n>.bdt below the game folder (matched
// ignoring letter case, as the game's files are named on Windows). The module
// is opened for each read and closed again; nothing stays open.
class GameAnimationSource : public AnimationSource {
public:
    GameAnimationSource(std::filesystem::path gameFolder, std::filesystem::path resourceModule);

    std::optional<std::vector<std::uint8_t>> readHeader(const std::string& species) override;
    std::optional<std::vector<std::uint8_t>> readAnimation(const std::string& species, int animation) override;

private:
    std::filesystem::path gameFolder_;
    std::filesystem::path resourceModule_;
};

}  // namespace furloom
