#pragma once

#include <cstdint>
#include <utility>

#include "engine/math/AnimationCurve.h"

namespace Engine {

// How the blend controller moves from one virtual camera to the next: the shape of the blend
// and how long it takes.
struct CameraBlendDefinition {
    // The shape of the blend weight over the blend's progress (the numbers are stable: authored
    // data stores them).
    enum class Style : int32_t {
        Cut = 0,        // jump at once
        EaseInOut = 1,  // smooth start and smooth arrival (smoothstep)
        EaseIn = 2,     // smooth start, arrives at full speed
        EaseOut = 3,    // leaves at full speed, smooth arrival
        HardIn = 4,     // very slow start, sharp arrival (cubic)
        HardOut = 5,    // sharp start, very slow arrival (cubic)
        Linear = 6,
        Custom = 7,  // `curve`, evaluated on progress 0..1
    };

    Style style = Style::EaseInOut;
    // Seconds of real time; 0 (or less) makes any style a cut. Default 2.
    float duration = 2.0f;
    // The weight over progress for Style::Custom (time and value nominally in 0..1). An empty
    // curve blends linearly.
    AnimationCurve curve;

    CameraBlendDefinition() = default;
    CameraBlendDefinition(Style blendStyle, float seconds, AnimationCurve customCurve = {})
        : style(blendStyle), duration(seconds), curve(std::move(customCurve)) {}

    // A cut, or a duration that leaves nothing to blend.
    bool IsCut() const { return style == Style::Cut || !(duration > 0.0f); }
    // The blend weight (0 = source, 1 = destination) at `progress` (clamped to 0..1). Exactly
    // 0 and 1 at the ends for every built-in style.
    float Evaluate(float progress) const;

    // Weight of a built-in style (Custom reads as Linear here; out-of-range values as
    // EaseInOut).
    static float EvaluateStyle(Style style, float progress);
};

}  // namespace Engine
