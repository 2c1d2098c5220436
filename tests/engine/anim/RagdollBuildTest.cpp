/*
 * Checks how a ragdoll is put together from a skeleton, and how it holds up to a limp fall, a
 * second build, a missing bone, bad settings or weights, and being torn down in either order. The
 * tests build one directly with Build or through the fixture's MakeFighter. They then hold the
 * controller's bodies and joints against kRagdollBones, and its joint descriptions against the
 * Bullet constraints behind them. LimitExcess works out a joint's bend from the body rotations
 * alone, so the limits are judged apart from the solver that enforces them.
 */
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/anim/PoseMath.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/physics/CapsuleCollider.h"
#include "tests/engine/anim/RagdollTestSupport.h"

namespace {

using Engine::HumanBodyBones;
using Engine::RagdollJoint;
using Engine::RagdollJointKind;
using Engine::Rigidbody;
using RagdollTesting::Fighter;
using RagdollTesting::RagdollTest;

// The order counts: body i is expected on entry i, and joint i on entry i + 1, because the hips
// hang from nothing. Twelve entries therefore mean twelve bodies and eleven joints.
const std::vector<HumanBodyBones> kRagdollBones = {
    HumanBodyBones::Hips,          HumanBodyBones::Spine,         HumanBodyBones::Chest,
    HumanBodyBones::Head,          HumanBodyBones::LeftUpperArm,  HumanBodyBones::LeftLowerArm,
    HumanBodyBones::RightUpperArm, HumanBodyBones::RightLowerArm, HumanBodyBones::LeftUpperLeg,
    HumanBodyBones::LeftLowerLeg,  HumanBodyBones::RightUpperLeg, HumanBodyBones::RightLowerLeg};

std::string NameOf(HumanBodyBones bone) {
    return std::string(Engine::HumanBones::Name(bone));
}

// The character is moved, turned half round and given a raised arm before the build, so a body
// placed from the rest pose or in the wrong space would miss its bone.
TEST_F(RagdollTest, HipsAreTheFirstChildAndEachBoneHasABodyOnIt) {
    AnimTesting::Character character = MakeCharacter("Opponent");
    character.root->GetTransform().Position(glm::vec3(0.3f, 0.0f, 0.8f));
    character.root->GetTransform().Rotation(
        glm::angleAxis(Engine::MathUtil::PI, glm::vec3(0.0f, 1.0f, 0.0f)));
    character.Bone(HumanBodyBones::LeftUpperArm).LocalEulerAngles(glm::vec3(0.0f, 20.0f, 50.0f));
    Engine::SceneObject& root = Engine::SceneObject::Create("Ragdoll");
    root.Layer(9);
    // With a child there before the build, finding the hips at index 0 shows that they are put in
    // front of it rather than appended. The root then counts 12 + 1 = 13 children.
    Engine::SceneObject::Create("AlreadyThere", &root.GetTransform());
    Engine::RagdollSettings settings;
    settings.totalMass = 80.0f;

    Engine::RagdollController& ragdoll =
        Engine::RagdollController::Build(root, *character.skeleton, settings);

    // An ASSERT, because the lines after it dereference the hips.
    ASSERT_NE(ragdoll.Hips(), nullptr);
    EXPECT_EQ(root.GetTransform().GetChild(0), ragdoll.Hips());
    EXPECT_EQ(ragdoll.Hips()->Owner().Name(), "Hips");
    EXPECT_EQ(root.GetTransform().ChildCount(), kRagdollBones.size() + 1);
    ASSERT_EQ(ragdoll.Rigidbodies().size(), kRagdollBones.size());
    EXPECT_EQ(ragdoll.Target(), character.skeleton);
    EXPECT_NE(root.GetComponent<Engine::MuscleGroupScaling>(), nullptr);

    float mass = 0.0f;
    for (size_t i = 0; i < kRagdollBones.size(); ++i) {
        const HumanBodyBones bone = kRagdollBones[i];
        SCOPED_TRACE(NameOf(bone));
        Rigidbody* body = ragdoll.GetBody(bone);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(ragdoll.Rigidbodies()[i], body);
        EXPECT_EQ(body->Name(), NameOf(bone));
        EXPECT_EQ(body->Owner().Layer(), 9);
        EXPECT_EQ(body->GetTransform().Parent(), &root.GetTransform());
        EXPECT_TRUE(body->IsInWorld());
        EXPECT_FALSE(body->IsKinematic());
        const Engine::Transform& target = character.Bone(bone);
        EXPECT_LT(glm::length(body->Position() - target.Position()), 1e-4f);
        EXPECT_LT(Engine::Rotation::Angle(body->Rotation(), target.Rotation()), 0.1f);
        // The collider must be the only one, solid, and attached to this same body; a shape
        // claimed by another body would move with the wrong bone.
        const auto colliders = body->Owner().GetComponents<Engine::Collider>();
        ASSERT_EQ(colliders.size(), 1u);
        EXPECT_FALSE(colliders[0]->IsTrigger());
        EXPECT_EQ(colliders[0]->AttachedRigidbody(), body);
        // The shape lies along the bone, from its joint towards its tip.
        const glm::vec3 tip =
            target.TransformPoint(character.skeleton->Description().Bone(bone).direction *
                                  character.skeleton->BoneLength(bone));
        // The nearest point of the collider to the bone's midpoint must be that midpoint, which
        // holds only if the midpoint lies in or on the shape. A shape centred on the joint, or
        // pointing the wrong way, would leave a gap.
        EXPECT_LT(glm::length(colliders[0]->ClosestPoint((target.Position() + tip) * 0.5f) -
                              (target.Position() + tip) * 0.5f),
                  1e-4f);
        mass += body->Mass();
    }
    EXPECT_NEAR(mass, 80.0f, 1e-3f);
    // The chain ends at the forearms and lower legs, so GetBody answers null for hands and feet
    // and callers have to allow for that.
    for (HumanBodyBones bone : {HumanBodyBones::LeftHand, HumanBodyBones::RightHand,
                                HumanBodyBones::LeftFoot, HumanBodyBones::RightFoot}) {
        EXPECT_EQ(ragdoll.GetBody(bone), nullptr) << NameOf(bone);
    }
}

// Ties each joint's description to the constraint of the same index: same two bodies, matching
// type, same limits.
TEST_F(RagdollTest, EveryBodyHangsFromItsParentBoneByALimitedJoint) {
    Fighter fighter = MakeFighter("Player", -0.8f, 1.0f);
    const auto joints = fighter.ragdoll->Joints();
    ASSERT_EQ(joints.size(), kRagdollBones.size() - 1);
    for (size_t i = 0; i < joints.size(); ++i) {
        const RagdollJoint& joint = joints[i];
        SCOPED_TRACE(NameOf(joint.bone));
        EXPECT_EQ(joint.bone, kRagdollBones[i + 1]);
        EXPECT_EQ(joint.parent, Engine::HumanBones::Parent(joint.bone));
        const bool knee = joint.bone == HumanBodyBones::LeftLowerLeg ||
                          joint.bone == HumanBodyBones::RightLowerLeg;
        EXPECT_EQ(joint.kind, knee ? RagdollJointKind::Hinge : RagdollJointKind::Ball);

        btTypedConstraint* native = fighter.ragdoll->NativeJoint(i);
        ASSERT_NE(native, nullptr);
        // The parent is body A and the child body B. Addresses are compared, so the constraint
        // must join the very bodies the controller hands out.
        EXPECT_EQ(&native->getRigidBodyA(), fighter.ragdoll->GetBody(joint.parent)->NativeBody());
        EXPECT_EQ(&native->getRigidBodyB(), fighter.ragdoll->GetBody(joint.bone)->NativeBody());
        if (joint.kind == RagdollJointKind::Hinge) {
            // Knees bend backwards a long way and forwards hardly at all.
            EXPECT_LT(joint.lowerLimit, 0.0f);
            // In radians: the knee may go less than about 11 degrees (0.2) the one way and must
            // reach more than about 115 (2.0) the other.
            EXPECT_GT(joint.lowerLimit, -0.2f);
            EXPECT_GT(joint.upperLimit, 2.0f);
            // The cast gives null for any other constraint type, so this also proves that the
            // described kind is the one simulated.
            auto* hinge = dynamic_cast<btHingeConstraint*>(native);
            ASSERT_NE(hinge, nullptr);
            EXPECT_FLOAT_EQ(hinge->getLowerLimit(), joint.lowerLimit);
            EXPECT_FLOAT_EQ(hinge->getUpperLimit(), joint.upperLimit);
        } else {
            for (float span : {joint.swingSpan1, joint.swingSpan2, joint.twistSpan}) {
                EXPECT_GT(span, 0.3f);
                EXPECT_LT(span, 1.7f);
            }
            auto* cone = dynamic_cast<btConeTwistConstraint*>(native);
            ASSERT_NE(cone, nullptr);
            EXPECT_FLOAT_EQ(cone->getSwingSpan1(), joint.swingSpan1);
            EXPECT_FLOAT_EQ(cone->getTwistSpan(), joint.twistSpan);
        }
    }
    // One index past the end (11 here) has to give null, not read beyond the list.
    EXPECT_EQ(fighter.ragdoll->NativeJoint(joints.size()), nullptr);
}

// How far a joint is past its limits, in radians (negative inside them).
float LimitExcess(const Engine::RagdollController& ragdoll, const RagdollJoint& joint) {
    // Both joint frames are taken to world space, each through the body that carries it. Where the
    // two coincide the joint stands at angle zero.
    const glm::quat parent = ragdoll.GetBody(joint.parent)->Rotation() * joint.frameInParent;
    const glm::quat child = ragdoll.GetBody(joint.bone)->Rotation() * joint.frameInChild;
    if (joint.kind == RagdollJointKind::Hinge) {
        // A hinge turns about its z axis only, within its limits.
        glm::quat relative = glm::inverse(parent) * child;
        // q and -q are the same rotation, but only w >= 0 gives an angle between -pi and pi. A
        // turn of -0.1 stored as w = -0.99875, z = 0.04998 would otherwise read as about 6.18.
        relative = relative.w < 0.0f ? -relative : relative;
        const float angle = 2.0f * std::atan2(relative.z, relative.w);
        const float offAxis = std::acos(
            std::min(1.0f, glm::dot(parent * glm::vec3(0, 0, 1), child * glm::vec3(0, 0, 1))));
        // The worst of three excesses. With limits -0.1 and 2.4, an angle of 2.5 and 0.02 off axis
        // they are -2.6, 0.1 and 0.02, so the result is 0.1. The off-axis angle is never negative,
        // so a hinge reports at least 0.
        return std::max({joint.lowerLimit - angle, angle - joint.upperLimit, offAxis});
    }
    // A ball joint's child axis stays in the cone about the parent's; the turn about it left
    // once the swing is taken out stays within the twist span.
    const glm::vec3 parentAxis = parent * glm::vec3(1, 0, 0);
    const glm::vec3 childAxis = child * glm::vec3(1, 0, 0);
    // The clamp keeps rounding from pushing the dot product past 1 in size, where acos gives NaN.
    const float swing = std::acos(std::clamp(glm::dot(parentAxis, childAxis), -1.0f, 1.0f));
    const glm::quat twist =
        glm::inverse(Engine::PoseMath::FromTo(parentAxis, childAxis) * parent) * child;
    // Taking absolute values folds the twist into 0 to pi, so both directions meet the same span
    // and the sign of the quaternion drops out: a twist of -0.4 reads as 0.4.
    const float twistAngle = 2.0f * std::atan2(std::abs(twist.x), std::abs(twist.w));
    // The cone counts as round with the wider span. With spans 0.5 and 1.2, a swing of 1.0 gives
    // -0.2 whichever way it leans.
    return std::max(swing - std::max(joint.swingSpan1, joint.swingSpan2),
                    twistAngle - joint.twistSpan);
}

TEST_F(RagdollTest, ALimpBodyFallsAndComesToRestWithinItsLimits) {
    Fighter fighter = MakeFighter("Player", 0.0f, 1.0f);
    Play(fighter, GuardClip());
    Frames(20);
    fighter.ragdoll->State(Engine::RagdollState::Dead);
    KnockBack(fighter);
    float worstWhileFalling = -1.0f;
    for (int frame = 0; frame < 200; ++frame) {
        if (frame == 60) {
            // A blow to one arm once it is down.
            fighter.ragdoll->GetBody(HumanBodyBones::LeftLowerArm)
                ->AddForce(glm::vec3(0.0f, 5.0f, 10.0f), Engine::ForceMode::VelocityChange);
        }
        Frames(1);
        ASSERT_TRUE(AllFinite(fighter)) << "frame " << frame;
        for (const RagdollJoint& joint : fighter.ragdoll->Joints()) {
            // Keeps the worst joint of all 200 steps, whereas the check after the loop looks only
            // at the final pose.
            worstWhileFalling = std::max(worstWhileFalling, LimitExcess(*fighter.ragdoll, joint));
        }
    }
    // The simulation's limits give while the blows last...
    EXPECT_LT(worstWhileFalling, 1.0f);
    // ...and hold once the body lies still (up to the give of a body resting on them).
    for (const RagdollJoint& joint : fighter.ragdoll->Joints()) {
        // About 11 degrees, against the 57 allowed during the fall.
        EXPECT_LT(LimitExcess(*fighter.ragdoll, joint), 0.2f) << NameOf(joint.bone);
    }
}

// A second Build on the same root must hand back the existing controller, add no bodies and log an
// error.
TEST_F(RagdollTest, BuildingTwiceKeepsTheFirstRagdoll) {
    Fighter fighter = MakeFighter("Player", 0.0f, 1.0f);
    const size_t children = fighter.ragdollRoot->GetTransform().ChildCount();
    Engine::LogCapture log;
    Engine::RagdollController& again =
        Engine::RagdollController::Build(*fighter.ragdollRoot, *fighter.character.skeleton);
    EXPECT_EQ(&again, fighter.ragdoll);
    EXPECT_EQ(fighter.ragdollRoot->GetTransform().ChildCount(), children);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "RagdollController::Build: 'PlayerRagdoll' already has a ragdoll"));
}

