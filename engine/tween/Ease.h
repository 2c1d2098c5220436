#pragma once

#include <cstddef>
#include <cstdint>

namespace Engine {

// The standard easing functions: each maps progress t in [0, 1] to an interpolation factor that
// is exactly 0 at t = 0 and exactly 1 at t = 1. Back and Elastic leave [0, 1] in between.
enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Evaluation of the Ease functions.
class Easing {
public:
    Easing() = delete;

    static constexpr size_t Count = static_cast<size_t>(Ease::InOutBounce) + 1;
    // Overshoot of the Back family (about 10 % past the end for OutBack).
    static constexpr float DefaultOvershoot = 1.70158f;
    // Amplitude of the Elastic family; values below 1 are raised to 1.
    static constexpr float DefaultAmplitude = 1.0f;

    // Factor for progress t; t is clamped to [0, 1] first.
    static float Evaluate(Ease ease, float t);
    // With the family's parameters: `overshoot` for Back; `amplitude` and `period` (in progress
    // units; 0 means the default, 0.3 for In/Out and 0.45 for InOut) for Elastic. Other eases
    // ignore them.
    static float Evaluate(Ease ease, float t, float overshoot, float amplitude, float period);

    // The enumerator's name, e.g. "InOutQuad".
    static const char* Name(Ease ease);
};

}  // namespace Engine
