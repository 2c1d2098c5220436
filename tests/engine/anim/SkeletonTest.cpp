/*
 * Checks that a skeleton built under a scene object gives a complete, correctly nested and
 * plausibly proportioned set of bone transforms. Two routes lead to one: Skeleton::Build creates
 * the bone objects, while adding the component to an existing hierarchy binds to the children it
 * finds by name. The tests then look bones up by enum value and compare their transforms with the
 * humanoid description that supplies directions, lengths and rest positions. The later tests cover
 * what happens afterwards: a second build, destroyed bones and a return to the rest pose.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/HumanoidDescription.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace {

using AnimTesting::AnimTest;
using Engine::HumanBodyBones;
using Engine::HumanBones;
using Engine::SceneObject;
using Engine::Skeleton;

using SkeletonTest = AnimTest;

TEST_F(SkeletonTest, BuildNestsEveryBoneUnderItsParentWithTheHipsFirst) {
    SceneObject& root = SceneObject::Create("Fighter");
    // Exists before the build, so the hips can only be child 0 if Build puts them ahead of
    // children already there.
    SceneObject::Create("Props", &root.GetTransform());
    Skeleton& skeleton = Skeleton::Build(root);

    ASSERT_GE(root.GetTransform().ChildCount(), 2U);
    EXPECT_EQ(root.GetTransform().GetChild(0)->Owner().Name(), "Hips");
    EXPECT_EQ(root.GetTransform().GetChild(0), skeleton.GetBoneTransform(HumanBodyBones::Hips));
    EXPECT_TRUE(skeleton.IsComplete());
    for (HumanBodyBones bone : HumanBones::All()) {
        Engine::Transform* transform = skeleton.GetBoneTransform(bone);
        ASSERT_NE(transform, nullptr) << HumanBones::Name(bone);
        EXPECT_EQ(transform->Owner().Name(), HumanBones::Name(bone));
        const HumanBodyBones parent = HumanBones::Parent(bone);
        // A parent of LastBone means the bone has none, so its transform must hang directly from
        // the root object.
        const Engine::Transform* expectedParent = parent == HumanBodyBones::LastBone
                                                      ? &root.GetTransform()
                                                      : skeleton.GetBoneTransform(parent);
        EXPECT_EQ(transform->Parent(), expectedParent) << HumanBones::Name(bone);
        EXPECT_EQ(HumanBones::Parse(HumanBones::Name(bone)), bone);
    }
    // LastBone marks "no bone" and has no transform of its own, so looking it up gives null.
    EXPECT_EQ(skeleton.GetBoneTransform(HumanBodyBones::LastBone), nullptr);
    EXPECT_EQ(HumanBones::Parse("Tail"), std::nullopt);
}

TEST_F(SkeletonTest, RestPoseHasTheProportionsOfAStandingFighter) {
    SceneObject& root = SceneObject::Create("Fighter");
    // Moves the root off the origin so that bones placed without regard to it would show; the
    // world helper takes the same offset away again, leaving positions relative to the root.
    root.GetTransform().Position(glm::vec3(3, 0, -2));
    Skeleton& skeleton = Skeleton::Build(root);
    auto world = [&](HumanBodyBones bone) {
        return skeleton.GetBoneTransform(bone)->Position() - glm::vec3(3, 0, -2);
    };
    // The far end of a bone: its joint plus the described direction, turned by the joint's
    // rotation and stretched to the bone's length. Bones without a child, such as the head and
    // feet, can only be measured this way.
    auto tip = [&](HumanBodyBones bone) {
        const Engine::Transform& t = *skeleton.GetBoneTransform(bone);
        const Engine::HumanBoneDefinition& d = skeleton.Description().Bone(bone);
        return world(bone) + t.Rotation() * d.direction * d.length;
    };

    EXPECT_NEAR(tip(HumanBodyBones::Head).y, 1.8f, 1e-4f);
    EXPECT_NEAR(tip(HumanBodyBones::LeftFoot).y, 0.0f, 1e-4f);
    EXPECT_NEAR(tip(HumanBodyBones::RightFoot).y, 0.0f, 1e-4f);
    EXPECT_GT(tip(HumanBodyBones::LeftFoot).z, world(HumanBodyBones::LeftFoot).z);  // toes forward
    EXPECT_NEAR(world(HumanBodyBones::Hips).y, 1.0f, 1e-4f);
    EXPECT_LT(world(HumanBodyBones::LeftHand).x, 0.0f);  // left is −x
    EXPECT_NEAR(world(HumanBodyBones::LeftHand).x, -world(HumanBodyBones::RightHand).x, 1e-5f);
    // Measured from fingertip to fingertip, which should come close to the body height of 1.8.
    const float span = tip(HumanBodyBones::RightHand).x - tip(HumanBodyBones::LeftHand).x;
    EXPECT_NEAR(span, 1.8f, 0.05f);

    // Each segment of a chain reaches exactly to the next joint.
    const std::pair<HumanBodyBones, HumanBodyBones> segments[] = {
        {HumanBodyBones::Hips, HumanBodyBones::Spine},
        {HumanBodyBones::Spine, HumanBodyBones::Chest},
        {HumanBodyBones::Chest, HumanBodyBones::Head},
        {HumanBodyBones::LeftUpperArm, HumanBodyBones::LeftLowerArm},
        {HumanBodyBones::LeftLowerArm, HumanBodyBones::LeftHand},
        {HumanBodyBones::RightUpperArm, HumanBodyBones::RightLowerArm},
        {HumanBodyBones::RightLowerArm, HumanBodyBones::RightHand},
        {HumanBodyBones::LeftUpperLeg, HumanBodyBones::LeftLowerLeg},
        {HumanBodyBones::LeftLowerLeg, HumanBodyBones::LeftFoot},
        {HumanBodyBones::RightUpperLeg, HumanBodyBones::RightLowerLeg},
        {HumanBodyBones::RightLowerLeg, HumanBodyBones::RightFoot},
    };
    for (const auto& [bone, child] : segments) {
        EXPECT_NEAR(skeleton.BoneLength(bone), glm::length(world(child) - world(bone)), 1e-5f)
            << HumanBones::Name(bone);
        // Matching lengths alone would pass for a bone that points the wrong way, so the tip must
        // also land on the child's joint.
        EXPECT_NEAR(glm::length(tip(bone) - world(child)), 0.0f, 1e-5f) << HumanBones::Name(bone);
    }
    for (HumanBodyBones bone : HumanBones::All()) {
        EXPECT_GT(skeleton.BoneLength(bone), 0.0f);
        EXPECT_NEAR(skeleton.Description().RestPositionInRoot(bone).y, world(bone).y, 1e-5f);
    }
}

TEST_F(SkeletonTest, ProportionsScaleWithTheHeight) {
    const Engine::HumanoidDescription tall = Engine::HumanoidDescription::Fighter(1.8f);
    const Engine::HumanoidDescription small = Engine::HumanoidDescription::Fighter(0.9f);
    EXPECT_FLOAT_EQ(small.Height(), 0.9f);
    for (HumanBodyBones bone : HumanBones::All()) {
        // 0.9 is half of 1.8, so lengths and rest positions must all halve.
        EXPECT_NEAR(small.Bone(bone).length, tall.Bone(bone).length * 0.5f, 1e-6f);
        EXPECT_NEAR(
            glm::length(small.RestPositionInRoot(bone) - tall.RestPositionInRoot(bone) * 0.5f),
            0.0f, 1e-6f);
    }
}

TEST_F(SkeletonTest, ASecondBuildKeepsTheFirstSkeleton) {
    SceneObject& root = SceneObject::Create("Fighter");
    Skeleton& first = Skeleton::Build(root);
    // Starts capturing only after the first build, so the list below holds what the second one
    // logs: exactly one error and nothing else at that level.
    Engine::LogCapture log;
    Skeleton& second = Skeleton::Build(root);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error),
              std::vector<std::string>{"Skeleton::Build: 'Fighter' already has a skeleton"});
    // Only the hips sit directly under the root; a second set of bones would make this 2.
    EXPECT_EQ(root.GetTransform().ChildCount(), 1U);
}

TEST_F(SkeletonTest, FindsBonesByNameAndReportsDestroyedOnesAsMissing) {
    // A hierarchy made elsewhere (a template): a skeleton added afterwards binds by name.
    SceneObject& root = SceneObject::Create("Dummy");
    SceneObject& hips = SceneObject::Create("Hips", &root.GetTransform());
    SceneObject& spine = SceneObject::Create("Spine", &hips.GetTransform());
    SceneObject::Create("Head", &spine.GetTransform());
    // Added directly instead of through Build, so no bones are created; the lookups below work
    // without an explicit BindByName call.
    Skeleton& skeleton = root.AddComponent<Skeleton>();
    EXPECT_EQ(skeleton.GetBoneObject(HumanBodyBones::Hips), &hips);
    EXPECT_EQ(skeleton.GetBoneObject(HumanBodyBones::Spine), &spine);
    EXPECT_NE(skeleton.GetBoneObject(HumanBodyBones::Head), nullptr);
    EXPECT_EQ(skeleton.GetBoneObject(HumanBodyBones::Chest), nullptr);
    EXPECT_FALSE(skeleton.IsComplete());
    // Returns the number of bones found, here hips, spine and head. Binding again is harmless to
    // bones already bound.
    EXPECT_EQ(skeleton.BindByName(), 3U);

    // The destroyed bone reads as missing at once, before a frame has run. Its child, the head, is
    // checked after one frame, while the hips above it must stay bound.
    Engine::Destroy(spine);
    EXPECT_EQ(skeleton.GetBoneObject(HumanBodyBones::Spine), nullptr);
    Frames(1);
    EXPECT_EQ(skeleton.GetBoneObject(HumanBodyBones::Head), nullptr);
    EXPECT_EQ(skeleton.GetBoneObject(HumanBodyBones::Hips), &hips);
}

TEST_F(SkeletonTest, ResetToRestPoseUndoesMovedBones) {
    SceneObject& root = SceneObject::Create("Fighter");
    Skeleton& skeleton = Skeleton::Build(root);
    Engine::Transform& arm = *skeleton.GetBoneTransform(HumanBodyBones::LeftLowerArm);
    const glm::vec3 rest = arm.Position();
    // Turning the upper arm moves the lower arm through the hierarchy, and shifting the hips moves
    // everything. The reset therefore has to restore both rotations and positions, on bones other
    // than the one measured.
    skeleton.GetBoneTransform(HumanBodyBones::LeftUpperArm)->LocalEulerAngles(glm::vec3(0, 0, 80));
    skeleton.GetBoneTransform(HumanBodyBones::Hips)->LocalPosition(glm::vec3(0, 0.2f, 0));
    EXPECT_GT(glm::length(arm.Position() - rest), 0.1f);
    skeleton.ResetToRestPose();
    EXPECT_NEAR(glm::length(arm.Position() - rest), 0.0f, 1e-6f);
}

}  // namespace
