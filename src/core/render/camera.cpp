/*
 * Builds the camera's axes from its position, target and view size, and projects points through
 * them. SetTarget must run again after Position changes, since the projections read the stored
 * axes.
 */
#include "render/camera.h"

#include "render/rounding.h"

namespace furloom {

void TGr3DCamera::SetTarget(const TVector3& target) {
    Target = target;
    Forward = normalise(target - Position);
    Up = TVector3{0, -1, 0};
    Right = normalise(cross(Forward, Up));
    // A zero-height view (a collapsed window) would make the factor infinite and
    // every projection NaN; it shows nothing anyway, so the factor stays 1.
    const double aspect = ViewHeight > 0 ? static_cast<double>(ViewWidth) / static_cast<double>(ViewHeight) : 1.0;
    // Up carries the aspect ratio: in an 800 by 400 view its length is 2, so y times ViewHeight
    // scales by 800, as x does.
    Up = normalise(cross(Right, Forward)) * aspect;
    Matrix = {{{Right.x, Up.x, Forward.x}, {Right.y, Up.y, Forward.y}, {Right.z, Up.z, Forward.z}}};
}

void TGr3DCamera::SetViewport(int width, int height) {
    ViewWidth = width;
    ViewHeight = height;
    SetTarget(Target);
}

TVector3 TGr3DCamera::WorldToCamera(const TVector3& p) const {
    const TVector3 d = p - Position;
    return {dot(d, Right), dot(d, Up), dot(d, Forward)};
}

std::pair<int, int> TGr3DCamera::Project(const TVector3& c) const {
    // With the default planes this also keeps the depth at 0.1 or more, so neither division below
    // is by zero.
    if (!IsVisible(c)) return {-1, -1};
    const std::int64_t x = ViewWidth / 2 + roundHalfEven64(ViewWidth * c.x / c.z);
    const std::int64_t y = ViewHeight / 2 - roundHalfEven64(ViewHeight * c.y / c.z);
    return {clampToInt(x), clampToInt(y)};
}

bool TGr3DCamera::ProjectWorld(const TVector3& p, int& x, int& y) const {
    const TVector3 c = WorldToCamera(p);
    const auto [px, py] = Project(c);
    x = px;
    y = py;
    // Visibility is returned separately because a visible point left of and above the view can
    // also land on (-1, -1).
    return IsVisible(c);
}

std::pair<int, int> TGr3DCamera::ProjectSize(float z, float sx, float sy) const {
    const double depth = z;
    return {roundHalfEven(ViewWidth * static_cast<double>(sx) / depth),
            roundHalfEven(ViewHeight * static_cast<double>(sy) / depth)};
}

}  // namespace furloom
