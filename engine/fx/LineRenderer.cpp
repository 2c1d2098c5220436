/*
 * Gives bounds-checked access to the points of a line and derives world positions and widths from
 * them.
 */
#include "engine/fx/LineRenderer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Engine {

void LineRenderer::SetPosition(size_t index, glm::vec3 position) {
    if (index >= positions_.size()) {
        Log::Error("LineRenderer on " + Name() + ": point " + std::to_string(index) +
                   " is beyond its " + std::to_string(positions_.size()) + " points");
        return;
    }
    positions_[index] = position;
}

glm::vec3 LineRenderer::GetPosition(size_t index) const {
    if (index >= positions_.size()) {
        Log::Error("LineRenderer on " + Name() + ": point " + std::to_string(index) +
                   " is beyond its " + std::to_string(positions_.size()) + " points");
        return glm::vec3(0.0f);
    }
    return positions_[index];
}

glm::vec3 LineRenderer::WorldPosition(size_t index) const {
    const glm::vec3 point = GetPosition(index);
    // In local space, an index out of range ends up at the object's own position, because
    // GetPosition returns the origin and that is then transformed.
    return useWorldSpace ? point : GetTransform().TransformPoint(point);
}

// Interpolates by index, not by distance along the line. With three points, widths 1 to 3 and
// multiplier 2, index 1 has t = 0.5 and width 4. A single point uses startWidth.
float LineRenderer::WidthAt(size_t index) const {
    const float t = positions_.size() > 1
                        ? static_cast<float>(index) / static_cast<float>(positions_.size() - 1)
                        : 0.0f;
    return (startWidth + (endWidth - startWidth) * t) * widthMultiplier;
}

}  // namespace Engine
