/*
 * Drives the engine frame by frame with a fixed clock step and checks what ran, how often and in
 * which order. Recording systems and components report through Note into one shared list, which
 * the fixture owns and the tests clear before the frames they compare. Further tests count fixed
 * steps under different clocks, compare the scaled and unscaled time, and create a system in the
 * middle of a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

namespace {

// Points at the running fixture's list and is null outside MainLoopTest, where Note drops its
// text.
std::vector<std::string>* g_order = nullptr;

void Note(const std::string& what) {
    if (g_order != nullptr) {
        g_order->push_back(what);
    }
}

class StageRecorder : public Engine::EngineSystem {
public:
    void Input() override { Note("Input"); }
    void Physics(float) override { Note("Physics"); }
    void Tweens() override { Note("Tweens"); }
    void Animation() override { Note("Animation"); }
    void CameraBlend() override { Note("CameraBlend"); }
    void Render() override { Note("Render"); }
    void EndOfFrame() override { Note("EndOfFrame"); }
};

class HookRecorder : public Engine::Component {
public:
    int fixedSteps = 0;

protected:
    // The routine begins here, so the first frame only brings it to its NextFrame wait and logs
    // nothing from it.
    void Start() override { StartRoutine(Everything()); }
    void FixedUpdate() override {
        ++fixedSteps;
        Note("FixedUpdate");
    }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }

private:
    // Each note names the wait that has just ended. One round takes two frames: NextFrame ends in
    // one, and the fixed-step and end-of-frame waits both end in the following one.
    Engine::Routine Everything() {
        for (;;) {
            co_await Engine::NextFrame{};
            Note("Routine");
            co_await Engine::WaitForFixedUpdate{};
            Note("AfterFixed");
            co_await Engine::WaitForEndOfFrame{};
            Note("EndOfFrameRoutine");
        }
    }
};

class MainLoopTest : public Testing::EngineTest {
protected:
    MainLoopTest() { g_order = &order; }
    // Cleared before order and the base fixture are destroyed, so a late Note finds null instead
    // of a dead vector.
    ~MainLoopTest() override { g_order = nullptr; }
    std::vector<std::string> order;
};

TEST_F(MainLoopTest, OneFrameRunsItsStagesInTheDocumentedOrder) {
    app.GetSystem<StageRecorder>();
    Engine::SceneObject::Create("hooks").AddComponent<HookRecorder>();
    Clock().FrameStep(0.02);
    app.Frame();  // Start runs the routine to its first wait
    // Drops the start-up frame, leaving the list to hold just the two frames compared below.
    order.clear();
    app.Frame();  // the routine waits a frame, then the next fixed step
    app.Frame();
    // The NextFrame wait ends after Update and before Tweens. The routine then waits for a fixed
    // step, and this frame's has already passed, so AfterFixed is missing here.
    const std::vector<std::string> second = {
        "Input",     "FixedUpdate", "Physics",     "Update", "Routine",   "Tweens",
        "Animation", "LateUpdate",  "CameraBlend", "Render", "EndOfFrame"};
    // AfterFixed follows Physics, so the routine sees the results of the step. Its end-of-frame
    // wait finishes after Render but before the systems' EndOfFrame.
    const std::vector<std::string> third = {
        "Input",       "FixedUpdate", "Physics",           "AfterFixed",
        "Update",      "Tweens",      "Animation",         "LateUpdate",
        "CameraBlend", "Render",      "EndOfFrameRoutine", "EndOfFrame"};
    std::vector<std::string> expected = second;
    expected.insert(expected.end(), third.begin(), third.end());
    EXPECT_EQ(order, expected);
}

// Only Update overridden, in a base class: the inherited override runs every frame while the
// hooks left empty drop out of their passes.
class UpdatingBase : public Engine::Component {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};
class InheritsUpdate : public UpdatingBase {};
class Idle : public Engine::Component {};

TEST_F(MainLoopTest, HooksLeftEmptyDropOutWhileOverridesKeepRunning) {
    Engine::SceneObject& object = Engine::SceneObject::Create("hooks");
    auto& inherited = object.AddComponent<InheritsUpdate>();
    object.AddComponent<Idle>();
    auto& recorder = object.AddComponent<HookRecorder>();
    Clock().FrameStep(0.02);
    for (int i = 0; i < 5; ++i) {
        app.Frame();
    }
    // Five updates in five frames: the component is updated in the very frame it starts, and the
    // override is found through the base class.
    EXPECT_EQ(inherited.updates, 5);
    EXPECT_EQ(recorder.fixedSteps, 5);
    order.clear();
    app.Frame();
    EXPECT_EQ(std::count(order.begin(), order.end(), "LateUpdate"), 1);
}

// The expected count is the whole part of frames × min(frameStep, 1/3) × timeScale / fixedDelta.
// For slow motion that is 60 × 1/60 × 0.1 / 0.02 = 5.
struct FixedStepCase {
    double frameStep;
    float timeScale;
    float fixedDelta;
    int frames;
    int expectedSteps;
    friend void PrintTo(const FixedStepCase& c, std::ostream* out) {
        *out << "frameStep=" << c.frameStep << " "
             << "timeScale=" << c.timeScale << " "
             << "fixedDelta=" << c.fixedDelta << " "
             << "frames=" << c.frames << " "
             << "expectedSteps=" << c.expectedSteps;
    }
};

// Takes WithParamInterface rather than TestWithParam because MainLoopTest already brings the test
// base class, and a second one would be ambiguous.
class FixedStepTest : public MainLoopTest, public ::testing::WithParamInterface<FixedStepCase> {};

TEST_P(FixedStepTest, StepsFollowTheScaledTimeThatAccumulated) {
    const FixedStepCase& c = GetParam();
    auto& hooks = Engine::SceneObject::Create("hooks").AddComponent<HookRecorder>();
    Clock().FrameStep(c.frameStep);
    Engine::Time::TimeScale(c.timeScale);
    Engine::Time::FixedDeltaTime(c.fixedDelta);
    app.RunFrames(c.frames);
    EXPECT_EQ(hooks.fixedSteps, c.expectedSteps);
}

// The stall case gives 0.333 / 0.02 = 16.67, hence 16 whole steps. In the catch-up case each 0.1 s
// frame runs five steps, 50 over ten frames.
INSTANTIATE_TEST_SUITE_P(
    Clocks, FixedStepTest,
    ::testing::Values(FixedStepCase{1.0 / 60.0, 1.0f, 0.02f, 60, 50},   // 1 s at 50 Hz
                      FixedStepCase{1.0 / 60.0, 0.0f, 0.02f, 60, 0},    // paused
                      FixedStepCase{1.0 / 60.0, 0.1f, 0.02f, 60, 5},    // slow motion
                      FixedStepCase{1.0 / 60.0, 0.1f, 0.002f, 60, 50},  // slow, scaled step
                      FixedStepCase{0.1, 1.0f, 0.02f, 10, 50},          // slow frames catch up
                      FixedStepCase{5.0, 1.0f, 0.02f, 1, 16}));         // a stall is cut to 1/3 s

TEST_F(MainLoopTest, ScaledAndUnscaledClocksAdvanceApart) {
    Clock().FrameStep(0.5);
    Engine::Time::TimeScale(0.1f);
    app.RunFrames(4);
    EXPECT_NEAR(Engine::Time::UnscaledTime(), 4.0 / 3.0, 1e-6);  // 4 × min(0.5, 1/3)
    // The scale applies after the cut: 4 × 1/3 × 0.1 = 0.133.
    EXPECT_NEAR(Engine::Time::GameTime(), 0.4 / 3.0, 1e-6);
    EXPECT_FLOAT_EQ(Engine::Time::UnscaledDeltaTime(), 1.0f / 3.0f);
    // Real time ignores both the cut and the scale: 4 × 0.5 = 2.
    EXPECT_NEAR(Engine::Time::RealtimeSinceStartup(), 2.0, 1e-9);
    EXPECT_EQ(Engine::Time::FrameCount(), 4U);
}

}  // namespace

namespace {

class LateSystem : public Engine::EngineSystem {
public:
    int renders = 0;
    void Render() override { ++renders; }
};

// Creates another system from inside a stage, as a first tween made in a physics callback would.
class SpawningSystem : public Engine::EngineSystem {
public:
    // Asks for the system while the engine is walking its systems for this stage, so the set grows
    // during that walk.
    void Physics(float) override { Engine::Application::Current().GetSystem<LateSystem>(); }
};

class SystemTest : public Testing::EngineTest {};

TEST_F(SystemTest, ASystemCreatedDuringAStageJoinsAtTheNextStage) {
    app.GetSystem<SpawningSystem>();
    Clock().FrameStep(0.02);
    app.Frame();
    ASSERT_NE(app.FindSystem<LateSystem>(), nullptr);
    // Physics runs before Render, so the new system must already be rendered once in the frame
    // that created it.
    EXPECT_EQ(app.FindSystem<LateSystem>()->renders, 1);
}

}  // namespace
