/*
 * Tests the animator's state machine and its blending by reading back one arm's pitch. Swing clips
 * turn that arm linearly from one angle to another, so a pitch tells both the state and the time
 * within it. AnimatorStates covers parameters, triggers, exit times, Play, speeds and warnings
 * with immediate switches, where an angle comes from one clip. AnimatorBlending uses poses that do
 * not change with time, so there a pitch shows the blend weights instead. Tests that add layers or
 * change the default state assign the controller again, which starts it from its defaults.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace {

using AnimTesting::AnimTest;
using AnimTesting::Character;
using Engine::AnimatorConditionMode;
using Engine::AnimatorController;
using Engine::HumanBodyBones;

constexpr HumanBodyBones kArm = HumanBodyBones::RightUpperArm;

// Idle (looping, the arm swings 0° → 40° over 1 s), Punch (0.5 s, 0° → 90°) and Hurt (0.4 s,
// held at −30°). Idle → Punch on the trigger "Punch"; Punch and Hurt return to Idle at their
// end; any state → Hurt on the trigger "Hurt". Every switch is immediate.
class AnimatorStates : public AnimTest {
protected:
    AnimatorStates() {
        controller.AddTrigger("Punch");
        controller.AddTrigger("Hurt");
        controller.AddFloat("Speed", 0.25f);
        controller.AddInt("Combo", 1);
        controller.AddBool("Guard", false);
        Engine::AnimatorControllerLayer& base = controller.BaseLayer();
        // No defaultState is set, so the state added first, Idle, is where the animator starts.
        base.AddState("Idle", &Swing("Idle", kArm, 0, 40, 1.0f, true))
            .AddTransition("Punch")
            .AddCondition(AnimatorConditionMode::If, "Punch")
            .duration = 0.0f;
        Engine::AnimatorStateTransition& punchEnd =
            base.AddState("Punch", &Swing("Punch", kArm, 0, 90, 0.5f, false)).AddTransition("Idle");
        punchEnd.hasExitTime = true;
        punchEnd.duration = 0.0f;
        Engine::AnimatorStateTransition& hurtEnd =
            base.AddState("Hurt", &Swing("Hurt", kArm, -30, -30, 0.4f, false))
                .AddTransition("Idle");
        hurtEnd.hasExitTime = true;
        hurtEnd.duration = 0.0f;
        // Belongs to the layer rather than to a state, so "Hurt" can cut in from any of them, Hurt
        // itself included until canTransitionToSelf is cleared.
        base.AddAnyStateTransition("Hurt")
            .AddCondition(AnimatorConditionMode::If, "Hurt")
            .duration = 0.0f;
        fighter = MakeCharacter();
        fighter.animator->Controller(&controller);
    }

    Engine::Animator& Anim() { return *fighter.animator; }
    // Pitch in degrees; it follows the swing angles given to the clips above.
    float Arm() { return PitchOf(fighter.Bone(kArm)); }
    std::string_view State() { return Anim().GetCurrentStateInfo(0).name; }

    AnimatorController& controller = NewController("Fighter");
    Character fighter;
};

TEST_F(AnimatorStates, StartsInTheEntryStateAndReportsItsProgress) {
    Engine::AnimatorStateInfo info = Anim().GetCurrentStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_FALSE(info.IsName("Punch"));
    // Assigning the controller enters the state without letting any time pass.
    EXPECT_EQ(info.normalizedTime, 0.0f);
    EXPECT_EQ(info.length, 1.0f);
    EXPECT_TRUE(info.loop);
    EXPECT_EQ(Anim().LayerCount(), 1);

    Anim().Evaluate(0.25f);
    EXPECT_NEAR(Anim().GetCurrentStateInfo(0).normalizedTime, 0.25f, 1e-6f);
    // A quarter of the 1 s swing from 0° to 40° is 10°.
    EXPECT_NEAR(Arm(), 10.0f, 1e-3f);
    Anim().Evaluate(1.0f);
    EXPECT_NEAR(Anim().GetCurrentStateInfo(0).normalizedTime, 1.25f, 1e-6f);  // cycles count up
    EXPECT_NEAR(Arm(), 10.0f, 1e-3f);                                         // the pose wraps
    EXPECT_FALSE(Anim().IsInTransition(0));
}

TEST_F(AnimatorStates, ATriggerFiresItsTransitionOnceAndIsConsumed) {
    Anim().SetTrigger("Punch");
    // A trigger can be read as a bool: true while it waits, false once a transition has used it.
    EXPECT_TRUE(Anim().GetBool("Punch"));
    Anim().Evaluate(0.1f);
    EXPECT_EQ(State(), "Punch");
    EXPECT_FALSE(Anim().GetBool("Punch"));
    EXPECT_NEAR(Arm(), 0.0f, 1e-3f);  // entered at its start
    // The 0.1 s step that made the switch was not spent in Punch, so the clip now stands at 0.25
    // of 0.5 s, half of 90°. The next 0.3 s bring it to 0.55 s, past the end.
    Anim().Evaluate(0.25f);
    EXPECT_NEAR(Arm(), 45.0f, 1e-3f);
    Anim().Evaluate(0.3f);  // past its end: back to Idle
    EXPECT_EQ(State(), "Idle");
    Anim().Evaluate(0.1f);
    Anim().Evaluate(0.1f);
    EXPECT_EQ(State(), "Idle");  // the trigger was used up
}

TEST_F(AnimatorStates, ATriggerNoTransitionTestsStaysSetUntilOneDoes) {
    Anim().SetTrigger("Hurt");
    Anim().SetTrigger("Punch");
    Anim().Evaluate(0.05f);
    EXPECT_EQ(State(), "Hurt");  // any-state transitions come first
    EXPECT_TRUE(Anim().GetBool("Punch"));
    // 0.5 s is more than the 0.4 s of Hurt, so the state ends. The waiting "Punch" is not used in
    // the same call: one Evaluate makes one switch here, and the next, however short, takes Idle
    // to Punch.
    Anim().Evaluate(0.5f);
    EXPECT_EQ(State(), "Idle");
    Anim().Evaluate(0.01f);
    EXPECT_EQ(State(), "Punch");
    EXPECT_FALSE(Anim().GetBool("Punch"));

    // ResetTrigger withdraws a trigger before it is used.
    Anim().Play("Idle", 0, 0.0f);
    Anim().SetTrigger("Punch");
    Anim().ResetTrigger("Punch");
    // The first Evaluate after Play shows the requested time without advancing; the second is an
    // ordinary step in which a trigger left over would fire.
    Anim().Evaluate(0.1f);
    Anim().Evaluate(0.1f);
    EXPECT_EQ(State(), "Idle");
}

// Both layers have a transition on the same trigger. It must stay set until the last layer has
// been updated, or the base layer would use it up and "Upper" would stay in Rest.
TEST_F(AnimatorStates, EveryLayerSeesATriggerInTheFrameItIsConsumed) {
    Engine::AnimatorControllerLayer& upper = controller.AddLayer("Upper");
    upper.AddState("Rest", nullptr)
        .AddTransition("Jab")
        .AddCondition(AnimatorConditionMode::If, "Punch")
        .duration = 0.0f;
    upper.AddState("Jab", nullptr);
    Anim().Controller(&controller);
    Anim().SetTrigger("Punch");
    Anim().Evaluate(0.1f);
    EXPECT_TRUE(Anim().GetCurrentStateInfo(0).IsName("Punch"));
    EXPECT_TRUE(Anim().GetCurrentStateInfo(1).IsName("Jab"));
    EXPECT_FALSE(Anim().GetBool("Punch"));
}

TEST_F(AnimatorStates, ConditionsCompareParametersWithThresholds) {
    using Set = std::function<void(Engine::Animator&)>;
    // Each row sets at most one parameter and says whether the transition should start. Greater is
    // strict, so 0.5 against 0.5 does not fire. Integers are compared with the float threshold:
    // Combo starts at 1, which is not 3. If and IfNot look at the bool alone.
    const struct {
        AnimatorConditionMode mode;
        const char* parameter;
        float threshold;
        Set set;
        bool fires;
    } cases[] = {
        {AnimatorConditionMode::Greater, "Speed", 0.5f, [](auto& a) { a.SetFloat("Speed", 0.6f); },
         true},
        {AnimatorConditionMode::Greater, "Speed", 0.5f, [](auto& a) { a.SetFloat("Speed", 0.5f); },
         false},
        {AnimatorConditionMode::Less, "Speed", 0.5f, [](auto&) {}, true},  // default 0.25
        {AnimatorConditionMode::Less, "Speed", 0.5f, [](auto& a) { a.SetFloat("Speed", 2.0f); },
         false},
        {AnimatorConditionMode::Equals, "Combo", 3.0f, [](auto& a) { a.SetInteger("Combo", 3); },
         true},
        {AnimatorConditionMode::Equals, "Combo", 3.0f, [](auto&) {}, false},
        {AnimatorConditionMode::NotEqual, "Combo", 3.0f, [](auto&) {}, true},
        {AnimatorConditionMode::Greater, "Combo", 0.0f, [](auto& a) { a.SetInteger("Combo", -1); },
         false},
        {AnimatorConditionMode::If, "Guard", 0.0f, [](auto& a) { a.SetBool("Guard", true); }, true},
        {AnimatorConditionMode::If, "Guard", 0.0f, [](auto&) {}, false},
        {AnimatorConditionMode::IfNot, "Guard", 0.0f, [](auto&) {}, true},
        {AnimatorConditionMode::IfNot, "Guard", 0.0f, [](auto& a) { a.SetBool("Guard", true); },
         false},
    };
    for (const auto& c : cases) {
        // A new controller and character for each row, so no value carries over from the row
        // before.
        AnimatorController& local = NewController("Case");
        local.AddFloat("Speed", 0.25f);
        local.AddInt("Combo", 1);
        local.AddBool("Guard", false);
        local.BaseLayer()
            .AddState("From", nullptr)
            .AddTransition("To")
            .AddCondition(c.mode, c.parameter, c.threshold);
        local.BaseLayer().AddState("To", nullptr);
        Character character = MakeCharacter("Case");
        character.animator->Controller(&local);
        c.set(*character.animator);
        character.animator->Evaluate(0.1f);
        // The transition keeps its default duration here, so after 0.1 s "To" may still be the
        // next state or already the current one; both count as fired.
        EXPECT_EQ(character.animator->GetCurrentStateInfo(0).IsName("To") ||
                      character.animator->GetNextStateInfo(0).IsName("To"),
                  c.fires)
            << c.parameter << " mode " << static_cast<int>(c.mode);
    }
}

// On a looping state an exit time of 0.5 comes up at 0.5, 1.5, 2.5 and so on. The condition has to
// hold in the step that passes such a point; if it turns true later, the transition waits for the
// next cycle.
TEST_F(AnimatorStates, AnEarlyExitTimeComesRoundOncePerCycle) {
    AnimatorController& local = NewController("Loop");
    local.AddBool("Guard");
    Engine::AnimatorStateTransition& exit =
        local.BaseLayer()
            .AddState("Idle", &Swing("L", kArm, 0, 40, 1.0f, true))
            .AddTransition("Block");
    exit.hasExitTime = true;
    exit.exitTime = 0.5f;
    exit.duration = 0.0f;
    exit.AddCondition(AnimatorConditionMode::If, "Guard");
    local.BaseLayer().AddState("Block", nullptr);
    Anim().Controller(&local);

    Anim().Evaluate(0.6f);  // passes 0.5 while the condition is false
    EXPECT_EQ(State(), "Idle");
    Anim().SetBool("Guard", true);
    Anim().Evaluate(0.3f);  // 0.9: the exit point is behind
    EXPECT_EQ(State(), "Idle");
    Anim().Evaluate(0.7f);  // 1.6: passes 1.5
    EXPECT_EQ(State(), "Block");
}

TEST_F(AnimatorStates, AnyStateTransitionsRestartTheirStateOnlyWhenAllowed) {
    Anim().SetTrigger("Hurt");
    Anim().Evaluate(0.1f);
    Anim().Evaluate(0.2f);
    // The first step entered Hurt at 0, the second added 0.2 s of its 0.4 s.
    EXPECT_NEAR(Anim().GetCurrentStateInfo(0).normalizedTime, 0.5f, 1e-5f);
    Anim().SetTrigger("Hurt");  // hit again: the reaction starts over
    Anim().Evaluate(0.1f);
    EXPECT_EQ(State(), "Hurt");
    EXPECT_NEAR(Anim().GetCurrentStateInfo(0).normalizedTime, 0.0f, 1e-5f);

    // A condition that stays true must not restart the state every frame.
    controller.BaseLayer().anyStateTransitions[0].canTransitionToSelf = false;
    // Replaces the trigger by a bool. A trigger is used up by the switch, but the bool stays true
    // and keeps asking for Hurt on each step.
    controller.BaseLayer().anyStateTransitions[0].conditions[0] = {AnimatorConditionMode::If,
                                                                   "Guard", 0.0f};
    Anim().Rebind();
    Anim().SetBool("Guard", true);
    Anim().Play("Idle", 0, 0.0f);
    Anim().Evaluate(0.0f);
    EXPECT_EQ(State(), "Hurt");
    Anim().Evaluate(0.1f);
    Anim().Evaluate(0.1f);
    EXPECT_EQ(State(), "Hurt");
    // Two steps of 0.1 s in a 0.4 s clip add up to 0.5. Had the state been entered again on the
    // way, the time would be back near 0.
    EXPECT_NEAR(Anim().GetCurrentStateInfo(0).normalizedTime, 0.5f, 1e-5f);
}

TEST_F(AnimatorStates, PlayShowsTheStateAtTheNormalizedTimeAtOnce) {
    Anim().Play("Punch", 0, 0.5f);
    EXPECT_TRUE(Anim().GetCurrentStateInfo(0).IsName("Punch"));
    Anim().Evaluate(0.1f);  // shows exactly the requested time
    EXPECT_NEAR(Arm(), 45.0f, 1e-3f);
    EXPECT_NEAR(Anim().GetCurrentStateInfo(0).normalizedTime, 0.5f, 1e-6f);
    Anim().Evaluate(0.1f);
    // Only the second step advances: 0.1 s of a 0.5 s clip adds 0.2, which gives 0.7 and 63°.
    EXPECT_NEAR(Anim().GetCurrentStateInfo(0).normalizedTime, 0.7f, 1e-5f);
    EXPECT_NEAR(Arm(), 63.0f, 1e-3f);

    // Called every frame, as a gauge driven by a value does, the pose follows the value.
    for (float v : {0.1f, 0.8f, 0.3f}) {
        Anim().Play("Punch", 0, v);
        // Works because the first step after Play adds no time. A frame of 1/60 s would otherwise
        // move the arm 3° past the value.
        Frames(1);
        EXPECT_NEAR(Arm(), 90.0f * v, 1e-3f) << v;
    }
}

TEST_F(AnimatorStates, PlayWithoutATimeKeepsTheCurrentStateRunning) {
    Anim().Evaluate(0.3f);
    Anim().Play("Idle");
    Anim().Evaluate(0.1f);
    // Play without a time on the state already running changes nothing: 0.3 s and 0.1 s add up as
    // if it had not been called.
    EXPECT_NEAR(Anim().GetCurrentStateInfo(0).normalizedTime, 0.4f, 1e-5f);
    Anim().Play("Punch");
    Anim().Evaluate(0.1f);
    EXPECT_TRUE(Anim().GetCurrentStateInfo(0).IsName("Punch"));
    // Punch is a different state, so it starts at 0, and the first step shows that start.
    EXPECT_EQ(Anim().GetCurrentStateInfo(0).normalizedTime, 0.0f);

    Engine::LogCapture log;
    Anim().Play("Kick");
    Anim().Play("Kick", 0, 0.5f);
    Anim().Play("Idle", 2, 0.0f);
    EXPECT_TRUE(Anim().GetCurrentStateInfo(0).IsName("Punch"));
    // The two calls for "Kick" give one warning. The missing layer is a problem of its own and
    // gets a second, and the failed calls leave Punch playing.
    EXPECT_EQ(
        log.Messages(Engine::LogLevel::Warning),
        (std::vector<std::string>{"Animator on 'Fighter': state 'Kick' not found on layer 0",
                                  "Animator on 'Fighter': Play on layer 2, which does not exist"}));
}

TEST_F(AnimatorStates, LoopingStatesWrapAndClampedStatesHoldTheirLastPose) {
    // The same clip in a state that holds it and in one that loops it; neither leaves.
    const Engine::AnimationClip* punch = controller.BaseLayer().FindState("Punch")->clip;
    controller.BaseLayer().AddState("Hold", punch);
    // The state's own loop flag decides, although the clip was made as non-looping.
    controller.BaseLayer().AddState("PunchLoop", punch).loop = true;
    Anim().Rebind();
    const struct {
        const char* state;
        float normalized;
        float pitch;
    } cases[] = {{"Hold", 1.5f, 90.0f},
                 {"PunchLoop", 1.5f, 45.0f},
                 {"Hold", 0.25f, 22.5f},
                 {"PunchLoop", 2.25f, 22.5f},
                 {"Idle", 3.5f, 20.0f}};
    for (const auto& c : cases) {
        Anim().Play(c.state, 0, c.normalized);
        Anim().Evaluate(0.0f);
        EXPECT_NEAR(Arm(), c.pitch, 1e-3f) << c.state << " at " << c.normalized;
        // The reported time is neither wrapped nor clamped, even where the pose is.
        EXPECT_NEAR(Anim().GetCurrentStateInfo(0).normalizedTime, c.normalized, 1e-5f);
    }
}

TEST_F(AnimatorStates, AnimatorAndStateSpeedsMultiply) {
    controller.BaseLayer().FindState("Idle")->speed = 0.5f;
    Anim().Speed(3.0f);
    Anim().Evaluate(0.2f);
    // 0.2 s × 3 × 0.5 gives 0.3 s of a 1 s clip, and 0.3 of 40° is 12°.
    EXPECT_NEAR(Anim().GetCurrentStateInfo(0).normalizedTime, 0.3f, 1e-5f);
    EXPECT_NEAR(Arm(), 12.0f, 1e-3f);
}

TEST_F(AnimatorStates, UnscaledAnimatorsIgnoreTheTimeScale) {
    Character slow = MakeCharacter("Slow");
    slow.animator->Controller(&controller);
    fighter.animator->UpdateMode(Engine::AnimatorUpdateMode::UnscaledTime);
    Engine::Time::TimeScale(0.0f);
    // 30 frames make 0.5 s of real time, which the unscaled animator plays in full while the
    // scaled one stands still.
    Frames(30);
    EXPECT_NEAR(Anim().GetCurrentStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    EXPECT_EQ(slow.animator->GetCurrentStateInfo(0).normalizedTime, 0.0f);
    Engine::Time::TimeScale(0.5f);
    Frames(30);
    EXPECT_NEAR(Anim().GetCurrentStateInfo(0).normalizedTime, 1.0f, 1e-4f);
    // At half scale the same 30 frames are worth 0.25 s, a quarter of the 40° swing.
    EXPECT_NEAR(slow.animator->GetCurrentStateInfo(0).normalizedTime, 0.25f, 1e-4f);
    EXPECT_NEAR(PitchOf(slow.Bone(kArm)), 10.0f, 1e-2f);

    // A disabled animator is left alone.
    slow.animator->Enabled(false);
    Frames(30);
    EXPECT_NEAR(slow.animator->GetCurrentStateInfo(0).normalizedTime, 0.25f, 1e-4f);
}

TEST_F(AnimatorStates, UnknownOrMistypedParametersWarnOnceAndAreIgnored) {
    EXPECT_FLOAT_EQ(Anim().GetFloat("Speed"), 0.25f);
    EXPECT_EQ(Anim().GetInteger("Combo"), 1);
    Anim().SetFloat("Speed", 0.75f);
    Anim().SetInteger("Combo", 4);
    Anim().SetBool("Guard", true);
    EXPECT_FLOAT_EQ(Anim().GetFloat("Speed"), 0.75f);
    EXPECT_EQ(Anim().GetInteger("Combo"), 4);
    EXPECT_TRUE(Anim().GetBool("Guard"));
    EXPECT_TRUE(Anim().HasParameter("Hurt"));
    // Asking for a missing name must not use up its one warning, since the list below still
    // expects it.
    EXPECT_FALSE(Anim().HasParameter("Nope"));

    Engine::LogCapture log;
    Anim().SetFloat("Nope", 1.0f);
    Anim().SetTrigger("Nope");
    // Third use of "Nope" and still one warning for it; reading a missing parameter gives 0.
    EXPECT_EQ(Anim().GetFloat("Nope"), 0.0f);
    Anim().SetFloat("Combo", 2.0f);
    Anim().SetFloat("Combo", 3.0f);
    Anim().SetTrigger("Guard");
    // Setting an integer through SetFloat is refused, not converted, so Combo keeps its 4.
    EXPECT_EQ(Anim().GetInteger("Combo"), 4);
    EXPECT_EQ(
        log.Messages(Engine::LogLevel::Warning),
        (std::vector<std::string>{
            "Animator on 'Fighter': parameter 'Nope' does not exist",
            "Animator on 'Fighter': SetFloat on parameter 'Combo', which is not a float",
            "Animator on 'Fighter': SetTrigger on parameter 'Guard', which is not a trigger"}));
}

TEST_F(AnimatorStates, ANewControllerStartsFromItsDefaults) {
    Anim().SetFloat("Speed", 3.0f);
    Anim().Play("Punch", 0, 0.5f);
    // Assigning the same controller again also starts over: parameters and state both go back to
    // their defaults.
    Anim().Controller(&controller);
    EXPECT_FLOAT_EQ(Anim().GetFloat("Speed"), 0.25f);
    EXPECT_TRUE(Anim().GetCurrentStateInfo(0).IsName("Idle"));
    // A named defaultState takes the place of the state added first.
    controller.BaseLayer().defaultState = "Hurt";
    Anim().Controller(&controller);
    EXPECT_TRUE(Anim().GetCurrentStateInfo(0).IsName("Hurt"));

    // Without a controller nothing plays, and asking is harmless.
    Anim().Controller(nullptr);
    Engine::LogCapture log;
    EXPECT_EQ(Anim().LayerCount(), 0);
    Anim().Evaluate(0.1f);
    EXPECT_TRUE(Anim().GetCurrentStateInfo(0).name.empty());
    // The three calls above share one warning.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1U);
}

// Cross-fades between three held poses of the arm: A 0°, B 80°, C −40°.
class AnimatorBlending : public AnimTest {
protected:
    // The states have no transitions, so the tests move between them with CrossFade. Start and end
    // angle of each clip are equal, which keeps the pitch free of clip time.
    AnimatorBlending() {
        Engine::AnimatorControllerLayer& base = controller.BaseLayer();
        base.AddState("A", &Swing("A", kArm, 0, 0, 1.0f, true));
        base.AddState("B", &Swing("B", kArm, 80, 80, 1.0f, true));
        base.AddState("C", &Swing("C", kArm, -40, -40, 1.0f, true));
        fighter = MakeCharacter();
        fighter.animator->Controller(&controller);
    }
    float Arm() { return PitchOf(fighter.Bone(kArm)); }

    AnimatorController& controller = NewController("Poses");
    Character fighter;
};

TEST_F(AnimatorBlending, ACrossFadeMovesTheWeightWithElapsedTime) {
    Engine::Animator& anim = *fighter.animator;
    // Fades over 0.4 s on layer 0 and starts B at 0.25 of its clip. The transition is reported at
    // once, before any Evaluate.
    anim.CrossFade("B", 0.4f, 0, 0.25f);
    EXPECT_TRUE(anim.IsInTransition(0));
    EXPECT_TRUE(anim.GetCurrentStateInfo(0).IsName("A"));
    EXPECT_TRUE(anim.GetNextStateInfo(0).IsName("B"));
    EXPECT_NEAR(anim.GetNextStateInfo(0).normalizedTime, 0.25f, 1e-6f);
    const float expected[] = {20.0f, 40.0f, 60.0f, 80.0f};
    for (float pitch : expected) {
        // Each 0.1 s moves a quarter of the weight from 0° to 80°, which is 20° per step.
        anim.Evaluate(0.1f);
        EXPECT_NEAR(Arm(), pitch, 1e-2f);
    }
    EXPECT_FALSE(anim.IsInTransition(0));
    EXPECT_TRUE(anim.GetCurrentStateInfo(0).IsName("B"));
    // B ran on during the fade: 0.25 at the start plus 0.4 s of a 1 s clip.
    EXPECT_NEAR(anim.GetCurrentStateInfo(0).normalizedTime, 0.65f, 1e-5f);
    EXPECT_TRUE(anim.GetNextStateInfo(0).name.empty());
}

TEST_F(AnimatorBlending, AnInterruptedCrossFadeBlendsOnFromThePoseOnScreen) {
    Engine::Animator& anim = *fighter.animator;
    anim.CrossFade("B", 0.4f);
    anim.Evaluate(0.2f);
    EXPECT_NEAR(Arm(), 40.0f, 1e-2f);
    // The new fade starts from the blended 40°, not from A at 0° or B at 80°. Halfway through its
    // 0.2 s the arm is midway between 40° and -40°, at 0°.
    anim.CrossFade("C", 0.2f);
    anim.Evaluate(0.0f);
    EXPECT_NEAR(Arm(), 40.0f, 1e-2f);  // no pop
    anim.Evaluate(0.1f);
    EXPECT_NEAR(Arm(), 0.0f, 1e-2f);
    anim.Evaluate(0.1f);
    EXPECT_NEAR(Arm(), -40.0f, 1e-2f);
    EXPECT_TRUE(anim.GetCurrentStateInfo(0).IsName("C"));
}

TEST_F(AnimatorBlending, AnOverrideLayerBlendsByItsWeightOnlyWhereItAnimates) {
    Engine::AnimationClip& nod = Swing("Nod", HumanBodyBones::Head, 10, 10, 1.0f, true);
    // The base clip moves both head and arm, while the layer above animates the arm alone. That
    // lets the head show whether the upper layer touches bones it has no keys for.
    nod.AddBoneEulerKey(kArm, 0.0f, glm::vec3(40, 0, 0));
    controller.BaseLayer().AddState("Nod", &nod);
    controller.BaseLayer().defaultState = "Nod";
    Engine::AnimatorControllerLayer& arms = controller.AddLayer("Arms");
    arms.defaultWeight = 0.5f;
    arms.AddState("Raise", &Swing("Raise", kArm, 80, 80, 1.0f, true));
    fighter.animator->Controller(&controller);

    Engine::Transform& hand = fighter.Bone(HumanBodyBones::LeftHand);
    const glm::vec3 rest = hand.LocalPosition();
    hand.LocalPosition(glm::vec3(5, 5, 5));  // moved by someone else: the animator puts it back
    const struct {
        float weight;
        float arm;
    } cases[] = {{0.5f, 60.0f}, {1.0f, 80.0f}, {0.0f, 40.0f}, {0.25f, 50.0f}};
    // The arm ends at 40° + weight × (80° - 40°): 0.25 gives 50°, 0.5 gives 60°.
    for (const auto& c : cases) {
        // The first row leaves the weight alone, so that it tests defaultWeight.
        if (c.weight != 0.5f) {
            fighter.animator->SetLayerWeight(1, c.weight);
        }
        fighter.animator->Evaluate(0.1f);
        EXPECT_NEAR(Arm(), c.arm, 1e-2f) << c.weight;
        EXPECT_NEAR(PitchOf(fighter.Bone(HumanBodyBones::Head)), 10.0f, 1e-2f);
        EXPECT_EQ(hand.LocalPosition(), rest);
    }
    fighter.animator->SetLayerWeight(0, 0.0f);
    // The base layer's weight cannot be changed: setting it to 0 still leaves 1.
    EXPECT_EQ(fighter.animator->GetLayerWeight(0), 1.0f);
}

}  // namespace