TEST_F(RagdollTest, AMissingBoneIsLeftOutWithTheBodiesBelowIt) {
    AnimTesting::Character character = MakeCharacter("Player");
    // The bone has to be gone by the time Build looks for it, and no frame runs in between.
    Engine::DestroyImmediate(character.Bone(HumanBodyBones::LeftUpperArm).Owner());
    Engine::SceneObject& root = Engine::SceneObject::Create("Ragdoll");
    Engine::LogCapture log;
    Engine::RagdollController& ragdoll =
        Engine::RagdollController::Build(root, *character.skeleton);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "RagdollController::Build: the skeleton of 'Player' has no bone "
                             "LeftUpperArm; no body for it or below it"));
    // The upper arm takes the forearm with it: 12 - 2 = 10 bodies, and 10 - 1 = 9 joints.
    EXPECT_EQ(ragdoll.Rigidbodies().size(), kRagdollBones.size() - 2);
    EXPECT_EQ(ragdoll.Joints().size(), kRagdollBones.size() - 3);
    EXPECT_EQ(ragdoll.GetBody(HumanBodyBones::LeftLowerArm), nullptr);
    EXPECT_NE(ragdoll.GetBody(HumanBodyBones::RightLowerArm), nullptr);
    // What is there still stands.
    Frames(50);
    // This test calls Build itself, so it wraps the pieces in a Fighter by hand to use
    // MaxBoneError.
    Fighter view{character, &root, &ragdoll, 1.0f};
    EXPECT_LT(MaxBoneError(view), 0.01f);
}

