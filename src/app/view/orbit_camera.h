#pragma once
#include "render/vector3.h"

namespace furloom {
class TGr3DCamera;
}

namespace furloom::app {

// The main window's orbit around the pet: distance, elevation and azimuth
// (radians) of the eye around a target point, changed by dragging and the
// wheel. Framing the pet moves the target and widens the distance limits so
// that the framed distance lies within them.
struct OrbitCamera {
    static constexpr float kMinDistance = 400.0f;
    static constexpr float kMaxDistance = 2000.0f;
    static constexpr float kMaxElevation = 1.5607963267948966f;  // just short of straight up or down
    static constexpr float kFullTurn = 6.2831855f;
    static constexpr float kPixelsPerRadian = 50.0f;
    static constexpr float kQuarterTurn = 1.5707963267948966f;

    float distance = 1000.0f;
    float elevation = 0.0f;
    float azimuth = 0.0f;
    double targetX = 0.0, targetY = 0.0, targetZ = 0.0;
    float minDistance = kMinDistance;
    float maxDistance = kMaxDistance;

    // A drag from (lastX, lastY) to (x, y).
    void drag(int lastX, int lastY, int x, int y);
    // One wheel event; 120 is one notch away from the user.
    void wheel(int delta);
    // Looks at (x, y, z) from distance; the wheel then reaches from a third
    // of it (at most the usual nearest) to twice it (at least the usual farthest).
    void frame(double x, double y, double z, double framedDistance);

    // The fixed views, named by what they show of a pet in the game's frame:
    // it faces -z, its left side is +x and up is -y.
    enum class View { Front, Back, Left, Right, Top };
    void setView(View view);

    TVector3 target() const { return TVector3{targetX, targetY, targetZ}; }
    // The eye point; the camera looks from it toward the target.
    TVector3 eye() const;
    // Puts the camera at the eye, looking at the target.
    void place(TGr3DCamera& camera) const;
};

}  // namespace furloom::app
