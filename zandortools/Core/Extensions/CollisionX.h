#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Collision.h"

namespace ZandorTools::Core::Extensions {

// Summaries of a physics collision's contacts. Stateless.
class CollisionX {
public:
    CollisionX() = delete;

    // The mean of the contact normals, normalised. A collision without contacts (or whose
    // normals cancel out) logs an error and gives the zero vector.
    static glm::vec3 GetAverageNormal(const Engine::Collision& collision);
    // The mean of the contact points. Without contacts: an error line and the zero vector.
    static glm::vec3 GetAverageCenter(const Engine::Collision& collision);
};

}  // namespace ZandorTools::Core::Extensions
