#pragma once

#include "zandortools/Menus/Transition.h"

namespace ZandorTools::Menus {

// Fades the body's alpha group from `_fromAlpha` to `_toAlpha` over `_duration` seconds of real
// time (the game's time scale does not slow it).
class Fade : public Transition {
public:
    using Transition::Transition;

    // Seconds, default 0.25.
    float _duration = 0.25f;
    // Alpha 0..1, defaults 0 and 1.
    float _fromAlpha = 0.0f;
    float _toAlpha = 1.0f;
    // Progress to factor; none = linear.
    Curve _curve;

    void Play(Menu& menu, Callback callback = {}) const override;
    void SetToFrom(Menu& menu) const override;
    void SetToTo(Menu& menu) const override;

    // The routine: alpha := from at once, then every frame the clamped interpolation by
    // curve(progress), then alpha := to and `onEnd`. A duration of 0 ends within the first step.
    static Engine::Routine Fading(Engine::Ref<Engine::AlphaGroup> canvasGroup, float duration,
                                  float from, float to, Curve curve, Callback onEnd = {});
};

}  // namespace ZandorTools::Menus
