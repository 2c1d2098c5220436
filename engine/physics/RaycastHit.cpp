/*
 * Resolves a hit's weak handles to raw pointers on each call, storing none itself.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

Collider* RaycastHit::GetCollider() const {
    return collider.Get();
}

Rigidbody* RaycastHit::GetRigidbody() const {
    return rigidbody.Get();
}

}  // namespace Engine
