#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

// Rotation helpers shared by clip sampling, pose blending and IK.
class PoseMath {
public:
    PoseMath() = delete;

    // Spherical interpolation along the shorter arc, t in [0, 1]; the result is normalized.
    static glm::quat Slerp(glm::quat a, glm::quat b, float t);
    // The smallest rotation that turns direction `from` into direction `to` (any lengths but
    // zero; identity when either is zero).
    static glm::quat FromTo(glm::vec3 from, glm::vec3 to);
};

}  // namespace Engine
