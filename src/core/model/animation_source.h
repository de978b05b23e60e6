#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace furloom {

// Where a skeleton's animation data comes from. The game installation is the
// real source; tests and tools hand in bytes held in memory.
class AnimationSource {
public:
    virtual ~AnimationSource() = default;
    // The species' BHD bytes, or nothing when the source has none.
    virtual std::optional<std::vector<std::uint8_t>> readHeader(const std::string& species) = 0;
    // The BDT bytes of one animation, or nothing when the source has none.
    virtual std::optional<std::vector<std::uint8_t>> readAnimation(const std::string& species, int animation) = 0;
};

// The name a species' animation goes by, as a resource and as a file stem:
// the species name followed by the number in decimal ("DOG211").
std::string animationName(const std::string& species, int animation);

class MemoryAnimationSource : public AnimationSource {
public:
    void setHeader(const std::string& species, std::vector<std::uint8_t> bhd);
    void setAnimation(const std::string& species, int animation, std::vector<std::uint8_t> bdt);

    std::optional<std::vector<std::uint8_t>> readHeader(const std::string& species) override;
    std::optional<std::vector<std::uint8_t>> readAnimation(const std::string& species, int animation) override;

private:
    std::map<std::string, std::vector<std::uint8_t>> headers_;
    std::map<std::string, std::vector<std::uint8_t>> animations_;
};

}  // namespace furloom
