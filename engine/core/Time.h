#pragma once

#include <cstdint>

namespace Engine {

// Read access to the clocks of the running application (Application::Current()). All values are
// in seconds. "Game" time is scaled by TimeScale; "unscaled" time is real time as the clock
// delivers it (a manual clock in tests and headless runs), both capped per frame by
// MaximumDeltaTime so a stall does not turn into a jump.
class Time {
public:
    // Scaled seconds since the application started. Inside a fixed step: the fixed time.
    static double GameTime();
    // Scaled seconds of this frame; inside a fixed step: the fixed step.
    static float DeltaTime();
    static double UnscaledTime();
    static float UnscaledDeltaTime();
    // Uncapped clock seconds since the application started.
    static double RealtimeSinceStartup();

    // Scale of game time; 0 pauses game time (and fixed steps), real time goes on.
    static float TimeScale();
    static void TimeScale(float value);

    // Physics step in scaled seconds (default 0.02).
    static float FixedDeltaTime();
    static void FixedDeltaTime(float value);
    // Scaled time of the current (or last) fixed step.
    static double FixedTime();
    static bool InFixedTimeStep();

    // Frames started since the application started (1 during the first frame).
    static uint64_t FrameCount();

    // Frames per second the game asks the platform for (-1, the default: the platform's own
    // pace). The window paces its frames to it; a manual clock ignores it. Values below 1 mean
    // the default.
    static int TargetFrameRate();
    static void TargetFrameRate(int framesPerSecond);
};

}  // namespace Engine
