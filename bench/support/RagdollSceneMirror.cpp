/*
 * Reads engine ragdolls and volumes into the benchmark's plain scene data, and moves the bodies
 * and triggers of a bare world to where the engine's are. Describe supplies the data a bare world
 * is built from; Mirror then aligns that world between steps. The two share no state and agree
 * only through order: body and trigger numbers come from walking the spans the same way, so both
 * need the same ragdolls and volumes in the same sequence.
 */
#include "bench/support/RagdollSceneMirror.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "bench/support/BareBulletScene.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/anim/RagdollController.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace Bench {

namespace {

using Engine::HumanBodyBones;

glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}
// The glm constructor takes w first, whereas Bullet's takes it last; passing the parts in Bullet's
// order would give a different rotation.
glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

// The box a volume fills (a sphere's or capsule's bounding box).
glm::vec3 SizeOf(const Engine::Collider& volume) {
    if (const auto* box = dynamic_cast<const Engine::BoxCollider*>(&volume)) {
        return box->Size();
    }
    if (const auto* sphere = dynamic_cast<const Engine::SphereCollider*>(&volume)) {
        return glm::vec3(2.0f * sphere->Radius());
    }
    if (const auto* capsule = dynamic_cast<const Engine::CapsuleCollider*>(&volume)) {
        // Twice the radius across and the full height along the capsule's axis: radius 0.05,
        // height 0.3 and direction 0 give (0.3, 0.1, 0.1).
        glm::vec3 size(2.0f * capsule->Radius());
        size[capsule->Direction()] = capsule->Height();
        return size;
    }
    return glm::vec3(0.1f);
}

}  // namespace

