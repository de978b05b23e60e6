#pragma once
#include <string>

#include "model/animation_writer.h"

namespace furloom::demo {

enum class Species { Dog, Cat };

// "DOG" or "CAT": the skeleton's resource name and loose-file stem.
std::string skeletonName(Species species);

// Number of animations of each demo skeleton: 0 is standing, 211 prancing.
inline constexpr int kDemoAnimationCount = 212;
inline constexpr int kStandingAnimation = 0;
inline constexpr int kPrancingAnimation = 211;
inline constexpr int kDemoBallCount = 67;

// The demo species' skeleton: 67 base balls of a pet standing as the game's
// do (feet near the origin, the head 600 to 700 units above it, facing -z,
// its left side toward +x, +y down) and 212 generated animations.
// The same bytes every time.
SkeletonData makeDemoSkeleton(Species species);

// The name of base ball `ball` (0 .. 66) as the editor shows it.
std::string demoBallName(Species species, int ball);

}  // namespace furloom::demo
