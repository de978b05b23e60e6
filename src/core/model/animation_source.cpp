/*
 * Builds the shared animation name and keeps header and animation bytes in maps, headers by
 * species and animations by that name. Setting an entry again replaces its bytes.
 */
#include "model/animation_source.h"

namespace furloom {

std::string animationName(const std::string& species, int animation) {
    return species + std::to_string(animation);
}

void MemoryAnimationSource::setHeader(const std::string& species, std::vector<std::uint8_t> bhd) {
    headers_[species] = std::move(bhd);
}

void MemoryAnimationSource::setAnimation(const std::string& species, int animation, std::vector<std::uint8_t> bdt) {
    animations_[animationName(species, animation)] = std::move(bdt);
}

std::optional<std::vector<std::uint8_t>> MemoryAnimationSource::readHeader(const std::string& species) {
    auto it = headers_.find(species);
    if (it == headers_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::vector<std::uint8_t>> MemoryAnimationSource::readAnimation(const std::string& species,
                                                                                int animation) {
    auto it = animations_.find(animationName(species, animation));
    if (it == animations_.end()) return std::nullopt;
    // Returns a copy, so a caller may move from the result, as TBaseBallManager::LoadAnimation
    // does, and the stored bytes can still be read again.
    return it->second;
}

}  // namespace furloom
