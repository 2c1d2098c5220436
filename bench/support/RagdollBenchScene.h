#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

class btRigidBody;
class btTypedConstraint;

namespace Bench {

// The physics benchmark's scene as plain data, so that the engine's world and a bare simulation
// can build exactly the same bodies: two humanoid clusters of 11 jointed bodies standing face to
// face along z, ten trigger volumes around them and a ground box. Positions are world space, in
// the standing pose; every body is axis-aligned in it.
struct BenchBody {
    enum class Shape { Box, Capsule };
    std::string name;
    // Index of the parent bone within the scene, or -1 for a cluster's root (the hips).
    int parent = -1;
    Shape shape = Shape::Capsule;
    // Box: full size per axis.
    glm::vec3 size{0.0f};
    // Capsule: radius, total height and local axis (0 = x, 1 = y, 2 = z).
    float radius = 0.0f;
    float height = 0.0f;
    int axis = 1;
    glm::vec3 position{0.0f};
    float mass = 1.0f;
};

// A cone-twist joint between two bodies at a world pivot; the twist axis runs from the pivot
// towards body b's centre.
struct BenchJoint {
    size_t a = 0;
    size_t b = 0;
    glm::vec3 pivot{0.0f};
    float swing = 0.6f;  // radians, both swing axes
    float twist = 0.4f;  // radians
};

struct BenchTrigger {
    glm::vec3 position{0.0f};
    glm::vec3 size{1.0f};
};

// A velocity change given to one body at one step, the same in every world.
struct BenchPoke {
    size_t body = 0;
    glm::vec3 velocityChange{0.0f};
};

struct RagdollBenchScene {
    std::vector<BenchBody> bodies;
    std::vector<BenchJoint> joints;
    std::vector<BenchTrigger> triggers;
    glm::vec3 groundPosition{0.0f, -0.5f, 0.0f};
    glm::vec3 groundSize{20.0f, 1.0f, 20.0f};
    float step = 0.02f;

    // Every tenth step one body, in turn, is kicked up and sideways so that the clusters keep
    // moving through the volumes. True when step `index` has a poke.
    bool PokeAt(uint64_t index, BenchPoke& poke) const;
};

// Two 11-body clusters (hips, chest, head, upper and lower arms and legs) with ten triggers.
RagdollBenchScene TwoRagdollsWithTriggers();

// The joint for `joint` between two bodies placed at their scene poses.
std::unique_ptr<btTypedConstraint> MakeBenchJoint(btRigidBody& a, btRigidBody& b,
                                                  const BenchJoint& joint);

}  // namespace Bench
