#include "engine/anim/TwoBoneIK.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/PoseMath.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {

constexpr float kEpsilon = 1e-6f;

// A unit vector perpendicular to `axis`, as close to `preferred` as possible.
glm::vec3 Perpendicular(glm::vec3 axis, glm::vec3 preferred) {
    glm::vec3 n = preferred - axis * glm::dot(preferred, axis);
    if (glm::dot(n, n) > kEpsilon) {
        return glm::normalize(n);
    }
    // The preference lies along the axis: any perpendicular will do.
    n = glm::cross(axis, std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0));
    return glm::normalize(n);
}

}  // namespace

glm::vec3 TwoBoneIK::SolveMiddle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 target,
                                 glm::vec3 bendDirection) {
    const float upperLength = glm::length(b - a);
    const float lowerLength = glm::length(c - b);
    const glm::vec3 toTarget = target - a;
    const float distance = glm::length(toTarget);
    if (upperLength < kEpsilon || lowerLength < kEpsilon || distance < kEpsilon) {
        return b;
    }
    const glm::vec3 direction = toTarget / distance;
    // Out of reach the chain straightens; too close, it folds as far as it can.
    const float reach =
        std::clamp(distance, std::abs(upperLength - lowerLength), upperLength + lowerLength);
    const float cosine =
        std::clamp((upperLength * upperLength + reach * reach - lowerLength * lowerLength) /
                       (2.0f * upperLength * reach),
                   -1.0f, 1.0f);
    const float sine = std::sqrt(std::max(0.0f, 1.0f - cosine * cosine));
    const glm::vec3 bend = Perpendicular(direction, bendDirection);
    return a + upperLength * (cosine * direction + sine * bend);
}

bool TwoBoneIK::Solve(Transform& upper, Transform& lower, const Transform& end, glm::vec3 target,
                      glm::vec3 bendDirection) {
    const glm::vec3 a = upper.Position();
    const glm::vec3 b = lower.Position();
    const glm::vec3 c = end.Position();
    if (glm::length(b - a) < kEpsilon || glm::length(c - b) < kEpsilon ||
        glm::length(target - a) < kEpsilon) {
        return false;
    }
    const glm::vec3 middle = SolveMiddle(a, b, c, target, bendDirection);
    upper.Rotation(PoseMath::FromTo(b - a, middle - a) * upper.Rotation());
    // The middle joint now sits at `middle`; swing the lower bone so the end meets the target.
    const glm::vec3 bendJoint = lower.Position();
    const glm::vec3 endNow = end.Position();
    lower.Rotation(PoseMath::FromTo(endNow - bendJoint, target - bendJoint) * lower.Rotation());
    return true;
}

}  // namespace Engine
