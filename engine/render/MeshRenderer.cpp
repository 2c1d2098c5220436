/*
 * Describes a primitive by centre, orientation and size in the object's local space, and derives
 * the draw matrix, capsule stretch and axis points from them.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Transform.h"

namespace Engine {

void MeshRenderer::SpanCapsule(glm::vec3 from, glm::vec3 to, float radius) {
    shape = PrimitiveShape::Capsule;
    const float diameter = 2.0f * std::max(radius, 0.0f);
    const glm::vec3 span = to - from;
    const float length = glm::length(span);
    // Ends that coincide have no direction, so the capsule becomes a sphere; the negated test also
    // catches NaN.
    if (!(length > 1e-6f)) {
        center = from;
        orientation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        size = glm::vec3(diameter, diameter, diameter);
        return;
    }
    center = (from + to) * 0.5f;
    orientation = glm::rotation(glm::vec3(0.0f, 1.0f, 0.0f), span / length);
    // The caps add one radius at each end: a span of 2 with radius 0.25 gives a height of 2.5.
    size = glm::vec3(diameter, length + diameter, diameter);
}

glm::mat4 MeshRenderer::ModelMatrix() const {
    glm::vec3 scale = size;
    if (shape == PrimitiveShape::Capsule) {
        // Scaled evenly by the diameter so the caps stay round; CapsuleStretch() carries the extra
        // length.
        scale = glm::vec3(size.x);
    } else if (shape == PrimitiveShape::Plane) {
        scale.y = 1.0f;
    }
    return GetTransform().LocalToWorldMatrix() * glm::translate(glm::mat4(1.0f), center) *
           glm::mat4_cast(orientation) * glm::scale(glm::mat4(1.0f), scale);
}

float MeshRenderer::CapsuleStretch() const {
    if (shape != PrimitiveShape::Capsule || !(size.x > 0.0f)) {
        return 0.0f;
    }
    // Half the straight part, in diameters: size 0.5 by 2.5 gives 2.
    return std::max(0.0f, size.y - size.x) * 0.5f / size.x;
}

glm::vec3 MeshRenderer::AxisPoint(float t) const {
    float halfHeight = 0.5f * size.y;
    if (shape == PrimitiveShape::Capsule) {
        // A capsule is never shorter than its diameter, so t = 1 and -1 land on the cap tips.
        halfHeight = 0.5f * std::max(size.x, size.y);
    } else if (shape == PrimitiveShape::Plane) {
        halfHeight = 0.0f;
    }
    const glm::vec3 local = center + orientation * glm::vec3(0.0f, t * halfHeight, 0.0f);
    return GetTransform().TransformPoint(local);
}

}  // namespace Engine
