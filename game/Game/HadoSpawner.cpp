/*
 * Connects animation events to spawning: Awake() registers handlers on the animator, each handler
 * calls the method for its attack, and those methods pass their template to Spawn(), which makes,
 * detaches and announces the copy.
 */
#include "game/Game/HadoSpawner.h"

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/fx/ParticleSystem.h"
#include "game/Game/FightEvents.h"
#include "game/Game/Fighter.h"

void HadoSpawner::Awake() {
    Engine::Animator* animator = Owner().GetComponent<Engine::Animator>();
    // Without an animator no event can trigger a spawn, but the public methods still work when
    // called directly.
    if (animator == nullptr) {
        return;
    }
    animator->AddEventHandler(
        "Hadoken",
        [this](const Engine::AnimationEvent& event) {
            if (event.stringParameter == "beam") {
                Beam();
            } else {
                Hadoken();
            }
        },
        this);
    animator->AddEventHandler(
        "Tornado", [this](const Engine::AnimationEvent&) { Tornado(); }, this);
    animator->AddEventHandler(
        "Bomb", [this](const Engine::AnimationEvent&) { Bomb(); }, this);
    animator->AddEventHandler(
        "Throw", [this](const Engine::AnimationEvent&) { Throw(); }, this);
    animator->AddEventHandler(
        "Dragon", [this](const Engine::AnimationEvent&) { Dragon(); }, this);
}

Engine::SceneObject* HadoSpawner::Spawn(const Engine::Template* source) {
    if (source == nullptr) {
        Engine::Log::Warning("HadoSpawner on " + Name() + ": nothing to spawn");
        return nullptr;
    }
    Engine::SceneObject& copy = source->Instantiate(&GetTransform());
    // Detaching keeps the copy from following the fighter's later movement; passing true preserves
    // its world placement.
    copy.GetTransform().SetParent(nullptr, true);
    copy.SetActive(true);
    // The event carries the fighter, so a spawner on an object without one spawns silently.
    if (const auto* fighter = Owner().GetComponent<Game::Fighter>(); fighter != nullptr) {
        Game::FightEvents::ProjectileSpawned().Invoke(*fighter);
    }
    return &copy;
}

void HadoSpawner::Hadoken() {
    Spawn(HadoPrefab);
}

void HadoSpawner::Beam() {
    // Falls back to the plain projectile when no beam template is set.
    Spawn(BeamPrefab != nullptr ? BeamPrefab : HadoPrefab);
}

void HadoSpawner::Tornado() {
    Spawn(TornadoPrefab);
}

void HadoSpawner::Bomb() {
    Spawn(BombPrefab);
}

void HadoSpawner::Throw() {
    Spawn(WeaponsPrefab);
}

void HadoSpawner::Dragon() {
    Spawn(DragonSummonPrefab);
    // Plays whether or not Spawn() produced a copy.
    if (Engine::ParticleSystem* effect = summonFX.Get(); effect != nullptr) {
        effect->Play();
    }
}
