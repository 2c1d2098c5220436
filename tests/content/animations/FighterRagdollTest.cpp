#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/RagdollController.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/content/animations/FighterAnimationTest.h"

namespace {

using AnimationContent::AttackEntry;
using AnimationContent::FighterAnimationTest;
using Engine::HumanBodyBones;

// Hands and feet have no body of their own: the forearm and the shin carry them.
HumanBodyBones BodyOf(HumanBodyBones bone) {
    switch (bone) {
        case HumanBodyBones::LeftHand:
            return HumanBodyBones::LeftLowerArm;
        case HumanBodyBones::RightHand:
            return HumanBodyBones::RightLowerArm;
        case HumanBodyBones::LeftFoot:
            return HumanBodyBones::LeftLowerLeg;
        case HumanBodyBones::RightFoot:
            return HumanBodyBones::RightLowerLeg;
        default:
            return bone;
    }
}

// The fighter on a floor, its ragdoll following the animation with one 0.02 s physics step
// per frame.
class FighterRagdollTest : public FighterAnimationTest {
protected:
    FighterRagdollTest() {
        Clock().FrameStep(0.02);
        Engine::SceneObject& ground = Engine::SceneObject::Create("Ground");
        ground.GetTransform().Position(glm::vec3(0.0f, -0.5f, 0.0f));
        ground.AddComponent<Engine::BoxCollider>().Size(glm::vec3(40.0f, 1.0f, 40.0f));
    }

    // Farther end of the body from its animated bone (pivot or tip), metres.
    static float BodyError(const Engine::RagdollController& ragdoll,
                           const Engine::Skeleton& skeleton, HumanBodyBones bone) {
        const Engine::Rigidbody* body = ragdoll.GetBody(bone);
        const Engine::Transform* target = skeleton.GetBoneTransform(bone);
        if (body == nullptr || target == nullptr) {
            return 1e9f;
        }
        const Engine::HumanBoneDefinition& definition = skeleton.Description().Bone(bone);
        const glm::vec3 tip = definition.direction * definition.length;
        return std::max(
            glm::length(body->Position() - target->Position()),
            glm::length(body->GetTransform().TransformPoint(tip) - target->TransformPoint(tip)));
    }
};

// The moves are within what the ragdoll's muscles can follow: within 0.1 s of each strike
// frame the striking limb's body reaches its animated place (within 12 cm), so the hit lands
// where the animation puts it; and the fighter is still standing after every move.
TEST_F(FighterRagdollTest, TheRagdollFollowsEveryStrike) {
    const Fighter fighter = MakeFighter();
    Engine::SceneObject& ragdollRoot = Engine::SceneObject::Create("Ragdoll");
    const Engine::RagdollController& ragdoll =
        Engine::RagdollController::Build(ragdollRoot, *fighter.skeleton);
    Frames(60);
    for (const AttackEntry& attack : Content().attacks) {
        SCOPED_TRACE(attack.clip);
        const float length = Content().FindClip(attack.clip)->Length();
        fighter.animator->SetTrigger(attack.clip);
        float closest = 1e9f;
        const int frames = static_cast<int>(length / 0.02f) + 15;
        for (int frame = 0; frame < frames; ++frame) {
            Frames(1);
            const Engine::AnimatorStateInfo state = fighter.animator->GetCurrentStateInfo(0);
            const float t = state.normalizedTime * length;
            if (attack.strikeTime && state.IsName(attack.clip) && t > *attack.strikeTime - 0.011f &&
                t < *attack.strikeTime + 0.1f) {
                closest =
                    std::min(closest, BodyError(ragdoll, *fighter.skeleton, BodyOf(attack.bone)));
            }
        }
        if (attack.strikeTime) {
            EXPECT_LT(closest, 0.12f);
        }
        Frames(30);
        ASSERT_NE(ragdoll.Hips(), nullptr);
        EXPECT_GT(ragdoll.Hips()->Position().y, 0.7f);
        EXPECT_LT(BodyError(ragdoll, *fighter.skeleton, HumanBodyBones::Hips), 0.1f);
    }
}

}  // namespace
