/*
 * Forwards clock queries and settings to the time state of the current application, which is
 * looked up afresh on each call, so nothing is kept here. GameTime and DeltaTime switch to the
 * fixed values while a fixed step runs, so the same gameplay code works in both loops. The setters
 * clamp before they store.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Application.h"

namespace Engine {

namespace {
Application::TimeState& State() {
    return Application::Current().TimeValues();
}
}  // namespace

double Time::GameTime() {
    const auto& s = State();
    return s.inFixedTimeStep ? s.fixedTime : s.gameTime;
}
float Time::DeltaTime() {
    const auto& s = State();
    return s.inFixedTimeStep ? s.fixedDeltaTime : s.deltaTime;
}
double Time::UnscaledTime() {
    return State().unscaledTime;
}
float Time::UnscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
double Time::RealtimeSinceStartup() {
    return State().realtimeSinceStartup;
}
float Time::TimeScale() {
    return State().timeScale;
}
void Time::TimeScale(float value) {
    // A negative scale is stored as 0: game time can pause but not run backwards.
    State().timeScale = std::max(0.0f, value);
}
float Time::FixedDeltaTime() {
    return State().fixedDeltaTime;
}
// A zero step would stall the fixed loop; the floor keeps it finite.
void Time::FixedDeltaTime(float value) {
    State().fixedDeltaTime = std::max(0.0001f, value);
}
double Time::FixedTime() {
    return State().fixedTime;
}
bool Time::InFixedTimeStep() {
    return State().inFixedTimeStep;
}
uint64_t Time::FrameCount() {
    return State().frameCount;
}

int Time::TargetFrameRate() {
    return State().targetFrameRate;
}
void Time::TargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond >= 1 ? framesPerSecond : -1;
}

}  // namespace Engine
