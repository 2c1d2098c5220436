#pragma once

#include "engine/camera/VirtualCamera.h"

namespace Engine {

// An orbital camera around its `follow` target, steered by two axes: xAxis turns it around the
// target (degrees about world up; 0 puts the camera on the target's −z side in world axes) and
// yAxis (0..1) moves it from the bottom orbit through the middle one (0.5) to the top one (1).
// Orbits are rings at a height above the target with a radius; between two rings height and radius
// are interpolated. The camera looks at `lookAt`, or at the follow target without one. Without a
// follow target it behaves like a plain virtual camera (followOffset is not used here).
class FreeLookCamera : public VirtualCamera {
public:
    struct Orbit {
        float height = 0.0f;  // world units above the target
        float radius = 1.0f;  // world units from the target's vertical axis
    };

    Orbit topRig{4.5f, 1.75f};
    Orbit middleRig{2.5f, 3.0f};
    Orbit bottomRig{0.4f, 1.3f};
    // Degrees around the target (any value; wraps naturally).
    float xAxis = 0.0f;
    // 0 bottom, 0.5 middle, 1 top; clamped to 0..1 when used. Default 0.5.
    float yAxis = 0.5f;

    void UpdateCameraState(float deltaTime) override;

    // The ring at yAxis = y (clamped to 0..1).
    Orbit OrbitAt(float y) const;
};

}  // namespace Engine
