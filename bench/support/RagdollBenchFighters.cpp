/*
 * Builds two ragdoll fighters on a box floor in the running engine and drives them through a fight
 * timed by a step counter alone. The constructor makes characters, ragdolls and trigger volumes;
 * each Step then applies the scripted forces and weights, runs one frame and advances the counter.
 * RagdollSceneMirror turns the current state into plain data or copies it into a bare world. It
 * matches bodies and volumes by their place in the lists, so fighter 0's entries must stay ahead
 * of fighter 1's.
 */
#include "bench/support/RagdollBenchFighters.h"

#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "bench/support/BareBulletScene.h"
#include "bench/support/RagdollSceneMirror.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Bench {

namespace {

using Engine::HumanBodyBones;


// Counts the trigger entries its volume hears, as the game's hit volumes listen.
class VolumeListener : public Engine::Component {
public:
    int64_t enters = 0;

protected:
    void OnTriggerEnter(Engine::Collider& /*other*/) override { ++enters; }
};

// A fighter's guard: arms down and forward with the forearms raised, knees a little bent.
void HoldGuard(Engine::Skeleton& skeleton) {
    auto set = [&](HumanBodyBones bone, glm::vec3 degrees) {
        skeleton.GetBoneTransform(bone)->LocalEulerAngles(degrees);
    };
    set(HumanBodyBones::LeftUpperArm, glm::vec3(0.0f, 30.0f, 60.0f));
    set(HumanBodyBones::RightUpperArm, glm::vec3(0.0f, -30.0f, -60.0f));
    set(HumanBodyBones::LeftLowerArm, glm::vec3(0.0f, 90.0f, 0.0f));
    set(HumanBodyBones::RightLowerArm, glm::vec3(0.0f, -90.0f, 0.0f));
    set(HumanBodyBones::LeftUpperLeg, glm::vec3(-10.0f, 0.0f, 0.0f));
    set(HumanBodyBones::RightUpperLeg, glm::vec3(-10.0f, 0.0f, 0.0f));
    set(HumanBodyBones::LeftLowerLeg, glm::vec3(20.0f, 0.0f, 0.0f));
    set(HumanBodyBones::RightLowerLeg, glm::vec3(20.0f, 0.0f, 0.0f));
}

// Sign of the z direction a fighter looks in: fighter 0 stands at z -0.35 facing +z, fighter 1 at
// 0.35 facing -z.
float Facing(size_t fighter) {
    return fighter == 0 ? 1.0f : -1.0f;
}

}  // namespace

RagdollBenchFighters::RagdollBenchFighters() {
    Engine::PhysicsWorld& world = Engine::Application::Current().GetSystem<Engine::PhysicsWorld>();
    // Each fighter layer ignores layer 0 and itself, which leaves 8 against 9 as the pair between
    // the fighters. Without the second call a fighter's own volumes could trigger each other.
    for (int layer : kFighterLayers) {
        world.IgnoreLayerCollision(layer, 0);
        world.IgnoreLayerCollision(layer, layer);
    }
    Engine::SceneObject& ground = Engine::SceneObject::Create("Ground");
    ground.GetTransform().Position(glm::vec3(0.0f, -0.5f, 0.0f));
    ground.AddComponent<Engine::BoxCollider>().Size(glm::vec3(20.0f, 1.0f, 20.0f));

    struct Volume {
        HumanBodyBones bone;
        glm::vec3 offset;
        glm::vec3 size;
    };
    const Volume volumes[] = {
        {HumanBodyBones::Head, glm::vec3(0.0f, 0.12f, 0.0f), glm::vec3(0.24f)},
        {HumanBodyBones::Chest, glm::vec3(0.0f, 0.14f, 0.0f), glm::vec3(0.36f, 0.3f, 0.26f)},
        {HumanBodyBones::Hips, glm::vec3(0.0f), glm::vec3(0.32f, 0.2f, 0.22f)},
        {HumanBodyBones::LeftLowerArm, glm::vec3(-0.3f, 0.0f, 0.0f), glm::vec3(0.1f)},
        {HumanBodyBones::RightLowerArm, glm::vec3(0.3f, 0.0f, 0.0f), glm::vec3(0.1f)},
    };
    for (size_t f = 0; f < 2; ++f) {
        const std::string name = f == 0 ? "Player" : "Opponent";
        Engine::SceneObject& character = Engine::SceneObject::Create(name);
        character.GetTransform().Position(glm::vec3(0.0f, 0.0f, -0.35f * Facing(f)));
        character.GetTransform().Rotation(
            glm::angleAxis(f == 0 ? 0.0f : Engine::MathUtil::PI, glm::vec3(0.0f, 1.0f, 0.0f)));
        Engine::Skeleton& skeleton = Engine::Skeleton::Build(character);
        // The guard goes on first, so the ragdoll is built from the posed bones.
        HoldGuard(skeleton);
        Engine::SceneObject& root = Engine::SceneObject::Create(name + "Ragdoll");
        Engine::RagdollController& ragdoll = Engine::RagdollController::Build(root, skeleton);
        ragdolls_[f] = ragdoll;
        for (const Volume& volume : volumes) {
            Engine::SceneObject& object = Engine::SceneObject::Create(
                "Volume", &ragdoll.GetBody(volume.bone)->GetTransform());
            object.Layer(kFighterLayers[f]);
            object.GetTransform().LocalPosition(volume.offset);
            auto& box = object.AddComponent<Engine::BoxCollider>();
            box.Size(volume.size);
            box.IsTrigger(true);
            // The list ends up with fighter 0's five volumes and then fighter 1's five.
            // RagdollSceneMirror::Describe splits it in half to assign groups, so this order has
            // to hold.
            volumes_.emplace_back(box);
            counters_.emplace_back(object.AddComponent<VolumeListener>());
        }
    }
}

