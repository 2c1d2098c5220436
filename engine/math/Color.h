/*
 * Holds an RGBA colour as four plain floats, with a few constant colours and a blend that can run
 * at compile time.
 */
#pragma once

namespace Engine {

// Linear RGBA colour, each channel nominally in [0, 1].
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Opaque by default, so a default Color equals Black() and not Clear().
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    // Channel-wise interpolation, t not clamped.
    static constexpr Color LerpUnclamped(Color from, Color to, float t) {
        // With t = 1.5, a channel going from 0 to 1 gives 1.5, beyond the nominal range.
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
    }

    constexpr bool operator==(const Color&) const = default;
};

}  // namespace Engine
