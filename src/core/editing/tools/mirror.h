#pragma once
#include <optional>
#include <string>
#include <vector>

namespace furloom {

class TBreed;

// The mirror partner of ball n. A base ball's partner is the base ball whose
// name differs from its own only by one L for R (or R for L): "earL1" and
// "earR1", "L ear1" and "R ear1". An add ball's partner is the add ball that
// hangs on the partner of its base ball (the same ball for one on the middle
// line) at the mirrored offset (x negated), when there is exactly one such.
std::optional<int> mirrorPartner(const TBreed& breed, int n);

// The balls with their partners added after them, each ball once.
std::vector<int> withMirrorPartners(const TBreed& breed, const std::vector<int>& balls);

}  // namespace furloom
