#pragma once

namespace ZandorTools::Core::Extensions {

// Timers against the running Application's game time (Engine::Time::GameTime(), scaled
// seconds). Stateless; the caller keeps the start time.
class TimeX {
public:
    TimeX() = delete;

    // game time − startTime >= duration (seconds).
    static bool IsTimeUp(double startTime, double duration);
    static bool IsTimeUp(float startTime, float duration);

    // (game time − startTime) / duration clamped to [0, 1]; 1 for a duration <= 0 (a timer of
    // no length is over as soon as it starts).
    static float TimeProgression(double startTime, double duration);
    static float TimeProgression(float startTime, float duration);
};

}  // namespace ZandorTools::Core::Extensions
