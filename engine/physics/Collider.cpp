/*
 * Ties a collider component to the physics world and answers geometric questions in world space.
 * Enabling registers it with the world, which builds the shape; later changes go through
 * ShapeChanged. The geometry methods read the transform at the time of the call and leave the
 * shape itself to the subclass.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

Collider::Collider() = default;

Collider::~Collider() = default;

void Collider::Center(glm::vec3 value) {
    center_ = value;
    ShapeChanged();
}

void Collider::IsTrigger(bool value) {
    if (isTrigger_ == value) {
        return;
    }
    isTrigger_ = value;
    ShapeChanged();
}

// A solid part knows its body through solidOwner_, a trigger through its proxy; for a static
// collider both are null.
Rigidbody* Collider::AttachedRigidbody() const {
    if (!registered_) {
        return nullptr;
    }
    return solidOwner_ != nullptr ? solidOwner_ : proxy_.body;
}

glm::vec3 Collider::WorldCenter() const {
    return GetTransform().TransformPoint(center_);
}

glm::quat Collider::WorldRotation() const {
    return GetTransform().Rotation();
}

glm::vec3 Collider::WorldScale() const {
    return glm::abs(GetTransform().LossyScale());
}

// A cube of half size 1 turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 along x and z.
Bounds Collider::GetBounds() const {
    const glm::mat3 axes = glm::mat3_cast(WorldRotation());
    const glm::vec3 half = LocalHalfExtents(WorldScale());
    Bounds bounds;
    bounds.center = WorldCenter();
    // Each world axis gathers the reach of every rotated local axis.
    for (int world = 0; world < 3; ++world) {
        float reach = 0.0f;
        for (int local = 0; local < 3; ++local) {
            reach += std::abs(axes[local][world]) * half[local];
        }
        bounds.extents[world] = reach;
    }
    return bounds;
}

// Undoes position and rotation but not scale, because the subclass already works with scaled
// sizes.
glm::vec3 Collider::ClosestPoint(glm::vec3 point) const {
    const glm::vec3 center = WorldCenter();
    const glm::quat rotation = WorldRotation();
    const glm::vec3 local = glm::inverse(rotation) * (point - center);
    return center + rotation * LocalClosestPoint(local, WorldScale());
}

float Collider::Volume() const {
    return LocalVolume(WorldScale());
}

void Collider::BuildShape() {
    builtScale_ = WorldScale();
    shape_ = CreateShape(builtScale_);
}

void Collider::ShapeChanged() {
    if (registered_ && world_ != nullptr) {
        world_->ColliderChanged(*this);
    }
}

void Collider::OnEnable() {
    world_ = &Application::Current().GetSystem<PhysicsWorld>();
    world_->RegisterCollider(*this);
}

void Collider::OnDisable() {
    if (world_ != nullptr) {
        world_->UnregisterCollider(*this);
    }
}

// The collision object points at the shape, so it goes first.
void Collider::OnDestroy() {
    object_.reset();
    shape_.reset();
    world_ = nullptr;
}

}  // namespace Engine