// Recovery runs before the hits, so a weight zeroed here reaches the frame as exactly 0 and starts
// climbing only on the next step.
void RagdollBenchFighters::Script() {
    // Has to equal the physics step of the frame, or the weights would recover at another rate
    // than simulated time.
    const float step = 0.02f;
    for (size_t f = 0; f < 2; ++f) {
        Engine::RagdollController& ragdoll = *ragdolls_[f].Get();
        ragdoll.MuscleWeight(Engine::MathUtil::SmoothDamp(ragdoll.MuscleWeight(), 1.0f,
                                                          muscleVelocity_[f], 1.5f,
                                                          Engine::MathUtil::Infinity, step));
        ragdoll.PinWeight(Engine::MathUtil::SmoothDamp(ragdoll.PinWeight(), 1.0f, pinVelocity_[f],
                                                       1.0f, Engine::MathUtil::Infinity, step));
        // The initial -1 never matches, as the counter starts at 0 and only grows. A fighter
        // downed at step 200 gets 275 and is revived there.
        if (reviveAt_[f] == steps_) {
            ragdoll.State(Engine::RagdollState::Alive);
        }
    }
    // Falls on steps 5, 15, 25 and so on. The index walks through fighter 0's bodies and then
    // fighter 1's: with 11 bodies each, step 125 gives index 12, which is body 1 of fighter 1. The
    // split assumes that both ragdolls have equally many bodies.
    if (steps_ % 10 == 5) {
        const size_t count = ragdolls_[0]->Rigidbodies().size();
        const size_t index = static_cast<size_t>(steps_ / 10) % (2 * count);
        const float side = index % 2 == 0 ? 1.0f : -1.0f;
        ragdolls_[index / count]->Rigidbodies()[index % count]->AddForce(
            glm::vec3(0.5f * side, 1.0f, side), Engine::ForceMode::VelocityChange);
    }
    // Steps 75 and 375 hurt fighter 0, steps 225 and 525 fighter 1.
    if (steps_ % 150 == 75) {
        Engine::RagdollController& ragdoll = *ragdolls_[static_cast<size_t>(steps_ / 150) % 2];
        ragdoll.MuscleWeight(0.0f);
        ragdoll.PinWeight(0.65f);
    }
    // Step 200 downs fighter 0 and step 600 fighter 1.
    if (steps_ % 400 == 200) {
        const size_t f = static_cast<size_t>(steps_ / 400) % 2;
        Engine::RagdollController& ragdoll = *ragdolls_[f];
        ragdoll.MuscleWeight(0.0f);
        ragdoll.PinWeight(0.65f);
        ragdoll.State(Engine::RagdollState::Dead);
        // Up and away from the opponent: (0, 2, -2) for fighter 0 and (0, 2, 2) for fighter 1. As
        // a velocity change it acts alike on light and heavy bodies.
        const glm::vec3 push = (glm::vec3(0.0f, 1.0f, 0.0f) - glm::vec3(0, 0, Facing(f))) * 2.0f;
        for (Engine::Rigidbody* body : ragdoll.Rigidbodies()) {
            body->AddForce(push, Engine::ForceMode::VelocityChange);
        }
        reviveAt_[f] = steps_ + 75;
    }
}

void RagdollBenchFighters::Step(Engine::Application& app) {
    // Comes before the frame so that its forces and weights act in this step's physics.
    Script();
    app.Frame();
    ++steps_;
}

RagdollBenchScene RagdollBenchFighters::Describe() const {
    const std::array<const Engine::RagdollController*, 2> ragdolls = {ragdolls_[0].Get(),
                                                                      ragdolls_[1].Get()};
    return RagdollSceneMirror::Describe(ragdolls, Volumes());
}

void RagdollBenchFighters::MirrorInto(BareBulletScene& bare) const {
    const std::array<const Engine::RagdollController*, 2> ragdolls = {ragdolls_[0].Get(),
                                                                      ragdolls_[1].Get()};
    RagdollSceneMirror::Mirror(ragdolls, Volumes(), bare);
}

std::vector<const Engine::Collider*> RagdollBenchFighters::Volumes() const {
    std::vector<const Engine::Collider*> volumes;
    for (const auto& volume : volumes_) {
        volumes.push_back(volume.Get());
    }
    return volumes;
}

bool RagdollBenchFighters::Sane() const {
    for (const auto& ragdoll : ragdolls_) {
        if (ragdoll.Get() == nullptr) {
            return false;
        }
        for (const Engine::Rigidbody* body : ragdoll->Rigidbodies()) {
            // A negated less-than, because a NaN length fails every ordered comparison; testing
            // for >= 20 would let it through.
            if (!(glm::length(body->Position()) < 20.0f)) {
                return false;
            }
        }
    }
    return true;
}

int64_t RagdollBenchFighters::TriggerEnters() const {
    int64_t total = 0;
    for (const auto& counter : counters_) {
        // The constructor puts nothing but VolumeListener into the list, which makes the downcast
        // valid. The list holds Component because the listener type is local to this source file.
        total += static_cast<const VolumeListener*>(counter.Get())->enters;
    }
    return total;
}

size_t RagdollBenchFighters::BodyCount() const {
    return ragdolls_[0]->Rigidbodies().size() + ragdolls_[1]->Rigidbodies().size();
}

}  // namespace Bench
