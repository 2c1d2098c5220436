#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine::Rotation {

// Euler angles in degrees, applied z, then x, then y (roll, pitch, yaw) about the fixed axes:
// q = yaw(y) · pitch(x) · roll(z).
glm::quat FromEuler(glm::vec3 degrees);
// The inverse of FromEuler, each angle in [0, 360).
glm::vec3 ToEuler(glm::quat rotation);
// Rotation that turns +z to `forward` with +y as close to `up` as possible.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0, 1, 0));
// Angle between two rotations in degrees, in [0, 180].
float Angle(glm::quat a, glm::quat b);

}  // namespace Engine::Rotation
