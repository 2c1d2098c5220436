/*
 * Runs one fighter, the player's or the computer's, with the `ai` flag choosing the side. Init
 * ties it to the level's tuning, the camera, the health bar and its skins. PerformAttack turns an
 * attack index into damage, speeds and timers, and FixedUpdate spends these step by step, then
 * frees the fighter for the next attack or replays a buffered one. Blows arrive through HurtBody
 * or HurtHead, which overwrite the same timers before Hurt takes the health and starts a
 * knock-down or ends the fight. Because `ready`, `attackDuration` and `bufferIndex` are shared by
 * attacks and hits, they have to change together.
 */
#include "game/Game/Fighter.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/RagdollController.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Slider.h"
#include "game/Game/Attack.h"
#include "game/Game/EquippedItemActivator.h"
#include "game/Game/FightCam.h"
#include "game/Game/FightEvents.h"
#include "game/Game/FightInput.h"
#include "game/Game/FightingStyle.h"
#include "game/Game/GameManager.h"
#include "game/Game/LevelConfig.h"
#include "game/Game/SegmentedMesh.h"
#include "game/Game/SkinData.h"
#include "game/Game/SkinDataObject.h"
#include "game/Game/SkinMaterialSlot.h"
#include "game/Menus/GameUI.h"
#include "zandortools/AudioManager/AudioManager.h"
#include "zandortools/CameraManager/CameraManager.h"
#include "zandortools/Chronos/Chronos.h"
#include "zandortools/LevelManager/LevelData.h"
#include "zandortools/LevelManager/LevelManager.h"
#include "zandortools/Lumet/LumetMembers.h"

