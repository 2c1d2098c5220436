#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace Engine {
class ParticleSystem;
class SceneObject;
}  // namespace Engine

namespace Game {

class Fighter;

// A fighter's area moves: each places the effect anchor at the opponent's depth and plays one
// effect (animation events "Strike", "Slam", "Meteor", "Freeze" on the fighter's animator).
// Their damage comes from the hit volume carried by the effect content (`hitVolume`), which is
// switched on for `hitWindowSeconds` after each move so that it enters the opponent's hurt
// volumes anew every time.
class Lighning : public Engine::Component {
public:
    Engine::Ref<Fighter> fighter;
    Engine::Ref<Engine::SceneObject> lightningTransform;
    Engine::Ref<Engine::ParticleSystem> lightningPS;
    Engine::Ref<Engine::ParticleSystem> groundSlamPS;
    Engine::Ref<Engine::ParticleSystem> meteorPs;
    Engine::Ref<Engine::ParticleSystem> IcePS;
    // The effect's hit volume (a HitBox with its trigger), inactive between moves; may be empty.
    Engine::Ref<Engine::SceneObject> hitVolume;
    float hitWindowSeconds = 0.25f;

    void Strike();
    void Slam();
    void Meteor();
    void Freeze();

protected:
    void Awake() override;
    void Start() override;

private:
    void Play(Engine::ParticleSystem* effect);
    Engine::Routine HitWindow();
    Engine::RoutineHandle hitWindow_;
};

}  // namespace Game
