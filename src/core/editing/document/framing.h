#pragma once

#include "render/vector3.h"

namespace furloom {

class TBreed;
class TGr3DCamera;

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

// The eye of the orbit around target: distance away, raised by elevation and
// turned by azimuth (radians). At 0, 0 the eye is on the +x side of the
// target, where the pet faces; up is -y, so a negative elevation looks down.
TVector3 orbitEye(const TVector3& target, double distance, double elevation, double azimuth);
// Puts camera at that eye, looking at target.
void placeOrbitCamera(TGr3DCamera& camera, const TVector3& target, double distance, double elevation, double azimuth);

}  // namespace furloom
