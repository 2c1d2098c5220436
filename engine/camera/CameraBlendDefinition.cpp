/*
 * Maps blend progress to a weight. Evaluate reads the authored curve only for Custom with a
 * non-empty curve and leaves the rest to EvaluateStyle. Both paths clamp progress and take a
 * non-finite value as the end of the blend.
 */
#include "engine/camera/CameraBlendDefinition.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float CameraBlendDefinition::EvaluateStyle(Style style, float progress) {
    const float t = std::isfinite(progress) ? std::clamp(progress, 0.0f, 1.0f) : 1.0f;
    switch (style) {
        case Style::Cut:
            return 1.0f;
        case Style::Linear:
        case Style::Custom:
            return t;
        case Style::EaseIn:
            // Cubic with slope 0 at the start and 1 at the end.
            return t * t * (2.0f - t);
        case Style::EaseOut:
            // Cubic with slope 1 at the start and 0 at the end.
            return t * (1.0f + t - t * t);
        case Style::HardIn:
            return t * t * t;
        case Style::HardOut: {
            // HardIn mirrored in time and value: t = 0.5 gives 1 - 0.125 = 0.875.
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Style::EaseInOut:
        default:
            return t * t * (3.0f - 2.0f * t);
    }
}

float CameraBlendDefinition::Evaluate(float progress) const {
    if (style == Style::Custom && !curve.Empty()) {
        const float t = std::isfinite(progress) ? std::clamp(progress, 0.0f, 1.0f) : 1.0f;
        // Only the input is clamped, so a curve may return weights outside 0..1.
        return curve.Evaluate(t);
    }
    return EvaluateStyle(style, progress);
}

}  // namespace Engine
