#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A box, axis-aligned in its object's local space.
class BoxCollider : public Collider {
public:
    // Full size per axis, in the object's local units. Default (1, 1, 1); negative values are
    // taken as their magnitude.
    glm::vec3 Size() const { return size_; }
    void Size(glm::vec3 value);

private:
    std::unique_ptr<btCollisionShape> CreateShape(glm::vec3 scale) const override;
    glm::vec3 LocalClosestPoint(glm::vec3 point, glm::vec3 scale) const override;
    glm::vec3 LocalHalfExtents(glm::vec3 scale) const override;
    float LocalVolume(glm::vec3 scale) const override;

    glm::vec3 size_{1.0f};
};

}  // namespace Engine
