/*
 * Turns the overlap of an attacking limb with a hurt volume into a blocked or landed hit.
 * `FixedUpdate` keeps the volume on its limb, and `OnTriggerEnter` filters the contact before
 * acting on it. A landed hit reaches the victim first, then the event listeners, the effects and
 * finally the attacker through `Hit(true)`.
 */
#include "game/Game/HitBox.h"

#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/platform/HapticTypes.h"
#include "game/Game/FightEvents.h"
#include "game/Game/Fighter.h"
#include "game/Game/GameManager.h"
#include "game/Game/HitImpulse.h"
#include "game/Game/HurtBox.h"
#include "zandortools/AudioManager/AudioManager.h"

namespace Game {

// Copies the position only; the volume keeps its own rotation.
void HitBox::FixedUpdate() {
    if (const Engine::SceneObject* parent = bodyParent.Get(); parent != nullptr) {
        GetTransform().Position(parent->GetTransform().Position());
    }
}

void HitBox::OnTriggerEnter(Engine::Collider& other) {
    Fighter* attacker = fighter.Get();
    GameManager* game = GameManager::Instance();
    // An attacker whose `counted` flag is already set lands nothing, nor does anyone while the
    // game is not running.
    if (attacker == nullptr || attacker->counted || game == nullptr || !game->Running() ||
        !other.Owner().CompareTag(HurtBox::Tag)) {
        return;
    }
    HurtBox* hurtBox = other.Owner().GetComponent<HurtBox>();
    // A missing `HurtBox` also yields a null victim, so the single test below covers both and
    // `hurtBox` can be dereferenced afterwards.
    Fighter* victim = hurtBox != nullptr ? hurtBox->fighter.Get() : nullptr;
    if (victim == nullptr || victim == attacker || victim->invincible) {
        return;
    }
    if (hurtBox->shield) {
        // The shield bounces the attacker back: the hurt reaction and lock, no push, no damage.
        attacker->HurtBody(0.0f, 0.0f, false);
        FightEvents::ShieldBlocked().Invoke(*attacker);
        return;
    }
    hurtBox->Hurt(attacker->currentDamage, knockBack, knockDown);
    FightEvents::HitLanded().Invoke(
        {attacker, victim, hurtBox->head, knockDown, false, attacker->currentDamage});
    if (Engine::ParticleSystem* effect = ps.Get(); effect != nullptr) {
        effect->Play();
    }
    if (audioData != nullptr) {
        if (auto* audio = ZandorTools::AudioManager::AudioManager::Instance(); audio != nullptr) {
            audio->Play(audioData);
        }
    }
    // Knockdown hits get no extra shove here, whereas a `Hadouken` applies the impulse to every
    // damaging hit.
    if (!knockDown) {
        HitImpulse::Apply(other, GetTransform().Position());
    }
    game->Haptic(Engine::HapticTypes::LightImpact);
    attacker->Hit(true);
}

}  // namespace Game