RagdollBenchScene RagdollSceneMirror::Describe(
    std::span<const Engine::RagdollController* const> ragdolls,
    std::span<const Engine::Collider* const> volumes) {
    RagdollBenchScene scene;
    scene.triggers.clear();
    // Bodies of one ragdoll do not collide with each other in the described scene. Pokes stay off
    // because the scripted motion arrives through Mirror; a second set would drive the two worlds
    // apart.
    scene.selfCollision = false;
    scene.pokes = false;
    for (size_t f = 0; f < ragdolls.size(); ++f) {
        const Engine::RagdollController& ragdoll = *ragdolls[f];
        // Joint indices need this offset: if the first ragdoll has 11 bodies, the second one's
        // start at 11.
        const size_t first = scene.bodies.size();
        for (const Engine::Rigidbody* body : ragdoll.Rigidbodies()) {
            BenchBody item;
            item.name = body->Name();
            item.cluster = static_cast<int>(f);
            item.mass = body->Mass();
            // The centre-of-mass pose from Bullet itself, the same source Mirror reads.
            const btTransform& pose = body->NativeBody()->getCenterOfMassTransform();
            item.position = ToGlm(pose.getOrigin());
            item.rotation = ToGlm(pose.getRotation());
            if (const auto* box = body->Owner().GetComponent<Engine::BoxCollider>()) {
                item.shape = BenchBody::Shape::Box;
                item.size = box->Size();
            } else if (const auto* capsule =
                           body->Owner().GetComponent<Engine::CapsuleCollider>()) {
                item.shape = BenchBody::Shape::Capsule;
                item.radius = capsule->Radius();
                item.height = capsule->Height();
                item.axis = capsule->Direction();
            }
            scene.bodies.push_back(item);
        }
        const auto joints = ragdoll.Joints();
        const auto bodies = ragdoll.Rigidbodies();
        // Turns a bone into a scene-wide body index by comparing body pointers. A bone whose body
        // is not in the list yields the ragdoll's first body.
        auto indexOf = [&](HumanBodyBones bone) {
            for (size_t i = 0; i < bodies.size(); ++i) {
                if (bodies[i] == ragdoll.GetBody(bone)) {
                    return first + i;
                }
            }
            return first;
        };
        for (size_t j = 0; j < joints.size(); ++j) {
            // The very constraint the controller made, read back.
            const btTypedConstraint* native = ragdoll.NativeJoint(j);
            BenchJoint item;
            item.a = indexOf(joints[j].parent);
            item.b = indexOf(joints[j].bone);
            btTransform inA;
            btTransform inB;
            if (const auto* cone = dynamic_cast<const btConeTwistConstraint*>(native)) {
                item.kind = BenchJoint::Kind::Ball;
                inA = cone->getAFrame();
                inB = cone->getBFrame();
                // Span 1 goes to swing and span 2 to swing2, the order in which MakeBenchJoint
                // passes them to setLimit; swapped, an uneven cone would limit the wrong axes.
                item.swing = cone->getSwingSpan1();
                item.swing2 = cone->getSwingSpan2();
                item.twist = cone->getTwistSpan();
                item.limitBias = cone->getBiasFactor();
                // Copies the value only where it was set on the constraint. Otherwise pivotBias
                // stays 0, which tells MakeBenchJoint to leave the world's default in force.
                if ((cone->getFlags() & BT_CONETWIST_FLAGS_LIN_ERP) != 0) {
                    item.pivotBias = cone->getParam(BT_CONSTRAINT_ERP, 0);
                }
            } else if (const auto* hinge = dynamic_cast<const btHingeConstraint*>(native)) {
                item.kind = BenchJoint::Kind::Hinge;
                inA = hinge->getAFrame();
                inB = hinge->getBFrame();
                item.lower = hinge->getLowerLimit();
                item.upper = hinge->getUpperLimit();
                item.limitBias = hinge->getLimitBiasFactor();
                if ((hinge->getFlags() & BT_HINGE_FLAGS_ERP_NORM) != 0) {
                    item.pivotBias = hinge->getParam(BT_CONSTRAINT_ERP);
                }
            }
            item.positionInA = ToGlm(inA.getOrigin());
            item.rotationInA = ToGlm(inA.getRotation());
            item.positionInB = ToGlm(inB.getOrigin());
            item.rotationInB = ToGlm(inB.getRotation());
            scene.joints.push_back(item);
        }
    }
    for (size_t v = 0; v < volumes.size(); ++v) {
        const Engine::Collider& volume = *volumes[v];
        BenchTrigger item;
        // A collider's centre can lie off its object's origin, so it goes through the transform to
        // give the middle of the box in world space.
        item.position = volume.GetTransform().TransformPoint(volume.Center());
        item.rotation = volume.GetTransform().Rotation();
        item.size = SizeOf(volume);
        // With ten volumes the divisor is 5, so 0 to 4 fall into group 0 and 5 to 9 into group 1.
        // The max keeps a single volume from dividing by zero.
        item.group = static_cast<int>(v / std::max<size_t>(1, volumes.size() / 2));
        scene.triggers.push_back(item);
    }
    return scene;
}

// Hands over velocities as well as poses, since a matching pose alone would let the next step
// diverge. The bare world must come from a Describe of the same ragdolls and volumes, as entries
// are matched by number alone.
void RagdollSceneMirror::Mirror(std::span<const Engine::RagdollController* const> ragdolls,
                                std::span<const Engine::Collider* const> volumes,
                                BareBulletScene& bare) {
    size_t index = 0;
    for (const Engine::RagdollController* ragdoll : ragdolls) {
        for (const Engine::Rigidbody* body : ragdoll->Rigidbodies()) {
            const btRigidBody& native = *body->NativeBody();
            const btTransform& pose = native.getCenterOfMassTransform();
            // The index runs on across ragdolls instead of restarting, as Describe's body list
            // does.
            bare.PlaceBody(index++, ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()),
                           ToGlm(native.getLinearVelocity()), ToGlm(native.getAngularVelocity()));
        }
    }
    for (size_t v = 0; v < volumes.size(); ++v) {
        const Engine::Collider& volume = *volumes[v];
        bare.PlaceTrigger(v, volume.GetTransform().TransformPoint(volume.Center()),
                          volume.GetTransform().Rotation());
    }
}

}  // namespace Bench
