/*
 * Sets the global time scale and physics step together, either at once or through a tween. Both
 * ways end in SetTimescale; the shared state holds the reference step, the listeners and the one
 * running ease.
 */
#include "zandortools/Chronos/Chronos.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace ZandorTools::Chronos {

namespace {

struct ChronosState {
    Engine::Event<float> onTimeScaleChanged;
    std::optional<float> fixedDeltaTime;
    Engine::Tween timeScaleTween;
};

ChronosState& State() {
    static ChronosState state;
    // The captured physics step, the listeners and the running ease belong to one run.
    static const bool resetRegistered = [] {
        Engine::Application::RegisterStaticReset([] { state = ChronosState(); });
        return true;
    }();
    (void)resetRegistered;
    return state;
}

void StopEase() {
    ChronosState& state = State();
    state.timeScaleTween.Kill();
    state.timeScaleTween = Engine::Tween();
}

}  // namespace

Engine::Event<float>& Chronos::OnTimeScaleChanged() {
    return State().onTimeScaleChanged;
}

float Chronos::TimeScale() {
    return Engine::Time::TimeScale();
}

void Chronos::TimeScale(float value) {
    StopEase();
    SetTimescale(value);
}

void Chronos::SetTimescale(float timeScale) {
    ChronosState& state = State();
    // Captured before the step is first changed. With a reference of 0.02, scale 0.5 gives 0.01
    // and a later 0.25 gives 0.005, not 0.0025.
    if (!state.fixedDeltaTime) {
        state.fixedDeltaTime = Engine::Time::FixedDeltaTime();
    }
    Engine::Time::TimeScale(timeScale);
    Engine::Time::FixedDeltaTime(*state.fixedDeltaTime * timeScale);
    state.onTimeScaleChanged.Invoke(timeScale);
}

Engine::Tween Chronos::DOTimescale(float targetTimeScale, float duration, Engine::Ease ease) {
    // Stopped first, so that two eases never write the scale in turn.
    StopEase();
    // The update calls SetTimescale because the TimeScale setter would kill this very ease.
    Engine::Tween tween = Engine::Tweens::Float(TimeScale(), targetTimeScale, duration,
                                                [](float value) { SetTimescale(value); })
                              .SetEase(ease)
                              .SetUpdate(true);
    // Kept so that the next StopEase can find it.
    State().timeScaleTween = tween;
    return tween;
}

std::optional<float> Chronos::ReferenceFixedDeltaTime() {
    return State().fixedDeltaTime;
}

}  // namespace ZandorTools::Chronos
