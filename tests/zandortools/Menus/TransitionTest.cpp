/*
 * Checks what each kind of transition does to the body of a menu frame by frame: alpha, anchored
 * position and scale, as well as the moment the callback runs. Most tests create a transition
 * asset, set its public fields, call Play directly and then step frames of 1/16 s, so the default
 * 0.25 s takes four of them. Play puts the body at its start pose at once, and the manager runs
 * the rest as a routine belonging to that menu. SetToFrom and SetToTo end this routine without its
 * callback. The last tests pin the default values of the transitions and of the authoring
 * settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Time.h"
#include "tests/support/allocation/AllocationCounter.h"
#include "tests/zandortools/Menus/MenusTestSupport.h"
#include "zandortools/Menus/Animator.h"
#include "zandortools/Menus/Fade.h"
#include "zandortools/Menus/Move.h"
#include "zandortools/Menus/MoveAndFade.h"
#include "zandortools/Menus/NewCanvasSettings.h"
#include "zandortools/Menus/NewMenuSettings.h"
#include "zandortools/Menus/Pop.h"
#include "zandortools/Menus/Scale.h"
#include "zandortools/Menus/Wait.h"

namespace {

using namespace MenusTesting;
namespace Menus = ZandorTools::Menus;

// A curve that rises to 1.2 half-way and settles at 1.
Engine::AnimationCurve Overshoot() {
    // The keys are pairs of time and value. Half-way lies on a frame of a four-frame transition,
    // so the peak of 1.2 is sampled exactly.
    return Engine::AnimationCurve{{0.0f, 0.0f}, {0.5f, 1.2f}, {1.0f, 1.0f}};
}

class TransitionTest : public MenusTest {
protected:
    // Members are initialised in the order of their declaration, so the menu exists when the
    // manager is created and registers it. Swapping the two declarations would leave the menu
    // unregistered, whatever the order in this list.
    TransitionTest() : menu(AddMenu("Menu")), manager(CreateManager()) {}

    RecordingMenu& menu;
    MenuManager& manager;
    int done = 0;
};

TEST_F(TransitionTest, FadeRunsOnRealTimeWhileGameTimeIsStopped) {
    Menus::Fade& fade = Asset<Menus::Fade>("Fade");
    Engine::Time::TimeScale(0.0f);

    fade.Play(menu, Counter(done));
    // The start pose is applied inside Play, so the body does not show its old alpha for a frame.
    EXPECT_FLOAT_EQ(AlphaOf(menu).Alpha(), 0.0f);
    Frames(2);  // 0.125 s of real time
    EXPECT_FLOAT_EQ(AlphaOf(menu).Alpha(), 0.5f);
    Frames(1);
    EXPECT_EQ(done, 0);
    Frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(AlphaOf(menu).Alpha(), 1.0f);
    EXPECT_FALSE(manager.IsPlayingTransition(menu));
}

// A fraction of 1 stands for the whole size of the body along that axis. The body is stretched
// over the 946 by 2048 canvas, so -1 in y starts it 2048 units below its place, and two of four
// frames bring it to -1024.
TEST_F(TransitionTest, MoveMeasuresItsFractionsInBodySizes) {
    Menus::Move& move = Asset<Menus::Move>("Move");
    move._from = {0.0f, -1.0f};
    ASSERT_FLOAT_EQ(RectOf(menu).Size().y, 2048.0f);

    move.Play(menu, Counter(done));
    EXPECT_EQ(RectOf(menu).AnchoredPosition(), glm::vec2(0.0f, -2048.0f));
    Frames(2);
    EXPECT_EQ(RectOf(menu).AnchoredPosition(), glm::vec2(0.0f, -1024.0f));
    Frames(2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(RectOf(menu).AnchoredPosition(), glm::vec2(0.0f, 0.0f));
}

TEST_F(TransitionTest, MoveSidewaysUsesTheBodyWidth) {
    Menus::Move& move = Asset<Menus::Move>("Move");
    move._from = {0.0f, 0.0f};
    move._to = {1.0f, 0.0f};
    // No callback is passed, and Play has to accept that.
    move.Play(menu);
    Frames(4);
    EXPECT_EQ(RectOf(menu).AnchoredPosition(), glm::vec2(946.0f, 0.0f));
}

// Both channels run from 0 to 1 over the same 0.25 s, so two frames put the alpha and each axis of
// the scale at 0.5.
TEST_F(TransitionTest, PopWithItsDefaultsFadesAndScalesTogether) {
    Menus::Pop& pop = Asset<Menus::Pop>("Pop");

    pop.Play(menu, Counter(done));
    EXPECT_FLOAT_EQ(AlphaOf(menu).Alpha(), 0.0f);
    EXPECT_EQ(ScaleOf(menu), glm::vec3(0.0f));
    Frames(2);
    EXPECT_FLOAT_EQ(AlphaOf(menu).Alpha(), 0.5f);
    EXPECT_EQ(ScaleOf(menu), glm::vec3(0.5f));
    Frames(1);
    EXPECT_EQ(done, 0);
    Frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(AlphaOf(menu).Alpha(), 1.0f);
    EXPECT_EQ(ScaleOf(menu), glm::vec3(1.0f));
}

TEST_F(TransitionTest, PopScaleDelayHoldsTheScaleAndLengthensThePop) {
    // Steps of 0.05 s divide both the delay of 0.1 s and the total of 0.35 s, giving seven frames.
    // With 1/16 s the end of the delay would fall between two frames.
    Clock().FrameStep(0.05);
    Menus::Pop& pop = Asset<Menus::Pop>("Pop");
    pop._popProperties.ScaleDelay = 0.1f;
    // The delay is added to the scale's 0.25 s, which makes it the longer channel and so sets the
    // length of the whole pop.
    EXPECT_FLOAT_EQ(pop._popProperties.TotalDuration(), 0.35f);

    pop.Play(menu, Counter(done));
    Frames(2);  // 0.1 s: the scale has not moved yet, the fade has
    EXPECT_EQ(ScaleOf(menu), glm::vec3(0.0f));
    // The fade has no delay of its own, so it stands at 0.1 / 0.25 = 0.4.
    EXPECT_NEAR(AlphaOf(menu).Alpha(), 0.4f, 1e-5f);
    Frames(1);
    // At 0.15 s the scale has run for 0.05 s past its delay, and 0.05 / 0.25 = 0.2.
    EXPECT_NEAR(ScaleOf(menu).x, 0.2f, 1e-5f);
    Frames(2);  // 0.25 s: the fade is over and holds
    EXPECT_FLOAT_EQ(AlphaOf(menu).Alpha(), 1.0f);
    // At 0.25 s the scale has run for 0.15 s, and 0.15 / 0.25 = 0.6, while the alpha holds its end
    // value.
    EXPECT_NEAR(ScaleOf(menu).x, 0.6f, 1e-5f);
    Frames(1);  // 0.30 s
    EXPECT_EQ(done, 0);
    Frames(1);  // 0.35 s
    EXPECT_EQ(done, 1);
    EXPECT_EQ(ScaleOf(menu), glm::vec3(1.0f));
}

TEST_F(TransitionTest, AnOvershootingCurveCarriesTheScalePastItsEndButNeverTheAlpha) {
    Menus::Pop& pop = Asset<Menus::Pop>("Pop");
    // An end alpha below 1 tells the two possible limits apart. The curve's 1.2 would give 0.6,
    // which is a valid alpha, so the 0.5 expected below shows that the limit is ToAlpha and not 1.
    pop._popProperties.ToAlpha = 0.5f;
    pop._popProperties.FadeCurve = Overshoot();
    pop._popProperties.ScaleCurve = Overshoot();
    float highestScale = 0.0f;
    float highestAlpha = 0.0f;

    pop.Play(menu, Counter(done));
    // Samples every frame and not just the end, because the curve settles at 1 and the overshoot
    // is gone again by the last frame.
    for (int frame = 0; frame < 4; ++frame) {
        Frames(1);
        highestScale = std::max(highestScale, ScaleOf(menu).x);
        highestAlpha = std::max(highestAlpha, AlphaOf(menu).Alpha());
        if (frame == 1) {  // half-way, where the curve peaks
            EXPECT_NEAR(ScaleOf(menu).x, 1.2f, 1e-5f);
            EXPECT_FLOAT_EQ(AlphaOf(menu).Alpha(), 0.5f);
        }
    }
    EXPECT_GT(highestScale, 1.1f);
    EXPECT_FLOAT_EQ(highestAlpha, 0.5f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(ScaleOf(menu), glm::vec3(1.0f));
}

// Three transitions run side by side on three menus, each with the same overshooting curve, and
// are compared half-way where it gives 1.2. The move and the scale go past their end, but the fade
// stops at it.
TEST_F(TransitionTest, SingleChannelKindsKeepTheirClampingRules) {
    Menus::Move& move = Asset<Menus::Move>("Move");
    move._from = {0.0f, -1.0f};
    move._curve = Overshoot();
    Menus::Fade& fade = Asset<Menus::Fade>("Fade");
    fade._toAlpha = 0.5f;
    fade._curve = Overshoot();
    Menus::Scale& scale = Asset<Menus::Scale>("Scale");
    // Has to be set, since a Scale goes from 0 to 0 by default and would show no movement.
    scale._to = glm::vec3(1.0f);
    scale._curve = Overshoot();
    RecordingMenu& second = AddMenu("Second");
    RecordingMenu& third = AddMenu("Third");
    // Both menus were added after the manager was created, so its creation could not register them
    // and it has to be done by hand.
    manager.AddMenu(second);
    manager.AddMenu(third);

    move.Play(menu);
    fade.Play(second);
    scale.Play(third);
    Frames(2);

    // This is 409.6 units past the resting place at 0, a fifth of the body's height.
    EXPECT_NEAR(RectOf(menu).AnchoredPosition().y, -2048.0f + 2048.0f * 1.2f, 1e-2f);
    // Without the limit the alpha would be 0.5 * 1.2 = 0.6.
    EXPECT_FLOAT_EQ(AlphaOf(second).Alpha(), 0.5f);
    EXPECT_NEAR(ScaleOf(third).x, 1.2f, 1e-5f);
}

TEST_F(TransitionTest, MoveAndFadeRunsEachChannelAfterItsOwnDelay) {
    Menus::MoveAndFade& transition = Asset<Menus::MoveAndFade>("MoveAndFade");
    Menus::MoveAndFade::MoveFadeProperties& p = transition._moveFadeProperties;
    p.FadeDelay = 0.125f;
    p.FadeDuration = 0.125f;
    p.MoveDuration = 0.5f;
    p.FromPosition = {1.0f, 0.0f};
    // The channels overlap, so the longer one counts and not the sum: the fade ends at 0.125 +
    // 0.125 = 0.25 s and the move at 0.5 s.
    EXPECT_FLOAT_EQ(p.TotalDuration(), 0.5f);

    transition.Play(menu, Counter(done));
    EXPECT_EQ(RectOf(menu).AnchoredPosition(), glm::vec2(946.0f, 0.0f));
    Frames(1);
    EXPECT_FLOAT_EQ(AlphaOf(menu).Alpha(), 0.0f);
    // One frame is 0.0625 / 0.5 = 0.125 of the move, which leaves 0.875 of the way to go. The fade
    // is still inside its delay.
    EXPECT_FLOAT_EQ(RectOf(menu).AnchoredPosition().x, 946.0f * 0.875f);
    Frames(2);
    // At 0.1875 s the fade is 0.0625 s past its delay, half of its 0.125 s.
    EXPECT_FLOAT_EQ(AlphaOf(menu).Alpha(), 0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(AlphaOf(menu).Alpha(), 1.0f);
    // At 0.25 s the fade is over, but the move is only half-way at 946 / 2 = 473. The callback has
    // to wait for the move.
    EXPECT_FLOAT_EQ(RectOf(menu).AnchoredPosition().x, 473.0f);
    Frames(3);
    EXPECT_EQ(done, 0);
    Frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(RectOf(menu).AnchoredPosition(), glm::vec2(0.0f, 0.0f));
}

TEST_F(TransitionTest, WaitCountsGameTime) {
    Menus::Wait& wait = Asset<Menus::Wait>("Wait");
    Engine::Time::TimeScale(0.5f);

    wait.Play(menu, Counter(done));
    // At half speed this is 0.21875 s of game time, short of the 0.25 s that Wait needs.
    Frames(7);  // 0.4375 s of real time
    EXPECT_EQ(done, 0);
    Frames(1);  // 0.5 s of real time, 0.25 s of game time
    EXPECT_EQ(done, 1);
}

TEST_F(TransitionTest, WaitNeverEndsWhileGameTimeIsStopped) {
    Menus::Wait& wait = Asset<Menus::Wait>("Wait");
    Engine::Time::TimeScale(0.0f);
    wait.Play(menu, Counter(done));
    // These frames last 2.5 s in real time, ten times the wait, yet none of it counts while the
    // scale is 0.
    Frames(40);
    EXPECT_EQ(done, 0);
    Engine::Time::TimeScale(1.0f);
    // The whole wait is still to come, so it takes the full four frames once game time runs again.
    Frames(4);
    EXPECT_EQ(done, 1);
}

// No animator sits beneath the menu, so there is nothing to set the parameter on. The transition
// still takes its default 0.25 s, so the menu that waits for the callback is not left hanging.
TEST_F(TransitionTest, AnAnimatorTransitionWithoutAnAnimatorStillWaitsAndCallsBack) {
    Menus::Animator& transition = Asset<Menus::Animator>("Animator");
    transition.parameterName = "Open";

    transition.Play(menu, Counter(done));
    Frames(3);
    EXPECT_EQ(done, 0);
    Frames(1);
    EXPECT_EQ(done, 1);
}

struct ParameterCase {
    Menus::Animator::ParameterTypes type;
    const char* name;
    // Reads the parameter back from an animator. The test expects true for the one that was chosen
    // and false for the two that were passed over, which still hold their start values.
    std::function<bool(const Engine::Animator&)> isSet;
    friend void PrintTo(const ParameterCase& c, std::ostream* out) { *out << c.name; }
};

class AnimatorParameterTest : public TransitionTest,
                              public ::testing::WithParamInterface<ParameterCase> {};

TEST_P(AnimatorParameterTest, SetsTheParameterOnTheFirstActiveAnimatorBeneathTheMenu) {
    auto& controller = Asset<Engine::AnimatorController>();
    controller.AddFloat("Speed");
    controller.AddInt("Step");
    controller.AddBool("Open");
    controller.AddTrigger("Enter");
    controller.AddLayer("Base");
    // The menu is hidden after start-up. Its object has to be active, or none of the animators
    // beneath it would count as active and the search could not pick the third.
    menu.ShowImmediately();
    // A disabled animator comes first and an animator on an inactive object second: both are
    // passed over for the third.
    auto makeAnimator = [&](const char* name) -> Engine::Animator& {
        // The animators become children of the body in the order in which they are made, and the
        // search meets them in that order.
        Engine::SceneObject& object =
            Engine::SceneObject::Create(name, &RectOf(menu).GetTransform());
        Engine::Animator& animator = object.AddComponent<Engine::Animator>();
        animator.Controller(&controller);
        return animator;
    };
    Engine::Animator& disabled = makeAnimator("Disabled");
    disabled.Enabled(false);
    Engine::Animator& hidden = makeAnimator("Hidden");
    hidden.Owner().SetActive(false);
    Engine::Animator& target = makeAnimator("Target");
    ASSERT_EQ(Menus::Animator::FindAnimator(menu), &target);

    Menus::Animator& transition = Asset<Menus::Animator>("Animator");
    transition.parameterType = GetParam().type;
    transition.parameterName = GetParam().name;
    // All three values are filled in for each case, but only the one that matches parameterType
    // may reach the animator.
    transition.parameterValueFloat = 2.5f;
    transition.parameterValueInt = 7;
    transition.parameterValueBool = true;
    transition.Play(menu, Counter(done));

    // Read right after Play, before a frame has passed, so the parameter is set within the call
    // itself.
    EXPECT_TRUE(GetParam().isSet(target));
    EXPECT_FALSE(GetParam().isSet(disabled));
    EXPECT_FALSE(GetParam().isSet(hidden));
    Frames(4);
    EXPECT_EQ(done, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Menus, AnimatorParameterTest,
    ::testing::Values(
        ParameterCase{Menus::Animator::ParameterTypes::Float, "Speed",
                      [](const Engine::Animator& a) { return a.GetFloat("Speed") == 2.5f; }},
        ParameterCase{Menus::Animator::ParameterTypes::Int, "Step",
                      [](const Engine::Animator& a) { return a.GetInteger("Step") == 7; }},
        ParameterCase{Menus::Animator::ParameterTypes::Bool, "Open",
                      [](const Engine::Animator& a) { return a.GetBool("Open"); }},
        ParameterCase{Menus::Animator::ParameterTypes::Trigger, "Enter",
                      [](const Engine::Animator& a) { return a.GetBool("Enter"); }}));

TEST_F(TransitionTest, RunningTransitionsAllocateNothingPerFrame) {
    Menus::MoveAndFade& slide = Asset<Menus::MoveAndFade>("MoveAndFade");
    // Two seconds are 32 frames, so neither transition can end during the 12 frames stepped below.
    slide._moveFadeProperties.FadeDuration = 2.0f;
    slide._moveFadeProperties.MoveDuration = 2.0f;
    slide._moveFadeProperties.MoveCurve = Overshoot();
    slide._moveFadeProperties.FromPosition = {0.0f, -1.0f};
    Menus::Pop& pop = Asset<Menus::Pop>("Pop");
    pop._popProperties.ScaleDuration = 2.0f;
    pop._popProperties.ScaleCurve = Overshoot();
    RecordingMenu& second = AddMenu("Second");
    manager.AddMenu(second);
    menu.Show({}, false, &slide);
    second.Show({}, false, &pop);
    // Lets the work of starting happen before the counter is read, so that only steady running is
    // measured.
    Frames(2);

    const size_t before = Testing::AllocationCount();
    // The pop keeps its default fade of 0.25 s, which ends on the fourth frame. The measured
    // frames thus also cover a channel that finishes while the other goes on.
    Frames(10);
    EXPECT_EQ(Testing::AllocationCount(), before);
    // Shows that both transitions were still running at the end, since a count taken after they
    // had stopped would say nothing.
    EXPECT_EQ(menu.State(), States::Show);
    EXPECT_EQ(second.State(), States::Show);
}

TEST_F(TransitionTest, AZeroDurationTransitionEndsWithinPlay) {
    Menus::Fade& fade = Asset<Menus::Fade>("Fade");
    fade._duration = 0.0f;
    fade.Play(menu, Counter(done));
    // No frame is stepped in this test: the end pose, the callback and the clean-up all happen
    // inside Play. A caller therefore has to be ready for its callback to run before Play returns.
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(AlphaOf(menu).Alpha(), 1.0f);
    EXPECT_FALSE(manager.IsPlayingTransition(menu));

    Menus::MoveAndFade& both = Asset<Menus::MoveAndFade>("MoveAndFade");
    both._moveFadeProperties.FadeDuration = 0.0f;
    both._moveFadeProperties.MoveDuration = 0.0f;
    // Differs from the 1.0 left behind by the fade, so the check below proves that this second
    // transition wrote its own end value.
    both._moveFadeProperties.ToAlpha = 0.25f;
    both.Play(menu, Counter(done));
    EXPECT_EQ(done, 2);
    EXPECT_FLOAT_EQ(AlphaOf(menu).Alpha(), 0.25f);
}

TEST_F(TransitionTest, AMenuWithoutABodyIsNotAnimatedButStillCallsBack) {
    RecordingMenu& bare = AddMenu("Bare");
    // AddMenu gives each menu a body, so it is taken away again here.
    bare.body = nullptr;
    manager.AddMenu(bare);
    Menus::Pop& pop = Asset<Menus::Pop>("Pop");
    pop.Play(bare, Counter(done));
    // Stops the first routine, whose callback is then dropped. That is why the count ends at 1 and
    // not at 2 after two calls of Play.
    pop.SetToTo(bare);
    pop.Play(bare, Counter(done));
    Frames(4);
    EXPECT_EQ(done, 1);
}

TEST_F(TransitionTest, ABodyDestroyedMidTransitionIsLeftAloneAndTheTransitionEnds) {
    Menus::Pop& pop = Asset<Menus::Pop>("Pop");
    pop.Play(menu, Counter(done));
    Frames(1);
    // The routine is one frame in and holds on to a menu whose body is now gone. It must not touch
    // the body any more, but it still has to run out its time and call back once.
    Engine::Destroy(menu.Body()->Owner());
    Frames(4);
    EXPECT_EQ(done, 1);
}

// SetToFrom and SetToTo stop the running routine and put the body at a pose at once.
struct PoseCase {
    const char* label;
    // A function and not a finished transition, because the cases are built outside the fixture
    // and the asset registry belongs to the application of the running test.
    std::function<const Transition&(Engine::AssetRegistry&)> make;
    float fromAlpha, toAlpha;
    glm::vec2 fromPosition, toPosition;
    glm::vec3 fromScale, toScale;
    friend void PrintTo(const PoseCase& c, std::ostream* out) { *out << c.label; }
};

class PoseTest : public TransitionTest, public ::testing::WithParamInterface<PoseCase> {
protected:
    // Checks all three channels each time, so a transition that writes one it does not own fails
    // as well.
    void ExpectPose(float alpha, glm::vec2 position, glm::vec3 scale) {
        EXPECT_FLOAT_EQ(AlphaOf(menu).Alpha(), alpha) << GetParam().label;
        EXPECT_EQ(RectOf(menu).AnchoredPosition(), position) << GetParam().label;
        EXPECT_EQ(ScaleOf(menu), scale) << GetParam().label;
    }
    // Untouched channels stay where this puts them.
    void Scramble() {
        // These values differ from the poses that the cases expect on their animated channels, so
        // a match there means that the transition wrote the channel. They are repeated in
        // kScrambledPosition and kScrambledScale and as 0.7 in the cases, and have to be changed
        // together.
        AlphaOf(menu).Alpha(0.7f);
        RectOf(menu).AnchoredPosition({5.0f, 6.0f});
        menu.Body()->Owner().GetTransform().LocalScale(glm::vec3(3.0f));
    }
};

TEST_P(PoseTest, SetToFromAndSetToToStopTheRoutineAndPlaceTheBody) {
    const PoseCase& c = GetParam();
    const Transition& transition = c.make(app.Assets());

    transition.Play(menu, Counter(done));
    Frames(1);
    // Overwrites what the first frame of the routine wrote, so that the pose checked next can only
    // come from SetToFrom.
    Scramble();
    transition.SetToFrom(menu);
    ExpectPose(c.fromAlpha, c.fromPosition, c.fromScale);
    EXPECT_FALSE(manager.IsPlayingTransition(menu));

    // Scrambled again so that SetToTo has to place the body by itself and cannot lean on what
    // SetToFrom left.
    Scramble();
    transition.SetToTo(menu);
    ExpectPose(c.toAlpha, c.toPosition, c.toScale);
    // Longer than any of these transitions. A routine that was still running would move the body
    // off its pose and raise `done`.
    Frames(10);
    EXPECT_EQ(done, 0);
    ExpectPose(c.toAlpha, c.toPosition, c.toScale);
}

const glm::vec2 kScrambledPosition{5.0f, 6.0f};
const glm::vec3 kScrambledScale{3.0f};

// Each case lists the full pose at both ends. Channels that the transition does not animate expect
// the scrambled values, and for "wait" that is all of them.
INSTANTIATE_TEST_SUITE_P(
    Menus, PoseTest,
    ::testing::Values(PoseCase{"fade",
                               [](Engine::AssetRegistry& assets) -> const Transition& {
                                   auto& fade = assets.Emplace<Menus::Fade>();
                                   fade._fromAlpha = 0.2f;
                                   fade._toAlpha = 0.9f;
                                   return fade;
                               },
                               0.2f, 0.9f, kScrambledPosition, kScrambledPosition, kScrambledScale,
                               kScrambledScale},
                      PoseCase{"move",
                               [](Engine::AssetRegistry& assets) -> const Transition& {
                                   auto& move = assets.Emplace<Menus::Move>();
                                   // In units of the body this is -1 * 2048 = -2048 in y at the
                                   // start, and the end below is 0.5 * 946 = 473 in x.
                                   move._from = {0.0f, -1.0f};
                                   move._to = {0.5f, 0.0f};
                                   return move;
                               },
                               0.7f, 0.7f, glm::vec2(0.0f, -2048.0f), glm::vec2(473.0f, 0.0f),
                               kScrambledScale, kScrambledScale},
                      PoseCase{"scale",
                               [](Engine::AssetRegistry& assets) -> const Transition& {
                                   auto& scale = assets.Emplace<Menus::Scale>();
                                   scale._from = glm::vec3(0.5f);
                                   scale._to = glm::vec3(2.0f);
                                   return scale;
                               },
                               0.7f, 0.7f, kScrambledPosition, kScrambledPosition, glm::vec3(0.5f),
                               glm::vec3(2.0f)},
                      PoseCase{"move and fade",
                               [](Engine::AssetRegistry& assets) -> const Transition& {
                                   auto& both = assets.Emplace<Menus::MoveAndFade>();
                                   // Gives -946 in x at the start and, with the line below, 0.5 *
                                   // 2048 = 1024 in y at the end. The alpha uses the default range
                                   // from 0 to 1.
                                   both._moveFadeProperties.FromPosition = {-1.0f, 0.0f};
                                   both._moveFadeProperties.ToPosition = {0.0f, 0.5f};
                                   return both;
                               },
                               0.0f, 1.0f, glm::vec2(-946.0f, 0.0f), glm::vec2(0.0f, 1024.0f),
                               kScrambledScale, kScrambledScale},
                      PoseCase{"pop",
                               [](Engine::AssetRegistry& assets) -> const Transition& {
                                   return assets.Emplace<Menus::Pop>();
                               },
                               0.0f, 1.0f, kScrambledPosition, kScrambledPosition, glm::vec3(0.0f),
                               glm::vec3(1.0f)},
                      PoseCase{"wait",
                               [](Engine::AssetRegistry& assets) -> const Transition& {
                                   return assets.Emplace<Menus::Wait>();
                               },
                               0.7f, 0.7f, kScrambledPosition, kScrambledPosition, kScrambledScale,
                               kScrambledScale}));

// The transitions are built directly, without the fixture or an asset registry. Other tests lean
// on these defaults, above all on the 0.25 s behind their frame counts, so a changed default will
// show up there too.
TEST(TransitionDefaults, EveryKindStartsWithItsAuthoredDefaults) {
    const Menus::Fade fade;
    EXPECT_EQ(fade._duration, 0.25f);
    EXPECT_EQ(fade._fromAlpha, 0.0f);
    EXPECT_EQ(fade._toAlpha, 1.0f);
    EXPECT_FALSE(fade._curve.has_value());
    const Menus::Move move;
    EXPECT_EQ(move._duration, 0.25f);
    EXPECT_EQ(move._from, glm::vec2(0.0f));
    EXPECT_EQ(move._to, glm::vec2(0.0f));
    const Menus::Scale scale;
    EXPECT_EQ(scale._duration, 0.25f);
    EXPECT_EQ(scale._from, glm::vec3(0.0f));
    EXPECT_EQ(scale._to, glm::vec3(0.0f));
    const Menus::MoveAndFade::MoveFadeProperties moveFade;
    EXPECT_EQ(moveFade.FromAlpha, 0.0f);
    EXPECT_EQ(moveFade.ToAlpha, 1.0f);
    EXPECT_EQ(moveFade.FadeDuration, 0.25f);
    EXPECT_EQ(moveFade.MoveDuration, 0.25f);
    EXPECT_EQ(moveFade.TotalDuration(), 0.25f);
    const Menus::Pop::PopProperties pop;
    EXPECT_EQ(pop.FromScale, glm::vec3(0.0f));
    EXPECT_EQ(pop.ToScale, glm::vec3(1.0f));
    EXPECT_EQ(pop.TotalDuration(), 0.25f);
    const Menus::Wait wait;
    EXPECT_EQ(wait.duration, 0.25f);
    const Menus::Animator animator;
    EXPECT_EQ(animator.duration, 0.25f);
    EXPECT_EQ(animator.parameterType, Menus::Animator::ParameterTypes::Trigger);
    EXPECT_EQ(animator.parameterName, "");
    EXPECT_EQ(animator.parameterValueFloat, 0.0f);
    EXPECT_EQ(animator.parameterValueInt, 0);
    EXPECT_TRUE(animator.parameterValueBool);
    // Pins the numbers and not just the names, so inserting or reordering enumerators fails here.
    EXPECT_EQ(static_cast<int>(Menus::Animator::ParameterTypes::Float), 0);
    EXPECT_EQ(static_cast<int>(Menus::Animator::ParameterTypes::Trigger), 3);
}

// Both objects are const and freshly constructed, so each check reads a default through its
// getter. A default that is changed on purpose has to be changed here as well.
TEST(AuthoringSettings, NewMenuAndCanvasSettingsStartWithTheirDefaults) {
    const Menus::NewMenuSettings menu;
    EXPECT_TRUE(menu.AddToMenuList());
    EXPECT_EQ(menu.MenuListPath(), "Assets/_Game/Scripts/Menus/MenuLists");
    EXPECT_TRUE(menu.CreateScriptFile());
    EXPECT_EQ(menu.ScriptFilePath(), "Assets/_Game/Scripts/Menus");
    EXPECT_TRUE(menu.CreatePrefab());
    EXPECT_EQ(menu.PrefabPath(), "Assets/_Game/Prefabs/Menus");
    EXPECT_TRUE(menu.CreateSafeArea());
    EXPECT_EQ(Menus::NewMenuSettings::DefaultSettingsPath,
              "Assets/ZandorTools/Menus/Templates/Settings");
    EXPECT_EQ(Menus::NewMenuSettings::DefaultSettingsName, "NewMenuSettings.asset");

    const Menus::NewCanvasSettings canvas;
    EXPECT_EQ(canvas.RenderMode(), Engine::CanvasRenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(canvas.ScaleMode(), Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(canvas.ScaleFactor(), 1.0f);
    // The same 946 by 2048 units as the canvas used by the menu tests.
    EXPECT_EQ(canvas.ReferenceResolution(), glm::vec2(946.0f, 2048.0f));
    EXPECT_EQ(canvas.ScreenMatchMode(), Engine::CanvasScaler::ScreenMatch::MatchWidthOrHeight);
    EXPECT_EQ(canvas.MatchWidthOrHeight(), 0.75f);
    EXPECT_EQ(canvas.PhysicalUnit(), Menus::NewCanvasSettings::Unit::Points);
    EXPECT_EQ(canvas.FallbackScreenDPI(), 96.0f);
    EXPECT_EQ(canvas.DefaultSpriteDPI(), 96.0f);
    EXPECT_EQ(canvas.ReferencePixelsPerUnit(), 100.0f);
}

}  // namespace
