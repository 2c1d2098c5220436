/*
 * Plays a fighter's area moves when its animation events fire. `Awake` binds four events to four
 * methods, which differ only in the effect they hand to `Play`. `Play` moves the anchor, starts
 * the effect and opens the timed hit window, whose handle in `hitWindow_` lets a later move
 * replace it.
 */
#include "game/Game/Lighning.h"

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleSystem.h"
#include "game/Game/Fighter.h"

namespace Game {

void Lighning::Awake() {
    Engine::Animator* animator = Owner().GetComponent<Engine::Animator>();
    if (animator == nullptr) {
        return;
    }
    animator->AddEventHandler(
        "Strike", [this](const Engine::AnimationEvent&) { Strike(); }, this);
    animator->AddEventHandler(
        "Slam", [this](const Engine::AnimationEvent&) { Slam(); }, this);
    animator->AddEventHandler(
        "Meteor", [this](const Engine::AnimationEvent&) { Meteor(); }, this);
    animator->AddEventHandler(
        "Freeze", [this](const Engine::AnimationEvent&) { Freeze(); }, this);
}

void Lighning::Start() {
    fighter = Owner().GetComponent<Fighter>();
}

void Lighning::Strike() {
    Play(lightningPS.Get());
}

void Lighning::Slam() {
    Play(groundSlamPS.Get());
}

void Lighning::Meteor() {
    Play(meteorPs.Get());
}

void Lighning::Freeze() {
    Play(IcePS.Get());
}

void Lighning::Play(Engine::ParticleSystem* effect) {
    Engine::SceneObject* anchor = lightningTransform.Get();
    const Fighter* self = fighter.Get();
    if (anchor != nullptr && self != nullptr) {
        Engine::Transform& transform = anchor->GetTransform();
        const glm::vec3 here = transform.Position();
        // Only z follows the opponent; the anchor keeps its own x and height.
        transform.Position({here.x, here.y, self->OpponentPos().z});
    }
    if (effect != nullptr) {
        effect->Play();
    }
    if (hitVolume) {
        // An old window left running would close the new one early: with moves at 0 s and 0.15 s
        // and a 0.25 s window, the second would last only 0.10 s.
        if (hitWindow_) {
            StopRoutine(hitWindow_);
        }
        hitWindow_ = StartRoutine(HitWindow());
    }
}

Engine::Routine Lighning::HitWindow() {
    if (Engine::SceneObject* volume = hitVolume.Get(); volume != nullptr) {
        // Off and on again: a fresh overlap, so the opponent is entered even if it stands where
        // the last move struck.
        volume->SetActive(false);
        volume->SetActive(true);
    }
    co_await Engine::WaitForSeconds{hitWindowSeconds};
    // Looked up again because the volume may have been destroyed during the wait.
    if (Engine::SceneObject* volume = hitVolume.Get(); volume != nullptr) {
        volume->SetActive(false);
    }
    // Clears the handle so that the next move does not try to stop a finished routine.
    hitWindow_ = {};
}

}  // namespace Game
