#pragma once

#include <cmath>
#include <deque>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "tests/support/EngineTest.h"

namespace AnimTesting {

// A character: root object with a built skeleton and an animator.
struct Character {
    Engine::SceneObject* root = nullptr;
    Engine::Skeleton* skeleton = nullptr;
    Engine::Animator* animator = nullptr;

    Engine::Transform& Bone(Engine::HumanBodyBones bone) const {
        return *skeleton->GetBoneTransform(bone);
    }
};

// An engine on the manual clock plus owners for the clips and controllers a test builds (kept
// in deques so their addresses stay put).
class AnimTest : public Testing::EngineTest {
protected:
    Character MakeCharacter(std::string name = "Fighter") {
        Engine::SceneObject& root = Engine::SceneObject::Create(std::move(name));
        Character character;
        character.root = &root;
        character.skeleton = &Engine::Skeleton::Build(root);
        character.animator = &root.AddComponent<Engine::Animator>();
        return character;
    }

    Engine::AnimationClip& NewClip(std::string name, float length, bool loop) {
        return clips_.emplace_back(std::move(name), length, loop);
    }
    Engine::AnimatorController& NewController(std::string name = "Controller") {
        return controllers_.emplace_back(std::move(name));
    }

    // A clip that turns `bone` about the x axis from `fromDegrees` to `toDegrees` over `length`.
    Engine::AnimationClip& Swing(std::string name, Engine::HumanBodyBones bone, float fromDegrees,
                                 float toDegrees, float length, bool loop) {
        Engine::AnimationClip& clip = NewClip(std::move(name), length, loop);
        clip.AddBoneEulerKey(bone, 0.0f, glm::vec3(fromDegrees, 0, 0));
        clip.AddBoneEulerKey(bone, length, glm::vec3(toDegrees, 0, 0));
        return clip;
    }

    // Signed angle in degrees of a local rotation about the x axis.
    static float PitchOf(const Engine::Transform& transform) {
        const glm::quat q = transform.LocalRotation();
        return glm::degrees(2.0f * std::atan2(q.x, q.w));
    }

private:
    std::deque<Engine::AnimationClip> clips_;
    std::deque<Engine::AnimatorController> controllers_;
};

}  // namespace AnimTesting
