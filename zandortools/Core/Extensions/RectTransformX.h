#pragma once

#include "engine/ui/RectTransform.h"

namespace ZandorTools::Core::Extensions {

// Sets one edge of a UI rectangle by its offset from the anchors, in the parent's units:
// left and bottom move the minimum corner, right and top the maximum corner inwards. Stateless.
class RectTransformX {
public:
    RectTransformX() = delete;

    // Minimum offset x = left.
    static void SetLeft(Engine::RectTransform& rect, float left);
    // Maximum offset x = −right.
    static void SetRight(Engine::RectTransform& rect, float right);
    // Maximum offset y = −top.
    static void SetTop(Engine::RectTransform& rect, float top);
    // Minimum offset y = bottom.
    static void SetBottom(Engine::RectTransform& rect, float bottom);
};

}  // namespace ZandorTools::Core::Extensions
