#pragma once

#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/SandboxAttack.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {
class Animator;
class LineRenderer;
class ParticleSystem;
class RagdollController;
class Rigidbody;
class SceneObject;
class Skeleton;
}  // namespace Engine

namespace App {

// What one landed blow did, for the director and the HUD.
struct HitReport {
    int attack = 0;
    float damage = 0.0f;
    bool knockOut = false;
    glm::vec3 point{0.0f};
};

// One sparring fighter of the sandbox: an animated skeleton (the character root carries this
// component), the ragdoll that follows it, drawn segment by segment in the fighter's colours
// (each bone a capsule or box wearing the body, shirt, pants or shoes slot of one material), a
// blob shadow, hit sparks and a beam.
//
// It walks along the fight line (the world z axis) to stay within reach of its opponent, plays
// an attack when told to, and at the attack's impact time strikes the opponent if it is close
// enough: the struck fighter goes loose for a moment (muscles off, pins eased), the struck body
// is thrown, the fighter is driven back, sparks fly, and at zero hit points it drops (the
// ragdoll dies) and stands up again with full health two seconds later.
class SandboxFighter : public Engine::Component {
public:
    struct Look {
        Engine::Color shirt;
        Engine::Color pants;
        Engine::Color skin;
        Engine::Color shoes;
    };

    // Builds a fighter called `name` standing at `z` on the fight line, facing +z when `facing`
    // is positive, else −z. The ragdoll lives under a root object of its own at the origin.
    static SandboxFighter& Build(const std::string& name, float z, float facing, const Look& look);

    static constexpr float MaxHealth = 100.0f;
    // The fighters keep their roots this far apart (metres) when they can.
    static constexpr float EngageDistance = 0.95f;
    // The fight line ends (walls) at ±ArenaHalfLength; roots stay this far inside them.
    static constexpr float ArenaHalfLength = 3.4f;
    static constexpr float WallClearance = 0.7f;

    Engine::Ref<SandboxFighter> opponent;
    // Raised when one of this fighter's blows lands.
    Engine::Event<const HitReport&> OnHit;

    // Starts attack `index` (0..3); false while another attack plays or while down.
    bool StartAttack(int index);
    bool IsAttacking() const { return attack_ >= 0; }
    bool IsDown() const { return downFor_ > 0.0f; }
    float Health() const { return health_; }
    int HitsLanded() const { return hitsLanded_; }
    int BeamsFired() const { return beamsFired_; }
    const Look& Colors() const { return look_; }

    // Where the fighter stands on the fight line (its root's z).
    float LineZ() const;
    // The drawn chest and the tip of the right hand, world space.
    glm::vec3 ChestPosition() const;
    glm::vec3 RightHandPosition() const;
    // The drawn segments with the bone each shows (hands and feet included).
    const std::vector<std::pair<Engine::HumanBodyBones, Engine::Ref<Engine::MeshRenderer>>>&
    Segments() const {
        return segments_;
    }
    Engine::RagdollController* Ragdoll() const;
    Engine::SceneObject* HipsBody() const;

protected:
    void Update() override;
    void FixedUpdate() override;

private:
    void Strike(const SandboxAttack& attack);
    void TakeHit(const SandboxAttack& attack, glm::vec3 from, HitReport& report);
    void WalkAndRecoil(float deltaTime);
    void UpdateBeam(float deltaTime);
    Engine::Rigidbody* Body(Engine::HumanBodyBones bone) const;
    float Facing() const;

    Look look_{};
    Engine::Ref<Engine::Skeleton> skeleton_;
    Engine::Ref<Engine::Animator> animator_;
    Engine::Ref<Engine::RagdollController> ragdoll_;
    Engine::Ref<Engine::ParticleSystem> sparks_;
    Engine::Ref<Engine::LineRenderer> beam_;
    std::vector<std::pair<Engine::HumanBodyBones, Engine::Ref<Engine::MeshRenderer>>> segments_;

    float health_ = MaxHealth;
    int attack_ = -1;
    float attackTime_ = 0.0f;
    bool struck_ = false;
    float recoil_ = 0.0f;
    float downFor_ = 0.0f;
    float beamFor_ = 0.0f;
    float muscleVelocity_ = 0.0f;
    float pinVelocity_ = 0.0f;
    int hitsLanded_ = 0;
    int beamsFired_ = 0;
};

}  // namespace App
