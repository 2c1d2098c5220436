/*
 * Tests the animator's IK pass on whole characters and the two-bone solver on bare points. The
 * fixture plays a held guard pose; the tests then set goals, weights and hints, call Evaluate, and
 * read the bones back in world space. Evaluate(0) is enough to solve again without moving the clip
 * on. Goals and weights stay set on the animator between calls, so tests that go through the limbs
 * one by one set a limb's weight back to 0 before the next. The Aimer component covers the other
 * route, where goals are set from OnAnimatorIK during a frame.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/anim/TwoBoneIK.h"
#include "engine/core/Objects.h"
#include "engine/math/Rotation.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace {

using AnimTesting::AnimTest;
using AnimTesting::Character;
using Engine::AvatarIKGoal;
using Engine::AvatarIKHint;
using Engine::HumanBodyBones;

// One limb as the tests see it: upper sits at the fixed root joint, lower at the elbow or knee,
// and end is the bone that has to arrive at the goal. The length of upper is the distance from
// root to middle joint, that of lower from middle joint to end.
struct Chain {
    AvatarIKGoal goal;
    HumanBodyBones upper;
    HumanBodyBones lower;
    HumanBodyBones end;
};

constexpr std::array<Chain, 4> kChains = {{
    {AvatarIKGoal::LeftHand, HumanBodyBones::LeftUpperArm, HumanBodyBones::LeftLowerArm,
     HumanBodyBones::LeftHand},
    {AvatarIKGoal::RightHand, HumanBodyBones::RightUpperArm, HumanBodyBones::RightLowerArm,
     HumanBodyBones::RightHand},
    {AvatarIKGoal::LeftFoot, HumanBodyBones::LeftUpperLeg, HumanBodyBones::LeftLowerLeg,
     HumanBodyBones::LeftFoot},
    {AvatarIKGoal::RightFoot, HumanBodyBones::RightUpperLeg, HumanBodyBones::RightLowerLeg,
     HumanBodyBones::RightFoot},
}};

glm::vec3 At(const Character& c, HumanBodyBones bone) {
    return c.Bone(bone).Position();
}

// Bends the elbows and knees a little and turns the chest, so IK starts from a posed body.
Engine::AnimationClip& AddGuardPose(Engine::AnimationClip& clip) {
    // A single key at time 0 holds the pose for the whole clip, so the tests may evaluate at any
    // time and meet the same body. The elbows turn by opposite signs because the arms mirror each
    // other.
    clip.AddBoneEulerKey(HumanBodyBones::LeftLowerArm, 0.0f, glm::vec3(0, 60, 0));
    clip.AddBoneEulerKey(HumanBodyBones::RightLowerArm, 0.0f, glm::vec3(0, -60, 0));
    clip.AddBoneEulerKey(HumanBodyBones::LeftLowerLeg, 0.0f, glm::vec3(20, 0, 0));
    clip.AddBoneEulerKey(HumanBodyBones::RightLowerLeg, 0.0f, glm::vec3(20, 0, 0));
    clip.AddBoneEulerKey(HumanBodyBones::Chest, 0.0f, glm::vec3(0, 15, 0));
    return clip;
}

class AnimatorIK : public AnimTest {
protected:
    AnimatorIK() {
        Engine::AnimationClip& guard = AddGuardPose(NewClip("Guard", 1.0f, true));
        controller.BaseLayer().AddState("Guard", &guard);
        fighter = MakeCharacter();
        fighter.animator->Controller(&controller);
    }

    // Initialised before the constructor body runs, which already adds a state to it.
    Engine::AnimatorController& controller = NewController("IK");
    Character fighter;
};

TEST_F(AnimatorIK, EveryLimbReachesAGoalWithinItsReach) {
    // Moves and turns the character away from the origin, so a solver that mixed up local and
    // world space would miss the goals.
    fighter.root->GetTransform().SetPositionAndRotation(
        glm::vec3(1, 0, -3), Engine::Rotation::FromEuler(glm::vec3(0, 70, 0)));
    fighter.animator->Evaluate(0.0f);
    // Goals around the root joint of each limb, from nearly folded to nearly straight.
    const glm::vec3 directions[] = {
        {0, -1, 0.2f}, {0.5f, 0.3f, 1}, {-1, 0.2f, -0.4f}, {0.3f, -0.8f, -0.6f}};
    // Shares of the straight limb's length. With bones of 0.3 and 0.25, a fraction of 0.97 puts
    // the goal 0.5335 from the root. The lowest one must stay above the difference of the two
    // bones divided by their sum, here 0.05 / 0.55, or the limb could not fold far enough.
    const float fractions[] = {0.3f, 0.6f, 0.97f};
    for (const Chain& chain : kChains) {
        const float upperLength = fighter.skeleton->BoneLength(chain.upper);
        const float lowerLength = fighter.skeleton->BoneLength(chain.lower);
        for (const glm::vec3& direction : directions) {
            for (float fraction : fractions) {
                // Read before the solve, so the check further down can tell whether IK shifted the
                // root joint.
                const glm::vec3 root = At(fighter, chain.upper);
                const glm::vec3 goal =
                    root + glm::normalize(direction) * fraction * (upperLength + lowerLength);
                fighter.animator->SetIKPosition(chain.goal, goal);
                fighter.animator->SetIKPositionWeight(chain.goal, 1.0f);
                fighter.animator->Evaluate(0.0f);
                EXPECT_LT(glm::length(At(fighter, chain.end) - goal), 1e-3f)
                    << Engine::HumanBones::Name(chain.end) << " fraction " << fraction;
                EXPECT_LT(glm::length(At(fighter, chain.upper) - root), 1e-6f);
                // The solve may turn the bones but not stretch them; the end could otherwise hit
                // the goal with a deformed limb.
                EXPECT_NEAR(glm::length(At(fighter, chain.lower) - At(fighter, chain.upper)),
                            upperLength, 1e-4f);
                EXPECT_NEAR(glm::length(At(fighter, chain.end) - At(fighter, chain.lower)),
                            lowerLength, 1e-4f);
            }
        }
        fighter.animator->SetIKPositionWeight(chain.goal, 0.0f);
    }
}

TEST_F(AnimatorIK, AGoalOutOfReachGetsTheLimbPointingStraightAtIt) {
    const glm::vec3 goals[] = {{4, 1.5f, 2}, {-3, 0, 0.5f}, {0.2f, -2, 0}, {0, 6, 0}};
    for (const Chain& chain : kChains) {
        for (const glm::vec3& goal : goals) {
            fighter.animator->SetIKPosition(chain.goal, goal);
            fighter.animator->SetIKPositionWeight(chain.goal, 1.0f);
            fighter.animator->Evaluate(0.0f);
            const glm::vec3 root = At(fighter, chain.upper);
            const glm::vec3 toGoal = glm::normalize(goal - root);
            const glm::vec3 toMiddle = glm::normalize(At(fighter, chain.lower) - root);
            const glm::vec3 toEnd = glm::normalize(At(fighter, chain.end) - root);
            // A dot product above 1 - 1e-5 allows about 0.26° between the two directions. Middle
            // joint and end both lying on the line to the goal, at the full summed length, means
            // the limb is straight.
            EXPECT_GT(glm::dot(toMiddle, toGoal), 1.0f - 1e-5f)
                << Engine::HumanBones::Name(chain.end);
            EXPECT_GT(glm::dot(toEnd, toGoal), 1.0f - 1e-5f) << Engine::HumanBones::Name(chain.end);
            EXPECT_NEAR(glm::length(At(fighter, chain.end) - root),
                        fighter.skeleton->BoneLength(chain.upper) +
                            fighter.skeleton->BoneLength(chain.lower),
                        1e-4f);
        }
        fighter.animator->SetIKPositionWeight(chain.goal, 0.0f);
    }
}

TEST_F(AnimatorIK, WeightZeroLeavesTheAnimatedPoseAndWeightsBlendTowardsTheGoal) {
    // Shares the controller but gets no goals, so it shows what the animation alone would give at
    // the same 0.3 s.
    Character plain = MakeCharacter("Plain");
    plain.animator->Controller(&controller);
    plain.animator->Evaluate(0.3f);
    const glm::vec3 animatedHand = At(plain, HumanBodyBones::RightHand);
    const glm::vec3 goal = At(plain, HumanBodyBones::RightUpperArm) + glm::vec3(0.1f, -0.3f, 0.3f);
    for (const Chain& chain : kChains) {
        // Positions and rotations are set here without any weight, so the comparison below relies
        // on both weights starting at 0.
        fighter.animator->SetIKPosition(chain.goal, goal);
        fighter.animator->SetIKRotation(chain.goal,
                                        Engine::Rotation::FromEuler(glm::vec3(40, 0, 0)));
    }
    fighter.animator->Evaluate(0.3f);
    for (Engine::HumanBodyBones bone : Engine::HumanBones::All()) {
        // Compared without a tolerance: at weight 0 the limb must keep the sampled rotation
        // itself, not one that was solved and blended back.
        EXPECT_EQ(fighter.Bone(bone).LocalRotation(), plain.Bone(bone).LocalRotation())
            << Engine::HumanBones::Name(bone);
        EXPECT_EQ(fighter.Bone(bone).LocalPosition(), plain.Bone(bone).LocalPosition());
    }

    fighter.animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 0.5f);
    fighter.animator->Evaluate(0.0f);
    // Weight 0.5 puts the hand midway between its animated place and the goal. Evaluate(0) kept
    // the clip at 0.3 s, so animatedHand still holds.
    EXPECT_LT(glm::length(At(fighter, HumanBodyBones::RightHand) - (animatedHand + goal) * 0.5f),
              1e-3f);
    // The left arm has a goal as well, but its weight is still 0, so the right hand's weight must
    // not reach it.
    EXPECT_EQ(fighter.Bone(HumanBodyBones::LeftLowerArm).LocalRotation(),
              plain.Bone(HumanBodyBones::LeftLowerArm).LocalRotation());
}

TEST_F(AnimatorIK, ARotationGoalTurnsTheHandOrFoot) {
    const glm::quat goal = Engine::Rotation::FromEuler(glm::vec3(30, 120, -10));
    for (const Chain& chain : kChains) {
        fighter.animator->SetIKRotation(chain.goal, goal);
        fighter.animator->SetIKRotationWeight(chain.goal, 1.0f);
    }
    fighter.animator->Evaluate(0.0f);
    for (const Chain& chain : kChains) {
        EXPECT_LT(Engine::Rotation::Angle(fighter.Bone(chain.end).Rotation(), goal), 0.05f);
    }
    fighter.animator->SetIKRotationWeight(AvatarIKGoal::LeftHand, 0.5f);
    fighter.animator->Evaluate(0.0f);
    const float half =
        Engine::Rotation::Angle(fighter.Bone(HumanBodyBones::LeftHand).Rotation(), goal);
    // At full weight the hand was within 0.05° of the goal. Being more than 1° off now shows that
    // half the weight stops it on the way.
    EXPECT_GT(half, 1.0f);
    EXPECT_LT(half, 179.0f);
}

TEST_F(AnimatorIK, TheHintDecidesWhichWayTheKneeBends) {
    const glm::vec3 hip = At(fighter, HumanBodyBones::LeftUpperLeg);
    const glm::vec3 goal = hip + glm::vec3(0, -0.6f, 0);  // folded: the knee must go somewhere
    fighter.animator->SetIKPosition(AvatarIKGoal::LeftFoot, goal);
    fighter.animator->SetIKPositionWeight(AvatarIKGoal::LeftFoot, 1.0f);
    fighter.animator->SetIKHintPositionWeight(AvatarIKHint::LeftKnee, 1.0f);
    for (float side : {1.0f, -1.0f}) {
        fighter.animator->SetIKHintPosition(AvatarIKHint::LeftKnee,
                                            hip + glm::vec3(0, -0.3f, side));
        fighter.animator->Evaluate(0.0f);
        // Multiplying by side lets one check serve both directions: with the hint behind, at side
        // -1, a knee at z = -0.2 gives 0.2 and passes.
        EXPECT_GT(At(fighter, HumanBodyBones::LeftLowerLeg).z * side, 0.1f) << side;
        EXPECT_LT(glm::length(At(fighter, HumanBodyBones::LeftFoot) - goal), 1e-3f);
    }
    // Without a hint a straight leg folds forwards.
    Character straight = MakeCharacter("Straight");
    straight.animator->SetIKPosition(
        AvatarIKGoal::RightFoot,
        At(straight, HumanBodyBones::RightUpperLeg) + glm::vec3(0, -0.6f, 0));
    straight.animator->SetIKPositionWeight(AvatarIKGoal::RightFoot, 1.0f);
    straight.animator->Evaluate(0.0f);
    EXPECT_GT(At(straight, HumanBodyBones::RightLowerLeg).z, 0.1f);
}

// Counts OnAnimatorIK per layer and aims the right hand at a target from there, weighted by a
// field that an animation curve drives (as a fighter aims at its opponent's head).
class Aimer : public Engine::Component {
public:
    // Built with parentheses because braces would make a vector of the two values 4 and 0. The
    // test has three layers, so the fourth counter has to stay 0.
    std::vector<int> calls = std::vector<int>(4, 0);
    float rightHandIk = 0.0f;
    glm::vec3 target{0.0f};

protected:
    void OnAnimatorIK(int layer) override {
        // at() throws for an index outside 0 to 3, a negative one included, since the cast turns
        // it into a huge value.
        ++calls.at(static_cast<size_t>(layer));
        Engine::Animator* animator = Owner().GetComponent<Engine::Animator>();
        animator->SetIKPosition(AvatarIKGoal::RightHand, target);
        animator->SetIKPositionWeight(AvatarIKGoal::RightHand, rightHandIk);
    }
};

TEST_F(AnimatorIK, OnAnimatorIKRunsOncePerFramePerIKLayerBeforeTheSolve) {
    Engine::AnimationClip& reach = NewClip("Reach", 1.0f, false);
    reach.SetCurve("rightHandIk", Engine::AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.0f));
    // The new clip has a curve but no bone keys, so the arm's movement comes from IK.
    controller.BaseLayer().FindState("Guard")->clip = &reach;
    controller.AddLayer("Face").AddState("Look", nullptr);
    Engine::AnimatorControllerLayer& noIK = controller.AddLayer("Plain");
    noIK.ikPass = false;
    noIK.AddState("Still", nullptr);
    // The constructor assigned the controller while it had one layer; assigning it again starts
    // the animator with all three.
    fighter.animator->Controller(&controller);
    Aimer& aimer = fighter.root->AddComponent<Aimer>();
    fighter.animator->BindCurve(
        "rightHandIk", [&](float v) { aimer.rightHandIk = v; }, &aimer);
    aimer.target = At(fighter, HumanBodyBones::RightUpperArm) + glm::vec3(0.1f, 0.2f, 0.4f);

    Frames(40);  // past 0.5 s: the curve has reached 1
    // "Guard" and "Face" run the IK pass, giving one call per frame each, even though "Face" plays
    // no clip. "Plain" has ikPass off, and index 3 is no layer at all.
    EXPECT_EQ(aimer.calls, (std::vector<int>{40, 40, 0, 0}));
    EXPECT_FLOAT_EQ(aimer.rightHandIk, 1.0f);
    EXPECT_LT(glm::length(At(fighter, HumanBodyBones::RightHand) - aimer.target), 1e-3f);

    // A disabled receiver is not called; a skeleton-less animator calls nobody.
    aimer.Enabled(false);
    Frames(2);
    EXPECT_EQ(aimer.calls[0], 40);
}

TEST_F(AnimatorIK, TwoBoneSolverHandlesDegenerateInput) {
    using Engine::TwoBoneIK;
    // A straight chain of two bones, each 1 long, pointing down from the origin.
    const glm::vec3 a(0, 0, 0), b(0, -1, 0), c(0, -2, 0);
    // A target on the root leaves the middle joint alone; zero-length bones too.
    EXPECT_EQ(TwoBoneIK::SolveMiddle(a, b, c, a, glm::vec3(0, 0, 1)), b);
    EXPECT_EQ(TwoBoneIK::SolveMiddle(a, a, c, c, glm::vec3(0, 0, 1)), a);
    // A bend direction along the chain still gives a valid bend.
    const glm::vec3 middle =
        TwoBoneIK::SolveMiddle(a, b, c, glm::vec3(0, -1, 0), glm::vec3(0, -1, 0));
    // Root and target are 1 apart and both bones are 1 long, so the middle joint must form an
    // equilateral triangle with them, about 0.866 to the side. The bend direction has no sideways
    // part, so the solver must find one itself.
    EXPECT_NEAR(glm::length(middle - a), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(glm::vec3(0, -1, 0) - middle), 1.0f, 1e-5f);
}

}  // namespace
