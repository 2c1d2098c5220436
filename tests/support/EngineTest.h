#pragma once

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"

namespace Testing {

// A fresh engine per test on the manual clock: every Frame() advances 1/60 s unless the test
// changes the clock's frame step.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() : app(MakeSettings()) {}

    Engine::ManualClock& Clock() { return static_cast<Engine::ManualClock&>(app.Clock()); }
    void Frames(int count) { app.RunFrames(count); }

public:
    // The same settings for an Application a test makes itself (one that must end mid-test).
    static Engine::ApplicationSettings MakeSettings() {
        Engine::ApplicationSettings settings;
        settings.clock = std::make_unique<Engine::ManualClock>(1.0 / 60.0);
        return settings;
    }

protected:
    Engine::Application app;
};

}  // namespace Testing
