#include "engine/physics/BoxCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics/BulletMath.h"

namespace Engine {

namespace {
// Smallest half size a shape keeps, so that degenerate sizes still make a valid shape.
constexpr float kMinimumHalfExtent = 1e-4f;
// The simulation rounds box corners by this margin; small boxes get a proportionally smaller one.
constexpr float kBoxMargin = 0.04f;
}  // namespace

void BoxCollider::Size(glm::vec3 value) {
    size_ = glm::abs(value);
    ShapeChanged();
}

glm::vec3 BoxCollider::LocalHalfExtents(glm::vec3 scale) const {
    return glm::max(size_ * scale * 0.5f, glm::vec3(kMinimumHalfExtent));
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(glm::vec3 scale) const {
    const glm::vec3 half = LocalHalfExtents(scale);
    auto shape = std::make_unique<btBoxShape>(Detail::ToBullet(half));
    const float smallest = std::min({half.x, half.y, half.z});
    shape->setMargin(std::min(kBoxMargin, smallest * 0.5f));
    return shape;
}

glm::vec3 BoxCollider::LocalClosestPoint(glm::vec3 point, glm::vec3 scale) const {
    const glm::vec3 half = LocalHalfExtents(scale);
    return glm::clamp(point, -half, half);
}

float BoxCollider::LocalVolume(glm::vec3 scale) const {
    const glm::vec3 half = LocalHalfExtents(scale);
    return 8.0f * half.x * half.y * half.z;
}

}  // namespace Engine
