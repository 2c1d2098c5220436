#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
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
    // Centre of mass and orientation of the shape's frame.
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float mass = 1.0f;
    // Which ragdoll the body belongs to, for RagdollBenchScene::selfCollision.
    int cluster = 0;
};

// A joint between two bodies. PivotCone: a cone-twist joint at a world pivot whose twist axis
// runs from the pivot towards body b's centre. Ball and Hinge: a cone-twist or hinge joint with
// its frame given in each body's centre-of-mass frame (x the twist axis, z the hinge axis).
struct BenchJoint {
    enum class Kind { PivotCone, Ball, Hinge };
    size_t a = 0;
    size_t b = 0;
    glm::vec3 pivot{0.0f};
    float swing = 0.6f;  // radians, both swing axes
    float twist = 0.4f;  // radians
    Kind kind = Kind::PivotCone;
    glm::vec3 positionInA{0.0f};
    glm::quat rotationInA{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 positionInB{0.0f};
    glm::quat rotationInB{1.0f, 0.0f, 0.0f, 0.0f};
    float swing2 = 0.6f;  // Ball: the second swing span
    float lower = 0.0f;   // Hinge limits, radians
    float upper = 0.0f;
    // Share of a limit's violation taken back per step (the simulation's default is 0.3).
    float limitBias = 0.3f;
    // Ball and Hinge: share of the gap between the two pivots closed per step; 0 keeps the
    // world's default (0.2).
    float pivotBias = 0.0f;
};

struct BenchTrigger {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 size{1.0f};
    // −1: meets every moving body (and no other trigger). 0 or 1: a fighter's volume, meeting
    // only the other fighter's volumes.
    int group = -1;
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
    // Whether bodies of one cluster collide with each other (joined pairs never do).
    bool selfCollision = true;
    // Whether PokeAt gives pokes (off for a scene mirrored from another world).
    bool pokes = true;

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
