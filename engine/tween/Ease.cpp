/*
 * Computes easing factors from a progress value and maps each easing to its name. The short
 * Evaluate forwards to the full one with default parameters; that one settles the end points first
 * and then picks a formula by enumerator. Bounce and elastic curves go through the helpers at the
 * top, the rest are computed in place. There is no state, so a result depends on the arguments
 * alone.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

// Four parabolas joined where they reach 1. Since n is d squared, the first gives n / (d * d) = 1
// at t = 1/d; the second dips to 0.75 at 1.5/d and is back at 0.25 + 0.75 = 1 at 2/d. Changing one
// constant breaks the joins.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Phase shift that makes the oscillation start at the curve's end point.
float ElasticShift(float amplitude, float period) {
    // The argument of asin must not exceed 1, which is why callers raise the amplitude to at least
    // 1 first. Both branches agree at amplitude 1: asin(1) is a quarter turn, so a period of 0.3
    // gives 0.075.
    return amplitude <= 1.0f ? period / 4.0f : period / kTwoPi * std::asin(1.0f / amplitude);
}

// At t = 1, u is 0 and the shifted sine is -1/a, so the product with -a is exactly the end value
// 1.
float InElastic(float t, float amplitude, float period) {
    const float a = std::max(amplitude, 1.0f);
    const float s = ElasticShift(a, period);
    const float u = t - 1.0f;
    return -(a * std::exp2(10.0f * u) * std::sin((u - s) * kTwoPi / period));
}

// At t = 0 the sine is -1/a, so the curve starts at -1 + 1 = 0 and then swings around 1 as the
// exponential decays.
float OutElastic(float t, float amplitude, float period) {
    const float a = std::max(amplitude, 1.0f);
    const float s = ElasticShift(a, period);
    return a * std::exp2(-10.0f * t) * std::sin((t - s) * kTwoPi / period) + 1.0f;
}

float InOutElastic(float t, float amplitude, float period) {
    const float a = std::max(amplitude, 1.0f);
    const float s = ElasticShift(a, period);
    const float u = 2.0f * t - 1.0f;
    const float wave = std::sin((u - s) * kTwoPi / period);
    if (u < 0.0f) {
        return -0.5f * a * std::exp2(10.0f * u) * wave;
    }
    return 0.5f * a * std::exp2(-10.0f * u) * wave + 1.0f;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    // A period of 0 lets each elastic ease choose its own default.
    return Evaluate(ease, t, DefaultOvershoot, DefaultAmplitude, 0.0f);
}

float Easing::Evaluate(Ease ease, float t, float overshoot, float amplitude, float period) {
    // The ends are pinned so that a tween lands exactly on its end value whatever rounding the
    // formulas below would give.
    if (!(t > 0.0f)) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    const float s = overshoot;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(kPi * t));
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            // The factor makes each half reach 0.5 in the middle: 4 * 0.125 here, and likewise 8 /
            // 16 for the quartic and 16 / 32 for the quintic.
            if (t < 0.5f) {
                return 4.0f * t * t * t;
            }
            const float u = 1.0f - t;
            return 1.0f - 4.0f * u * u * u;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) {
                return 8.0f * t * t * t * t;
            }
            const float u = 1.0f - t;
            return 1.0f - 8.0f * u * u * u * u;
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u * u * u;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) {
                return 16.0f * t * t * t * t * t;
            }
            const float u = 1.0f - t;
            return 1.0f - 16.0f * u * u * u * u * u;
        }
        case Ease::InExpo:
            // Close to t = 0 this is about 2^-10, not 0; the pinned start supplies the exact 0.
            return std::exp2(10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f)
                            : 1.0f - 0.5f * std::exp2(-20.0f * t + 10.0f);
        case Ease::InCirc:
            // The max keeps rounding from handing sqrt a negative number.
            return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
        case Ease::OutCirc: {
            const float u = t - 1.0f;
            return std::sqrt(std::max(0.0f, 1.0f - u * u));
        }
        case Ease::InOutCirc: {
            const float u = 2.0f * t;
            if (u < 1.0f) {
                return 0.5f * (1.0f - std::sqrt(std::max(0.0f, 1.0f - u * u)));
            }
            const float v = u - 2.0f;
            return 0.5f * (std::sqrt(std::max(0.0f, 1.0f - v * v)) + 1.0f);
        }
        case Ease::InBack:
            // Negative while t < s / (s + 1), about 0.63 for the default overshoot, which is the
            // pull back before the move.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // Whatever s2 is, both halves give 0.5 at u = 1, because the s2 terms cancel there.
            const float s2 = s * 1.525f;
            const float u = 2.0f * t;
            if (u < 1.0f) {
                return 0.5f * (u * u * ((s2 + 1.0f) * u - s2));
            }
            const float v = u - 2.0f;
            return 0.5f * (v * v * ((s2 + 1.0f) * v + s2) + 2.0f);
        }
        case Ease::InElastic:
            // A zero or negative period is replaced here, so the helpers never divide by zero.
            return InElastic(t, amplitude, period > 0.0f ? period : 0.3f);
        case Ease::OutElastic:
            return OutElastic(t, amplitude, period > 0.0f ? period : 0.3f);
        case Ease::InOutElastic:
            return InOutElastic(t, amplitude, period > 0.0f ? period : 0.45f);
        case Ease::InBounce:
            // The In form is the Out curve turned around: 1 - f(1 - t).
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half plays a full bounce at half size. For t = 0.25, OutBounce(0.5) is
            // 0.765625, giving about 0.117.
            return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                            : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Reached only by a value that is no enumerator, which then acts as linear.
    return t;
}

const char* Easing::Name(Ease ease) {
    // Indexed by the enumerator's value, so the names must keep the enum's order. A missing name
    // would leave a null entry at the end.
    static constexpr const char* kNames[Count] = {
        "Linear",      "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",
        "InOutQuad",   "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",  "OutQuart",
        "InOutQuart",  "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",   "OutExpo",
        "InOutExpo",   "InCirc",    "OutCirc",    "InOutCirc",    "InBack",   "OutBack",
        "InOutBack",   "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
        "InOutBounce",
    };
    const auto index = static_cast<size_t>(ease);
    return index < Count ? kNames[index] : "Unknown";
}

}  // namespace Engine
