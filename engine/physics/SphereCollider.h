#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A sphere. Under a non-uniform scale it grows with the largest axis.
class SphereCollider : public Collider {
public:
    // In the object's local units. Default 0.5; negative values are taken as their magnitude.
    float Radius() const { return radius_; }
    void Radius(float value);

private:
    std::unique_ptr<btCollisionShape> CreateShape(glm::vec3 scale) const override;
    glm::vec3 LocalClosestPoint(glm::vec3 point, glm::vec3 scale) const override;
    glm::vec3 LocalHalfExtents(glm::vec3 scale) const override;
    float LocalVolume(glm::vec3 scale) const override;

    float ScaledRadius(glm::vec3 scale) const;

    float radius_ = 0.5f;
};

}  // namespace Engine
