#pragma once

#include <glm/glm.hpp>

#include "engine/math/Rect.h"

namespace ZandorTools::Core::Extensions {

// Operations on Engine::Rect. Stateless.
class RectX {
public:
    RectX() = delete;

    // A uniformly random point of the rectangle (edges included): its centre plus an offset of
    // up to half the width and half the height each way, x drawn first, from the process-wide
    // Engine::Random source.
    static glm::vec2 GetRandomPosition(const Engine::Rect& rect);
};

}  // namespace ZandorTools::Core::Extensions
