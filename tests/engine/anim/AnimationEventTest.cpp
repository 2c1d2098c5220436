/*
 * Checks that an animator fires clip events at the right moments and feeds clip curves into bound
 * fields. One fixture records handled events as strings in a shared list, so a test can compare
 * which events fired and in what order. The other binds two curves to its own fields and reads
 * them after each evaluation. Most tests call Play and then Evaluate(0) to settle on the start, so
 * that the steps that follow cover exactly known stretches of time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/math/MathUtil.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace {

using AnimTesting::AnimTest;
using AnimTesting::Character;
using Engine::AnimationEvent;
using Engine::HumanBodyBones;
using Strings = std::vector<std::string>;

// An empty component that serves as the owner of handlers and curve bindings, so that tests can
// destroy it and see them go.
class Receiver : public Engine::Component {};

AnimationEvent Event(float time, std::string function, std::string text = "") {
    AnimationEvent event;
    event.time = time;
    event.functionName = std::move(function);
    event.stringParameter = std::move(text);
    return event;
}

// Walk: a 1 s loop with steps at 0 ("left") and 0.5 s ("right"). Attack: a 1 s clip that
// teleports at 0.2 s, shoots at 0.5 s and slams at 0.8 s.
class AnimationEvents : public AnimTest {
protected:
    // Adds the events out of time order on purpose, so the firing order cannot simply mirror the
    // order of insertion. Every handler appends the function name, plus the text argument if there
    // is one, to the shared list; a single comparison then covers names, arguments and order.
    AnimationEvents() {
        Engine::AnimationClip& walk = NewClip("Walk", 1.0f, true);
        walk.AddEvent(Event(0.5f, "Step", "right"));
        walk.AddEvent(Event(0.0f, "Step", "left"));
        Engine::AnimationClip& attack = NewClip("Attack", 1.0f, false);
        attack.AddEvent(Event(0.8f, "Slam"));
        attack.AddEvent(Event(0.2f, "Teleport"));
        AnimationEvent shot = Event(0.5f, "Fireball", "left");
        shot.intParameter = 2;
        shot.floatParameter = 1.5f;
        shot.objectReferenceParameter = &sound;
        attack.AddEvent(shot);
        controller.BaseLayer().AddState("Idle", nullptr);
        controller.BaseLayer().AddState("Walk", &walk);
        controller.BaseLayer().AddState("Attack", &attack);
        fighter = MakeCharacter();
        fighter.animator->Controller(&controller);
        for (const char* name : {"Step", "Teleport", "Fireball", "Slam"}) {
            fighter.animator->AddEventHandler(name, [this](const AnimationEvent& event) {
                calls.push_back(event.stringParameter.empty()
                                    ? event.functionName
                                    : event.functionName + " " + event.stringParameter);
            });
        }
    }

    Engine::Animator& Anim() { return *fighter.animator; }

    Engine::Asset sound{"Whoosh"};
    // The base class owns the controller in a deque. Bases are constructed before members and
    // destroyed after them, so this reference stays valid for the fixture's whole life.
    Engine::AnimatorController& controller = NewController("Events");
    Character fighter;
    Strings calls;
};

TEST_F(AnimationEvents, FireOnceWhenPlaybackPassesThem) {
    Anim().Play("Attack", 0, 0.0f);
    Frames(72);  // 1.2 s at 60 frames a second
    EXPECT_EQ(calls, (Strings{"Teleport", "Fireball left", "Slam"}));
    Frames(60);  // the clip holds its end: nothing more
    EXPECT_EQ(calls.size(), 3U);
}

TEST_F(AnimationEvents, LoopingClipsFireEveryCycleAcrossTheWrap) {
    Anim().Play("Walk", 0, 0.0f);
    // The first evaluation shows the start; seven more cover 2.1 s, wrapping inside steps.
    for (int i = 0; i < 8; ++i) {
        Anim().Evaluate(0.3f);
    }
    // Steps of 0.3 s do not line up with the 1 s loop, so the wraps fall inside steps, such as 0.9
    // to 1.2. Events at 0, 0.5, 1.0, 1.5 and 2.0 are due, which makes three lefts and two rights.
    EXPECT_EQ(calls, (Strings{"Step left", "Step right", "Step left", "Step right", "Step left"}));
}

TEST_F(AnimationEvents, AnEventAtTheEndOfALoopFiresAtTheEndOfEachCycleOnly) {
    Engine::AnimationClip& lap = NewClip("Lap", 1.0f, true);
    lap.AddEvent(Event(1.0f, "Step", "lap"));
    controller.BaseLayer().AddState("Lap", &lap);
    // The animator received this controller before "Lap" was added to it, so it is rebound before
    // the new state is played.
    Anim().Rebind();
    Anim().Play("Lap", 0, 0.0f);
    Anim().Evaluate(0.0f);  // the start of the first cycle is not the end of one
    EXPECT_TRUE(calls.empty());
    Anim().Evaluate(0.6f);
    Anim().Evaluate(0.6f);
    // Playback goes 0.6, 1.2, 2.0. The second step crosses the end of the first cycle, and this
    // one lands on the end of the second, which counts as reaching it.
    Anim().Evaluate(0.8f);
    EXPECT_EQ(calls, (Strings{"Step lap", "Step lap"}));
}

TEST_F(AnimationEvents, ABigFrameSkipFiresEverySkippedEventOnceInOrder) {
    Anim().Play("Attack", 0, 0.0f);
    Anim().Evaluate(0.0f);
    Anim().Evaluate(0.9f);
    EXPECT_EQ(calls, (Strings{"Teleport", "Fireball left", "Slam"}));

    calls.clear();
    Anim().Play("Walk", 0, 0.25f);
    Anim().Evaluate(0.0f);
    // From 0.25 to 2.25 the step passes 0.5, 1.0, 1.5 and 2.0. Each cycle must fire on its own and
    // in playback order; looking only at the wrapped time would see no movement at all.
    Anim().Evaluate(2.0f);  // two whole cycles in one step
    EXPECT_EQ(calls, (Strings{"Step right", "Step left", "Step right", "Step left"}));
}

// Starting partway must not replay what lies before the start. Each case plays the same state
// again on the same animator, so it also shows that Play restarts event tracking; the steps after
// it are long enough to reach the end of the clip from every start.
TEST_F(AnimationEvents, PlayJumpingPastEventsDoesNotFireThem) {
    const struct {
        float start;
        Strings fired;
    } cases[] = {
        {0.5f, {"Fireball left", "Slam"}},  // an event right at the start time fires
        {0.6f, {"Slam"}},
        {0.9f, {}},
        {0.0f, {"Teleport", "Fireball left", "Slam"}},
    };
    for (const auto& c : cases) {
        calls.clear();
        Anim().Play("Attack", 0, c.start);
        Anim().Evaluate(0.1f);
        Anim().Evaluate(0.5f);
        Anim().Evaluate(0.5f);
        EXPECT_EQ(calls, c.fired) << "from " << c.start;
    }
}

TEST_F(AnimationEvents, HandlersReceiveTheArgumentsInTheOrderTheyWereAdded) {
    std::vector<AnimationEvent> received;
    // A second handler for a name joins the first instead of replacing it, unlike curve bindings,
    // where the newer one takes over.
    Anim().AddEventHandler("Fireball", [&](const AnimationEvent& e) { received.push_back(e); });
    Anim().Play("Attack", 0, 0.45f);
    Anim().Evaluate(0.0f);
    Anim().Evaluate(0.1f);
    EXPECT_EQ(calls, Strings{"Fireball left"});  // the first handler ran first
    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(received[0].functionName, "Fireball");
    // The event carries its own time in the clip, not the playback time of 0.55 at which it was
    // delivered.
    EXPECT_FLOAT_EQ(received[0].time, 0.5f);
    EXPECT_EQ(received[0].intParameter, 2);
    EXPECT_FLOAT_EQ(received[0].floatParameter, 1.5f);
    EXPECT_EQ(received[0].stringParameter, "left");
    EXPECT_EQ(received[0].objectReferenceParameter, &sound);
}

TEST_F(AnimationEvents, EventsWithoutAHandlerWarnOncePerName) {
    Anim().RemoveEventHandlers("Slam");
    Anim().RemoveEventHandlers("Teleport");
    // Stays open across both rounds, so a repeated warning in the second round would show up as an
    // extra entry.
    Engine::LogCapture log;
    for (int round = 0; round < 2; ++round) {
        Anim().Play("Attack", 0, 0.0f);
        Anim().Evaluate(0.0f);
        Anim().Evaluate(1.0f);
    }
    EXPECT_EQ(calls, (Strings{"Fireball left", "Fireball left"}));
    // One warning per name, in the order the events first came due. "Fighter" is the default name
    // that MakeCharacter gives the root object.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning),
              (Strings{"Animator on 'Fighter': no handler for animation event 'Teleport'",
                       "Animator on 'Fighter': no handler for animation event 'Slam'"}));
}

TEST_F(AnimationEvents, HandlersOfADestroyedOwnerAreDropped) {
    Receiver& receiver = fighter.root->AddComponent<Receiver>();
    int owned = 0;
    // The last argument ties the handler to the receiver. The fixture's own "Slam" handler has no
    // owner and must keep working after the receiver is gone.
    Anim().AddEventHandler(
        "Slam", [&](const AnimationEvent&) { ++owned; }, &receiver);
    Anim().Play("Attack", 0, 0.7f);
    Anim().Evaluate(0.0f);
    Anim().Evaluate(0.2f);
    EXPECT_EQ(owned, 1);
    Engine::Destroy(receiver);
    // Lets a frame pass so that the destruction has taken effect before the clip is played again.
    Frames(1);
    // The cast picks the overload that removes by owner. A null owner must not match the handlers
    // registered without one, or the second "Slam" below would be missing.
    Anim().RemoveEventHandlers(static_cast<const Engine::Object*>(nullptr));  // harmless
    Anim().Play("Attack", 0, 0.7f);
    Anim().Evaluate(0.0f);
    Anim().Evaluate(0.2f);
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(calls, (Strings{"Slam", "Slam"}));
}

TEST_F(AnimationEvents, AStateLeftByACrossFadeStopsFiring) {
    Anim().Play("Attack", 0, 0.1f);
    Anim().Evaluate(0.0f);
    Anim().CrossFade("Walk", 0.5f);
    Anim().Evaluate(0.3f);  // Attack passes 0.2 and 0.5 while it fades out
    // The state being entered does fire: "Walk" starts at 0, where its left step sits. Its right
    // step at 0.5 is still ahead after 0.3 s.
    EXPECT_EQ(calls, Strings{"Step left"});
}

// The handler calls Play while the animator is still in the middle of delivering events. The
// fixture's handler was added first, so "Slam" is recorded before the switch, and the left step at
// the start of "Walk" follows with the next evaluation.
TEST_F(AnimationEvents, AHandlerMayRestartTheAnimator) {
    Anim().AddEventHandler("Slam", [this](const AnimationEvent&) { Anim().Play("Walk", 0, 0.0f); });
    Anim().Play("Attack", 0, 0.7f);
    Anim().Evaluate(0.0f);
    Anim().Evaluate(0.2f);
    EXPECT_TRUE(Anim().GetCurrentStateInfo(0).IsName("Walk"));
    Anim().Evaluate(0.1f);
    EXPECT_EQ(calls, (Strings{"Slam", "Step left"}));
}

// Curves: "Punch" raises rightHandIk from 0 to 1 over its second and keeps invincible at 1 from
// 0.2 s to 0.6 s; "Rest" animates neither.
class AnimationCurves : public AnimTest {
protected:
    AnimationCurves() {
        Engine::AnimationClip& punch = NewClip("Punch", 1.0f, false);
        punch.SetCurve("rightHandIk", Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
        // Infinite tangents turn a segment into a step: the value holds until the next key and
        // then jumps. With finite slopes the flag would ramp between 0 and 1 instead of being
        // plainly on or off.
        const float step = Engine::MathUtil::Infinity;
        punch.SetCurve("invincible", Engine::AnimationCurve{{0.0f, 0.0f, 0.0f, step},
                                                            {0.2f, 1.0f, step, step},
                                                            {0.6f, 0.0f, step, 0.0f}});
        // Added first, which makes it the state the animator starts in; some tests evaluate
        // without calling Play and rely on that.
        controller.BaseLayer().AddState("Punch", &punch);
        controller.BaseLayer().AddState("Rest", nullptr);
        fighter = MakeCharacter();
        fighter.animator->Controller(&controller);
        fighter.animator->BindCurve("rightHandIk", [this](float v) { rightHandIk = v; });
        // Curves deliver floats, so a flag is read by comparing with the midpoint between off and
        // on.
        fighter.animator->BindCurve("invincible", [this](float v) { invincible = v > 0.5f; });
    }

    Engine::AnimatorController& controller = NewController("Curves");
    Character fighter;
    // Lies outside the curve's range of 0 to 1, so a field still holding it was never written.
    float rightHandIk = -1.0f;
    bool invincible = false;
};

TEST_F(AnimationCurves, CurvesDriveTheBoundFields) {
    const struct {
        float time;
        float ik;
        bool invincible;
    } cases[] = {{0.1f, 0.1f, false},
                 {0.3f, 0.3f, true},
                 {0.5f, 0.5f, true},
                 {0.7f, 0.7f, false},
                 {0.9f, 0.9f, false}};
    float previous = 0.0f;
    for (const auto& c : cases) {
        // Evaluate takes a time step, not a position, so each case passes the difference from the
        // previous one.
        fighter.animator->Evaluate(c.time - previous);
        previous = c.time;
        EXPECT_NEAR(rightHandIk, c.ik, 1e-4f) << c.time;
        EXPECT_EQ(invincible, c.invincible) << c.time;
    }
}

TEST_F(AnimationCurves, ACrossFadeBlendsTowardsTheDefaultOfAStateWithoutTheCurve) {
    fighter.animator->Play("Punch", 0, 1.0f);
    fighter.animator->Evaluate(0.0f);
    EXPECT_NEAR(rightHandIk, 1.0f, 1e-5f);
    fighter.animator->CrossFade("Rest", 0.4f);
    fighter.animator->Evaluate(0.1f);
    // A quarter of the 0.4 s fade has passed: 0.75 × 1 from "Punch", which holds its end value,
    // plus 0.25 × 0 from "Rest", whose missing curve counts as the default.
    EXPECT_NEAR(rightHandIk, 0.75f, 1e-5f);
    fighter.animator->Evaluate(0.3f);
    EXPECT_NEAR(rightHandIk, 0.0f, 1e-5f);

    // A binding with its own default: a state without the curve reads as that value.
    fighter.animator->BindCurve(
        "rightHandIk", [this](float v) { rightHandIk = v; }, nullptr, 0.5f);
    fighter.animator->Evaluate(0.1f);
    EXPECT_NEAR(rightHandIk, 0.5f, 1e-5f);
}

TEST_F(AnimationCurves, OnlyAnimatedFieldsAreFedAndUnboundOnesAreLeftAlone) {
    int unusedCalls = 0;
    fighter.animator->BindCurve("leftFoot", [&](float) { ++unusedCalls; });
    Receiver& owner = fighter.root->AddComponent<Receiver>();
    float owned = -1.0f;
    // A curve name has one binding at a time, so this replaces the fixture's, and the owner's
    // lifetime now governs it.
    fighter.animator->BindCurve(
        "rightHandIk", [&](float v) { owned = v; }, &owner);
    fighter.animator->Evaluate(0.5f);
    EXPECT_EQ(unusedCalls, 0);
    EXPECT_NEAR(owned, 0.5f, 1e-5f);
    EXPECT_EQ(rightHandIk, -1.0f);  // replaced by the second binding

    Engine::Destroy(owner);
    Frames(1);
    // Put back to the marker value, so that any write after the owner's destruction would be
    // noticed.
    owned = -1.0f;
    fighter.animator->Evaluate(0.1f);
    EXPECT_EQ(owned, -1.0f);

    fighter.animator->UnbindCurve("invincible");
    // At 0.9 the curve is 0 and a live binding would write false, so the field staying true proves
    // that unbinding worked.
    invincible = true;
    fighter.animator->Play("Punch", 0, 0.9f);
    fighter.animator->Evaluate(0.0f);
    EXPECT_TRUE(invincible);
}

}  // namespace
