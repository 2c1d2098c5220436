/*
 * Computes how far a point lies from the edge of simple shapes, with helpers that make star
 * corners and turn points. The functions hold no state, so they can be called per pixel and nested
 * freely. Strokes and rings take the distance to a centre line and subtract half their width.
 */
#include "engine/ui/SdfShape.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float SdfShape::Circle(glm::vec2 p, glm::vec2 c, float r) {
    return glm::length(p - c) - r;
}

float SdfShape::Box(glm::vec2 p, glm::vec2 c, glm::vec2 half, float radius) {
    // The box is shrunk by the radius here and grown back by it below, which rounds the corners
    // without changing the outer size.
    const glm::vec2 q = glm::abs(p - c) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float SdfShape::Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float thickness) {
    const glm::vec2 pa = p - a;
    const glm::vec2 ba = b - a;
    // Holding the projection between the two ends is what makes the caps round.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - thickness * 0.5f;
}

float SdfShape::Ring(glm::vec2 p, glm::vec2 c, float r, float width) {
    return std::fabs(glm::length(p - c) - r) - width * 0.5f;
}

float SdfShape::Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const glm::vec2 e = v[j] - v[i];
        const glm::vec2 w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        // Distances stay squared until the single square root at the end.
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y;
        const bool c2 = p.y < v[j].y;
        const bool c3 = e.x * w.y > e.y * w.x;
        // An edge that spans p's height on one side of p flips the sign, so an odd number of
        // crossings ends negative.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
            s = -s;
        }
    }
    return s * std::sqrt(d);
}

std::vector<glm::vec2> SdfShape::Star(glm::vec2 c, float outer, float inner) {
    std::vector<glm::vec2> v;
    for (int i = 0; i < 10; ++i) {
        // Starts at 90 degrees and steps by 36, so even corners are outer ones and the first
        // points up.
        const float angle = 1.5707964f + static_cast<float>(i) * 0.62831855f;
        const float r = i % 2 == 0 ? outer : inner;
        v.push_back(c + glm::vec2(std::cos(angle), std::sin(angle)) * r);
    }
    return v;
}

glm::vec2 SdfShape::Rotate(glm::vec2 p, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

}  // namespace Engine
