#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace Engine {
class Collision;
class SceneObject;
class Template;
}  // namespace Engine

// Ripples on a shield where a bullet strikes it: a physics collision with an object tagged
// "Bullet" spawns the ripple effect at the shield, centred on the bullet's position, for 2 s.
class ShieldRipples : public Engine::Component {
public:
    static constexpr float EffectSeconds = 2.0f;

    const Engine::Template* ShieldHit_FX = nullptr;
    // Where the last ripple is centred (the ripple effect reads it).
    glm::vec3 sphereCenter{0.0f};

protected:
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    Engine::Routine DestroyLater(Engine::Ref<Engine::SceneObject> effect);
};
