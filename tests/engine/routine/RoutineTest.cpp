#include <gtest/gtest.h>

#include <string>
#include <vector>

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

    Routine Outer() {
        trace->steps.push_back("outer-begin");
        co_await Inner();
        trace->steps.push_back("outer-end");
    }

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
    app.Frame();
    EXPECT_EQ(trace.steps,
              (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-end"}));
    EXPECT_EQ(app.Routines().RunningCount(), 0U);
}

TEST_F(RoutineTest, ScaledWaitFreezesAtTimeScaleZeroWhileRealtimeWaitGoesOn) {
    Runner& runner = MakeRunner();
    Engine::Time::TimeScale(0.0f);
    runner.StartRoutine(runner.Waits(0.5f));
    app.RunFor(2.0);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"begin"}));
    Engine::Time::TimeScale(1.0f);
    app.RunFor(0.5);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"begin", "scaled"}));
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
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"tick", "tick"}));
    EXPECT_EQ(app.Routines().RunningCount(), 0U);
}

}  // namespace
