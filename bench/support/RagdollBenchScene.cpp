/*
 * Generates the benchmark's default scene from constants and turns joint records into Bullet
 * constraints. TwoRagdollsWithTriggers appends one cluster after the other, so stored body indices
 * are offset by the bodies already present. PokeAt works out its kick from the step index and the
 * body list and keeps no state, so worlds stepped separately get the same pokes.
 */
#include "bench/support/RagdollBenchScene.h"

#include <btBulletDynamicsCommon.h>

namespace Bench {

namespace {

btVector3 ToBullet(glm::vec3 v) {
    return btVector3(v.x, v.y, v.z);
}

// Appends 11 bodies, 10 joints and 5 triggers. Body numbers in the calls are local to the cluster:
// the chest's parent 0 becomes 11 in the second cluster. Bodies must be added in the numbered
// order, since parents and joints refer to them by it.
void AddCluster(RagdollBenchScene& scene, float z, const std::string& prefix) {
    using Shape = BenchBody::Shape;
    const size_t first = scene.bodies.size();
    const int base = static_cast<int>(first);
    auto capsule = [](float radius, float height, int axis) {
        BenchBody body;
        body.shape = Shape::Capsule;
        body.radius = radius;
        body.height = height;
        body.axis = axis;
        return body;
    };
    auto add = [&](BenchBody body, const char* name, int parent, glm::vec3 position, float mass) {
        body.name = prefix + name;
        body.parent = parent < 0 ? -1 : base + parent;
        body.position = glm::vec3(position.x, position.y, z);
        body.mass = mass;
        scene.bodies.push_back(body);
    };
    BenchBody hips;
    hips.shape = Shape::Box;
    hips.size = glm::vec3(0.32f, 0.2f, 0.2f);
    BenchBody chest = hips;
    chest.size = glm::vec3(0.36f, 0.4f, 0.22f);
    add(hips, "Hips", -1, glm::vec3(0, 1.0f, 0), 10.0f);                                // 0
    add(chest, "Chest", 0, glm::vec3(0, 1.32f, 0), 12.0f);                              // 1
    add(capsule(0.1f, 0.3f, 1), "Head", 1, glm::vec3(0, 1.70f, 0), 4.0f);               // 2
    add(capsule(0.055f, 0.32f, 0), "UpperArmL", 1, glm::vec3(-0.36f, 1.45f, 0), 2.0f);  // 3
    add(capsule(0.055f, 0.32f, 0), "UpperArmR", 1, glm::vec3(0.36f, 1.45f, 0), 2.0f);   // 4
    add(capsule(0.05f, 0.3f, 0), "LowerArmL", 3, glm::vec3(-0.68f, 1.45f, 0), 1.5f);    // 5
    add(capsule(0.05f, 0.3f, 0), "LowerArmR", 4, glm::vec3(0.68f, 1.45f, 0), 1.5f);     // 6
    add(capsule(0.075f, 0.45f, 1), "UpperLegL", 0, glm::vec3(-0.09f, 0.66f, 0), 6.0f);  // 7
    add(capsule(0.075f, 0.45f, 1), "UpperLegR", 0, glm::vec3(0.09f, 0.66f, 0), 6.0f);   // 8
    // Centre 0.215 minus half of the height 0.43 puts the capsule's lower end at y = 0, the top of
    // the ground box.
    add(capsule(0.06f, 0.43f, 1), "LowerLegL", 7, glm::vec3(-0.09f, 0.215f, 0), 4.0f);  // 9
    add(capsule(0.06f, 0.43f, 1), "LowerLegR", 8, glm::vec3(0.09f, 0.215f, 0), 4.0f);   // 10
    auto joint = [&](size_t a, size_t b, glm::vec3 pivot) {
        scene.joints.push_back({first + a, first + b, glm::vec3(pivot.x, pivot.y, z)});
    };
    // Pivots sit in the narrow gaps between neighbouring shapes. The hips end at 1.0 + 0.1 = 1.10
    // and the chest starts at 1.32 - 0.2 = 1.12, hence 1.11.
    joint(0, 1, glm::vec3(0, 1.11f, 0));
    joint(1, 2, glm::vec3(0, 1.535f, 0));
    joint(1, 3, glm::vec3(-0.19f, 1.45f, 0));
    joint(1, 4, glm::vec3(0.19f, 1.45f, 0));
    joint(3, 5, glm::vec3(-0.525f, 1.45f, 0));
    joint(4, 6, glm::vec3(0.525f, 1.45f, 0));
    joint(0, 7, glm::vec3(-0.09f, 0.89f, 0));
    joint(0, 8, glm::vec3(0.09f, 0.89f, 0));
    joint(7, 9, glm::vec3(-0.09f, 0.432f, 0));
    joint(8, 10, glm::vec3(0.09f, 0.432f, 0));
    // Five volumes per cluster: chest, head, hips, one in front of it and one on the floor
    // where limbs land.
    const float front = z < 0.0f ? 0.5f : -0.5f;
    scene.triggers.push_back({glm::vec3(0, 1.32f, z), glm::vec3(0.6f, 0.5f, 0.5f)});
    scene.triggers.push_back({glm::vec3(0, 1.70f, z), glm::vec3(0.3f)});
    scene.triggers.push_back({glm::vec3(0, 1.0f, z), glm::vec3(0.4f, 0.3f, 0.3f)});
    // Half a unit towards the other cluster: z -0.3 for the cluster at -0.8, and 0.3 for the one
    // at 0.8.
    scene.triggers.push_back({glm::vec3(0, 1.4f, z + front), glm::vec3(0.3f)});
    scene.triggers.push_back({glm::vec3(0, 0.1f, z), glm::vec3(1.5f, 0.2f, 1.5f)});
}

}  // namespace

bool RagdollBenchScene::PokeAt(uint64_t index, BenchPoke& poke) const {
    // The empty check also guards the modulo below. On false, poke is left as it was.
    if (!pokes || index % 10 != 0 || bodies.empty()) {
        return false;
    }
    // Steps 0, 10 and 20 pick bodies 0, 1 and 2; with 22 bodies step 220 is back at 0. Even bodies
    // get (0.75, 2.5, 1.5), odd ones (-0.75, 2.5, -1.5).
    poke.body = static_cast<size_t>((index / 10) % bodies.size());
    const float side = poke.body % 2 == 0 ? 1.5f : -1.5f;
    poke.velocityChange = glm::vec3(0.5f * side, 2.5f, side);
    return true;
}

RagdollBenchScene TwoRagdollsWithTriggers() {
    RagdollBenchScene scene;
    AddCluster(scene, -0.8f, "A.");
    AddCluster(scene, 0.8f, "B.");
    return scene;
}

// The caller owns the constraint and must destroy it before the two bodies, which it refers to.
// Adding it to a world is left to the caller too.
std::unique_ptr<btTypedConstraint> MakeBenchJoint(btRigidBody& a, btRigidBody& b,
                                                  const BenchJoint& joint) {
    auto frameOf = [](glm::vec3 position, glm::quat rotation) {
        return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                           ToBullet(position));
    };
    if (joint.kind == BenchJoint::Kind::Ball) {
        auto cone = std::make_unique<btConeTwistConstraint>(
            a, b, frameOf(joint.positionInA, joint.rotationInA),
            frameOf(joint.positionInB, joint.rotationInB));
        cone->setLimit(joint.swing, joint.swing2, joint.twist, 1.0f, joint.limitBias);
        // Setting the parameter overrides the world's value for this constraint, so at 0 the call
        // has to be skipped. Axes 0 to 2 address the pivot, not the angular limits.
        if (joint.pivotBias > 0.0f) {
            for (int axis = 0; axis < 3; ++axis) {
                cone->setParam(BT_CONSTRAINT_ERP, joint.pivotBias, axis);
            }
        }
        return cone;
    }
    if (joint.kind == BenchJoint::Kind::Hinge) {
        auto hinge = std::make_unique<btHingeConstraint>(
            a, b, frameOf(joint.positionInA, joint.rotationInA),
            frameOf(joint.positionInB, joint.rotationInB), true);
        // The 0.9 is Bullet's default softness, passed to reach the bias argument after it.
        hinge->setLimit(joint.lower, joint.upper, 0.9f, joint.limitBias);
        if (joint.pivotBias > 0.0f) {
            hinge->setParam(BT_CONSTRAINT_ERP, joint.pivotBias);
        }
        return hinge;
    }
    const btVector3 pivot = ToBullet(joint.pivot);
    btVector3 along = b.getCenterOfMassPosition() - pivot;
    // The fallback keeps a body centred on the pivot from normalising a zero vector.
    along = along.length2() > 1e-12f ? along.normalized() : btVector3(1, 0, 0);
    // Turns the frame's x axis, the twist axis, onto the limb. For the first cluster's left upper
    // arm, pivot x -0.19 and centre x -0.36 give (-1, 0, 0), a half turn.
    const btQuaternion turn = shortestArcQuat(btVector3(1, 0, 0), along);
    const btTransform frame(turn, pivot);
    // One world frame expressed in each body's space, so the joint starts without error at the
    // poses the bodies have now.
    const btTransform inA = a.getWorldTransform().inverse() * frame;
    const btTransform inB = b.getWorldTransform().inverse() * frame;
    auto constraint = std::make_unique<btConeTwistConstraint>(a, b, inA, inB);
    constraint->setLimit(joint.swing, joint.swing, joint.twist);
    return constraint;
}

}  // namespace Bench
