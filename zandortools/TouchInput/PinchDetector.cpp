/*
 * Measures how far two fingers moved apart and how far the line between them turned within one
 * frame. CalculatePinch clears the shared static results, rebuilds the earlier positions from
 * deltaPosition, and compares distance and angle before and after. A caller reads the values after
 * that call, as the next one overwrites them.
 */
#include "zandortools/TouchInput/PinchDetector.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/platform/Input.h"

namespace ZandorTools::TouchInput {

namespace {

float UnsignedAngle(glm::vec2 from, glm::vec2 to) {
    const float lengths = glm::length(from) * glm::length(to);
    if (lengths <= 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the quotient just past 1, where acos gives NaN.
    const float cosine = std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
}

// Shortest signed difference from `current` to `target`, degrees in (−180, 180].
float DeltaAngle(float current, float target) {
    // From 350 to 10, fmod gives -340 and adding 360 gives 20, so crossing zero counts as a small
    // turn.
    float delta = std::fmod(target - current, 360.0f);
    if (delta < 0.0f) {
        delta += 360.0f;
    }
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

}  // namespace

float PinchDetector::Angle(glm::vec2 pos1, glm::vec2 pos2) {
    const glm::vec2 way = pos2 - pos1;
    const float fromX = UnsignedAngle(glm::vec2(1.0f, 0.0f), way);
    // The unsigned angle stops at 180, so a line pointing straight down (90) is mirrored to 270.
    return pos2.y < pos1.y ? 360.0f - fromX : fromX;
}

void PinchDetector::Reset() {
    pinchDistance = 0.0f;
    pinchDistanceDelta = 0.0f;
    turnAngle = 0.0f;
    turnAngleDelta = 0.0f;
}

void PinchDetector::CalculatePinch() {
    Reset();
    if (Engine::Input::TouchCount() != 2) {
        return;
    }
    const Engine::Touch& a = Engine::Input::GetTouch(0);
    const Engine::Touch& b = Engine::Input::GetTouch(1);
    if (a.phase != Engine::TouchPhase::Moved && b.phase != Engine::TouchPhase::Moved) {
        return;
    }
    const glm::vec2 aBefore = a.position - a.deltaPosition;
    const glm::vec2 bBefore = b.position - b.deltaPosition;

    pinchDistance = glm::distance(a.position, b.position);
    pinchDistanceDelta = pinchDistance - glm::distance(aBefore, bBefore);
    if (std::abs(pinchDistanceDelta) <= minPinchDistance) {
        pinchDistance = 0.0f;
        pinchDistanceDelta = 0.0f;
    }

    turnAngle = Angle(a.position, b.position);
    turnAngleDelta = DeltaAngle(Angle(aBefore, bBefore), turnAngle);
    // The threshold is compared in plain degrees before scaling: a turn of 2 is reported as about
    // 3.14.
    if (std::abs(turnAngleDelta) > minTurnAngle) {
        turnAngleDelta *= pinchTurnRatio;
    } else {
        turnAngle = 0.0f;
        turnAngleDelta = 0.0f;
    }
}

}  // namespace ZandorTools::TouchInput
