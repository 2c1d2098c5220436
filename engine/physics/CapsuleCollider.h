#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A capsule: a segment along one local axis with a radius around it, so both ends are
// hemispheres.
class CapsuleCollider : public Collider {
public:
    // In the object's local units. Default 0.5.
    float Radius() const { return radius_; }
    void Radius(float value);
    // Total length from tip to tip, in the object's local units (never less than twice the
    // radius). Default 2.
    float Height() const { return height_; }
    void Height(float value);
    // Local axis of the capsule: 0 = x, 1 = y (default), 2 = z. Other values are refused with
    // an error.
    int Direction() const { return direction_; }
    void Direction(int value);

private:
    std::unique_ptr<btCollisionShape> CreateShape(glm::vec3 scale) const override;
    glm::vec3 LocalClosestPoint(glm::vec3 point, glm::vec3 scale) const override;
    glm::vec3 LocalHalfExtents(glm::vec3 scale) const override;
    float LocalVolume(glm::vec3 scale) const override;

    // Radius and half length of the inner segment at `scale`.
    float ScaledRadius(glm::vec3 scale) const;
    float ScaledHalfSegment(glm::vec3 scale) const;

    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace Engine
