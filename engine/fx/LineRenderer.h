#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Engine {

// A polyline drawn as a flat ribbon (beams, trails). Points are in world space unless
// useWorldSpace is false, when they are relative to the object's transform. The width at a point
// interpolates startWidth → endWidth along the line, times widthMultiplier.
class LineRenderer : public Component {
public:
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool useWorldSpace = true;

    size_t PositionCount() const { return positions_.size(); }
    // Grows (with points at the origin) or shrinks the line.
    void PositionCount(size_t count) { positions_.resize(count, glm::vec3(0.0f)); }
    // Index beyond the count: logged and ignored (returns the origin for a read).
    void SetPosition(size_t index, glm::vec3 position);
    glm::vec3 GetPosition(size_t index) const;
    void SetPositions(const std::vector<glm::vec3>& positions) { positions_ = positions; }
    const std::vector<glm::vec3>& Positions() const { return positions_; }
    // The point in world space, whatever the space setting.
    glm::vec3 WorldPosition(size_t index) const;
    // Width at a point, multiplier included.
    float WidthAt(size_t index) const;

private:
    std::vector<glm::vec3> positions_{glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f)};
};

}  // namespace Engine
