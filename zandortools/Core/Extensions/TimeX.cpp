/*
 * Compares the game time with a start time kept by the caller. The float overloads widen their
 * arguments and forward to the double ones.
 */
#include "zandortools/Core/Extensions/TimeX.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace ZandorTools::Core::Extensions {

bool TimeX::IsTimeUp(double startTime, double duration) {
    return Engine::Time::GameTime() - startTime >= duration;
}

bool TimeX::IsTimeUp(float startTime, float duration) {
    return IsTimeUp(static_cast<double>(startTime), static_cast<double>(duration));
}

float TimeX::TimeProgression(double startTime, double duration) {
    // The negated test also catches a NaN duration.
    if (!(duration > 0.0)) {
        return 1.0f;
    }
    const double progression = (Engine::Time::GameTime() - startTime) / duration;
    // Start 10, duration 4 and time 11 give 0.25; a start still ahead gives 0.
    return static_cast<float>(std::clamp(progression, 0.0, 1.0));
}

float TimeX::TimeProgression(float startTime, float duration) {
    return TimeProgression(static_cast<double>(startTime), static_cast<double>(duration));
}

}  // namespace ZandorTools::Core::Extensions
