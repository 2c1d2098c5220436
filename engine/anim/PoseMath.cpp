/*
 * Quaternion helpers that return unit rotations and branch away from the inputs where their main
 * formula would divide by almost zero.
 */
#include "engine/anim/PoseMath.h"

#include <cmath>

namespace Engine {

glm::quat PoseMath::Slerp(glm::quat a, glm::quat b, float t) {
    float cosine = glm::dot(a, b);
    // b and -b are the same rotation, so flipping the sign takes the shorter arc.
    if (cosine < 0.0f) {
        b = -b;
        cosine = -cosine;
    }
    // Also keeps a cosine rounded above 1 out of acos, and a vanishing sine out of the divisions
    // below.
    if (cosine > 0.9995f) {
        // Nearly equal: the arc is a straight line to float precision.
        return glm::normalize(a + (b - a) * t);
    }
    const float angle = std::acos(cosine);
    const float sine = std::sin(angle);
    const float wa = std::sin((1.0f - t) * angle) / sine;
    const float wb = std::sin(t * angle) / sine;
    return glm::normalize(a * wa + b * wb);
}

glm::quat PoseMath::FromTo(glm::vec3 from, glm::vec3 to) {
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    if (fromLength < 1e-9f || toLength < 1e-9f) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const glm::vec3 u = from / fromLength;
    const glm::vec3 v = to / toLength;
    const float cosine = glm::dot(u, v);
    // Here 1 + cosine and the cross product both approach zero, leaving no usable axis.
    if (cosine < -0.999999f) {
        // Opposite directions: half a turn about any axis perpendicular to them.
        glm::vec3 axis = glm::cross(glm::vec3(1.0f, 0.0f, 0.0f), u);
        // u lies along x, so y serves instead.
        if (glm::dot(axis, axis) < 1e-6f) {
            axis = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), u);
        }
        axis = glm::normalize(axis);
        return glm::quat(0.0f, axis.x, axis.y, axis.z);
    }
    const glm::vec3 axis = glm::cross(u, v);
    // Normalizing halves the angle: x to y gives (1, 0, 0, 1), then (0.707, 0, 0, 0.707), a
    // quarter turn about z.
    return glm::normalize(glm::quat(1.0f + cosine, axis.x, axis.y, axis.z));
}

}  // namespace Engine
