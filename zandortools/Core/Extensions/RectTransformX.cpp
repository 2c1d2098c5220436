/*
 * Each setter replaces one coordinate of an offset corner and reads the other back, so setting one
 * edge keeps its neighbour. Right and top are negated: a right of 10 stores −10.
 */
#include "zandortools/Core/Extensions/RectTransformX.h"

namespace ZandorTools::Core::Extensions {

void RectTransformX::SetLeft(Engine::RectTransform& rect, float left) {
    rect.OffsetMin(glm::vec2(left, rect.OffsetMin().y));
}

void RectTransformX::SetRight(Engine::RectTransform& rect, float right) {
    rect.OffsetMax(glm::vec2(-right, rect.OffsetMax().y));
}

void RectTransformX::SetTop(Engine::RectTransform& rect, float top) {
    rect.OffsetMax(glm::vec2(rect.OffsetMax().x, -top));
}

void RectTransformX::SetBottom(Engine::RectTransform& rect, float bottom) {
    rect.OffsetMin(glm::vec2(rect.OffsetMin().x, bottom));
}

}  // namespace ZandorTools::Core::Extensions
