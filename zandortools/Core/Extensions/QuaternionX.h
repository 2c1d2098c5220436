#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ZandorTools::Core::Extensions {

// Comparisons and random draws of rotations. Stateless.
class QuaternionX {
public:
    QuaternionX() = delete;

    // True when the angle between the two rotations (degrees; q and −q are the same rotation)
    // is at most |tolerance| degrees. Rotations whose normalised dot product is within 1e-6 of
    // 1 count as equal (angle 0), so float noise never fails a zero tolerance.
    static bool IsEqualTo(glm::quat q, glm::quat other, float tolerance);

    // A rotation from three Euler angles (x, then y, then z drawn), each uniform in
    // [−180, 180] degrees, from the process-wide Engine::Random source.
    static glm::quat RandomQuaternion();
};

}  // namespace ZandorTools::Core::Extensions
