/*
 * Drives camera switches through a fixture that offers a manager, a blend controller and an app
 * stepped by frames or by seconds. The tests register cameras, ask the manager or a camera for a
 * switch, advance the app, then check which camera is live, its priority, the current transition
 * and the resulting position. With no camera live the first switch lands at once, so tests about
 * blending first switch to a start camera, usually followed by one frame, and only then ask for
 * the switch they study. The camera variants, the lookups and the settings of a transition are
 * checked along the way.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/zandortools/CameraManager/CameraManagerTestSupport.h"
#include "zandortools/CameraManager/ManagedBlendListCamera.h"
#include "zandortools/CameraManager/ManagedClearShot.h"
#include "zandortools/CameraManager/ManagedFreeLook.h"
#include "zandortools/CameraManager/ManagedMixingCamera.h"
#include "zandortools/CameraManager/ManagedStateDrivenCamera.h"
#include "zandortools/CameraManager/Transition.h"

namespace {

using CameraManagerTesting::CameraManagerTest;
using CameraManagerTesting::D;
using CameraManagerTesting::Near;
using ZandorTools::CameraManager::ManagedCamera;
using ZandorTools::CameraManager::Transition;
using Style = Engine::CameraBlendDefinition::Style;
using DurationType = Transition::UpdateDurationTypes;

// With nothing to blend from, the switch is finished inside the call itself: no frame runs before
// the callback, the progression of 1 and the change of priority from -1 to 1 are checked.
TEST_F(CameraManagerTest, TheFirstTransitionSwitchesAtOnceAndCallsBackAtOnce) {
    ManagedCamera& gameplay = AddCamera("GameplayCam", {0.0f, 5.0f, -10.0f});
    EXPECT_FALSE(gameplay.Owner().ActiveSelf());
    EXPECT_EQ(PriorityOf(gameplay), -1);
    EXPECT_EQ(manager.ManagedCamera().size(), 1U);

    int calls = 0;
    manager.Transition(&gameplay, 0.5f, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(manager.CurrentManagedCamera(), &gameplay);
    ASSERT_NE(manager.CurrentTransition(), nullptr);
    EXPECT_FLOAT_EQ(manager.CurrentTransition()->Progression(), 1.0f);
    EXPECT_TRUE(gameplay.Owner().ActiveSelf());
    EXPECT_EQ(PriorityOf(gameplay), 1);
    // The requested duration still reaches the controller's default blend, although this switch
    // needed no blend.
    EXPECT_FLOAT_EQ(controller.defaultBlend.duration, 0.5f);

    app.Frame();
    EXPECT_FALSE(controller.IsBlending());
    EXPECT_TRUE(Near(Position(), {0.0f, 5.0f, -10.0f}, 1e-6f));
    // One second is longer than the 0.5 asked for, so a routine still waiting out the duration
    // would show up here as a second call.
    app.RunFor(1.0);
    EXPECT_EQ(calls, 1);
}

// Ignored requests drop their callback instead of running it at once, which is why the count must
// stay 0 even after a second. Comparing the transition pointer shows that no replacement was made
// for the live camera either.
TEST_F(CameraManagerTest, ATransitionToTheLiveCameraOrToNoCameraDoesNothing) {
    ManagedCamera& gameplay = AddCamera("GameplayCam", {});
    manager.Transition(&gameplay, 0.5f);
    const Transition* first = manager.CurrentTransition();
    int calls = 0;
    manager.Transition(&gameplay, 0.5f, [&] { ++calls; });
    manager.Transition(nullptr, 0.5f, [&] { ++calls; });
    manager.TransitionBySpeed(nullptr, 3.0f, [&] { ++calls; });
    app.RunFor(1.0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(manager.CurrentTransition(), first);
    EXPECT_EQ(manager.CurrentManagedCamera(), &gameplay);
}

// A switch asked for in the middle of a blend takes over from it. The replaced transition must
// lose its callback, otherwise game code would be told of an arrival at a camera that was left
// before it was reached.
TEST_F(CameraManagerTest, SwitchingToBossCamDuringABlendNeverFiresTheFirstCallback) {
    ManagedCamera& start = AddCamera("StartCam", {0.0f, 0.0f, 0.0f});
    ManagedCamera& gameplay = AddCamera("GameplayCam", {10.0f, 0.0f, 0.0f});
    ManagedCamera& boss = AddCamera("BossCam", {0.0f, 10.0f, 0.0f});
    manager.Transition(&start, 0.5f);
    app.Frame();

    int gameplayCalls = 0;
    int bossCalls = 0;
    manager.Transition(manager.GetManagedCamera("GameplayCam"), 0.5f, [&] { ++gameplayCalls; });
    EXPECT_FALSE(start.Owner().ActiveSelf());
    EXPECT_EQ(PriorityOf(start), -1);
    // Half of the 0.5 second blend has passed, so progression should be 0.25 / 0.5 = 0.5. The
    // tolerance leaves room for the frame in which the blend starts.
    app.RunFor(0.25);
    EXPECT_NEAR(D(manager.CurrentTransition()->Progression()), 0.5, 0.02);
    ASSERT_TRUE(controller.IsBlending());

    manager.Transition(manager.GetManagedCamera("BossCam"), 0.5f, [&] { ++bossCalls; });
    // The camera being left is the one that was blending in, not StartCam, even though the view
    // never got all the way to it.
    EXPECT_EQ(manager.CurrentTransition()->ManagedCameraOut(), &gameplay);
    EXPECT_EQ(manager.CurrentTransition()->ManagedCameraIn(), &boss);
    EXPECT_FALSE(gameplay.Owner().ActiveSelf());
    EXPECT_EQ(PriorityOf(boss), 1);
    // 0.45 seconds stops just short of the 0.5 second blend and the next 0.1 carries it past the
    // end, so the callback is pinned to the end of the blend. The two further seconds give the
    // replaced callback ample time to fire if it had survived.
    app.RunFor(0.45);
    EXPECT_EQ(bossCalls, 0);
    app.RunFor(0.1);
    EXPECT_EQ(bossCalls, 1);
    app.RunFor(2.0);
    EXPECT_EQ(gameplayCalls, 0);
    EXPECT_EQ(bossCalls, 1);
    EXPECT_TRUE(Near(Position(), {0.0f, 10.0f, 0.0f}, 1e-5f));
}

// Both the blend and its callback must ignore the time scale. At a scale of 0.1, half a real
// second is 0.05 scaled seconds, which would leave the linear blend near z = 0.4; on real time it
// is half way, at z = 4.
TEST_F(CameraManagerTest, BlendCallbacksRunOnRealTimeInSlowMotion) {
    ManagedCamera& gameplay = AddCamera("GameplayCam", {0.0f, 0.0f, 0.0f});
    ManagedCamera& finish = AddCamera("FinishCam", {0.0f, 0.0f, 8.0f});
    manager.Transition(&gameplay, 0.5f);
    app.Frame();
    Engine::Time::TimeScale(0.1f);
    int calls = 0;
    manager.Transition(&finish, 1.0f, Style::Linear, [&] { ++calls; });
    app.RunFor(0.5);
    EXPECT_EQ(calls, 0);
    EXPECT_NEAR(D(Position().z), 4.0, 0.2);
    // The total is now 1.05 real seconds, just past the one second blend. On scaled time the
    // callback would need about ten.
    app.RunFor(0.55);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Near(Position(), {0.0f, 0.0f, 8.0f}, 1e-5f));
}

// A shared name points at the newest camera, while an index follows the order of registration.
// Destroying the newer one must hand the name back to the older one, not leave it unresolved or
// pointing at a dead camera.
TEST_F(CameraManagerTest, TwoCamerasWithOneNameResolveToTheLastRegistered) {
    ManagedCamera& older = AddCamera("GameplayCam", {});
    ManagedCamera& newer = AddCamera("GameplayCam", {});
    EXPECT_EQ(manager.GetManagedCamera("GameplayCam"), &newer);
    EXPECT_EQ(manager.GetManagedCamera(0), &older);
    Engine::Destroy(newer.Owner());
    // The registry is checked after a frame, so the test does not demand that the camera is gone
    // within the Destroy call.
    app.Frame();
    EXPECT_EQ(manager.ManagedCamera().size(), 1U);
    EXPECT_EQ(manager.GetManagedCamera("GameplayCam"), &older);
}

// With one camera registered, index 1 is the first past the end and -1 the first below the start.
// Each miss returns null and logs one error, in the order of the calls.
TEST_F(CameraManagerTest, LookupsThatMissLogAndAnswerNone) {
    AddCamera("GameplayCam", {});
    Engine::LogCapture log;
    EXPECT_EQ(manager.GetManagedCamera("Nope"), nullptr);
    EXPECT_EQ(manager.GetManagedCamera(1), nullptr);
    EXPECT_EQ(manager.GetManagedCamera(-1), nullptr);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error),
              (std::vector<std::string>{"Unable to find camera Nope!",
                                        "Unable to find camera at index 1!",
                                        "Unable to find camera at index -1!"}));
    // Cleared so that the last check covers the successful lookups alone; it looks at entries of
    // every level, not just errors.
    log.Clear();
    EXPECT_NE(manager.GetManagedCamera(0), nullptr);
    EXPECT_NE(manager.GetManagedCamera("GameplayCam"), nullptr);
    EXPECT_TRUE(log.Entries().empty());
}

// Each case is applied to a blend that is 0.5 seconds into 1.5, a third of the way. The expected
// time in the blend is therefore a third of the expected duration.
struct DurationCase {
    DurationType type;
    float newDuration;
    float expectedDuration;
    float expectedTimeInBlend;
    // GoogleTest finds this function through the argument's type and uses it to describe a failing
    // case; without it the report would show raw bytes.
    friend void PrintTo(const DurationCase& c, std::ostream* out) {
        *out << "type=" << static_cast<int>(c.type) << " "
             << "newDuration=" << c.newDuration << " "
             << "expectedDuration=" << c.expectedDuration << " "
             << "expectedTimeInBlend=" << c.expectedTimeInBlend;
    }
};

class UpdateDurationTest : public CameraManagerTest,
                           public ::testing::WithParamInterface<DurationCase> {};

// Changes the length of a blend that is already running and checks that the time spent in it is
// rescaled along with it. Keeping the fraction the same is what stops the view from jumping at the
// moment of the change.
TEST_P(UpdateDurationTest, WithOneSecondLeftOfAOneAndAHalfSecondBlend) {
    ManagedCamera& start = AddCamera("StartCam", {0.0f, 0.0f, 0.0f});
    ManagedCamera& gameplay = AddCamera("GameplayCam", {0.0f, 0.0f, 10.0f});
    manager.UpdateCurrentTransitionDuration(2.0f, DurationType::Both);  // nothing to update yet
    manager.Transition(&start, 0.5f);
    app.Frame();
    manager.Transition(&gameplay, 1.5f);
    // A frame lasts 1/60 second. The first one starts the blend at zero and the other 30 add 0.5
    // seconds, which leaves 1.0 of the 1.5.
    Frames(31);  // the blend starts in the first of them
    Engine::CameraBlend* blend = controller.ActiveBlend();
    ASSERT_NE(blend, nullptr);
    // Guards the starting point: if the frame step changed, the expected numbers of all the cases
    // would no longer apply.
    ASSERT_NEAR(D(blend->Duration() - blend->TimeInBlend()), 1.0, 1e-4);

    // The running blend is edited in place, so the pointer taken before the call is still the one
    // to inspect.
    manager.UpdateCurrentTransitionDuration(GetParam().newDuration, GetParam().type);
    EXPECT_NEAR(D(blend->Duration()), D(GetParam().expectedDuration), 1e-5);
    EXPECT_NEAR(D(blend->TimeInBlend()), D(GetParam().expectedTimeInBlend), 1e-4);
    EXPECT_NEAR(D(blend->Progress()), 1.0 / 3.0, 1e-4);  // the progress fraction is kept
}

// Shorter refuses 2.0 because that exceeds the running 1.5, and Longer refuses 0.75 because that
// is below it; Both accepts the value either way. The new figure is the whole length and not the
// time left: going from 1.5 to 2.0 turns 0.5 elapsed into 2/3, leaving 4/3 to run.
INSTANTIATE_TEST_SUITE_P(Types, UpdateDurationTest,
                         ::testing::Values(DurationCase{DurationType::Shorter, 2.0f, 1.5f, 0.5f},
                                           DurationCase{DurationType::Longer, 2.0f, 2.0f,
                                                        2.0f / 3.0f},
                                           DurationCase{DurationType::Shorter, 0.75f, 0.75f, 0.25f},
                                           DurationCase{DurationType::Longer, 0.75f, 1.5f, 0.5f},
                                           DurationCase{DurationType::Both, 3.0f, 3.0f, 1.0f}));

// The manager still has a current transition here, but its 0.2 second blend is over after 0.5.
// Asking for five seconds must not bring a blend back.
TEST_F(CameraManagerTest, UpdatingADurationAfterTheBlendEndedDoesNothing) {
    ManagedCamera& start = AddCamera("StartCam", {});
    ManagedCamera& gameplay = AddCamera("GameplayCam", {0.0f, 0.0f, 1.0f});
    manager.Transition(&start, 0.5f);
    manager.Transition(&gameplay, 0.2f);
    app.RunFor(0.5);
    ASSERT_EQ(controller.ActiveBlend(), nullptr);
    manager.UpdateCurrentTransitionDuration(5.0f, DurationType::Both);
    EXPECT_EQ(controller.ActiveBlend(), nullptr);
}

// Counts how often the hooks run, which lets a test tell a repeated request that was ignored from
// one that ran again and ended in the same state.
class CountingCamera : public ZandorTools::CameraManager::ManagedVirtualCamera {
public:
    int activations = 0;
    int deactivations = 0;

protected:
    void OnActivate() override { ++activations; }
    void OnDeactivate() override { ++deactivations; }
};

TEST_F(CameraManagerTest, ACameraThatDoesNotStayActivateIsDisabledWhileNotLive) {
    CountingCamera& view = AddCamera<CountingCamera>("View", {});
    // Registration itself deactivates a camera that is not live, so the count stands at 1 before
    // the test has asked for anything.
    EXPECT_EQ(view.deactivations, 1);
    EXPECT_FALSE(view.activate);
    EXPECT_FALSE(view.Owner().ActiveSelf());

    view.Activate(false);
    EXPECT_EQ(view.activations, 1);
    EXPECT_TRUE(view.Owner().ActiveSelf());
    view.Activate(false);  // already active: nothing
    EXPECT_EQ(view.activations, 1);
    view.Activate(true);  // forced
    EXPECT_EQ(view.activations, 2);

    // Only the first of these two calls has an effect: the count goes from the 1 of registration
    // to 2, not 3.
    view.Deactivate();
    view.Deactivate();
    EXPECT_EQ(view.deactivations, 2);
    EXPECT_FALSE(view.Owner().ActiveSelf());
}

// With stayActivate set, a camera is activated on creation instead of deactivated. Being enabled
// is not the same as being live: the priority remains -1, so it does not take over the view.
TEST_F(CameraManagerTest, ACameraThatStaysActivateKeepsItsObjectEnabled) {
    CountingCamera& view =
        AddCamera<CountingCamera>("View", {}, [](CountingCamera& c) { c.stayActivate = true; });
    EXPECT_EQ(view.activations, 1);
    EXPECT_EQ(view.deactivations, 0);
    EXPECT_TRUE(view.activate);
    EXPECT_TRUE(view.Owner().ActiveSelf());
    EXPECT_EQ(PriorityOf(view), -1);

    // The hook runs and the flag is cleared, yet the object and its virtual camera stay enabled.
    // Code that wants to know whether such a camera is in use must therefore not go by the
    // object's active state.
    view.Deactivate();
    EXPECT_EQ(view.deactivations, 1);
    EXPECT_FALSE(view.activate);
    EXPECT_TRUE(view.Owner().ActiveSelf());
    EXPECT_TRUE(view.virtualCamera->IsActiveAndEnabled());
}

// The test never asks for a switch. The flag is set through the setup function given to AddCamera,
// and by the time that call returns the camera is already current with priority 1; the view itself
// follows on the next frame.
TEST_F(CameraManagerTest, ACameraSetCurrentAtAwakeGoesLiveWhenCreated) {
    ManagedCamera& view = AddCamera<ZandorTools::CameraManager::ManagedVirtualCamera>(
        "View", {1.0f, 2.0f, 3.0f},
        [](ZandorTools::CameraManager::ManagedVirtualCamera& c) { c.setCurrentAtAwake = true; });
    EXPECT_EQ(manager.CurrentManagedCamera(), &view);
    EXPECT_TRUE(view.Owner().ActiveSelf());
    EXPECT_EQ(PriorityOf(view), 1);
    app.Frame();
    EXPECT_TRUE(Near(Position(), {1.0f, 2.0f, 3.0f}, 1e-6f));
}

// Settings are looked up in a fixed order: the camera's own transition, then the manager's
// default, then the built-in 0.5 second EaseInOut. The manager's default is assigned only after
// the first switch so that the last fallback gets its turn too.
TEST_F(CameraManagerTest, TransitionUsesTheCamerasOwnTransitionElseTheManagers) {
    Transition& managers = app.Assets().Emplace<Transition>("ManagerTransition");
    managers.duration = 0.8f;
    managers.style = Style::Linear;
    Transition& own = app.Assets().Emplace<Transition>("ShopTransition");
    own.duration = 1.2f;
    own.style = Style::HardOut;

    ManagedCamera& plain = AddCamera("GameplayCam", {});
    ManagedCamera& shop = AddCamera("ShopCam", {}, [&](auto& c) { c.defaultTransition = &own; });
    plain.Transition();  // no transition anywhere: the built-in default
    EXPECT_FLOAT_EQ(manager.CurrentTransition()->Duration(), 0.5f);
    EXPECT_EQ(manager.CurrentTransition()->Style(), Style::EaseInOut);

    manager.DefaultTransition(&managers);
    // Both levels are set at this point, 1.2 seconds on the camera and 0.8 on the manager, so 1.2
    // shows that the camera's own wins.
    shop.Transition();
    EXPECT_FLOAT_EQ(manager.CurrentTransition()->Duration(), 1.2f);
    EXPECT_EQ(controller.defaultBlend.style, Style::HardOut);
    plain.Transition();
    EXPECT_FLOAT_EQ(manager.CurrentTransition()->Duration(), 0.8f);
    EXPECT_EQ(controller.defaultBlend.style, Style::Linear);

    // The asset was copied: changing it later leaves the running switch alone.
    managers.duration = 9.0f;
    EXPECT_FLOAT_EQ(manager.CurrentTransition()->Duration(), 0.8f);
    EXPECT_NE(manager.CurrentTransition(), &managers);
}

// Distance is measured from where the view is now, so the first switch and one frame are needed to
// put it at the origin. FarCam is then sqrt(6² + 8²) = 10 away, and a speed of 5 gives 2 seconds
// unless a maximum of 1.5 cuts it. No camera gives 0.
TEST_F(CameraManagerTest, DurationFromSpeedIsTheDistanceOverTheSpeedUpToTheMaximum) {
    ManagedCamera& start = AddCamera("StartCam", {0.0f, 0.0f, 0.0f});
    ManagedCamera& far = AddCamera("FarCam", {0.0f, 6.0f, 8.0f});
    manager.Transition(&start, 0.5f);
    app.Frame();
    EXPECT_FLOAT_EQ(manager.DurationFromSpeed(&far, 5.0f), 2.0f);
    EXPECT_FLOAT_EQ(manager.DurationFromSpeed(&far, 5.0f, 1.5f), 1.5f);
    EXPECT_FLOAT_EQ(manager.DurationFromSpeed(nullptr, 5.0f), 0.0f);
    {
        Engine::LogCapture log;
        // A speed of zero or below cannot give a duration, so the division is replaced by a
        // fallback with a warning: the maximum when one is passed, otherwise 0.
        EXPECT_FLOAT_EQ(manager.DurationFromSpeed(&far, 0.0f, 1.5f), 1.5f);
        EXPECT_FLOAT_EQ(manager.DurationFromSpeed(&far, -2.0f), 0.0f);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2U);
    }

    far.TransitionBySpeed(5.0f, Style::Linear);
    EXPECT_FLOAT_EQ(manager.CurrentTransition()->Duration(), 2.0f);
    EXPECT_EQ(manager.CurrentTransition()->Style(), Style::Linear);
    app.RunFor(2.5);  // the manager (the real camera) has arrived at FarCam
    // The way back is again 10 units, or 2 seconds at this speed, so the maximum of 1 applies.
    // Passing a curve selects the Custom style.
    start.TransitionBySpeed(5.0f, 1.0f, Engine::AnimationCurve::Linear(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(manager.CurrentTransition()->Duration(), 1.0f);
    EXPECT_EQ(manager.CurrentTransition()->Style(), Style::Custom);
}

// Killing a transition with true runs its callback within the call and ends the routine. Running
// for a second afterwards, longer than the 0.5 second blend, shows that the callback does not come
// again.
TEST_F(CameraManagerTest, KillStopsTheRoutineAndCallsBackOnlyWhenAskedAndOnlyWhileRunning) {
    ManagedCamera& start = AddCamera("StartCam", {});
    ManagedCamera& gameplay = AddCamera("GameplayCam", {0.0f, 0.0f, 1.0f});
    manager.Transition(&start, 0.5f);
    int calls = 0;
    manager.Transition(&gameplay, 0.5f, [&] { ++calls; });
    Transition* running = manager.CurrentTransition();
    EXPECT_TRUE(running->IsRunning());
    running->Kill(true);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(running->IsKilled());
    EXPECT_FALSE(running->IsRunning());
    app.RunFor(1.0);
    EXPECT_EQ(calls, 1);

    manager.Transition(&start, 0.0f, [&] { ++calls; });  // no duration: done at once
    EXPECT_EQ(calls, 2);
    // This transition has already finished and called back, so killing it must not report the
    // arrival a second time.
    manager.CurrentTransition()->Kill(true);
    EXPECT_EQ(calls, 2);
}

// The first blend ends at about 0.2 seconds and its callback starts the second, which ends at
// about 0.4. The routine must not touch its own transition once the callback has returned.
TEST_F(CameraManagerTest, AnEndOfBlendCallbackMayStartTheNextSwitch) {
    ManagedCamera& a = AddCamera("A", {});
    ManagedCamera& b = AddCamera("B", {0.0f, 0.0f, 2.0f});
    ManagedCamera& c = AddCamera("C", {0.0f, 0.0f, 4.0f});
    manager.Transition(&a, 0.5f);
    int arrivals = 0;
    // The callback replaces (and so destroys) the transition whose routine is calling it.
    manager.Transition(&b, 0.2f, [&] { c.Transition(0.2f, [&] { ++arrivals; }); });
    // At 0.3 seconds B has been reached and left again, while the blend to C is still under way.
    app.RunFor(0.3);
    EXPECT_EQ(manager.CurrentManagedCamera(), &c);
    EXPECT_FALSE(b.Owner().ActiveSelf());
    app.RunFor(0.5);
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(Near(Position(), {0.0f, 0.0f, 4.0f}, 1e-5f));
}

// The callback runs inside the outer call, so the switch to B is complete before the switch to A
// returns. Anything the outer call stored after its callback would put A back over the newer
// camera.
TEST_F(CameraManagerTest, AnInstantCallbackThatSwitchesAgainLeavesTheNewerCameraLive) {
    ManagedCamera& a = AddCamera("A", {});
    ManagedCamera& b = AddCamera("B", {0.0f, 0.0f, 2.0f});
    manager.Transition(&a, 0.5f, [&] { manager.Transition(&b, 0.5f); });
    EXPECT_EQ(manager.CurrentManagedCamera(), &b);
    EXPECT_EQ(manager.CurrentTransition()->ManagedCameraIn(), &b);
    // One frame is enough to be at B despite the 0.5 seconds asked for, as no frame was ever shown
    // from A.
    app.Frame();
    EXPECT_TRUE(Near(Position(), {0.0f, 0.0f, 2.0f}, 1e-6f));
}

// The typed accessor gives null when the virtual camera is of another kind, while the general
// reference still holds it. Callers of MixingCamera and its like therefore have to check the
// result.
TEST_F(CameraManagerTest, VariantsExposeTheirKindOfVirtualCamera) {
    Engine::SceneObject& object = Engine::SceneObject::Create("Orbit");
    // Added ahead of the managed component, so that the camera is already on the object when the
    // managed one looks for it.
    object.AddComponent<Engine::FreeLookCamera>();
    auto& freeLook = object.AddComponent<ZandorTools::CameraManager::ManagedFreeLook>();
    EXPECT_NE(freeLook.FreeLook(), nullptr);
    auto& wrongKind = AddCamera<ZandorTools::CameraManager::ManagedMixingCamera>("Mixer", {});
    EXPECT_EQ(wrongKind.MixingCamera(), nullptr);  // a plain virtual camera sits there
    EXPECT_NE(wrongKind.virtualCamera.Get(), nullptr);
}

TEST_F(CameraManagerTest, TransitionCreateSetsTheStyle) {
    const Transition eased = Transition::Create(0.7f, Style::EaseOut);
    EXPECT_FLOAT_EQ(eased.Duration(), 0.7f);
    EXPECT_EQ(eased.Style(), Style::EaseOut);
    const Transition custom =
        Transition::Create(0.3f, Engine::AnimationCurve::EaseInOut(0, 0, 1, 1));
    EXPECT_EQ(custom.Style(), Style::Custom);
    // The numeric values are pinned here and below, so inserting or reordering an enumerator fails
    // this test even when the names still match.
    EXPECT_EQ(static_cast<int>(custom.Style()), 7);
    EXPECT_EQ(custom.Curve().Length(), 2U);
    const Transition fresh;
    EXPECT_FLOAT_EQ(fresh.Duration(), 0.5f);
    EXPECT_EQ(static_cast<int>(fresh.Style()), 1);
    EXPECT_EQ(static_cast<int>(DurationType::Longer), 2);
}

}  // namespace