TEST_F(RagdollTest, SettingsOutOfRangeAreClampedWithAWarning) {
    Engine::RagdollSettings settings;
    settings.muscleResponse = 5.0f;
    settings.totalMass = -1.0f;
    // NaN needs a check of its own: its comparisons are false, so std::clamp would hand it back
    // unchanged.
    settings.pinPower = std::numeric_limits<float>::quiet_NaN();
    Engine::LogCapture log;
    Fighter fighter = MakeFighter("Player", 0.0f, 1.0f, settings);
    // One warning for each bad field. The capture is opened before MakeFighter because the build
    // happens in there.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 3u);
    EXPECT_FLOAT_EQ(fighter.ragdoll->Settings().muscleResponse, 1.0f);
    // For mass and pin power only the range is pinned down, so the replacement values may change
    // without breaking this test.
    EXPECT_GT(fighter.ragdoll->Settings().totalMass, 0.0f);
    EXPECT_GE(fighter.ragdoll->Settings().pinPower, 1.0f);
    Frames(50);
    EXPECT_TRUE(AllFinite(fighter));
    EXPECT_LT(MaxBoneError(fighter), 0.01f);
}

TEST_F(RagdollTest, WeightsAreClampedAndNonFiniteWeightsRefused) {
    Fighter fighter = MakeFighter("Player", 0.0f, 1.0f);
    Engine::RagdollController& ragdoll = *fighter.ragdoll;
    EXPECT_FLOAT_EQ(ragdoll.MuscleWeight(), 1.0f);
    EXPECT_FLOAT_EQ(ragdoll.PinWeight(), 1.0f);
    EXPECT_EQ(ragdoll.State(), Engine::RagdollState::Alive);
    EXPECT_EQ(ragdoll.Mode(), Engine::RagdollMode::Active);
    ragdoll.MuscleWeight(2.0f);
    ragdoll.PinWeight(-1.0f);
    EXPECT_FLOAT_EQ(ragdoll.MuscleWeight(), 1.0f);
    EXPECT_FLOAT_EQ(ragdoll.PinWeight(), 0.0f);
    // Set to a value that is neither end of the range, so that a refused infinity can be told from
    // one clamped to 1.
    ragdoll.PinWeight(0.65f);
    Engine::LogCapture log;
    ragdoll.MuscleWeight(std::numeric_limits<float>::quiet_NaN());
    ragdoll.PinWeight(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(ragdoll.MuscleWeight(), 1.0f);
    EXPECT_FLOAT_EQ(ragdoll.PinWeight(), 0.65f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
}

TEST_F(RagdollTest, DestroyingTheRagdollTakesItsJointsOutOfTheWorld) {
    Fighter fighter = MakeFighter("Player", 0.0f, 1.0f);
    // Counts the constraints of the whole world, so the test relies on nothing else adding one.
    const int constraints = World().NativeWorld().getNumConstraints();
    EXPECT_EQ(constraints, static_cast<int>(kRagdollBones.size() - 1));
    // Destroys the controller alone, not its object, so the root and the bodies under it outlive
    // the joints.
    Engine::Destroy(*fighter.ragdoll);
    Frames(1);
    EXPECT_EQ(World().NativeWorld().getNumConstraints(), 0);
    // The bodies stay, now free of each other; destroying them later is as safe.
    EXPECT_EQ(fighter.ragdollRoot->GetTransform().ChildCount(), kRagdollBones.size());
    Frames(10);
    Engine::Destroy(*fighter.ragdollRoot);
    Frames(2);
    EXPECT_EQ(World().BodyCount(), 0u);
}

TEST_F(RagdollTest, DestroyingTheBodiesFirstLeavesTheControllerHarmless) {
    Fighter fighter = MakeFighter("Player", 0.0f, 1.0f);
    Play(fighter, GuardClip());
    Frames(10);
    // The hips are spared so that the controller still has one live body to drive while the rest
    // vanish.
    for (Rigidbody* body : fighter.ragdoll->Rigidbodies()) {
        if (body->Name() != "Hips") {
            Engine::Destroy(body->Owner());
        }
    }
    Frames(20);
    // The controller has to drop destroyed bodies from its list. Each of the eleven joints has
    // lost at least its child body, so none may stay in the world.
    EXPECT_EQ(fighter.ragdoll->Rigidbodies().size(), 1u);
    EXPECT_EQ(World().NativeWorld().getNumConstraints(), 0);
    EXPECT_TRUE(AllFinite(fighter));
    // Next the target goes as well: Target() must turn null instead of dangling, and the remaining
    // body must stay finite with nothing to follow.
    Engine::Destroy(fighter.character.root);
    Frames(20);
    EXPECT_EQ(fighter.ragdoll->Target(), nullptr);
    EXPECT_TRUE(AllFinite(fighter));
}

}  // namespace
