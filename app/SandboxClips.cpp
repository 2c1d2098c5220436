#include "app/SandboxClips.h"

#include <array>
#include <glm/glm.hpp>
#include <initializer_list>
#include <utility>

#include "app/SandboxAttack.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/AssetRegistry.h"

namespace App {

namespace {

using Engine::AnimationClip;
using Engine::HumanBodyBones;
using B = HumanBodyBones;

constexpr const char* kControllerName = "SandboxFighter";

// One bone's local turn (degrees, applied z, then x, then y) in a pose.
struct BoneTurn {
    B bone;
    glm::vec3 degrees;
};

// The fists-up guard: upper arms down and forward, forearms raised, knees a little bent. `breath`
// (0..1) lowers the hips and leans the spine a touch.
std::array<BoneTurn, 11> GuardPose(float breath) {
    return {{
        {B::Spine, {4.0f * breath, 0.0f, 0.0f}},
        {B::Chest, {0.0f, 0.0f, 0.0f}},
        {B::LeftUpperArm, {0.0f, 30.0f, 62.0f + 6.0f * breath}},
        {B::RightUpperArm, {0.0f, -30.0f, -62.0f - 6.0f * breath}},
        {B::LeftLowerArm, {0.0f, 95.0f, 0.0f}},
        {B::RightLowerArm, {0.0f, -95.0f, 0.0f}},
        {B::LeftUpperLeg, {-12.0f, 0.0f, 0.0f}},
        {B::RightUpperLeg, {-8.0f, 0.0f, 0.0f}},
        {B::LeftLowerLeg, {22.0f, 0.0f, 0.0f}},
        {B::RightLowerLeg, {18.0f, 0.0f, 0.0f}},
        {B::Head, {0.0f, 0.0f, 0.0f}},
    }};
}

// Keys the guard at `time`, with the bones named in `changes` turned their way instead.
void KeyPose(AnimationClip& clip, float time, std::initializer_list<BoneTurn> changes = {},
             float breath = 0.0f) {
    clip.AddHipsPositionKey(time, glm::vec3(0.0f, 0.98f - 0.025f * breath, 0.0f));
    for (BoneTurn turn : GuardPose(breath)) {
        for (const BoneTurn& change : changes) {
            if (change.bone == turn.bone) {
                turn.degrees = change.degrees;
            }
        }
        clip.AddBoneEulerKey(turn.bone, time, turn.degrees);
    }
}

void KeyGuard(AnimationClip& clip, float time, float breath = 0.0f) {
    KeyPose(clip, time, {}, breath);
}

AnimationClip& NewClip(Engine::AssetRegistry& assets, const char* name, float length, bool loop) {
    return assets.Emplace<AnimationClip>(name, length, loop);
}

}  // namespace

const Engine::AnimatorController& SandboxClips::Controller(Engine::AssetRegistry& assets) {
    if (const auto* existing = assets.Find<Engine::AnimatorController>(kControllerName);
        existing != nullptr) {
        return *existing;
    }
    AnimationClip& guard = NewClip(assets, Guard, 1.6f, true);
    KeyGuard(guard, 0.0f);
    KeyGuard(guard, 0.8f, 1.0f);
    KeyGuard(guard, 1.6f);

    const auto& attacks = SandboxAttack::All();
    // A straight right: the arm swings forward and the forearm opens.
    AnimationClip& jab = NewClip(assets, attacks[0].state, attacks[0].duration, false);
    KeyGuard(jab, 0.0f);
    KeyPose(jab, attacks[0].impactTime,
            {{B::RightUpperArm, {0.0f, -86.0f, -4.0f}},
             {B::RightLowerArm, {0.0f, -4.0f, 0.0f}},
             {B::Chest, {0.0f, 18.0f, 0.0f}}});
    KeyGuard(jab, attacks[0].duration);

    // A front kick with the right leg, leaning back to balance.
    AnimationClip& kick = NewClip(assets, attacks[1].state, attacks[1].duration, false);
    KeyGuard(kick, 0.0f);
    KeyPose(kick, attacks[1].impactTime * 0.5f,
            {{B::RightUpperLeg, {-60.0f, 0.0f, 0.0f}},
             {B::RightLowerLeg, {80.0f, 0.0f, 0.0f}},
             {B::Spine, {-8.0f, 0.0f, 0.0f}}});
    KeyPose(kick, attacks[1].impactTime,
            {{B::RightUpperLeg, {-88.0f, 0.0f, 0.0f}},
             {B::RightLowerLeg, {4.0f, 0.0f, 0.0f}},
             {B::Spine, {-14.0f, 0.0f, 0.0f}}});
    KeyGuard(kick, attacks[1].duration);

    // A rising left: the arm drives up and forward, the body twists into it.
    AnimationClip& uppercut = NewClip(assets, attacks[2].state, attacks[2].duration, false);
    KeyGuard(uppercut, 0.0f);
    KeyPose(uppercut, attacks[2].impactTime * 0.5f,
            {{B::LeftUpperArm, {0.0f, 40.0f, 75.0f}}, {B::LeftLowerArm, {0.0f, 120.0f, 0.0f}}});
    KeyPose(uppercut, attacks[2].impactTime,
            {{B::LeftUpperArm, {0.0f, 65.0f, -35.0f}},
             {B::LeftLowerArm, {0.0f, 60.0f, 0.0f}},
             {B::Chest, {0.0f, -20.0f, 0.0f}}});
    KeyGuard(uppercut, attacks[2].duration);

    // Both palms pushed out: the beam leaves from the right hand.
    AnimationClip& beam = NewClip(assets, attacks[3].state, attacks[3].duration, false);
    KeyGuard(beam, 0.0f);
    KeyPose(beam, attacks[3].impactTime,
            {{B::RightUpperArm, {0.0f, -84.0f, -6.0f}},
             {B::LeftUpperArm, {0.0f, 84.0f, 6.0f}},
             {B::RightLowerArm, {0.0f, -6.0f, 0.0f}},
             {B::LeftLowerArm, {0.0f, 6.0f, 0.0f}}});
    KeyPose(beam, attacks[3].impactTime + 0.3f,
            {{B::RightUpperArm, {0.0f, -84.0f, -6.0f}},
             {B::LeftUpperArm, {0.0f, 84.0f, 6.0f}},
             {B::RightLowerArm, {0.0f, -6.0f, 0.0f}},
             {B::LeftLowerArm, {0.0f, 6.0f, 0.0f}}});
    KeyGuard(beam, attacks[3].duration);

    auto& controller = assets.Emplace<Engine::AnimatorController>(kControllerName);
    Engine::AnimatorControllerLayer& layer = controller.BaseLayer();
    layer.AddState(Guard, &guard);
    for (const AnimationClip* clip : {&jab, &kick, &uppercut, &beam}) {
        layer.AddState(clip->Name(), clip);
    }
    layer.defaultState = Guard;
    return controller;
}

}  // namespace App
