/*
 * Answers what the base class asks of a capsule: simulation shape, nearest point, half extents and
 * volume. All four work from ScaledRadius and ScaledHalfSegment, so they agree on the same scaled
 * capsule. The setters store a value and then call ShapeChanged, so that a collider in the world
 * is rebuilt.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <string>

#include "engine/core/Log.h"

namespace Engine {

namespace {
constexpr float kMinimumRadius = 1e-4f;
}  // namespace

void CapsuleCollider::Radius(float value) {
    radius_ = std::fabs(value);
    ShapeChanged();
}

void CapsuleCollider::Height(float value) {
    height_ = std::fabs(value);
    ShapeChanged();
}

void CapsuleCollider::Direction(int value) {
    if (value < 0 || value > 2) {
        Log::Error("CapsuleCollider on " + Name() + ": direction " + std::to_string(value) +
                   " is not an axis (0 = x, 1 = y, 2 = z); keeping " + std::to_string(direction_));
        return;
    }
    direction_ = value;
    ShapeChanged();
}

// A capsule stays round, so the larger of the two scales across its axis counts. Along y, radius
// 0.5 at scale (2, 1, 3) becomes 1.5.
float CapsuleCollider::ScaledRadius(glm::vec3 scale) const {
    float across = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        if (axis != direction_) {
            across = std::max(across, scale[axis]);
        }
    }
    return std::max(radius_ * across, kMinimumRadius);
}

// What is left of half the height once a cap is taken off. Height 2 with scaled radius 1.5 gives 1
// - 1.5, cut to 0: a sphere.
float CapsuleCollider::ScaledHalfSegment(glm::vec3 scale) const {
    const float total = height_ * scale[direction_];
    return std::max(0.0f, total * 0.5f - ScaledRadius(scale));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(glm::vec3 scale) const {
    const float radius = ScaledRadius(scale);
    const float segment = 2.0f * ScaledHalfSegment(scale);
    switch (direction_) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, segment);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, segment);
        default:
            return std::make_unique<btCapsuleShape>(radius, segment);
    }
}

// Finds the nearest point on the inner segment, then goes at most one radius towards `point`. The
// division is reached just when distance exceeds the radius, which is above zero.
glm::vec3 CapsuleCollider::LocalClosestPoint(glm::vec3 point, glm::vec3 scale) const {
    const float radius = ScaledRadius(scale);
    const float half = ScaledHalfSegment(scale);
    glm::vec3 onSegment(0.0f);
    onSegment[direction_] = std::clamp(point[direction_], -half, half);
    const glm::vec3 away = point - onSegment;
    const float distance = glm::length(away);
    return distance <= radius ? point : onSegment + away * (radius / distance);
}

glm::vec3 CapsuleCollider::LocalHalfExtents(glm::vec3 scale) const {
    const float radius = ScaledRadius(scale);
    glm::vec3 half(radius);
    half[direction_] += ScaledHalfSegment(scale);
    return half;
}

float CapsuleCollider::LocalVolume(glm::vec3 scale) const {
    const float radius = ScaledRadius(scale);
    const float segment = 2.0f * ScaledHalfSegment(scale);
    const float pi = glm::pi<float>();
    return pi * radius * radius * segment + 4.0f / 3.0f * pi * radius * radius * radius;
}

}  // namespace Engine
