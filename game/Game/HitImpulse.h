#pragma once

#include <glm/glm.hpp>

namespace Engine {
class Collider;
}

namespace Game {

// The shove a landed hit gives the body part it struck: an explosion of strength 20 and radius
// 1 at the hit, applied as a velocity change on the rigid body the struck collider moves with.
// On a fighter that body is part of its ragdoll, which shares the blow with the rest of the body
// before the next step (RagdollSettings::blowSpread): the struck part leads, the fighter is
// knocked back with it, and the joints hold.
class HitImpulse {
public:
    static constexpr float Strength = 20.0f;
    static constexpr float Radius = 1.0f;

    HitImpulse() = delete;

    static void Apply(const Engine::Collider& struck, glm::vec3 hitPosition);
};

}  // namespace Game
