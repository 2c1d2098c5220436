#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/Game/PowerUpBonus.h"
#include "game/Game/SkinTypes.h"

namespace Engine {
class Animator;
class ParticleSystem;
class RagdollController;
class SceneObject;
class Slider;
}  // namespace Engine

namespace Game {

class Attack;
class EquippedItemActivator;
class FightCam;
class FightInput;
class LevelConfig;
class SegmentedMesh;
class SkinDataObject;

// One combatant on the fight line: the player's fighter, or the computer's (`ai`). The fighter's
// own object is moved by code every physics step along the world z axis (the player on the −z
// side facing +z, the computer facing −z); it carries the animated character, whose pose the
// ragdoll (a separate object that stays still) follows with muscle and pin weights.
//
// Scene set-up (the level content): `opponent`, the three effects, `skinedMesh`, `Head`,
// `ragdoll`, `ragdollHips`, `ai` and the material slot indices. The animation drives
// `rightHandIk`, `leftFoot` and `invincible` through animator curves.
class Fighter : public Engine::Component {
public:
    // How far (world z) a move may take a fighter: [MoveMinZ, MoveMaxZ].
    static constexpr float MoveMinZ = -14.5f;
    static constexpr float MoveMaxZ = 14.0f;
    // Beyond ±ArenaWallZ a fighter walks back in at WallReturnSpeed.
    static constexpr float ArenaWallZ = 15.5f;
    static constexpr float WallReturnSpeed = 8.0f;
    // Closer than this (along the facing direction) to the opponent, a fighter backs off at
    // CloseBackOffSpeed and cannot advance.
    static constexpr float CloseDistance = 0.5f;
    static constexpr float CloseBackOffSpeed = 4.0f;
    // The computer's base damage (the player's comes from the level tuning).
    static constexpr float ComputerBaseDamage = 10.0f;
    static constexpr float PlayerMaxHp = 200.0f;
    // Seconds of smoothing as the ragdoll's weights come back to 1.
    static constexpr float MuscleRecoveryTime = 1.5f;
    static constexpr float PinRecoveryTime = 1.0f;
    // A hurt leaves the body loose: muscle 0, pin HurtPinWeight.
    static constexpr float HurtPinWeight = 0.65f;
    static constexpr float BufferSeconds = 0.25f;
    static constexpr float ComboSeconds = 2.0f;
    static constexpr float KnockDownSeconds = 1.5f;
    static constexpr float TeleportSeconds = 0.1666f;
    // The animator trigger and state that stand a knocked-down fighter back up.
    static constexpr const char* GetUpState = "GetUp";

    // --- Set in the scene.
    Engine::Ref<Fighter> opponent;
    Engine::Ref<Engine::ParticleSystem> jumpFx;
    Engine::Ref<Engine::ParticleSystem> dodgeFx;
    Engine::Ref<Engine::ParticleSystem> uppercutFx;
    // The character's mesh (its segments and their garment slots).
    Engine::Ref<SegmentedMesh> skinedMesh;
    Engine::Ref<Engine::SceneObject> Head;
    Engine::Ref<Engine::RagdollController> ragdoll;
    Engine::Ref<Engine::SceneObject> ragdollHips;
    bool ai = false;
    // Driven by the animation.
    float rightHandIk = 0.0f;
    float leftFoot = 0.0f;
    bool invincible = false;
    int skinMatIndex = 0;
    int shirtMatIndex = 1;
    int pantsMatIndex = 2;
    int shoesMatIndex = 3;

    // --- Tuning and state.
    float hurtDashRange = 1.0f;
    float hp = 100.0f;
    float maxHp = 100.0f;
    bool ready = true;
    // The current attack has registered its hit (or none is pending).
    bool counted = true;
    int bufferIndex = -1;
    float gravity = 30.0f;
    // The computer's attack indices.
    std::vector<int> availableAttacks;

    // --- Run time.
    const LevelConfig* config = nullptr;
    // The player's fighter: what the owned power-ups do this fight (taken at Init).
    PowerUpBonus powerUps;
    const Attack* currentAttack = nullptr;
    Engine::Ref<Engine::Slider> slider;
    Engine::Ref<Engine::Animator> animator;
    bool close = false;
    bool far = false;
    float muscleWeightVel = 0.0f;
    float pinWeightVel = 0.0f;
    float aiTimer = 0.0f;
    bool hurt = false;
    float attackDuration = 0.0f;
    float moveCoolDown = 0.0f;
    float hSpeed = 0.0f;
    float vSpeed = 0.0f;
    float deltaTime = 0.0f;
    int comboCounter = 0;
    float currentDamage = 0.0f;
    float bufferTimer = 0.0f;
    Engine::RoutineHandle comboCoolDownRoutine;
    Engine::RoutineHandle knockDownRoutine;
    std::vector<Engine::Ref<EquippedItemActivator>> _3DSkins;

    bool HasKey() const { return hasKey_; }
    void HasKey(bool value) { hasKey_ = value; }

    // +z for the player, −z for the computer.
    glm::vec3 OpponentDir() const;
    glm::vec3 OpponentPos() const;

    // Set-up for a new fight (the level has loaded).
    void Init();
    void PerformAttack(int index);
    // This fighter's attack landed; `counts` closes the attack's hit window (unless multi).
    void Hit(bool counts);
    void HurtBody(float damage, float knockBack, bool knockDown);
    void HurtHead(float damage, float knockBack, bool knockDown);
    void Hurt(float amount, bool knockdown);
    void HorizontalMove(float range, float duration);
    // Blinks to the opponent's front (called by attack animations).
    void Teleport();
    // Makes this fighter the key carrier (called by level content).
    void GetKey();
    void ChangeSkin(const SkinDataObject* item, std::optional<SkinTypes> type = std::nullopt);
    void Hide();
    void Show();
    void MaxHP(int value);

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnAnimatorIK(int layerIndex) override;

private:
    Engine::Routine ComboCoolDown();
    Engine::Routine KnockDown(float duration);
    Engine::Routine TeleportRoutine();
    void UpdateHealthBar();
    void PlayFx(Engine::ParticleSystem* effect);
    void SetRagdollWeights(float muscle, float pin);
    void BindAnimation();
    // Seconds the base layer's state `name` plays for (its clip at the state's speed); 0 when
    // the controller has no such state.
    static float StateSeconds(const Engine::Animator& character, std::string_view name);

    bool hasKey_ = false;
};

}  // namespace Game
