/*
 * Steers a shot from spawn to removal: `Start` sets up sound and beam, `FixedUpdate` moves it, and
 * `OnTriggerEnter` resolves the contact. `width` links two otherwise separate paths: a tween
 * writes it, and the physics step copies it into the line renderers. A contact stops the flight
 * but leaves the object alive, so the hit effect and the regrown beam can play out before
 * `DestroyLater` removes it.
 */
#include "game/Game/Hadouken.h"

#include <cmath>

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/HapticTypes.h"
#include "engine/tween/Tweens.h"
#include "game/Game/FightEvents.h"
#include "game/Game/Fighter.h"
#include "game/Game/GameManager.h"
#include "game/Game/HitImpulse.h"
#include "game/Game/HurtBox.h"
#include "zandortools/AudioManager/AudioManager.h"

namespace Game {

namespace {

// The spin of a tornado hit: two opposite sideways shoves at the body's front and back.
constexpr glm::vec3 SpinShove{400.0f, 20.0f, 0.0f};
// Lever arm of one unit for the spin. It is fixed to the world, so the shove points do not turn
// with the body.
constexpr glm::vec3 WorldForward{0.0f, 0.0f, 1.0f};

}  // namespace

void Hadouken::Start() {
    ZandorTools::AudioManager::AudioManager::PlayIfRunning(spawnAudioData);
    if (kameha) {
        GrowBeam();
        // Both ends start at the spawn point, giving a beam of zero length. Point 0 is not written
        // again; `FixedUpdate` drags only point 1 along.
        const glm::vec3 here = GetTransform().Position();
        for (auto& entry : lineRendrers) {
            if (Engine::LineRenderer* line = entry.Get(); line != nullptr) {
                line->PositionCount(2);
                line->SetPosition(0, here);
                line->SetPosition(1, here);
            }
        }
    }
}

// Restarts the beam from zero width. The old tween is killed first, otherwise two would write
// `width` at once; `SetTarget` supplies the key by which `Kill` finds it. The callback holds a
// `Ref`, so it writes nothing once this component is gone.
void Hadouken::GrowBeam() {
    Engine::Tweens::Kill(&width);
    const Engine::Ref<Hadouken> self(this);
    Engine::Tweens::Float(0.0f, BeamWidth, BeamGrowSeconds, [self](float value) {
        if (self) {
            self->width = value;
        }
    }).SetTarget(&width);
}

void Hadouken::FixedUpdate() {
    Engine::Transform& transform = GetTransform();
    const glm::vec3 down = transform.Rotation() * glm::vec3(0.0f, -1.0f, 0.0f);
    transform.Position(transform.Position() + down * speed * Engine::Time::FixedDeltaTime());
    // The limit applies to world z, not to the distance flown: a shot spawned at z = 10 and
    // heading towards +z has 40 units left.
    if (std::abs(transform.Position().z) > MaxDistance) {
        Engine::Destroy(Owner());
        return;
    }
    if (kameha) {
        for (auto& entry : lineRendrers) {
            if (Engine::LineRenderer* line = entry.Get(); line != nullptr) {
                if (line->PositionCount() < 2) {
                    line->PositionCount(2);
                }
                line->SetPosition(1, transform.Position());
                line->widthMultiplier = width;
            }
        }
    }
}

void Hadouken::OnTriggerEnter(Engine::Collider& other) {
    if (!other.Owner().CompareTag(HurtBox::Tag)) {
        return;
    }
    HurtBox* hurtBox = other.Owner().GetComponent<HurtBox>();
    Fighter* shooter = fighter.Get();
    // If the shooter is gone, `shooter` is null, and a hurt volume without an owner then counts as
    // its own and is ignored.
    if (hurtBox == nullptr || hurtBox->fighter.Get() == shooter) {
        return;
    }
    // The object outlives the contact, so it must stand still while the effect plays.
    speed = 0.0f;
    if (Engine::SceneObject* visible = projectile.Get(); visible != nullptr) {
        Engine::Destroy(*visible);
    }
    if (Engine::Collider* trigger = collider.Get(); trigger != nullptr) {
        Engine::Destroy(*trigger);
    }
    if (Engine::ParticleSystem* effect = HitPs.Get(); effect != nullptr) {
        effect->Play();
    }
    ZandorTools::AudioManager::AudioManager::PlayIfRunning(audioData);
    if (hurtBox->shield && shooter != nullptr) {
        FightEvents::ShieldBlocked().Invoke(*shooter);
    }
    // `hited` limits the damage to one hurt volume, even if contacts with several are reported.
    if (!hurtBox->shield && !hited) {
        hited = true;
        // A shot whose shooter is gone still lands, but with zero damage.
        const float damage = shooter != nullptr ? shooter->currentDamage : 0.0f;
        hurtBox->Hurt(damage, tornado ? 0.0f : 1.0f, tornado);
        FightEvents::HitLanded().Invoke(
            {shooter, hurtBox->fighter.Get(), hurtBox->head, tornado, true, damage});
        HitImpulse::Apply(other, GetTransform().Position());
        if (tornado) {
            if (Engine::Rigidbody* body = other.AttachedRigidbody(); body != nullptr) {
                // The sideways parts (-400 in front, +400 behind) cancel as a push and add up as a
                // turn about the vertical axis; the two upward 20s remain as lift.
                const glm::vec3 centre = body->Position();
                body->AddForceAtPosition(glm::vec3(-SpinShove.x, SpinShove.y, SpinShove.z),
                                         centre + WorldForward, Engine::ForceMode::VelocityChange);
                body->AddForceAtPosition(SpinShove, centre - WorldForward,
                                         Engine::ForceMode::VelocityChange);
            }
        }
        if (GameManager* game = GameManager::Instance(); game != nullptr) {
            game->Haptic(Engine::HapticTypes::LightImpact);
        }
        if (shooter != nullptr) {
            shooter->Hit(false);
        }
    }
    // Runs after a shield block too, so the beam swells again on either outcome.
    if (kameha) {
        GrowBeam();
    }
    StartRoutine(DestroyLater(LingerSeconds));
}

Engine::Routine Hadouken::DestroyLater(float seconds) {
    co_await Engine::WaitForSeconds{seconds};
    Engine::Destroy(Owner());
}

// Stops a tween that may still be running towards `width`, which is about to disappear with the
// component.
void Hadouken::OnDestroy() {
    Engine::Tweens::Kill(&width);
}

}  // namespace Game
