#pragma once

#include <glm/glm.hpp>

namespace Engine {

class Transform;

// Analytic solver for a chain of two bones (upper arm and forearm, thigh and shin) that should
// put its end joint (wrist, ankle) on a target.
//
// The middle joint bends in the plane through the chain's root, the target and `bendDirection`
// (a world direction, typically towards the elbow or knee hint). A target within reach is met
// exactly; one beyond reach gets the chain pointing straight at it; one closer than the bones
// allow is approached as far as they fold. Bone lengths never change.
class TwoBoneIK {
public:
    TwoBoneIK() = delete;

    // Where the middle joint goes for the joints a (root), b (middle), c (end) and `target`,
    // bending towards `bendDirection`. Returns b when the chain or the target is degenerate.
    static glm::vec3 SolveMiddle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 target,
                                 glm::vec3 bendDirection);

    // Rotates `upper` and `lower` (world rotations; positions are untouched) so that `end`'s
    // joint reaches `target` as above. `end` must be a descendant of `lower`, and `lower` of
    // `upper`. Returns false (and changes nothing) for a degenerate chain or target.
    static bool Solve(Transform& upper, Transform& lower, const Transform& end, glm::vec3 target,
                      glm::vec3 bendDirection);
};

}  // namespace Engine
