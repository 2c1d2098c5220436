#pragma once

#include <glm/glm.hpp>

namespace Engine {

class RectTransform;

// Conversions between screen pixels and rectangles (screen-space canvases: world space is screen
// pixels, origin bottom-left).
class RectTransformUtility {
public:
    RectTransformUtility() = delete;

    // Where the screen point meets the rectangle's plane, in the rectangle's local space
    // (relative to its pivot). False when the plane is seen edge-on or the input is not finite.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                   glm::vec2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint);
};

}  // namespace Engine
