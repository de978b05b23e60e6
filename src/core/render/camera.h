#pragma once
#include <array>
#include <utility>

#include "render/vector3.h"

namespace furloom {

// A perspective camera. The owner sets Position, then calls SetTarget. Both
// screen axes scale by ViewWidth / depth pixels per world unit, so pixels are
// square and the horizontal field of view is the same whatever the window shape.
class TGr3DCamera {
public:
    // Rows are (Right.x, Up.x, Forward.x), ...: the columns are the axes.
    std::array<std::array<double, 3>, 3> Matrix{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    TVector3 Target{};
    int ViewWidth = 600;
    int ViewHeight = 600;
    TVector3 Position{};
    TVector3 Up{0, 1, 0};
    TVector3 Right{1, 0, 0};
    TVector3 Forward{0, 0, 1};
    double NearPlane = 0.1;
    double FarPlane = 10000.0;

    void SetTarget(const TVector3& target);
    void SetViewport(int width, int height);

    // (d.Right, d.Up, d.Forward) with d = p - Position; z is the depth.
    TVector3 WorldToCamera(const TVector3& p) const;
    bool IsVisible(const TVector3& c) const { return NearPlane <= c.z && c.z <= FarPlane; }
    // Screen position of a camera-space point; (-1, -1) when it is not visible.
    std::pair<int, int> Project(const TVector3& c) const;
    // Project(WorldToCamera(p)); returns whether the point is visible.
    bool ProjectWorld(const TVector3& p, int& x, int& y) const;
    // World sizes at depth z in pixels: (Round(ViewWidth*sx/z), Round(ViewHeight*sy/z)).
    std::pair<int, int> ProjectSize(float z, float sx, float sy) const;
};

}  // namespace furloom
