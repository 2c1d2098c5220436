/*
 * Checks when routines start, resume and stop, by having them append labels to a Trace and
 * comparing the whole list, so both a missing step and a wrong order fail. StartRoutine runs a
 * routine up to its first wait; after that it moves on only as the test advances the app with
 * Frame, RunFrames or RunFor. The fixture owns the Trace and the component only points to it, so
 * MakeRunner and MakeWaiter set the pointer before a routine can start. Time scale, active state
 * and destruction of the owner are then varied around that.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::Routine;

struct Trace {
    std::vector<std::string> steps;
};

class Runner : public Engine::Component {
public:
    Trace* trace = nullptr;

    // The waits run one after the other, so the realtime one starts counting only once the scaled
    // one has ended.
    Routine Waits(float seconds) {
        trace->steps.push_back("begin");
        co_await Engine::WaitForSeconds{seconds};
        trace->steps.push_back("scaled");
        co_await Engine::WaitForSecondsRealtime{seconds};
        trace->steps.push_back("real");
    }

    Routine Inner() {
        trace->steps.push_back("inner-begin");
        co_await Engine::NextFrame{};
        trace->steps.push_back("inner-end");
    }

    // Awaiting Inner runs it at once to its own first wait; Outer goes on when Inner ends.
    Routine Outer() {
        trace->steps.push_back("outer-begin");
        co_await Inner();
        trace->steps.push_back("outer-end");
    }

    // Has no end of its own, so it can leave the running count only by being stopped from outside.
    Routine Forever() {
        for (;;) {
            trace->steps.push_back("tick");
            co_await Engine::NextFrame{};
        }
    }
};

class RoutineTest : public Testing::EngineTest {
protected:
    Runner& MakeRunner() {
        auto& runner = Engine::SceneObject::Create("runner").AddComponent<Runner>();
        runner.trace = &trace;
        return runner;
    }
    Trace trace;
};

TEST_F(RoutineTest, StartRunsToTheFirstWaitAtOnce) {
    Runner& runner = MakeRunner();
    runner.StartRoutine(runner.Outer());
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"outer-begin", "inner-begin"}));
    // One frame is enough for both endings: Outer resumes in the same frame in which Inner
    // finishes, not one frame later.
    app.Frame();
    EXPECT_EQ(trace.steps,
              (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-end"}));
    EXPECT_EQ(app.Routines().RunningCount(), 0U);
}

TEST_F(RoutineTest, ScaledWaitFreezesAtTimeScaleZeroWhileRealtimeWaitGoesOn) {
    Runner& runner = MakeRunner();
    Engine::Time::TimeScale(0.0f);
    runner.StartRoutine(runner.Waits(0.5f));
    // Two seconds pass, four times the wait, but at scale 0 none of it counts towards the scaled
    // wait.
    app.RunFor(2.0);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"begin"}));
    Engine::Time::TimeScale(1.0f);
    app.RunFor(0.5);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"begin", "scaled"}));
    // The scale goes back to 0 while the realtime wait is pending, so "real" can appear only if
    // that wait ignores the scale.
    Engine::Time::TimeScale(0.0f);
    app.RunFor(0.5);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"begin", "scaled", "real"}));
}

TEST_F(RoutineTest, DeactivatingTheOwnerStopsItsRoutines) {
    Runner& runner = MakeRunner();
    runner.StartRoutine(runner.Forever());
    app.Frame();
    runner.Owner().SetActive(false);
    app.RunFrames(3);
    // One tick comes from the start and one from the single frame before deactivation; the three
    // frames after it add none.
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"tick", "tick"}));
    EXPECT_EQ(app.Routines().RunningCount(), 0U);
}

}  // namespace

namespace {

class Waiter : public Engine::Component {
public:
    Trace* trace = nullptr;
    bool flag = false;
    // Filled in by the test after StartRoutine has returned, since the handle does not exist
    // before that.
    Engine::RoutineHandle self;

    // The predicate reads the flag through the component, so a test can release the routine by
    // setting flag between frames.
    Routine UntilFlag() {
        co_await Engine::WaitUntil{[this] { return flag; }};
        trace->steps.push_back("flag");
    }
    Routine StopsItself() {
        trace->steps.push_back("before");
        StopRoutine(self);
        co_await Engine::NextFrame{};
        trace->steps.push_back("never");
    }
    // Waiting a frame first makes the exception arise while the app runs a frame, not inside
    // StartRoutine.
    Routine Throws() {
        co_await Engine::NextFrame{};
        throw std::runtime_error("boom");
    }
    Routine AwaitsOther(Engine::RoutineHandle other) {
        co_await Engine::WaitForRoutine{other};
        trace->steps.push_back("other done");
    }
    // The coroutine keeps only the pointer to the label, so callers pass string literals, which
    // outlive any wait.
    Routine Seconds(float seconds, const char* label) {
        co_await Engine::WaitForSeconds{seconds};
        trace->steps.push_back(label);
    }
    Routine Realtime(float seconds, const char* label) {
        co_await Engine::WaitForSecondsRealtime{seconds};
        trace->steps.push_back(label);
    }
};

class WaitTest : public Testing::EngineTest {
protected:
    Waiter& MakeWaiter() {
        auto& waiter = Engine::SceneObject::Create("waiter").AddComponent<Waiter>();
        waiter.trace = &trace;
        return waiter;
    }
    Trace trace;
};

TEST_F(WaitTest, WaitUntilResumesInTheFirstPassWherePredicateHolds) {
    Waiter& waiter = MakeWaiter();
    waiter.StartRoutine(waiter.UntilFlag());
    app.RunFrames(3);
    EXPECT_TRUE(trace.steps.empty());
    waiter.flag = true;
    app.Frame();
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"flag"}));
}

TEST_F(WaitTest, ARoutineStoppingItselfEndsAtItsNextWait) {
    Waiter& waiter = MakeWaiter();
    waiter.self = Engine::RoutineHandle{};  // set below, once the handle is known
    // This one keeps waiting throughout, as flag stays false, and adds nothing to the trace.
    waiter.StartRoutine(waiter.UntilFlag());
    // The handle of the next routine is predictable only after it starts; stop it from inside.
    auto handle = waiter.StartRoutine([](Waiter* w) -> Routine {
        // This wait lets StartRoutine return, so that self holds the handle before the routine
        // uses it. The waiter comes in as a parameter because parameters are copied into the
        // coroutine's frame, whereas captures would die with the temporary lambda.
        co_await Engine::NextFrame{};
        w->StopRoutine(w->self);
        // StopRoutine returns to its caller: the code after it still runs, and the routine ends at
        // the next co_await.
        w->trace->steps.push_back("stopping");
        co_await Engine::NextFrame{};
        w->trace->steps.push_back("never");
    }(&waiter));
    waiter.self = handle;
    app.RunFrames(3);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"stopping"}));
    EXPECT_FALSE(app.Routines().IsRunning(handle));
}

TEST_F(WaitTest, AnExceptionStopsTheRoutineWithAnErrorLine) {
    Waiter& waiter = MakeWaiter();
    Engine::LogCapture log;
    auto handle = waiter.StartRoutine(waiter.Throws());
    // The exception must not escape from RunFrames; it ends as a log line and the handle stops
    // counting as running.
    app.RunFrames(2);
    EXPECT_FALSE(app.Routines().IsRunning(handle));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Routine stopped by an exception: boom"));
}

TEST_F(WaitTest, WaitForRoutineResumesOnceTheOtherHasEnded) {
    Waiter& waiter = MakeWaiter();
    // The wait of 0.1 s is well inside the 0.2 s run, which leaves frames for the second routine
    // to notice the end.
    auto other = waiter.StartRoutine(waiter.Seconds(0.1f, "other"));
    waiter.StartRoutine(waiter.AwaitsOther(other));
    app.RunFor(0.2);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"other", "other done"}));
}

TEST_F(WaitTest, StartingOnAnInactiveObjectIsRefused) {
    Waiter& waiter = MakeWaiter();
    waiter.Owner().SetActive(false);
    Engine::LogCapture log;
    // The refusal shows in two ways: an empty handle for the caller and exactly one error line.
    EXPECT_TRUE(waiter.StartRoutine(waiter.Seconds(1.0f, "x")).IsNone());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1U);
}

TEST_F(WaitTest, DestroyingTheOwnerStopsAndFreesItsRoutines) {
    Waiter& waiter = MakeWaiter();
    waiter.StartRoutine(waiter.Seconds(0.5f, "late"));
    waiter.StartRoutine(waiter.UntilFlag());
    EXPECT_EQ(app.Routines().RunningCount(), 2U);
    // The check for zero comes after a frame, so the test does not ask for the routines to be gone
    // within Destroy itself.
    Engine::Destroy(waiter);
    app.Frame();
    EXPECT_EQ(app.Routines().RunningCount(), 0U);
    // Runs past the 0.5 s wait, so a routine that had survived would have recorded "late".
    app.RunFor(1.0);
    EXPECT_TRUE(trace.steps.empty());
}

struct ScaleCase {
    float timeScale;
    double runSeconds;
    std::vector<std::string> expected;
    friend void PrintTo(const ScaleCase& c, std::ostream* out) {
        *out << "timeScale=" << c.timeScale << " "
             << "runSeconds=" << c.runSeconds;
    }
};

class ScaledWaitTest : public WaitTest, public ::testing::WithParamInterface<ScaleCase> {};

// Both routines wait one second. At scale 0.1, 1.05 s of running gives only 0.105 s of scaled
// time, so just "real" appears; 10.05 s gives 1.005 s and "scaled" follows. The extra 0.05 s keeps
// the end of the wait clear of the end of the run. At scale 1 the labels are expected in the order
// the routines were started.
TEST_P(ScaledWaitTest, ScaledWaitsFollowTheTimeScaleAndRealtimeWaitsDoNot) {
    const ScaleCase& c = GetParam();
    Waiter& waiter = MakeWaiter();
    Engine::Time::TimeScale(c.timeScale);
    waiter.StartRoutine(waiter.Seconds(1.0f, "scaled"));
    waiter.StartRoutine(waiter.Realtime(1.0f, "real"));
    app.RunFor(c.runSeconds);
    EXPECT_EQ(trace.steps, c.expected);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, ScaledWaitTest,
                         ::testing::Values(ScaleCase{1.0f, 1.05, {"scaled", "real"}},
                                           ScaleCase{0.1f, 1.05, {"real"}},
                                           ScaleCase{0.1f, 10.05, {"real", "scaled"}},
                                           ScaleCase{0.0f, 30.0, {"real"}}));

}  // namespace
