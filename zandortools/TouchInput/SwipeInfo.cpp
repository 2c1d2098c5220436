/*
 * Records one swipe and derives its angle, length and direction. Start and Cancel mainly set the
 * state flags, while End stores the final position and computes the rest from it. Start leaves the
 * end and derived values of the previous swipe in place, so they describe the current one only
 * after End.
 */
#include "zandortools/TouchInput/SwipeInfo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ZandorTools::TouchInput {

namespace {

// Unsigned angle in degrees between two vectors; 0 when either has no length.
float UnsignedAngle(glm::vec2 from, glm::vec2 to) {
    const float lengths = glm::length(from) * glm::length(to);
    if (lengths <= 1e-15f) {
        return 0.0f;
    }
    const float cosine = std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
}

}  // namespace

void SwipeInfo::Start(int fingerId, glm::vec2 position) {
    id = fingerId;
    start = position;
    started = true;
    ended = false;
    cancelled = false;
}

void SwipeInfo::End(glm::vec2 position) {
    // `cancelled` is not touched here, so a swipe that timed out can still be told apart after the
    // release; Start clears it.
    started = false;
    ended = true;
    end = position;
    // Angle() reads `end`, and the direction is chosen from the angle, so this order matters.
    angle = Angle();
    length = glm::distance(start, end);
    direction = DirectionOf(angle);
}

void SwipeInfo::Cancel() {
    started = false;
    ended = false;
    cancelled = true;
    start = glm::vec2(0.0f);
    end = glm::vec2(0.0f);
    angle = 0.0f;
}

float SwipeInfo::Angle() const {
    const glm::vec2 way = end - start;
    const float fromUp = UnsignedAngle(glm::vec2(0.0f, 1.0f), way);
    // A swipe straight left measures 90 unsigned and becomes 270.
    return end.x < start.x ? 360.0f - fromUp : fromUp;
}

float SwipeInfo::Length() const {
    return glm::distance(start, end);
}

SwipeInfo::Direction SwipeInfo::DirectionOf(float degrees) {
    // UP spans zero, hence the two-sided test. Each lower bound is inclusive: 45 is RIGHT, 135 is
    // DOWN, 225 is LEFT.
    if (degrees >= 315.0f || degrees < 45.0f) {
        return Direction::UP;
    }
    if (degrees < 135.0f) {
        return Direction::RIGHT;
    }
    if (degrees < 225.0f) {
        return Direction::DOWN;
    }
    return Direction::LEFT;
}

const char* SwipeInfo::Name(Direction value) {
    switch (value) {
        case Direction::UP:
            return "UP";
        case Direction::RIGHT:
            return "RIGHT";
        case Direction::DOWN:
            return "DOWN";
        case Direction::LEFT:
            return "LEFT";
    }
    return "UP";
}

}  // namespace ZandorTools::TouchInput
