/*
 * Compares rotations by the angle between them and draws random ones from Euler angles.
 */
#include "zandortools/Core/Extensions/QuaternionX.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Random.h"
#include "engine/math/Rotation.h"

namespace ZandorTools::Core::Extensions {

bool QuaternionX::IsEqualTo(glm::quat q, glm::quat other, float tolerance) {
    const float qLength = glm::length(q);
    const float otherLength = glm::length(other);
    // Written as negated tests so that a NaN length also lands here instead of reaching the
    // division.
    if (!(qLength > 0.0f) || !(otherLength > 0.0f)) {
        // A zero quaternion is no rotation at all; only an identical value matches it.
        return q == other;
    }
    // The absolute value makes q and −q match, and the cap keeps acos in its domain. A dot of
    // 0.7071 gives about 90 degrees.
    const float dot = std::min(std::abs(glm::dot(q / qLength, other / otherLength)), 1.0f);
    const float angle = dot > 1.0f - 1e-6f ? 0.0f : glm::degrees(2.0f * std::acos(dot));
    return angle <= std::abs(tolerance);
}

glm::quat QuaternionX::RandomQuaternion() {
    const float x = Engine::Random::Range(-180.0f, 180.0f);
    const float y = Engine::Random::Range(-180.0f, 180.0f);
    const float z = Engine::Random::Range(-180.0f, 180.0f);
    return Engine::Rotation::FromEuler(glm::vec3(x, y, z));
}

}  // namespace ZandorTools::Core::Extensions
