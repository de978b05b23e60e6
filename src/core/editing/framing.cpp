/*
 * Works out a camera target and distance from the balls of a breed. One pass grows a box around
 * the balls, then the centre of the box becomes the target and half its diagonal the radius that
 * sets the distance.
 */
#include "editing/framing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/breed.h"

namespace furloom {

PetFraming framePet(const TBreed& breed, int viewWidth, int viewHeight) {
    PetFraming framing;
    // The box starts inside out, so the first ball sets both ends.
    double lo[3] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                    std::numeric_limits<double>::max()};
    double hi[3] = {std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest(),
                    std::numeric_limits<double>::lowest()};
    bool any = false;
    for (const auto& ball : breed.BallCache) {
        if (!ball) continue;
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
    const double radius =
        std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) + (hi[2] - lo[2]) * (hi[2] - lo[2])) / 2;
    // A world width w at depth d covers w * viewWidth / d pixels on both axes.
    const double aspect = viewWidth > 0 && viewHeight > 0 ? std::min(1.0, double(viewHeight) / viewWidth) : 1.0;
    // With radius 100 in an 800 by 400 view, aspect is 0.5 and the distance 440. The floor of 1
    // keeps it positive when the box is a single point.
    framing.Distance = std::max(1.0, 2 * radius * 1.1 / aspect);
    return framing;
}

}  // namespace furloom
