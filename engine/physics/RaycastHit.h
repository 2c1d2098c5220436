#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace Engine {

class Collider;
class Rigidbody;

// Whether a query (raycast, overlap) reports trigger colliders.
enum class QueryTriggerInteraction {
    // Follow PhysicsWorld::QueriesHitTriggers() (default true).
    UseGlobal,
    Ignore,
    Collide,
};

// The nearest hit of a raycast.
struct RaycastHit {
    // World position where the ray meets the surface.
    glm::vec3 point{0.0f};
    // Unit surface normal at that point, facing the ray's origin side.
    glm::vec3 normal{0.0f};
    // Distance from the ray's origin, in units.
    float distance = 0.0f;
    // Weak handles, so a hit may be kept across frames.
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;

    // The hit collider, or nullptr once it is gone.
    Collider* GetCollider() const;
    // The rigidbody the hit collider moves with, or nullptr (static, or gone).
    Rigidbody* GetRigidbody() const;
};

}  // namespace Engine
