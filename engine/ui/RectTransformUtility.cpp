/*
 * Turns a screen point into a ray in the rectangle's local space and solves for where it crosses z
 * = 0, so rotation and scale are accounted for. The containment test is left to RectTransform.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              glm::vec2 screenPoint,
                                                              glm::vec2& localPoint) {
    if (!std::isfinite(screenPoint.x) || !std::isfinite(screenPoint.y)) {
        return false;
    }
    // The screen point is a ray along +z in world space; meet it with the local z = 0 plane.
    const glm::mat4 inverse = glm::inverse(rect.GetTransform().LocalToWorldMatrix());
    const glm::vec4 origin = inverse * glm::vec4(screenPoint, 0.0f, 1.0f);
    const glm::vec4 direction = inverse * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f);
    // Negated so that NaN, which a singular matrix can give, is refused along with an edge-on
    // plane.
    if (!(std::fabs(direction.z) > 1e-9f)) {
        return false;
    }
    // For an unrotated, unscaled rectangle at z = 5, origin.z is -5 and direction.z is 1, so t =
    // 5.
    const float t = -origin.z / direction.z;
    const glm::vec2 local{origin.x + direction.x * t, origin.y + direction.y * t};
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) {
        return false;
    }
    // Written only on success; a refusal leaves the caller's old value.
    localPoint = local;
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect,
                                                        glm::vec2 screenPoint) {
    return rect.ContainsScreenPoint(screenPoint);
}

}  // namespace Engine
