#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class ParticleSystem;
class SceneObject;
}  // namespace Engine
namespace ZandorTools::AudioManager {
class AudioData;
}

namespace Game {

class Fighter;

// A limb volume of the attacker (a trigger collider on its object) that follows `bodyParent`
// every physics step and lands the attacker's current attack on the first opposing hurt volume
// it enters while the attack's hit window is open.
class HitBox : public Engine::Component {
public:
    Engine::Ref<Fighter> fighter;
    Engine::Ref<Engine::SceneObject> bodyParent;
    Engine::Ref<Engine::ParticleSystem> ps;
    float knockBack = 1.0f;
    bool knockDown = false;
    ZandorTools::AudioManager::AudioData* audioData = nullptr;

protected:
    void FixedUpdate() override;
    void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Game
