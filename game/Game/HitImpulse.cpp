/*
 * Pushes the struck collider's rigid body away from the hit position; a collider without a body
 * gets no push at all.
 */
#include "game/Game/HitImpulse.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Game {

void HitImpulse::Apply(const Engine::Collider& struck, glm::vec3 hitPosition) {
    if (Engine::Rigidbody* body = struck.AttachedRigidbody(); body != nullptr) {
        body->AddExplosionForce(Strength, hitPosition, Radius, 0.0f,
                                Engine::ForceMode::VelocityChange);
    }
}

}  // namespace Game
