#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace Engine {
class Collider;
class LineRenderer;
class ParticleSystem;
class SceneObject;
}  // namespace Engine
namespace ZandorTools::AudioManager {
class AudioData;
}

namespace Game {

class Fighter;

// A projectile: flies along its own −up axis and strikes the first opposing hurt volume it
// enters (a shield stops it without damage). A beam (`kameha`) is drawn as lines from where it
// was spawned to where it is; a tornado knocks down and spins its victim. Created by a
// HadoSpawner from a template; it destroys itself 2 s after its impact or once it is more than
// 50 units down the fight line.
class Hadouken : public Engine::Component {
public:
    static constexpr float MaxDistance = 50.0f;
    static constexpr float LingerSeconds = 2.0f;
    static constexpr float BeamWidth = 2.0f;
    static constexpr float BeamGrowSeconds = 0.3f;

    Engine::Ref<Fighter> fighter;
    // Units per second.
    float speed = 2.0f;
    Engine::Ref<Engine::ParticleSystem> HitPs;
    // The visible projectile.
    Engine::Ref<Engine::SceneObject> projectile;
    Engine::Ref<Engine::Collider> collider;
    std::vector<Engine::Ref<Engine::LineRenderer>> lineRendrers;
    bool kameha = false;
    bool tornado = false;
    ZandorTools::AudioManager::AudioData* spawnAudioData = nullptr;
    ZandorTools::AudioManager::AudioData* audioData = nullptr;
    // Current beam width.
    float width = 0.0f;
    // The projectile has dealt its damage.
    bool hited = false;

protected:
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnDestroy() override;

private:
    void GrowBeam();
    Engine::Routine DestroyLater(float seconds);
};

}  // namespace Game
