#pragma once

#include <glm/glm.hpp>

namespace ZandorTools::TouchInput {

// Two-finger pinch and turn, computed from this frame's engine touches. The values are
// class-wide and reset by every CalculatePinch (main thread only; reset with each Application).
class PinchDetector {
public:
    static constexpr float pinchTurnRatio = 1.5707963705062866f;
    static constexpr float minTurnAngle = 0.1f;
    static constexpr float minPinchDistance = 0.1f;
    // Declared for completeness; nothing reads them.
    static constexpr float pinchRatio = 1.0f;
    static constexpr float panRatio = 1.0f;
    static constexpr float minPanDistance = 0.1f;
    static constexpr float minSwipeDistance = 0.1f;

    // Pixels between the two fingers now (0 when the change was too small).
    static inline float pinchDistance = 0.0f;
    // Change of that distance since the last frame, pixels (0 when not above 0.1).
    static inline float pinchDistanceDelta = 0.0f;
    // Angle of the line from the first to the second finger, degrees (see Angle).
    static inline float turnAngle = 0.0f;
    // Change of that angle since the last frame, degrees × π/2 (0 when not above 0.1).
    static inline float turnAngleDelta = 0.0f;

    // Resets the four values, then computes them when exactly two touches exist and at least one
    // of them moved this frame.
    static void CalculatePinch();
    // Degrees counter-clockwise from the x axis of pos2 − pos1, in [0, 360).
    static float Angle(glm::vec2 pos1, glm::vec2 pos2);
    static void Reset();
};

}  // namespace ZandorTools::TouchInput
