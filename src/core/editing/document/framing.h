#pragma once

#include "render/vector3.h"

namespace furloom {

class TBreed;

// Where the camera looks to show the whole pet, and from how far.
struct PetFraming {
    TVector3 Target{};
    double Distance = 1000.0;
};

// The centre of the pet's bounding box in the current frame (balls placed by
// UpdatePositions) and a distance at which a viewer of that size shows all of
// it with a margin from every orbit angle (omitted balls count only while
// they are shown). A pet without balls frames the origin at distance 1000.
PetFraming framePet(const TBreed& breed, int viewWidth, int viewHeight);

}  // namespace furloom
