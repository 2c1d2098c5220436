/*
 * Builds a sparring fighter from a skeleton, an animator, a ragdoll and drawn segments, then runs
 * its moves, walking, recoil and knock-outs. Two kinds of position coexist: the root slides along
 * z and decides reach and walking, while the ragdoll bodies carry what is drawn and where blows,
 * sparks and beams appear. Update times the current move and calls Strike at its impact; Strike
 * calls TakeHit on the opponent, which lowers health, loosens the ragdoll and fills the report
 * that OnHit then delivers. FixedUpdate brings the ragdoll's strength back between blows.
 */
#include "app/SandboxFighter.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "app/SandboxClips.h"
#include "engine/anim/Animator.h"
#include "engine/anim/RagdollController.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureLibrary.h"

namespace App {

namespace {

using B = Engine::HumanBodyBones;
using Engine::MaterialSlot;

constexpr glm::vec3 kUp(0.0f, 1.0f, 0.0f);
// Seconds of a knock-out before the fighter stands up again.
constexpr float kDownSeconds = 2.2f;
// Seconds a beam stays visible after the blow; UpdateBeam also divides by it to shape the width.
constexpr float kBeamSeconds = 0.35f;
// Metres per second along the fight line, used to close the gap to the opponent.
constexpr float kWalkSpeed = 0.9f;
// Metres per second at which a pending push is worked off: the Jab's 0.25 m takes about a tenth of
// a second.
constexpr float kRecoilSpeed = 2.4f;

// Moves each colour channel the fraction `amount` of its way to 1 and keeps alpha: 0.2 with amount
// 0.25 becomes 0.4. For an amount within 0..1, channels in that range stay in it.
Engine::Color Lighter(Engine::Color c, float amount) {
    return {c.r + (1.0f - c.r) * amount, c.g + (1.0f - c.g) * amount, c.b + (1.0f - c.b) * amount,
            c.a};
}

// The garment slot each drawn bone wears.
MaterialSlot SlotOf(B bone) {
    switch (bone) {
        case B::Hips:
        case B::LeftUpperLeg:
        case B::LeftLowerLeg:
        case B::RightUpperLeg:
        case B::RightLowerLeg:
            return MaterialSlot::Pants;
        case B::Spine:
        case B::Chest:
        case B::LeftUpperArm:
        case B::RightUpperArm:
            return MaterialSlot::Shirt;
        case B::LeftFoot:
        case B::RightFoot:
            return MaterialSlot::Shoes;
        // The head, hands and forearms land here and show skin.
        default:
            return MaterialSlot::Body;
    }
}

// One material for the whole fighter, its garments as slot textures made for it.
Engine::Material FighterMaterial(const std::string& name, const SandboxFighter::Look& look) {
    // The texture names start with the fighter's name, so each fighter gets garments in its own
    // colours. Skin and shoes are a single texel because they are one plain colour.
    Engine::TextureLibrary& library = Engine::TextureLibrary::Get();
    Engine::Texture& shirt = library.Create(name + " Shirt", 8, 64);
    Engine::ProceduralTexture::Stripes(shirt, 6, look.shirt, Lighter(look.shirt, 0.25f));
    Engine::Texture& pants = library.Create(name + " Pants", 32, 32);
    Engine::ProceduralTexture::Checker(pants, 8, look.pants, Lighter(look.pants, 0.08f));
    Engine::Texture& skin = library.Create(name + " Body", 1, 1, look.skin);
    Engine::Texture& shoes = library.Create(name + " Shoes", 1, 1, look.shoes);
    Engine::Material material = Engine::Material::Lit(Engine::Color::White());
    material.SetSlotTexture(MaterialSlot::Shirt, &shirt);
    material.SetSlotTexture(MaterialSlot::Pants, &pants);
    material.SetSlotTexture(MaterialSlot::Body, &skin);
    material.SetSlotTexture(MaterialSlot::Shoes, &shoes);
    return material;
}

// Sets only the material and garment slot; the caller still has to give the returned renderer its
// shape and size.
Engine::MeshRenderer& AddSegment(Engine::SceneObject& object, B bone,
                                 const Engine::Material& material) {
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.material = material;
    renderer.slot = SlotOf(bone);
    return renderer;
}

}  // namespace

// The order of steps matters: the animator poses the skeleton before the ragdoll is built on it,
// and the ragdoll must exist before segments, eyes and shadow can attach to its bodies. The
// opponent is not set here, so the caller links the two fighters afterwards.
SandboxFighter& SandboxFighter::Build(const std::string& name, float z, float facing,
                                      const Look& look) {
    Engine::Application& app = Engine::Application::Current();
    Engine::SceneObject& root = Engine::SceneObject::Create(name);
    root.GetTransform().Position(glm::vec3(0.0f, 0.0f, z));
    // The unturned root looks along +z, so a facing that is not positive gets a half turn about
    // the vertical to look along -z.
    root.GetTransform().Rotation(glm::angleAxis(facing > 0.0f ? 0.0f : Engine::MathUtil::PI, kUp));
    Engine::Skeleton& skeleton = Engine::Skeleton::Build(root);
    auto& animator = root.AddComponent<Engine::Animator>();
    animator.Controller(&SandboxClips::Controller(app.Assets()));
    // The ragdoll is made on the pose the bones hold now: the guard, not the rest pose.
    animator.Evaluate(0.0f);

    // The ragdoll gets a root object of its own instead of being built under the fighter's.
    Engine::SceneObject& ragdollRoot = Engine::SceneObject::Create(name + " Ragdoll");
    Engine::RagdollController& ragdoll = Engine::RagdollController::Build(ragdollRoot, skeleton);

    auto& fighter = root.AddComponent<SandboxFighter>();
    fighter.look_ = look;
    fighter.skeleton_ = skeleton;
    fighter.animator_ = animator;
    fighter.ragdoll_ = ragdoll;

    // Every body drawn in place: boxes for the trunk (as big as their colliders), capsules from
    // joint to joint for the limbs, so the segments overlap at the joints and never gap.
    const Engine::Material material = FighterMaterial(name, look);
    const Engine::HumanoidDescription& description = skeleton.Description();
    for (B bone : Engine::HumanBones::All()) {
        Engine::Rigidbody* body = ragdoll.GetBody(bone);
        // Not every bone has a body; those without one are skipped, and hands and feet are added
        // further down.
        if (body == nullptr) {
            continue;
        }
        Engine::SceneObject& object = body->Owner();
        const Engine::HumanBoneDefinition& definition = description.Bone(bone);
        Engine::MeshRenderer& segment = AddSegment(object, bone, material);
        if (auto* box = object.GetComponent<Engine::BoxCollider>(); box != nullptr) {
            segment.shape = Engine::PrimitiveShape::Box;
            // Drawn four percent larger than the collider, about the collider's own centre.
            segment.size = box->Size() * 1.04f;
            segment.center = box->Center();
        } else if (bone == B::Head) {
            // The head is a fixed-size ellipsoid centred halfway along its bone.
            segment.shape = Engine::PrimitiveShape::Sphere;
            segment.size = glm::vec3(0.22f, 0.26f, 0.23f);
            segment.center = definition.direction * (0.5f * definition.length);
        } else {
            segment.SpanCapsule(glm::vec3(0.0f), definition.direction * definition.length,
                                definition.radius);
        }
        fighter.segments_.emplace_back(bone, Engine::Ref<Engine::MeshRenderer>(segment));
    }
    // Eyes, so a glance tells which way the fighter faces.
    if (Engine::Rigidbody* head = ragdoll.GetBody(B::Head); head != nullptr) {
        // Mirrored to both sides of the face, slightly forward on +z, the way the fighter's own
        // frame looks. Being children of the head body, the eyes follow it when the ragdoll falls.
        for (float side : {-1.0f, 1.0f}) {
            auto& eye = Engine::SceneObject::Create("Eye", &head->GetTransform())
                            .AddComponent<Engine::MeshRenderer>();
            eye.shape = Engine::PrimitiveShape::Sphere;
            eye.size = glm::vec3(0.035f);
            eye.center = glm::vec3(0.045f * side, 0.15f, 0.1f);
            eye.material = Engine::Material::Unlit({0.08f, 0.08f, 0.1f, 1.0f});
        }
    }
    // Hands and feet have no bodies: they ride on the forearm and shin at the joint.
    const std::pair<B, B> ends[] = {{B::LeftHand, B::LeftLowerArm},
                                    {B::RightHand, B::RightLowerArm},
                                    {B::LeftFoot, B::LeftLowerLeg},
                                    {B::RightFoot, B::RightLowerLeg}};
    for (const auto& [bone, parent] : ends) {
        Engine::Rigidbody* body = ragdoll.GetBody(parent);
        if (body == nullptr) {
            continue;
        }
        const Engine::HumanBoneDefinition& parentDefinition = description.Bone(parent);
        const Engine::HumanBoneDefinition& definition = description.Bone(bone);
        Engine::SceneObject& object = Engine::SceneObject::Create(
            std::string(Engine::HumanBones::Name(bone)), &body->GetTransform());
        // The end of the parent bone is the wrist or ankle, so the segment starts at the joint and
        // swings with the forearm or shin.
        object.GetTransform().LocalPosition(parentDefinition.direction * parentDefinition.length);
        Engine::MeshRenderer& segment = AddSegment(object, bone, material);
        const bool hand = bone == B::LeftHand || bone == B::RightHand;
        // Hands use a fixed length and radius to read as fists; feet take theirs from the
        // skeleton's description, a little thicker.
        const float reach = hand ? 0.10f : definition.length;
        segment.SpanCapsule(glm::vec3(0.0f), definition.direction * reach,
                            hand ? 0.05f : definition.radius * 1.2f);
        fighter.segments_.emplace_back(bone, Engine::Ref<Engine::MeshRenderer>(segment));
    }

    auto& shadow = Engine::SceneObject::Create(name + " Shadow").AddComponent<Engine::BlobShadow>();
    // HipsBody looks the body up through ragdoll_, so this has to come after ragdoll_ is assigned
    // or the target would be null.
    shadow.target = fighter.HipsBody();
    shadow.radius = 0.45f;
    shadow.opacity = 0.5f;
    shadow.restHeight = 0.95f;

    auto& sparks =
        Engine::SceneObject::Create(name + " Sparks").AddComponent<Engine::ParticleSystem>();
    sparks.startLifetime = 0.45f;
    sparks.startSpeed = 3.2f;
    sparks.startSize = 0.07f;
    sparks.startColor = {1.0f, 0.82f, 0.30f, 1.0f};
    sparks.gravityModifier = 0.5f;
    sparks.drag = 1.0f;
    // Room for three overlapping bursts of the 28 sparks TakeHit emits (84).
    sparks.maxParticles = 96;
    // No steady stream: sparks come only from the bursts in TakeHit.
    sparks.rateOverTime = 0.0f;
    sparks.shapeRadius = 0.05f;
    sparks.coneAngle = 70.0f;
    fighter.sparks_ = sparks;

    auto& beam = Engine::SceneObject::Create(name + " Beam").AddComponent<Engine::LineRenderer>();
    beam.startWidth = 0.16f;
    beam.endWidth = 0.07f;
    beam.startColor = {0.35f, 0.85f, 1.0f, 0.95f};
    beam.endColor = {0.85f, 1.0f, 1.0f, 0.8f};
    // Hidden until Strike fires a beam; UpdateBeam hides it again.
    beam.Enabled(false);
    fighter.beam_ = beam;
    return fighter;
}

// Reduces the root's forward vector to a sign along z, which other code multiplies by to turn
// "ahead" into a z direction.
float SandboxFighter::Facing() const {
    return GetTransform().Forward().z >= 0.0f ? 1.0f : -1.0f;
}

// The root's place on the fight line, not the ragdoll's, so a body flung about does not change
// reach or walking distance.
float SandboxFighter::LineZ() const {
    return GetTransform().Position().z;
}

Engine::RagdollController* SandboxFighter::Ragdoll() const {
    return ragdoll_.Get();
}

// Null when there is no ragdoll or it has no hips body.
Engine::SceneObject* SandboxFighter::HipsBody() const {
    Engine::Rigidbody* hips = Body(B::Hips);
    return hips != nullptr ? &hips->Owner() : nullptr;
}

Engine::Rigidbody* SandboxFighter::Body(B bone) const {
    const Engine::RagdollController* ragdoll = ragdoll_.Get();
    return ragdoll != nullptr ? ragdoll->GetBody(bone) : nullptr;
}

// A point in the chest body's own frame, so it follows the ragdoll even when it tumbles. Without a
// chest body it falls back to 1.3 m above the root.
glm::vec3 SandboxFighter::ChestPosition() const {
    if (const Engine::Rigidbody* chest = Body(B::Chest); chest != nullptr) {
        return chest->GetTransform().TransformPoint(glm::vec3(0.0f, 0.12f, 0.0f));
    }
    return GetTransform().Position() + glm::vec3(0.0f, 1.3f, 0.0f);
}

// The hand has no body, so the palm is worked out in the forearm body's frame along the bone's
// direction. Falls back to the chest when the forearm or skeleton is gone.
glm::vec3 SandboxFighter::RightHandPosition() const {
    const Engine::Rigidbody* forearm = Body(B::RightLowerArm);
    const Engine::Skeleton* skeleton = skeleton_.Get();
    if (forearm != nullptr && skeleton != nullptr) {
        // The palm: past the wrist by half a hand.
        const Engine::HumanoidDescription& description = skeleton->Description();
        const Engine::HumanBoneDefinition& bone = description.Bone(B::RightLowerArm);
        return forearm->GetTransform().TransformPoint(
            bone.direction * (bone.length + 0.5f * description.Bone(B::RightHand).length));
    }
    return ChestPosition();
}

// Returns false and changes nothing for an index outside the table, during another move or while
// down. The move's cooldown is not consulted here, so pacing repeated attacks is up to the caller.
bool SandboxFighter::StartAttack(int index) {
    if (index < 0 || index >= SandboxAttack::Count || IsAttacking() || IsDown()) {
        return false;
    }
    attack_ = index;
    attackTime_ = 0.0f;
    // Cleared for each move so that Update strikes exactly once when the impact time is reached.
    struck_ = false;
    if (Engine::Animator* animator = animator_.Get(); animator != nullptr) {
        animator->CrossFade(SandboxAttack::All()[static_cast<size_t>(index)].state, 0.06f);
    }
    return true;
}

void SandboxFighter::Update() {
    const float deltaTime = Engine::Time::DeltaTime();
    // Counts down a knock-out; when it runs out the fighter gets full health and the ragdoll
    // returns to its living state.
    if (downFor_ > 0.0f) {
        downFor_ -= deltaTime;
        if (downFor_ <= 0.0f) {
            downFor_ = 0.0f;
            health_ = MaxHealth;
            if (Engine::RagdollController* ragdoll = ragdoll_.Get(); ragdoll != nullptr) {
                ragdoll->State(Engine::RagdollState::Alive);
            }
        }
    }
    if (attack_ >= 0) {
        const SandboxAttack& attack = SandboxAttack::All()[static_cast<size_t>(attack_)];
        attackTime_ += deltaTime;
        // Impact is tested before the end of the move, and both tests can pass in one frame. A 0.6
        // s frame at the start of a Jab (impact 0.14, duration 0.50) therefore still lands the
        // blow before the move ends.
        if (!struck_ && attackTime_ >= attack.impactTime) {
            struck_ = true;
            Strike(attack);
        }
        if (attackTime_ >= attack.duration) {
            attack_ = -1;
            if (Engine::Animator* animator = animator_.Get(); animator != nullptr) {
                animator->CrossFade(SandboxClips::Guard, 0.15f);
            }
        }
    }
    WalkAndRecoil(deltaTime);
    // Runs after the strike, so a beam fired this frame gets its end points before it is first
    // drawn.
    UpdateBeam(deltaTime);
}

void SandboxFighter::FixedUpdate() {
    Engine::RagdollController* ragdoll = ragdoll_.Get();
    // While down the weights are left as the blow set them; recovery starts once the fighter is up
    // again.
    if (ragdoll == nullptr || IsDown()) {
        return;
    }
    // The muscles and pins come back smoothly after a blow.
    const float step = Engine::Time::FixedDeltaTime();
    // SmoothDamp keeps its speed in muscleVelocity_ and pinVelocity_ between steps, so each weight
    // needs its own member. The shorter time on the pins brings them back sooner than the muscles.
    ragdoll->MuscleWeight(Engine::MathUtil::SmoothDamp(
        ragdoll->MuscleWeight(), 1.0f, muscleVelocity_, 0.5f, Engine::MathUtil::Infinity, step));
    ragdoll->PinWeight(Engine::MathUtil::SmoothDamp(ragdoll->PinWeight(), 1.0f, pinVelocity_, 0.35f,
                                                    Engine::MathUtil::Infinity, step));
}

void SandboxFighter::WalkAndRecoil(float deltaTime) {
    Engine::Transform& transform = GetTransform();
    glm::vec3 position = transform.Position();
    const float facing = Facing();
    // Recoil goes first and also runs while attacking or down; walking waits until the push is
    // used up.
    if (recoil_ > 0.0f) {
        // The smaller of the two keeps the last step from driving the fighter further than the
        // push asked for.
        const float step = std::min(recoil_, kRecoilSpeed * deltaTime);
        recoil_ -= step;
        position.z -= facing * step;
    } else if (const SandboxFighter* other = opponent.Get();
               other != nullptr && !IsDown() && !IsAttacking()) {
        // Signed so that it is positive when the opponent is ahead: at z = 2 facing -1 with the
        // opponent at 0, the gap is (0 - 2) * -1 = 2.
        const float gap = (other->LineZ() - position.z) * facing;
        // The 2 cm of slack stops tiny corrective steps near the engage distance. The step is
        // capped at the remaining gap so the fighter does not walk past that distance.
        if (gap > EngageDistance + 0.02f) {
            position.z += facing * std::min(kWalkSpeed * deltaTime, gap - EngageDistance);
        }
    }
    // Keeps the root clear of the walls at both ends; a push into a wall is still used up, without
    // moving the fighter further.
    const float limit = ArenaHalfLength - WallClearance;
    position.z = std::clamp(position.z, -limit, limit);
    transform.Position(position);
}

// `attack` must be an element of SandboxAttack::All(), because its index is recovered below from
// its address.
void SandboxFighter::Strike(const SandboxAttack& attack) {
    SandboxFighter* other = opponent.Get();
    // The beam is fired and counted before the checks below, so it shows even when the opponent is
    // down or out of reach.
    if (attack.beam) {
        ++beamsFired_;
        beamFor_ = kBeamSeconds;
        if (Engine::LineRenderer* beam = beam_.Get(); beam != nullptr) {
            beam->Enabled(true);
        }
    }
    if (other == nullptr || other->IsDown()) {
        return;
    }
    if (std::abs(other->LineZ() - LineZ()) > attack.reach) {
        return;  // out of reach: the move whiffs
    }
    HitReport report;
    // Distance from the start of the table gives the row: the Kick reports 1.
    report.attack = static_cast<int>(&attack - SandboxAttack::All().data());
    other->TakeHit(attack, glm::vec3(0.0f, 0.0f, Facing()), report);
    ++hitsLanded_;
    // Invoked last, so listeners get the report TakeHit has filled in and hitsLanded_ already
    // includes this blow.
    OnHit.Invoke(report);
}

// `from` is the attacker's facing, the direction the blow travels. `report` is filled in for the
// attacker, who passes it to its listeners.
void SandboxFighter::TakeHit(const SandboxAttack& attack, glm::vec3 from, HitReport& report) {
    health_ = std::max(0.0f, health_ - attack.damage);
    report.damage = attack.damage;
    // Added rather than set, so a second blow during a recoil lengthens it. WalkAndRecoil spends
    // it over the next frames.
    recoil_ += attack.push;
    Engine::RagdollController* ragdoll = ragdoll_.Get();
    // Wrapped in string_view to compare the text; comparing the bare pointers would test
    // addresses.
    const bool kick = std::string_view(attack.state) == "Kick";
    const bool rising = std::string_view(attack.state) == "Uppercut";
    // A Kick strikes the spine, an Uppercut the head, and the Jab and Beam the chest.
    Engine::Rigidbody* struck = Body(kick ? B::Spine : rising ? B::Head : B::Chest);
    const glm::vec3 point = struck != nullptr ? struck->WorldCenterOfMass() : ChestPosition();
    report.point = point;
    if (ragdoll != nullptr) {
        // Muscles go fully limp while the pins keep part of their hold, so the body gives with the
        // blow; FixedUpdate eases both back to 1.
        ragdoll->MuscleWeight(0.0f);
        ragdoll->PinWeight(0.65f);
    }
    if (struck != nullptr) {
        // An Uppercut lifts more: its impulse of 5 gives 5 m/s along the line and 3 m/s up, while
        // a Jab's 3 gives 3 and 0.45.
        const glm::vec3 lift = kUp * (rising ? 0.6f : 0.15f);
        struck->AddForce((from + lift) * attack.impulse, Engine::ForceMode::VelocityChange);
    }
    if (Engine::ParticleSystem* sparks = sparks_.Get(); sparks != nullptr) {
        // Sparks spray back towards the attacker.
        sparks->GetTransform().SetPositionAndRotation(
            point, Engine::Rotation::LookRotation(kUp * 0.3f - from));
        sparks->Emit(28);
    }
    // Going down needs a ragdoll to fall with. The fighter's own move is cancelled too, so a blow
    // still on its way does not land.
    if (health_ <= 0.0f && ragdoll != nullptr) {
        report.knockOut = true;
        downFor_ = kDownSeconds;
        attack_ = -1;
        ragdoll->State(Engine::RagdollState::Dead);
        // Throws the whole body, not just the struck part: each body gains 2.2 m/s up and 2.2 m/s
        // away from the attacker, on top of the blow itself.
        for (Engine::Rigidbody* body : ragdoll->Rigidbodies()) {
            body->AddForce((kUp + from) * 2.2f, Engine::ForceMode::VelocityChange);
        }
    }
}

void SandboxFighter::UpdateBeam(float deltaTime) {
    Engine::LineRenderer* beam = beam_.Get();
    if (beam == nullptr || beamFor_ <= 0.0f) {
        return;
    }
    beamFor_ -= deltaTime;
    // Hides the line in the frame its time runs out, before any new end points are set.
    if (beamFor_ <= 0.0f) {
        beam->Enabled(false);
        return;
    }
    const SandboxFighter* other = opponent.Get();
    const glm::vec3 start = RightHandPosition();
    // Both ends are worked out afresh each frame so the beam stays on the moving hand and chest.
    // With no opponent it reaches 3 m straight ahead.
    const glm::vec3 end =
        other != nullptr ? other->ChestPosition() : start + glm::vec3(0.0f, 0.0f, Facing() * 3.0f);
    beam->PositionCount(2);
    beam->SetPosition(0, start);
    beam->SetPosition(1, end);
    // The beam swells as it leaves and thins as it fades.
    beam->widthMultiplier = 0.6f + 0.8f * std::sin(beamFor_ / kBeamSeconds * Engine::MathUtil::PI);
}

}  // namespace App
