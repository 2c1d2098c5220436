#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

// The optical settings a virtual camera hands to the real camera.
struct LensSettings {
    // Vertical field of view in degrees (default 60).
    float fieldOfView = 60.0f;
    // Clip plane distances in world units (defaults match Camera's: 0.3 and 1000).
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    bool operator==(const LensSettings&) const = default;
};

// A camera pose in world space plus its lens: what a virtual camera shows and what a blend
// mixes.
struct CameraState {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    LensSettings lens;

    // a at t = 0, b at t = 1: positions and lens values linearly, the rotation along the
    // shortest arc. t is not clamped for positions and lenses; the rotation clamps it.
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

}  // namespace Engine
