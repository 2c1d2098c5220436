/*
 * Derives the Bullet shape, closest point, half extents and volume of a sphere from one stored
 * radius and the scale passed to each call. All four go through ScaledRadius, so they agree on the
 * size.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace Engine {

namespace {
constexpr float kMinimumRadius = 1e-4f;
}  // namespace

void SphereCollider::Radius(float value) {
    radius_ = std::fabs(value);
    ShapeChanged();
}

float SphereCollider::ScaledRadius(glm::vec3 scale) const {
    // The floor keeps the radius positive when the scale is zero. Radius 0.5 under scale (1, 3, 2)
    // gives 1.5.
    return std::max(radius_ * std::max({scale.x, scale.y, scale.z}), kMinimumRadius);
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(glm::vec3 scale) const {
    return std::make_unique<btSphereShape>(ScaledRadius(scale));
}

glm::vec3 SphereCollider::LocalClosestPoint(glm::vec3 point, glm::vec3 scale) const {
    const float radius = ScaledRadius(scale);
    const float distance = glm::length(point);
    // A point at the centre has distance 0 and takes the first branch, so the division never sees
    // zero.
    return distance <= radius ? point : point * (radius / distance);
}

glm::vec3 SphereCollider::LocalHalfExtents(glm::vec3 scale) const {
    return glm::vec3(ScaledRadius(scale));
}

float SphereCollider::LocalVolume(glm::vec3 scale) const {
    const float radius = ScaledRadius(scale);
    return 4.0f / 3.0f * glm::pi<float>() * radius * radius * radius;
}

}  // namespace Engine
