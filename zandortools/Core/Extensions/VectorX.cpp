/*
 * Unpacks a vec2 as two interval ends, x first and y second, and passes them to the engine's
 * scalar helpers.
 */
#include "zandortools/Core/Extensions/VectorX.h"

#include "engine/math/MathUtil.h"
#include "engine/math/Random.h"

namespace ZandorTools::Core::Extensions {

float VectorX::Lerp(glm::vec2 interval, float value) {
    return Engine::MathUtil::Lerp(interval.x, interval.y, value);
}

float VectorX::RandomRange(glm::vec2 p_range) {
    return Engine::Random::Range(p_range.x, p_range.y);
}

}  // namespace ZandorTools::Core::Extensions
