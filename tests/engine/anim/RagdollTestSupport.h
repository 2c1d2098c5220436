#pragma once

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/anim/MuscleGroupScaling.h"
#include "engine/anim/RagdollController.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace RagdollTesting {

using Engine::HumanBodyBones;

// A fighter: an animated character and the ragdoll that follows it.
struct Fighter {
    AnimTesting::Character character;
    Engine::SceneObject* ragdollRoot = nullptr;
    Engine::RagdollController* ragdoll = nullptr;
    // +1 facing +z (the player's side), −1 facing −z.
    float facing = 1.0f;

    Engine::Transform& Bone(HumanBodyBones bone) const { return character.Bone(bone); }
    glm::vec3 Forward() const { return glm::vec3(0.0f, 0.0f, facing); }
};

// Every frame runs exactly one 0.02 s physics step, on a ground whose top is y = 0.
class RagdollTest : public AnimTesting::AnimTest {
protected:
    static constexpr float kStep = 0.02f;

    RagdollTest() {
        Clock().FrameStep(static_cast<double>(kStep));
        Engine::SceneObject& ground = Engine::SceneObject::Create("Ground");
        ground.GetTransform().Position(glm::vec3(0.0f, -0.5f, 0.0f));
        ground.AddComponent<Engine::BoxCollider>().Size(glm::vec3(40.0f, 1.0f, 40.0f));
    }

    Engine::PhysicsWorld& World() { return app.GetSystem<Engine::PhysicsWorld>(); }

    // A fighter standing at `z`, facing +z when `facing` > 0 and −z otherwise, with an animator
    // (no controller until the test gives it one) and its ragdoll under a root of its own.
    Fighter MakeFighter(const std::string& name, float z, float facing,
                        const Engine::RagdollSettings& settings = {}) {
        Fighter fighter;
        fighter.facing = facing > 0.0f ? 1.0f : -1.0f;
        fighter.character = MakeCharacter(name);
        Engine::Transform& root = fighter.character.root->GetTransform();
        root.Position(glm::vec3(0.0f, 0.0f, z));
        root.Rotation(glm::angleAxis(facing > 0.0f ? 0.0f : Engine::MathUtil::PI,
                                     glm::vec3(0.0f, 1.0f, 0.0f)));
        fighter.ragdollRoot = &Engine::SceneObject::Create(name + "Ragdoll");
        fighter.ragdoll = &Engine::RagdollController::Build(*fighter.ragdollRoot,
                                                            *fighter.character.skeleton, settings);
        return fighter;
    }

    // A fighting guard held with a slow breathing bob: arms down and forward with the forearms
    // raised, knees a little bent. Loops every second.
    Engine::AnimationClip& GuardClip() {
        Engine::AnimationClip& clip = NewClip("Guard", 1.0f, true);
        for (float t : {0.0f, 0.5f, 1.0f}) {
            const float breath = t == 0.5f ? 1.0f : 0.0f;
            clip.AddHipsPositionKey(t, glm::vec3(0.0f, 1.0f - 0.03f * breath, 0.0f));
            clip.AddBoneEulerKey(HumanBodyBones::Spine, t, glm::vec3(4.0f * breath, 0, 0));
            clip.AddBoneEulerKey(HumanBodyBones::LeftUpperArm, t,
                                 glm::vec3(0.0f, 30.0f, 60.0f + 8.0f * breath));
            clip.AddBoneEulerKey(HumanBodyBones::RightUpperArm, t,
                                 glm::vec3(0.0f, -30.0f, -60.0f - 8.0f * breath));
            clip.AddBoneEulerKey(HumanBodyBones::LeftLowerArm, t, glm::vec3(0.0f, 90.0f, 0.0f));
            clip.AddBoneEulerKey(HumanBodyBones::RightLowerArm, t, glm::vec3(0.0f, -90.0f, 0.0f));
            clip.AddBoneEulerKey(HumanBodyBones::LeftUpperLeg, t, glm::vec3(-10.0f, 0, 0));
            clip.AddBoneEulerKey(HumanBodyBones::RightUpperLeg, t, glm::vec3(-10.0f, 0, 0));
            clip.AddBoneEulerKey(HumanBodyBones::LeftLowerLeg, t, glm::vec3(20.0f, 0, 0));
            clip.AddBoneEulerKey(HumanBodyBones::RightLowerLeg, t, glm::vec3(20.0f, 0, 0));
        }
        return clip;
    }

    // A controller whose only state plays `clip`.
    void Play(Fighter& fighter, Engine::AnimationClip& clip) {
        Engine::AnimatorController& controller = NewController(clip.Name());
        controller.BaseLayer().AddState(clip.Name(), &clip);
        fighter.character.animator->Controller(&controller);
    }

    // Largest distance between a body and its animated bone, at either end of the bone, in
    // metres: both the pivot and the tip must be in place (a limb twisted about its own axis
    // keeps its pivot but not its tip).
    static float MaxBoneError(const Fighter& fighter) {
        float worst = 0.0f;
        const Engine::HumanoidDescription& description = fighter.character.skeleton->Description();
        for (Engine::HumanBodyBones bone : Engine::HumanBones::All()) {
            const Engine::Rigidbody* body = fighter.ragdoll->GetBody(bone);
            if (body == nullptr) {
                continue;
            }
            const Engine::Transform& target = fighter.Bone(bone);
            const Engine::HumanBoneDefinition& definition = description.Bone(bone);
            // A point off the bone's axis too, so that a turn about the axis shows.
            const glm::vec3 tip =
                definition.direction * definition.length + glm::vec3(definition.radius);
            worst = std::max(worst, glm::length(body->Position() - target.Position()));
            worst = std::max(worst, glm::length(body->GetTransform().TransformPoint(tip) -
                                                target.TransformPoint(tip)));
        }
        return worst;
    }

    // Every body's pose and velocities are finite numbers.
    static bool AllFinite(const Fighter& fighter) {
        auto finite = [](glm::vec3 v) {
            return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
        };
        for (const Engine::Rigidbody* body : fighter.ragdoll->Rigidbodies()) {
            const glm::quat q = body->Rotation();
            if (!finite(body->Position()) || !finite(body->Velocity()) ||
                !finite(body->AngularVelocity()) || !std::isfinite(q.w) || !std::isfinite(q.x) ||
                !std::isfinite(q.y) || !std::isfinite(q.z)) {
                return false;
            }
        }
        return true;
    }

    static float HipsHeight(const Fighter& fighter) {
        return fighter.ragdoll->Hips()->Position().y;
    }
    // Cosine of the hips' tilt from vertical (1 = upright).
    static float Uprightness(const Fighter& fighter) {
        return glm::dot(fighter.ragdoll->Hips()->Up(), glm::vec3(0.0f, 1.0f, 0.0f));
    }
    static float HighestBody(const Fighter& fighter) {
        float top = -1e9f;
        for (const Engine::Rigidbody* body : fighter.ragdoll->Rigidbodies()) {
            top = std::max(top, body->WorldCenterOfMass().y);
        }
        return top;
    }

    // The game's knock-down push: (up − facing) × 2 on every body.
    static void KnockBack(const Fighter& fighter) {
        const glm::vec3 push = (glm::vec3(0.0f, 1.0f, 0.0f) - fighter.Forward()) * 2.0f;
        for (Engine::Rigidbody* body : fighter.ragdoll->Rigidbodies()) {
            body->AddForce(push, Engine::ForceMode::VelocityChange);
        }
    }
};

}  // namespace RagdollTesting
