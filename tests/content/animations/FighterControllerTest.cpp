/*
 * Checks the fighter's animator controller first as data and then in motion. The data test walks
 * the loaded layer and compares its parameters, states and transitions with the clip list. The
 * playing tests set triggers on a live animator, step it by hand and look at the current and next
 * state. The brawl tests let components do the driving instead: one fires seeded random triggers,
 * the other feeds IK goals with weights that the clip curves write into it. Both brawl tests share
 * one routine that returns the final poses, an allocation count and a finiteness flag.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "tests/content/animations/FighterAnimationTest.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

using AnimationContent::FighterAnimationTest;
using AnimationContent::FighterPose;
using Engine::AnimatorConditionMode;
using Engine::AnimatorControllerParameterType;
using Engine::HumanBodyBones;

using AnimationContent::kAttackClips;

// Returns the first any-state transition that leads to the given state, or null if there is none.
// The pointer refers into the layer, so it is good only while the loaded set lives.
const Engine::AnimatorStateTransition* AnyStateTo(const Engine::AnimatorControllerLayer& layer,
                                                  std::string_view state) {
    for (const Engine::AnimatorStateTransition& transition : layer.anyStateTransitions) {
        if (transition.destination == state) {
            return &transition;
        }
    }
    return nullptr;
}

TEST(FighterControllerContent, DeclaresATriggerAndAStatePerAttack) {
    const AnimationContent::FighterAnimationSet set = AnimationContent::FighterAnimationSet::Load();
    ASSERT_TRUE(set.controller.has_value());
    const Engine::AnimatorController& controller = *set.controller;
    EXPECT_EQ(controller.Name(), "Fighter");
    ASSERT_EQ(controller.Layers().size(), 1U);
    const Engine::AnimatorControllerLayer& layer = controller.Layers()[0];
    EXPECT_TRUE(layer.ikPass);
    EXPECT_EQ(layer.defaultState, "Idle");
    ASSERT_NE(layer.FindState("Idle"), nullptr);
    // Compares addresses, not contents: the state must refer to the very clip object the set
    // holds.
    EXPECT_EQ(layer.FindState("Idle")->clip, set.FindClip("Idle"));

    std::vector<std::string_view> triggers(kAttackClips.begin(), kAttackClips.end());
    for (std::string_view reaction : {"Hurt", "GetUp", "Victory"}) {
        triggers.push_back(reaction);
    }
    for (std::string_view trigger : triggers) {
        SCOPED_TRACE(std::string(trigger));
        const Engine::AnimatorControllerParameter* parameter = controller.FindParameter(trigger);
        ASSERT_NE(parameter, nullptr);
        EXPECT_EQ(parameter->type, AnimatorControllerParameterType::Trigger);
        // The trigger, the state and its clip share the attack's name.
        const Engine::AnimatorState* state = layer.FindState(trigger);
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->clip, set.FindClip(std::string(trigger)));
        // At speed 1 a second of state time is a second of clip time, which the step lengths in
        // the playing tests rely on.
        EXPECT_EQ(state->speed, 1.0f);

        const Engine::AnimatorStateTransition* enter = AnyStateTo(layer, trigger);
        ASSERT_NE(enter, nullptr);
        // With its own trigger as the sole condition and no exit time, the transition can cut in
        // on whatever is playing, without waiting for that clip to finish.
        ASSERT_EQ(enter->conditions.size(), 1U);
        EXPECT_EQ(enter->conditions[0].mode, AnimatorConditionMode::If);
        EXPECT_EQ(enter->conditions[0].parameter, trigger);
        EXPECT_FALSE(enter->hasExitTime);
        EXPECT_GE(enter->duration, 0.05f);
        EXPECT_LE(enter->duration, 0.1f);
        if (trigger == "Victory") {
            continue;  // the celebration loops until the level goes
        }
        // Lets the trigger restart a state that is already playing.
        EXPECT_TRUE(enter->canTransitionToSelf);
        ASSERT_EQ(state->transitions.size(), 1U);
        const Engine::AnimatorStateTransition& back = state->transitions[0];
        EXPECT_EQ(back.destination, "Idle");
        EXPECT_TRUE(back.hasExitTime);
        EXPECT_TRUE(back.conditions.empty());
        // Exit time is a fraction of the clip: for a 0.5 s clip the way back opens at 0.4 s or
        // later, and below 1.0 it opens before the clip has run out.
        EXPECT_GE(back.exitTime, 0.8f);
        EXPECT_LT(back.exitTime, 1.0f);
    }
}

// Each attack's trigger cross-fades to its own state, raises the attack's events exactly once
// while it plays and hands back to the idle loop.
TEST_F(FighterAnimationTest, EveryAttackTriggerPlaysItsStateAndReturnsToIdle) {
    const Fighter fighter = MakeFighter();
    Engine::Animator& animator = *fighter.animator;
    // Lets the idle state play for a moment, so the first attack blends out of it.
    animator.Evaluate(0.1f);
    for (std::string_view attack : kAttackClips) {
        const std::string name(attack);
        SCOPED_TRACE(name);
        // Emptied per attack, so the sum at the end of the pass counts this attack's events alone.
        for (auto& [function, list] : events) {
            list.clear();
        }
        animator.SetTrigger(attack);
        // After one frame the attack may still be blending in as the next state or may already be
        // current, so either is accepted.
        animator.Evaluate(1.0f / 60.0f);
        EXPECT_TRUE(animator.GetNextStateInfo(0).IsName(attack) ||
                    animator.GetCurrentStateInfo(0).IsName(attack));
        // Together with the frame before, this makes about 0.117 s, longer than the 0.1 s upper
        // bound on the blend, so the attack must now be the current state.
        animator.Evaluate(0.1f);
        EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName(attack));
        EXPECT_FALSE(animator.GetBool(attack)) << "the trigger was consumed";
        const float length = Content().FindClip(name)->Length();
        // Runs in frame-sized steps for the whole clip length plus 0.3 s, which leaves room for
        // the blend back to idle. A 0.4 s clip gets about 42 steps.
        for (float t = 0.0f; t < length + 0.3f; t += 1.0f / 60.0f) {
            animator.Evaluate(1.0f / 60.0f);
        }
        EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Idle"));
        size_t raised = 0;
        for (const auto& [function, list] : events) {
            raised += list.size();
        }
        // Sums over all functions, so a doubled event shows up as 2 against 1, and a clip without
        // events must raise none.
        EXPECT_EQ(raised, Content().FindClip(name)->Events().size());
    }
}

TEST_F(FighterAnimationTest, RepeatingAnAttackRestartsItAndHurtCutsIn) {
    const Fighter fighter = MakeFighter();
    Engine::Animator& animator = *fighter.animator;
    animator.SetTrigger("Cross");
    animator.Evaluate(0.2f);
    // Carries Cross well past its blend, about 0.35 s after the trigger, so that a restart shows
    // as a clearly smaller normalized time.
    animator.Evaluate(0.15f);
    ASSERT_TRUE(animator.GetCurrentStateInfo(0).IsName("Cross"));
    const float before = animator.GetCurrentStateInfo(0).normalizedTime;
    animator.SetTrigger("Cross");
    animator.Evaluate(1.0f / 60.0f);
    EXPECT_TRUE(animator.GetNextStateInfo(0).IsName("Cross"));
    animator.Evaluate(0.1f);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Cross"));
    // About 0.117 s has passed since the second trigger, against roughly 0.35 s before it; had the
    // trigger been ignored, the time would have grown instead.
    EXPECT_LT(animator.GetCurrentStateInfo(0).normalizedTime, before);

    animator.SetTrigger("Hurt");
    animator.Evaluate(1.0f / 60.0f);
    animator.Evaluate(0.1f);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Hurt"));
    // Hurt lasts about 0.4 s. The steps since its trigger add up to roughly 0.62 s, enough for the
    // clip and the blend back to idle.
    animator.Evaluate(0.3f);
    animator.Evaluate(0.2f);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Idle"));

    animator.SetTrigger("GetUp");
    animator.Evaluate(1.0f / 60.0f);
    animator.Evaluate(0.12f);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("GetUp"));
    animator.Evaluate(0.7f);
    animator.Evaluate(0.2f);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Idle"));

    animator.SetTrigger("Victory");
    animator.Evaluate(1.0f / 60.0f);
    animator.Evaluate(0.12f);
    // Five more seconds in the looping clip must not lead back to idle.
    for (int i = 0; i < 10; ++i) {
        animator.Evaluate(0.5f);
    }
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Victory"));
}

// Drives the IK goals the way a fighter does: the right hand to the opponent's head and the
// left foot just below it, weighted by the clip curves.
class OpponentHeadIk : public Engine::Component {
public:
    // The opponent's head in this fighter's frame, and the weights the curves last gave.
    glm::vec3 head{0.05f, 1.62f, 0.95f};
    // Both weights are written from outside by the curve callbacks bound in Brawl, and stay 0
    // until one of them runs.
    float rightHandIk = 0.0f;
    float leftFoot = 0.0f;

protected:
    void OnAnimatorIK(int) override {
        Engine::Animator& animator = *Owner().GetComponent<Engine::Animator>();
        // The head is given in the fighter's own frame, so one value serves both sides. From z =
        // -0.6 it becomes (0.05, 1.62, 0.35) in the world; for the turned fighter at z = 0.6 it
        // becomes (-0.05, 1.62, -0.35).
        const glm::vec3 target = GetTransform().TransformPoint(head);
        animator.SetIKPosition(Engine::AvatarIKGoal::RightHand, target);
        animator.SetIKPositionWeight(Engine::AvatarIKGoal::RightHand, rightHandIk);
        animator.SetIKPosition(Engine::AvatarIKGoal::LeftFoot,
                               target - glm::vec3(0.0f, 0.1f, 0.0f));
        animator.SetIKPositionWeight(Engine::AvatarIKGoal::LeftFoot, leftFoot);
    }
};

// Fires a random attack every 0.1–0.7 s, and now and then a hurt or a get-up, from a seeded
// source.
class TriggerStorm : public Engine::Component {
public:
    void Seed(uint64_t seed) { random_.Seed(seed); }

protected:
    void Update() override {
        wait_ -= Engine::Time::DeltaTime();
        if (wait_ > 0.0f) {
            return;
        }
        // The wait starts at 0, so the first update fires at once. Later waits are set afresh,
        // without carrying over the overshoot.
        wait_ = random_.Range(0.1f, 0.7f);
        // Values below the attack count pick that attack, the next three pick Hurt and whatever
        // lies above picks GetUp, so hurts come up more often than get-ups.
        const int pick = random_.Range(0, static_cast<int>(kAttackClips.size()) + 4);
        Engine::Animator& animator = *Owner().GetComponent<Engine::Animator>();
        if (pick < static_cast<int>(kAttackClips.size())) {
            animator.SetTrigger(kAttackClips[static_cast<size_t>(pick)]);
        } else if (pick < static_cast<int>(kAttackClips.size()) + 3) {
            animator.SetTrigger("Hurt");
        } else {
            animator.SetTrigger("GetUp");
        }
    }

private:
    Engine::RandomSource random_;
    float wait_ = 0.0f;
};

struct Fight {
    // One final pose per fighter, in the order Player, Computer.
    std::vector<FighterPose> samples;
    size_t allocations = 0;
    bool finite = true;
};

// Fighters facing each other at z = ∓0.6 brawl for 25 s of 60 fps frames; the last 15 s are
// measured.
class FighterBrawlTest : public FighterAnimationTest {
protected:
    Fight Brawl(uint64_t seed) {
        Fighter fighters[2] = {MakeFighter("Player"), MakeFighter("Computer")};
        fighters[0].root->GetTransform().Position(glm::vec3(0.0f, 0.0f, -0.6f));
        fighters[1].root->GetTransform().Position(glm::vec3(0.0f, 0.0f, 0.6f));
        // Fighters face +z in their own frame, so the second needs a half turn about y to look at
        // the first.
        fighters[1].root->GetTransform().Rotation(
            glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f)));
        for (size_t i = 0; i < 2; ++i) {
            OpponentHeadIk& ik = fighters[i].root->AddComponent<OpponentHeadIk>();
            // Each fighter's own curves drive its own goals.
            fighters[i].animator->BindCurve(
                "rightHandIk", [&ik](float value) { ik.rightHandIk = value; }, &ik);
            fighters[i].animator->BindCurve(
                "leftFoot", [&ik](float value) { ik.leftFoot = value; }, &ik);
            // Neighbouring seeds, such as 7 and 8, give each fighter its own sequence while the
            // whole fight still depends on one number.
            fighters[i].root->AddComponent<TriggerStorm>().Seed(seed + i);
        }
        Fight fight;
        auto check = [&fight, &fighters] {
            for (const Fighter& fighter : fighters) {
                const FighterPose pose = ReadPose(fighter);
                for (size_t b = 0; b < Engine::HumanBoneCount; ++b) {
                    const glm::vec3 p = pose.tip[b];
                    // Once false the flag stays false, so one bad frame anywhere in the fight is
                    // enough to fail.
                    fight.finite = fight.finite && std::isfinite(p.x) && std::isfinite(p.y) &&
                                   std::isfinite(p.z);
                }
            }
        };
        // The first 600 frames, 10 s, are checked for finite poses but lie outside the allocation
        // count.
        for (int frame = 0; frame < 600; ++frame) {
            Frames(1);
            check();
        }
        // Everything between the two readings counts, including the pose reads in check, so those
        // must not allocate either.
        const size_t before = Testing::AllocationCount();
        for (int frame = 0; frame < 900; ++frame) {
            Frames(1);
            check();
        }
        // Taken before the samples are stored, because growing that vector allocates.
        fight.allocations = Testing::AllocationCount() - before;
        for (const Fighter& fighter : fighters) {
            fight.samples.push_back(ReadPose(fighter));
        }
        return fight;
    }
};

TEST_F(FighterBrawlTest, ARandomFightStaysFiniteAndAllocatesNothing) {
    const Fight fight = Brawl(7);
    EXPECT_TRUE(fight.finite);
    EXPECT_EQ(fight.allocations, 0U);
    size_t raised = 0;
    // Covers the entire fight, since the lists are not cleared after the first 600 frames.
    for (const auto& [function, list] : events) {
        raised += list.size();
    }
    EXPECT_GT(raised, 5U) << "the storm played attacks that release projectiles";
}

TEST_F(FighterBrawlTest, TheSameSeedPlaysTheSameFight) {
    const Fight first = Brawl(11);
    const Fight second = Brawl(11);
    ASSERT_EQ(first.samples.size(), second.samples.size());
    for (size_t f = 0; f < first.samples.size(); ++f) {
        for (size_t b = 0; b < Engine::HumanBoneCount; ++b) {
            // Exact equality without a tolerance: the same seed must reproduce every final bone
            // tip to the last bit of difference, and a NaN would fail as well because it never
            // equals itself.
            EXPECT_EQ(first.samples[f].tip[b], second.samples[f].tip[b]);
        }
    }
}

}  // namespace
