/*
 * Offsets a rectangle's centre by two random amounts, drawn in separate statements because the
 * evaluation order of function arguments is not fixed.
 */
#include "zandortools/Core/Extensions/RectX.h"

#include "engine/math/Random.h"

namespace ZandorTools::Core::Extensions {

glm::vec2 RectX::GetRandomPosition(const Engine::Rect& rect) {
    const float halfWidth = rect.width * 0.5f;
    const float halfHeight = rect.height * 0.5f;
    const float dx = Engine::Random::Range(-halfWidth, halfWidth);
    const float dy = Engine::Random::Range(-halfHeight, halfHeight);
    return rect.Center() + glm::vec2(dx, dy);
}

}  // namespace ZandorTools::Core::Extensions
