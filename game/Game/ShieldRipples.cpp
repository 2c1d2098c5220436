/*
 * Answers a bullet's collision with a timed ripple effect; other collisions are only logged.
 */
#include "game/Game/ShieldRipples.h"

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/physics/Collision.h"

void ShieldRipples::OnCollisionEnter(const Engine::Collision& collision) {
    if (collision.GetCollider() == nullptr) {
        return;
    }
    Engine::SceneObject* other = &collision.GetSceneObject();
    Engine::Log::Info("ShieldRipples: hit by " + other->Name());
    if (!other->CompareTag("Bullet") || ShieldHit_FX == nullptr) {
        return;
    }
    Engine::SceneObject& effect = ShieldHit_FX->Instantiate();
    // The effect takes the shield's pose, while the bullet's position goes into `sphereCenter`.
    // That field is shared: a second bullet within the 2 s moves the centre for both ripples.
    effect.GetTransform().Position(GetTransform().Position());
    effect.GetTransform().Rotation(GetTransform().Rotation());
    sphereCenter = other->GetTransform().Position();
    StartRoutine(DestroyLater(&effect));
}

// Each effect gets its own routine and reference, so overlapping ripples expire independently.
Engine::Routine ShieldRipples::DestroyLater(Engine::Ref<Engine::SceneObject> effect) {
    co_await Engine::WaitForSeconds{EffectSeconds};
    Engine::Destroy(effect);
}
