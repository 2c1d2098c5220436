#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace Engine {

// Signed distances in pixels (negative inside) on a y-up grid: the vocabulary procedural
// pictures (atlas sprites, icons) are drawn with. Combine with std::min (union), std::max
// (intersection) and negation (cut-out).
class SdfShape {
public:
    using Sdf = std::function<float(glm::vec2)>;

    static float Circle(glm::vec2 p, glm::vec2 centre, float radius);
    // A box of half-size `half` with corners rounded by `radius`.
    static float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius);
    // A stroke from a to b with round caps.
    static float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float thickness);
    static float Ring(glm::vec2 p, glm::vec2 centre, float radius, float width);
    // Exact distance to a simple polygon (inside by crossing count).
    static float Polygon(glm::vec2 p, const std::vector<glm::vec2>& vertices);
    // The corners of a five-pointed star, point up.
    static std::vector<glm::vec2> Star(glm::vec2 centre, float outer, float inner);
    static glm::vec2 Rotate(glm::vec2 p, float radians);
};

}  // namespace Engine