namespace Game {

namespace {

// The fight line runs along z, so facing, knock-back and the arena limits are all worked out on
// that axis.
constexpr glm::vec3 Up{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 Forward{0.0f, 0.0f, 1.0f};

// Without a camera manager, or without a camera of that name, the current view simply stays.
void TransitionTo(const char* cameraName) {
    auto* manager = ZandorTools::CameraManager::CameraManager::Instance();
    if (manager == nullptr) {
        return;
    }
    if (auto* camera = manager->GetManagedCamera(cameraName); camera != nullptr) {
        camera->Transition();
    }
}

// A missing game manager counts as no fight running, which blocks attacks and the spacing rules.
bool FightRunning() {
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->Running();
}

// Null when there is no level manager or no active level, so the result has to be tested before
// use.
const LevelConfig* ActiveConfig() {
    auto* levels = ZandorTools::LevelManager::LevelManager::Instance();
    const auto* active = levels != nullptr ? levels->ActiveLevelData() : nullptr;
    return active != nullptr ? active->ConfigAs<LevelConfig>() : nullptr;
}

}  // namespace

// Depends on the side alone, not on where the two stand: the player faces +z and the computer -z,
// even if one has got past the other.
glm::vec3 Fighter::OpponentDir() const {
    return ai ? -Forward : Forward;
}

// Without an opponent this is the fighter's own position, so callers measure a distance of zero
// and need no null check.
glm::vec3 Fighter::OpponentPos() const {
    const Fighter* other = opponent.Get();
    return other != nullptr ? other->GetTransform().Position() : GetTransform().Position();
}

void Fighter::Awake() {
    _3DSkins.clear();
    if (Engine::RagdollController* body = ragdoll.Get(); body != nullptr) {
        // The pieces hang below the ragdoll's object, not this one. Passing true includes inactive
        // pieces, which ChangeSkin must be able to find to switch them on.
        for (EquippedItemActivator* piece :
             body->Owner().GetComponentsInChildren<EquippedItemActivator>(true)) {
            _3DSkins.emplace_back(piece);
        }
    }
}

// The animation drives these fields: OnAnimatorIK reads the two weights as they were last written
// by the curves.
void Fighter::BindAnimation() {
    Engine::Animator* character = animator.Get();
    if (character == nullptr) {
        return;
    }
    character->BindCurve(
        "rightHandIk", [this](float v) { rightHandIk = v; }, this);
    character->BindCurve(
        "leftFoot", [this](float v) { leftFoot = v; }, this);
    // A curve yields a number, so anything above 0.5 counts as on.
    character->BindCurve(
        "invincible", [this](float v) { invincible = v > 0.5f; }, this);
    character->AddEventHandler(
        "Teleport", [this](const Engine::AnimationEvent&) { Teleport(); }, this);
}

// Without a config, a camera or a FightInput it logs an error and returns, leaving health and
// slider untouched. The health bar is refreshed only after both are set.
void Fighter::Init() {
    config = ActiveConfig();
    if (config == nullptr) {
        Engine::Log::Error("Fighter " + Name() + ": the active level has no fight tuning");
        return;
    }
    // Binding goes with the lookup, so a later Init that finds the animator already set does not
    // bind the handlers a second time.
    if (!animator) {
        animator = Owner().GetComponent<Engine::Animator>();
        BindAnimation();
    }
    FightCam* camera = FightCam::Instance();
    FightInput* input = FightInput::Instance();
    if (camera == nullptr || input == nullptr) {
        Engine::Log::Error("Fighter " + Name() + ": no fight camera or fight input");
        return;
    }
    // The computer's Init clears this flag further down, so the player's Init has to run first if
    // it is to see the revive.
    const bool revivedNow = input->revived;
    Menus::GameUI* overlay = input->gameUI.Get();
    Engine::RagdollController* body = ragdoll.Get();
    // The first child of the ragdoll is its hips. FightCam reaches the other bodies through the
    // parent of this object, and stops following if it is null.
    Engine::SceneObject* ragdollRoot = body != nullptr && body->GetTransform().ChildCount() > 0
                                           ? &body->GetTransform().GetChild(0)->Owner()
                                           : nullptr;

    if (ai) {
        input->enemyFighter = this;
        slider = overlay != nullptr ? overlay->OpponentSlider : Engine::Ref<Engine::Slider>();
        aiTimer = Engine::Random::Range(config->opponentMinCD, config->opponentMaxCD);
        maxHp = config->opponentHealth;
        camera->FighterB = ragdollRoot;
        for (auto& piece : _3DSkins) {
            if (EquippedItemActivator* activator = piece.Get(); activator != nullptr) {
                activator->MakeSaveIndependant();
            }
        }
        if (const SkinData* skins = input->skinData; skins != nullptr) {
            // The default skin goes on first and the outfit over it. An item named by the level
            // wins; a slot it leaves null gets a random one.
            ChangeSkin(skins->defaultSkin, SkinTypes::Skin);
            const std::pair<SkinTypes, const SkinDataObject*> outfit[] = {
                {SkinTypes::Hat, config->hatSkinDataObject},
                {SkinTypes::Shirt, config->shirtSkinDataObject},
                {SkinTypes::Pants, config->pantsSkinDataObject},
                {SkinTypes::Gloves, config->glovesSkinDataObject},
                {SkinTypes::Belt, config->beltSkinDataObject},
                {SkinTypes::Shoes, config->shoesSkinDataObject}};
            for (const auto& [type, item] : outfit) {
                ChangeSkin(item != nullptr ? item : skins->GetRandomSkinDataObject(type), type);
            }
        }
    } else {
        if (const SkinData* skins = input->skinData; skins != nullptr) {
            // These four slots are textures on the mesh. Hat, gloves and belt are separate pieces
            // and are not touched here.
            for (SkinTypes type :
                 {SkinTypes::Skin, SkinTypes::Shirt, SkinTypes::Pants, SkinTypes::Shoes}) {
                ChangeSkin(skins->defaultSkin, type);
            }
        }
        input->playerFighter = this;
        camera->FighterA = ragdollRoot;
        // Active lets the rig follow, and reset makes its first followed frame a jump.
        camera->reset = true;
        camera->active = true;
        input->Begin();
        // A boss is introduced by its own camera on the first try only; after a revive the fight
        // goes straight back to the gameplay view.
        TransitionTo(config->boss && !revivedNow ? "BossCam" : "GameplayCam");
        slider = overlay != nullptr ? overlay->PlayerSlider : Engine::Ref<Engine::Slider>();
        const GameManager* game = GameManager::Instance();
        // Read before maxHp, which includes the extra health.
        powerUps = game != nullptr ? PowerUpBonus::Of(game->AvailablePowerUps()) : PowerUpBonus{};
        maxHp = PlayerMaxHp + powerUps.extraHealth;
        if (overlay != nullptr && game != nullptr) {
            overlay->SetPowerUpsText(PowerUpBonus::Label(game->AvailablePowerUps()));
        }
    }
    // After a revive only the computer continues with its saved health; the player starts again
    // with a full bar. Clearing the flag makes the next Init a normal start.
    if (ai && revivedNow) {
        hp = input->savedEnemyHp;
        input->revived = false;
    } else {
        hp = maxHp;
    }
    UpdateHealthBar();
    // The list holds indexes into opponentAttacks, and FixedUpdate lets the computer attack only
    // while it is not empty.
    for (size_t i = 0; i < config->opponentAttacks.size(); ++i) {
        availableAttacks.push_back(static_cast<int>(i));
    }
}

// Resolves the index to an attack, then sets damage, effect, animation, sound and motion in one
// go. Nothing moves here: FixedUpdate carries out the speeds and timers. Outside a running fight
// the call is ignored and not even buffered.
void Fighter::PerformAttack(int index) {
    if (!FightRunning()) {
        return;
    }
    // Only the latest request is kept. FixedUpdate plays it when the current attack runs out,
    // unless a hit drops it.
    if (!ready) {
        bufferIndex = index;
        bufferTimer = BufferSeconds;
        return;
    }
    if (config == nullptr) {
        return;
    }
    const FightInput* input = FightInput::Instance();
    const std::vector<const Attack*>* attacks = &config->opponentAttacks;
    if (!ai) {
        const GameManager* game = GameManager::Instance();
        // Only a level marked as tutorial, met with a single available style, uses its own list
        // for the player; otherwise the chosen style supplies the attacks.
        const bool tutorial =
            config->tuto && game != nullptr && game->AvailableStyles().size() == 1;
        if (tutorial) {
            attacks = &config->playerAttacks;
        } else if (input != nullptr && input->currentStyle != nullptr) {
            attacks = &input->currentStyle->Attacks;
        } else {
            attacks = nullptr;
        }
    }
    // Checked before any state changes, so a bad index or an empty entry leaves the fighter ready
    // for another attack.
    if (attacks == nullptr || index < 0 || static_cast<size_t>(index) >= attacks->size() ||
        (*attacks)[static_cast<size_t>(index)] == nullptr) {
        Engine::Log::Warning("Fighter " + Name() + ": no attack at index " + std::to_string(index) +
                             "; ignored");
        return;
    }
    currentAttack = (*attacks)[static_cast<size_t>(index)];
    // The player's base damage comes from the level's opponentBaseDamage, while the computer's is
    // a fixed constant.
    const float base = ai ? ComputerBaseDamage : config->opponentBaseDamage;
    // The player's blows also carry the style's own weight (its balance against the others)
    // and the owned power-ups'.
    const float styleFactor = !ai && input != nullptr && input->currentStyle != nullptr &&
                                      attacks != &config->playerAttacks
                                  ? input->currentStyle->damageFactor
                                  : 1.0f;
    // With a base of 10, an attack factor of 1.5, a style factor of 1.2 and a power-up factor of
    // 1.1, the player deals 19.8; the computer, with the same base and attack, deals 15.
    currentDamage =
        base * currentAttack->damageFactor * (ai ? 1.0f : styleFactor * powerUps.damageFactor);
    switch (currentAttack->Fx) {
        case AttackFx::UPPERCUT:
            PlayFx(uppercutFx.Get());
            break;
        case AttackFx::DODGE:
            PlayFx(dodgeFx.Get());
            break;
        case AttackFx::JUMP:
            PlayFx(jumpFx.Get());
            break;
        case AttackFx::NONE:
            break;
    }
    // Ends any weakness left from a hit at once, so that the body follows the attack's animation
    // from its first step.
    SetRagdollWeights(1.0f, 1.0f);
    // Replaces the current vertical speed, whatever it is; FixedUpdate then applies gravity to it.
    vSpeed = currentAttack->jumpPower;
    if (!currentAttack->AnimatorTrigger.empty()) {
        if (Engine::Animator* character = animator.Get(); character != nullptr) {
            character->SetTrigger(currentAttack->AnimatorTrigger);
        }
    }
    ZandorTools::AudioManager::AudioManager::PlayIfRunning(currentAttack->AudioData);
    // FixedUpdate sets ready again only in the block that runs while attackDuration is above zero,
    // so an attack needs a coolDown greater than zero.
    ready = false;
    attackDuration = currentAttack->coolDown;
    HorizontalMove(currentAttack->hMoove, currentAttack->hMoveDuration);
    bufferIndex = -1;
    // Hit sets this mark when a blow counts; a move that is not offensive leaves it as it was.
    if (currentAttack->offensive) {
        counted = false;
    }
    if (!ai) {
        if (FightInput* fightInput = FightInput::Instance(); fightInput != nullptr) {
            // The button's cooldown is timed apart from attackDuration, so a button can still be
            // cooling when the fighter is ready again.
            fightInput->StartCooldown(index, currentAttack->moveCoolDown * powerUps.cooldownFactor);
        }
    }
}

// Turns a distance and a time into a speed along the facing direction; a negative range is a
// retreat. For the computer, range 2 over 0.5 s is -2 on z, or +2 along its facing, so hSpeed is
// 4. If the limits leave only 1 unit of room, hSpeed is 2 and the time stays the same.
void Fighter::HorizontalMove(float range, float duration) {
    const float z = GetTransform().Position().z;
    // The room left on either side, measured from the current place, so the clamped move ends
    // within the limits.
    const float low = MoveMinZ - z;
    const float high = MoveMaxZ - z;
    const float displacementZ = std::clamp(ai ? -range : range, low, high);
    moveCoolDown = duration;
    // Along the facing direction: the computer faces −z.
    const float alongFacing = ai ? -displacementZ : displacementZ;
    hSpeed = duration > 0.0f ? alongFacing / duration : 0.0f;
}

// One physics step in a fixed order: ragdoll recovery, spacing and walls, the computer's choice of
// attack, the running move, then gravity. The attack is chosen before the move, so a new one
// already moves in the same step.
void Fighter::FixedUpdate() {
    deltaTime = Engine::Time::FixedDeltaTime();
    Engine::Transform& transform = GetTransform();
    const glm::vec3 facing = OpponentDir();

    if (Engine::RagdollController* body = ragdoll.Get(); body != nullptr) {
        // Brings both weights back to 1 after Hurt has lowered them, each at its own pace, so a
        // struck body stiffens gradually.
        body->MuscleWeight(Engine::MathUtil::SmoothDamp(body->MuscleWeight(), 1.0f, muscleWeightVel,
                                                        MuscleRecoveryTime,
                                                        Engine::MathUtil::Infinity, deltaTime));
        body->PinWeight(Engine::MathUtil::SmoothDamp(body->PinWeight(), 1.0f, pinWeightVel,
                                                     PinRecoveryTime, Engine::MathUtil::Infinity,
                                                     deltaTime));
        if (Engine::SceneObject* hips = ragdollHips.Get(); hips != nullptr) {
            const glm::vec3 local = hips->GetTransform().LocalPosition();
            const bool alive = body->State() == Engine::RagdollState::Alive;
            // A dead ragdoll may slide sideways without being put back, since x is checked only
            // while it is alive; the height limit holds in both states.
            if ((alive && std::abs(local.x) > 2.0f) || std::abs(local.y) > 7.0f) {
                // Lost in the physics (thrown out of the arena): put the body back on its bones.
                body->Mode(Engine::RagdollMode::Disabled);
                // Moved while the ragdoll is disabled, and made active again only once the hips
                // are back in place.
                hips->GetTransform().LocalPosition(glm::vec3(0.0f));
                body->Mode(Engine::RagdollMode::Active);
            }
        }
    }

    if (FightRunning()) {
        // The distance along the facing direction, negative for an opponent who is behind. A
        // computer at z = 1 with the player at z = 0.5 gets (0.5 - 1) * -1 = 0.5.
        const float s = glm::dot(OpponentPos() - transform.Position(), facing);
        close = s < CloseDistance;
        if (close) {
            transform.Position(transform.Position() - facing * deltaTime * CloseBackOffSpeed);
        }
        far = std::abs(OpponentPos().z - transform.Position().z) >= 4.0f;
        // Tests a point 0.2 in front of the fighter, so one facing a wall is turned back a little
        // before reaching it.
        const float ahead = transform.Position().z + facing.z * 0.2f;
        if (ahead > ArenaWallZ) {
            transform.Position(transform.Position() - Forward * deltaTime * WallReturnSpeed);
        } else if (ahead < -ArenaWallZ) {
            transform.Position(transform.Position() + Forward * deltaTime * WallReturnSpeed);
        }
        if (ai && !availableAttacks.empty() && config != nullptr) {
            if (aiTimer > 0.0f) {
                aiTimer -= deltaTime;
            } else {
                // The next wait is drawn before the attack, so it starts over even when
                // PerformAttack only buffers the request.
                aiTimer = Engine::Random::Range(config->opponentMinCD, config->opponentMaxCD);
                PerformAttack(Engine::Random::Range(0, static_cast<int>(availableAttacks.size())));
            }
        }
    }

    if (attackDuration > 0.0f) {
        if (moveCoolDown > 0.0f) {
            // Too close, the fighter may still retreat but not advance. The move's time runs on
            // meanwhile, so the blocked part of the way is lost, not made up later.
            const float speed = close ? std::min(hSpeed, 0.0f) : hSpeed;
            // The last step covers only what is left of the move, so that a duration the step
            // does not divide still ends exactly at the (clamped) destination.
            const float moveTime = std::min(deltaTime, moveCoolDown);
            transform.Position(transform.Position() + facing * moveTime * speed);
            moveCoolDown -= deltaTime;
        } else {
            hSpeed = 0.0f;
        }
        attackDuration -= deltaTime;
        if (attackDuration <= 0.0f) {
            // Must come before the buffered attack, which PerformAttack would otherwise only put
            // back into the buffer.
            ready = true;
            // Requests buffered while recovering from a hit are dropped here, so the fighter does
            // not strike by itself the moment it recovers.
            if (hurt) {
                hurt = false;
                bufferIndex = -1;
            } else if (bufferIndex >= 0) {
                PerformAttack(bufferIndex);
            }
        }
    }

    glm::vec3 position = transform.Position();
    // Also runs on the ground, where gravity pulls the fighter just below zero and the next test
    // puts it back with no speed. A jump therefore needs no separate grounded flag.
    if (position.y >= 0.0f) {
        vSpeed -= deltaTime * gravity;
        position.y += vSpeed * deltaTime;
    }
    if (position.y < 0.0f) {
        vSpeed = 0.0f;
        position.y = 0.0f;
    }
    transform.Position(position);
    bufferTimer = std::max(0.0f, bufferTimer - deltaTime);
}

// Counts a landed blow for the attacker. The first one shows nothing; from the second on the
// player's counter is updated and its timer starts afresh.
void Fighter::Hit(bool counts) {
    ++comboCounter;
    if (comboCounter > 1) {
        if (comboCoolDownRoutine) {
            StopRoutine(comboCoolDownRoutine);
            comboCoolDownRoutine = {};
        }
        if (!ai) {
            if (FightInput* input = FightInput::Instance(); input != nullptr) {
                input->UpdateCombo(comboCounter);
            }
            comboCoolDownRoutine = StartRoutine(ComboCoolDown());
        }
    }
    // An attack marked multi stays uncounted, and so does a blow for which the caller passes
    // false.
    if (counts && currentAttack != nullptr && !currentAttack->multi) {
        counted = true;
    }
}

// Runs out only when no further blow restarts it within ComboSeconds. The handle is cleared at the
// end, so the next Hit does not try to stop a finished routine.
Engine::Routine Fighter::ComboCoolDown() {
    co_await Engine::WaitForSeconds{ComboSeconds};
    comboCounter = 0;
    comboCoolDownRoutine = {};
    if (FightInput* input = FightInput::Instance(); input != nullptr) {
        input->EndCombo();
    }
}

// Takes over the attack timers: the fighter cannot act for 0.5 s, or 1.2 s when knocked down, and
// slides away from the opponent for the first 0.5 s. Any attack under way loses its remaining
// move.
void Fighter::HurtBody(float damage, float knockBack, bool knockDown) {
    attackDuration = knockDown ? 1.2f : 0.5f;
    ready = false;
    HorizontalMove(-hurtDashRange * knockBack, 0.5f);
    bufferIndex = -1;
    Hurt(damage, knockDown);
}

// As HurtBody, but with a longer stun and half as much damage again: a blow of 10 takes 15 before
// any power-up.
void Fighter::HurtHead(float damage, float knockBack, bool knockDown) {
    attackDuration = knockDown ? 1.5f : 1.0f;
    ready = false;
    HorizontalMove(-hurtDashRange * knockBack, 0.5f);
    bufferIndex = -1;
    Hurt(damage * 1.5f, knockDown);
}

// Expects the stun and the slide to be set by the caller. Health decides what follows: at zero or
// below the fight ends, otherwise a knock-down may start.
void Fighter::Hurt(float amount, bool knockdown) {
    if (Engine::Animator* character = animator.Get(); character != nullptr) {
        character->SetTrigger("Hurt");
    }
    hurt = true;
    // The muscles go limp at once while some pin weight may remain; FixedUpdate raises both again.
    SetRagdollWeights(0.0f, HurtPinWeight);
    // Only the player's power-ups soften a blow; the computer takes the full amount.
    hp -= ai ? amount : amount * powerUps.damageTakenFactor;
    if (!ai) {
        // Being struck ends the player's combo at once, without waiting for its timer.
        comboCounter = 0;
        if (FightInput* input = FightInput::Instance(); input != nullptr) {
            input->EndCombo();
        }
    }
    if (hp <= 0.0f) {
        if (FightCam* camera = FightCam::Instance(); camera != nullptr) {
            // FightCam stops the rig on its next Update and begins to place the knock-out view.
            camera->active = false;
        }
        // One report per fight: a knock-out after the fight has ended (a projectile still in
        // flight, a fallen fighter struck again) reports nothing more.
        if (FightInput* input = FightInput::Instance(); input != nullptr && FightRunning()) {
            input->SendReport();
        }
        if (GameManager* game = GameManager::Instance(); game != nullptr) {
            // The first argument is true when the fallen fighter is the computer.
            game->EndGame(ai, false);
        }
        if (Engine::RagdollController* body = ragdoll.Get(); body != nullptr) {
            body->State(Engine::RagdollState::Dead);
            // Up and away from the opponent: (0, 2, -2) for the player. As a velocity change it
            // moves heavy and light parts alike.
            const glm::vec3 push = (Up - OpponentDir()) * 2.0f;
            for (Engine::Rigidbody* part : body->Rigidbodies()) {
                if (part != nullptr) {
                    part->AddForce(push, Engine::ForceMode::VelocityChange);
                }
            }
        }
        // Keeps the overshoot of the last blow from giving the health bar a negative value.
        hp = 0.0f;
        ZandorTools::Chronos::Chronos::SetTimescale(0.1f);
        ZandorTools::Chronos::Chronos::DOTimescale(1.0f, 2.0f, Engine::Ease::InOutQuad);
        TransitionTo("FinishCam");
    } else if (knockdown && !knockDownRoutine) {
        knockDownRoutine = StartRoutine(KnockDown(KnockDownSeconds));
        FightEvents::KnockedDown().Invoke(*this);
    }
    UpdateHealthBar();
}

// Drops the ragdoll, waits, and stands the fighter up again if it still has health.
Engine::Routine Fighter::KnockDown(float duration) {
    const glm::vec3 facing = OpponentDir();
    if (Engine::RagdollController* body = ragdoll.Get(); body != nullptr) {
        body->State(Engine::RagdollState::Dead);
        for (Engine::Rigidbody* part : body->Rigidbodies()) {
            if (part != nullptr) {
                // Takes out the part's own speed along z first, so each part leaves at the same
                // speed. For the player, a part moving at +3 gets -2 - 3 = -5 and ends at -2.
                const glm::vec3 change = (Up - facing) * 2.0f - part->Velocity().z * Forward;
                part->AddForce(change, Engine::ForceMode::VelocityChange);
            }
        }
    }
    co_await Engine::WaitForSeconds{duration};
    // The handle is cleared here, so the next knock-down that leaves the fighter standing
    // starts a routine of its own instead of overlapping this one.
    knockDownRoutine = {};
    // A fighter knocked out during the wait stays down.
    if (hp > 0.0f) {
        Engine::RagdollController* body = ragdoll.Get();
        if (body != nullptr) {
            if (body->GetTransform().ChildCount() > 0) {
                glm::vec3 position = GetTransform().Position();
                // The root takes only the depth at which the body lies, before the ragdoll comes
                // alive again; otherwise the fighter would get up where it was struck.
                position.z = body->GetTransform().GetChild(0)->Position().z;
                GetTransform().Position(position);
            }
            body->State(Engine::RagdollState::Alive);
            // Up with the get-up animation, from where the body lies, over the animation's
            // length: driven straight back onto the standing pose it would spring upright in
            // a few steps.
            if (Engine::Animator* character = animator.Get();
                character != nullptr && character->HasParameter(GetUpState)) {
                character->SetTrigger(GetUpState);
                body->BlendFromCurrentPose(StateSeconds(*character, GetUpState));
            }
        }
    }
}

// Looks in the controller's first layer only and returns 0 when the state or its clip is missing.
// A 2 s clip at speed 2, or at -2 when played backwards, takes 1 s.
float Fighter::StateSeconds(const Engine::Animator& character, std::string_view name) {
    const Engine::AnimatorController* controller = character.Controller();
    if (controller == nullptr || controller->Layers().empty()) {
        return 0.0f;
    }
    const Engine::AnimatorState* state = controller->Layers().front().FindState(name);
    // A speed of zero never finishes and would divide by zero, so it counts as no length.
    if (state == nullptr || state->clip == nullptr || state->speed == 0.0f) {
        return 0.0f;
    }
    return state->clip->Length() / std::abs(state->speed);
}

void Fighter::Teleport() {
    StartRoutine(TeleportRoutine());
}

// Hides the body and mesh, moves the root, and shows them again after TeleportSeconds.
Engine::Routine Fighter::TeleportRoutine() {
    Engine::RagdollController* body = ragdoll.Get();
    if (body != nullptr) {
        // Switched off before the root moves, so that the ragdoll is not dragged across the arena
        // by its pins.
        body->Mode(Engine::RagdollMode::Disabled);
        body->Owner().SetActive(false);
    }
    if (SegmentedMesh* mesh = skinedMesh.Get(); mesh != nullptr) {
        mesh->Owner().SetActive(false);
    }
    const glm::vec3 target = OpponentPos();
    // Takes the opponent's height and depth but keeps its own x, and stops 0.3 short on its own
    // side: with the opponent at z = 2 the player lands at 1.7.
    GetTransform().Position(glm::vec3(GetTransform().Position().x, target.y, target.z) -
                            OpponentDir() * 0.3f);
    co_await Engine::WaitForSeconds{TeleportSeconds};
    if (SegmentedMesh* mesh = skinedMesh.Get(); mesh != nullptr) {
        mesh->Owner().SetActive(true);
    }
    // Looked up again after the wait, since the object may have gone meanwhile. The object is
    // activated before the ragdoll's mode, the reverse of the order above.
    if (Engine::RagdollController* again = ragdoll.Get(); again != nullptr) {
        again->Owner().SetActive(true);
        again->Mode(Engine::RagdollMode::Active);
    }
}

// Aims the right hand and left foot at the opponent's head, or at its root position if no head is
// set. How far they reach is up to the weights from the animation curves.
void Fighter::OnAnimatorIK(int) {
    Engine::Animator* character = animator.Get();
    const Fighter* other = opponent.Get();
    if (character == nullptr || other == nullptr) {
        return;
    }
    const Engine::SceneObject* head = other->Head.Get();
    const glm::vec3 target =
        head != nullptr ? head->GetTransform().Position() : other->GetTransform().Position();
    character->SetIKPosition(Engine::AvatarIKGoal::RightHand, target);
    character->SetIKPositionWeight(Engine::AvatarIKGoal::RightHand, rightHandIk);
    character->SetIKPosition(Engine::AvatarIKGoal::LeftFoot, target - Up * 0.1f);
    character->SetIKPositionWeight(Engine::AvatarIKGoal::LeftFoot, leftFoot);
}

// The explicit type wins over the item's own, which lets one default skin dress several slots. A
// null item changes nothing.
void Fighter::ChangeSkin(const SkinDataObject* item, std::optional<SkinTypes> type) {
    if (item == nullptr) {
        return;
    }
    const SkinTypes slot = type.value_or(item->skinType);
    // These slots are separate objects rather than textures: the pieces whose item matches are
    // switched on, and without a match nothing changes.
    if (slot == SkinTypes::Hat || slot == SkinTypes::Gloves || slot == SkinTypes::Belt) {
        for (auto& piece : _3DSkins) {
            EquippedItemActivator* activator = piece.Get();
            if (activator != nullptr && activator->Equippable() == item) {
                activator->ForceActivate();
            }
        }
        return;
    }
    SegmentedMesh* mesh = skinedMesh.Get();
    if (mesh == nullptr) {
        return;
    }
    const int index = SkinMaterialSlot::IndexOf(
        slot, {skinMatIndex, shirtMatIndex, pantsMatIndex, shoesMatIndex});
    // A texture of the item's own serves both sides; without one, the computer wears the red
    // version and the player the blue.
    const Engine::Texture* texture = item->skinTexture != nullptr ? item->skinTexture
                                     : ai                         ? item->redSkinTexture
                                                                  : item->blueSkinTexture;
    SkinMaterialSlot::Dress(*mesh, index, texture);
}

// The key is recorded even when there is no skin data to show it with.
void Fighter::GetKey() {
    hasKey_ = true;
    if (const FightInput* input = FightInput::Instance();
        input != nullptr && input->skinData != nullptr) {
        ChangeSkin(input->skinData->keySkin, SkinTypes::Skin);
    }
}

// The ragdoll's object is switched off separately from the fighter's own, and Show has to switch
// both on again.
void Fighter::Hide() {
    Owner().SetActive(false);
    if (Engine::RagdollController* body = ragdoll.Get(); body != nullptr) {
        body->Owner().SetActive(false);
    }
}

void Fighter::Show() {
    Owner().SetActive(true);
    if (Engine::RagdollController* body = ragdoll.Get(); body != nullptr) {
        body->Owner().SetActive(true);
    }
}

// Refills the health as well, so the bar jumps to full whatever was lost before.
void Fighter::MaxHP(int value) {
    maxHp = static_cast<float>(value);
    hp = maxHp;
    UpdateHealthBar();
}

void Fighter::UpdateHealthBar() {
    // The bar shows a share of the maximum, so 30 of 120 gives 0.25. Before maxHp is set there is
    // nothing to divide by, and the bar is left alone.
    if (Engine::Slider* bar = slider.Get(); bar != nullptr && maxHp > 0.0f) {
        bar->Value(hp / maxHp);
    }
}

// Accepts null, so PerformAttack can pass on an effect that is not set in the scene.
void Fighter::PlayFx(Engine::ParticleSystem* effect) {
    if (effect != nullptr) {
        effect->Play();
    }
}

// Sets both weights at once; from any value other than 1, FixedUpdate eases them back over the
// following steps.
void Fighter::SetRagdollWeights(float muscle, float pin) {
    if (Engine::RagdollController* body = ragdoll.Get(); body != nullptr) {
        body->MuscleWeight(muscle);
        body->PinWeight(pin);
    }
}

}  // namespace Game

namespace {

// What the debug inspector shows of a fighter.
const ZandorTools::Lumet::LumetMarks<Game::Fighter> lumetMarks([](auto& marks) {
    // Offers MaxHP with its one argument labelled value, so a call from the inspector also refills
    // the fighter's health.
    marks.Method("MaxHP", &Game::Fighter::MaxHP, {}, {{"value"}});
});

}  // namespace
