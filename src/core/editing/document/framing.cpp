#include "editing/document/framing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/breed.h"
#include "render/camera.h"

namespace furloom {

PetFraming framePet(const TBreed& breed, int viewWidth, int viewHeight) {
    PetFraming framing;
    double lo[3] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                    std::numeric_limits<double>::max()};
    double hi[3] = {std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest(),
                    std::numeric_limits<double>::lowest()};
    const bool omittedShown = (breed.DisplayOptions & kShowOmittedBalls) != 0;
    bool any = false;
    for (const auto& ball : breed.BallCache) {
        if (!ball || (ball->Omitted && !omittedShown)) continue;
        const double r = std::max(0, ball->Size) / 2.0;
        const double p[3] = {double(ball->X), double(ball->Y), double(ball->Z)};
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], p[a] - r);
            hi[a] = std::max(hi[a], p[a] + r);
        }
        any = true;
    }
    if (!any) return framing;
    framing.Target = {(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2};
    // The sphere around the balls shows whole from every orbit angle. Seen from
    // distance d its outline has the radius r / sqrt(d² - r²) in units of
    // depth, and one unit of depth is viewWidth pixels on both axes; it must
    // fit the smaller side of the view with a margin.
    double radius = 1.0;
    for (const auto& ball : breed.BallCache) {
        if (!ball || (ball->Omitted && !omittedShown)) continue;
        const double dx = ball->X - framing.Target.x, dy = ball->Y - framing.Target.y, dz = ball->Z - framing.Target.z;
        radius = std::max(radius, std::sqrt(dx * dx + dy * dy + dz * dz) + std::max(0, ball->Size) / 2.0);
    }
    const double width = std::max(1, viewWidth);
    const double side = std::max(1, std::min(viewWidth, viewHeight));
    constexpr double kMargin = 1.1;
    const double k = 2 * width * kMargin / side;
    framing.Distance = radius * std::sqrt(k * k + 1);
    return framing;
}

TVector3 orbitEye(const TVector3& target, double distance, double elevation, double azimuth) {
    const double e = std::sin(elevation) * distance;
    const double h = std::sqrt(distance * distance - e * e);
    return TVector3{target.x + h * std::cos(azimuth), target.y + e, target.z + h * std::sin(azimuth)};
}

void placeOrbitCamera(TGr3DCamera& camera, const TVector3& target, double distance, double elevation, double azimuth) {
    camera.Position = orbitEye(target, distance, elevation, azimuth);
    camera.SetTarget(target);
}

}  // namespace furloom
