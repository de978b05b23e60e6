/*
 * Keeps the eye on a sphere around the origin: drags change its angles, the wheel its radius, and
 * eye() turns them into coordinates.
 */
#include "orbit_camera.h"

#include <algorithm>
#include <cmath>

namespace furloom::app {

void OrbitCamera::drag(int lastX, int lastY, int x, int y) {
    // Dragging 50 pixels to the left adds one radian; a sum of 6.5 wraps to about 0.217.
    const float turned = azimuth + static_cast<float>(lastX - x) / kPixelsPerRadian;
    // fmod keeps the sign of the sum, so the azimuth stays within (-2 pi, 2 pi).
    azimuth = turned - kFullTurn * std::trunc(turned / kFullTurn);
    elevation = std::clamp(elevation + static_cast<float>(lastY - y) / kPixelsPerRadian, -kMaxElevation, kMaxElevation);
}

void OrbitCamera::wheel(int delta) {
    distance = std::max(kMinDistance, std::min(kMaxDistance, distance + static_cast<float>(delta) / 10.0f));
}

OrbitCamera::Eye OrbitCamera::eye() const {
    const double e = std::sin(static_cast<double>(elevation)) * distance;
    // The horizontal radius; the elevation limit keeps it above zero.
    const double h = std::sqrt(static_cast<double>(distance) * distance - e * e);
    return Eye{h * std::cos(static_cast<double>(azimuth)), e, h * std::sin(static_cast<double>(azimuth))};
}

}  // namespace furloom::app
