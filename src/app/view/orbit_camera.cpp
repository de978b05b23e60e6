/*
 * Turns drags, wheel steps, framing and fixed views into a target, a distance and two angles, from
 * which eye() and place() derive the camera. Changes stay in this struct until place() is called.
 */
#include "view/orbit_camera.h"

#include <algorithm>
#include <cmath>

#include "editing/document/framing.h"

namespace furloom::app {

// Fifty pixels make one radian: dragging 50 pixels left adds 1 to the azimuth.
void OrbitCamera::drag(int lastX, int lastY, int x, int y) {
    const float turned = azimuth + static_cast<float>(lastX - x) / kPixelsPerRadian;
    // fmod keeps the sign of the sum, so the azimuth stays within (-2 pi, 2 pi).
    azimuth = turned - kFullTurn * std::trunc(turned / kFullTurn);
    elevation = std::clamp(elevation + static_cast<float>(lastY - y) / kPixelsPerRadian, -kMaxElevation, kMaxElevation);
}

// One notch of 120 changes the distance by 12, so 1000 becomes 1012, and a negative delta brings
// the eye closer.
void OrbitCamera::wheel(int delta) {
    distance = std::max(minDistance, std::min(maxDistance, distance + static_cast<float>(delta) / 10.0f));
}

void OrbitCamera::frame(double x, double y, double z, double framedDistance) {
    targetX = x;
    targetY = y;
    targetZ = z;
    distance = static_cast<float>(framedDistance);
    // A framed distance of 900 gives limits of 300 and 2000; 3000 gives 400 and 6000.
    minDistance = std::min(kMinDistance, distance / 3.0f);
    maxDistance = std::max(kMaxDistance, distance * 2.0f);
}

void OrbitCamera::setView(View view) {
    // Target and distance are kept.
    elevation = 0.0f;
    switch (view) {
        case View::Front: azimuth = -kQuarterTurn; break;
        case View::Back: azimuth = kQuarterTurn; break;
        case View::Left: azimuth = 0.0f; break;
        case View::Right: azimuth = 2.0f * kQuarterTurn; break;
        case View::Top:
            // From above with the nose toward the bottom of the picture.
            azimuth = -kQuarterTurn;
            elevation = -kMaxElevation;
            break;
    }
}

TVector3 OrbitCamera::eye() const { return orbitEye(target(), distance, elevation, azimuth); }

void OrbitCamera::place(TGr3DCamera& camera) const {
    placeOrbitCamera(camera, target(), distance, elevation, azimuth);
}

}  // namespace furloom::app
