#pragma once

#include <glm/glm.hpp>

namespace Engine {
class Collider;
}

namespace Game {

// The shove a landed hit gives the body part it struck: an explosion of strength 20 and radius
// 1 at the hit, applied as a velocity change on the rigid body the struck collider moves with.
class HitImpulse {
public:
    static constexpr float Strength = 20.0f;
    static constexpr float Radius = 1.0f;

    HitImpulse() = delete;

    static void Apply(const Engine::Collider& struck, glm::vec3 hitPosition);
};

}  // namespace Game
