#pragma once

#include <optional>

#include "engine/core/Event.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace ZandorTools::Chronos {

// The one place that changes the global time scale. It keeps the physics step proportional to
// the time scale, so that physics stays smooth in slow motion, eases the time scale over real
// time, and announces every change (sounds follow it through ChronosAudioSource).
//
// The physics step in force at the first change is the reference for the whole run: every later
// change scales that value, never the current one, so changes do not compound. The state is
// reset when the running Application is destroyed.
class Chronos {
public:
    Chronos() = delete;

    // Raised with the new time scale after every change.
    static Engine::Event<float>& OnTimeScaleChanged();

    // The engine's current time scale.
    static float TimeScale();
    // Stops a running ease, then SetTimescale(value).
    static void TimeScale(float value);

    // Applies a time scale and the matching physics step; does not stop a running ease (which
    // then overwrites the value at its next update).
    static void SetTimescale(float timeScale);

    // Eases the time scale from its current value to `targetTimeScale` over `duration` seconds
    // of real time (slow motion does not slow the ease), calling SetTimescale at every update.
    // Stops a running ease first. The returned tween is the running ease.
    static Engine::Tween DOTimescale(float targetTimeScale, float duration, Engine::Ease ease);

    // The physics step at normal speed, once the first change has captured it.
    static std::optional<float> ReferenceFixedDeltaTime();
};

}  // namespace ZandorTools::Chronos
