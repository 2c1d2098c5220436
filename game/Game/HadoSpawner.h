#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class ParticleSystem;
class SceneObject;
class Template;
}  // namespace Engine

// Spawns a fighter's projectiles and summons when its attack animations call for them
// (animation events "Hadoken", "Tornado", "Bomb", "Throw", "Dragon" on the fighter's animator).
// A "Hadoken" event whose text argument is "beam" spawns the beam template instead of the
// plain projectile. Each copy is made under the spawner (placed by the template's own local
// pose), then moved to the scene root keeping its world placement.
class HadoSpawner : public Engine::Component {
public:
    const Engine::Template* HadoPrefab = nullptr;
    // The beam variant of HadoPrefab (a projectile drawn as lines from the spawn point).
    const Engine::Template* BeamPrefab = nullptr;
    const Engine::Template* TornadoPrefab = nullptr;
    const Engine::Template* BombPrefab = nullptr;
    const Engine::Template* WeaponsPrefab = nullptr;
    const Engine::Template* DragonSummonPrefab = nullptr;
    Engine::Ref<Engine::ParticleSystem> summonFX;

    void Hadoken();
    void Beam();
    void Tornado();
    void Bomb();
    void Throw();
    void Dragon();
    // The copy, or null when the template is missing.
    Engine::SceneObject* Spawn(const Engine::Template* source);

protected:
    void Awake() override;
};
