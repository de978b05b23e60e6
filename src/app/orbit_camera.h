#pragma once

namespace furloom::app {

// The main window's orbit around the pet: distance, elevation and azimuth
// (radians) of the eye around the origin, changed by dragging and the wheel.
struct OrbitCamera {
    static constexpr float kMinDistance = 400.0f;
    static constexpr float kMaxDistance = 2000.0f;
    static constexpr float kMaxElevation = 1.5607963267948966f;  // just short of straight up or down
    static constexpr float kFullTurn = 6.2831855f;
    static constexpr float kPixelsPerRadian = 50.0f;

    float distance = 1000.0f;
    float elevation = 0.0f;
    float azimuth = 0.0f;

    // A drag from (lastX, lastY) to (x, y).
    void drag(int lastX, int lastY, int x, int y);
    // One wheel event; 120 is one notch away from the user.
    void wheel(int delta);

    struct Eye {
        double x, y, z;
    };
    // The eye point; the camera looks from it toward the origin.
    Eye eye() const;
};

}  // namespace furloom::app
