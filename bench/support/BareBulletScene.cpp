/*
 * Builds a Bullet dynamics world straight from a scene description and advances it one step per
 * call. Bullet keeps raw pointers to shapes, bodies, joints and triggers, while this class owns
 * them, so they are created before they are registered and taken out before they are freed. A
 * caller can let the world run on by itself, or place bodies and triggers before a step to make it
 * start from another simulation's state.
 */
#include "bench/support/BareBulletScene.h"

#include <btBulletDynamicsCommon.h>

namespace Bench {

namespace {
btVector3 ToBullet(glm::vec3 v) {
    return btVector3(v.x, v.y, v.z);
}
// Bullet takes w last, while glm's own four-value constructor takes it first.
btQuaternion ToBullet(glm::quat q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
// Filter groups of the two fighters' volumes.
constexpr int kVolumeGroups[2] = {1 << 6, 1 << 7};
}  // namespace

std::unique_ptr<btCollisionShape> MakeBenchShape(const BenchBody& body) {
    if (body.shape == BenchBody::Shape::Box) {
        return std::make_unique<btBoxShape>(ToBullet(body.size * 0.5f));
    }
    const float segment = body.height - 2.0f * body.radius;
    switch (body.axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(body.radius, segment);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(body.radius, segment);
        default:
            return std::make_unique<btCapsuleShape>(body.radius, segment);
    }
}

BareBulletScene::BareBulletScene(const RagdollBenchScene& scene) : scene_(scene) {
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get());
    world_->setGravity(btVector3(0, -9.81f, 0));

    shapes_.push_back(std::make_unique<btBoxShape>(ToBullet(scene.groundSize * 0.5f)));
    // Zero mass makes the ground static. Without a motion state the start pose is read from the
    // construction info, so it has to be set before the body is made.
    btRigidBody::btRigidBodyConstructionInfo groundInfo(0.0f, nullptr, shapes_.back().get());
    groundInfo.m_startWorldTransform.setOrigin(ToBullet(scene.groundPosition));
    ground_ = std::make_unique<btRigidBody>(groundInfo);
    world_->addRigidBody(ground_.get());

    for (const BenchBody& item : scene.bodies) {
        shapes_.push_back(MakeBenchShape(item));
        btVector3 inertia(0, 0, 0);
        // Inertia depends on the shape and must be known before construction; left at zero, the
        // body could not be turned by torques.
        shapes_.back()->calculateLocalInertia(item.mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(item.mass, nullptr, shapes_.back().get(),
                                                      inertia);
        info.m_startWorldTransform = btTransform(ToBullet(item.rotation), ToBullet(item.position));
        bodies_.push_back(std::make_unique<btRigidBody>(info));
        bodies_.back()->setSleepingThresholds(0.0f, 0.0f);
        world_->addRigidBody(bodies_.back().get());
    }
    for (const BenchJoint& joint : scene.joints) {
        joints_.push_back(MakeBenchJoint(*bodies_[joint.a], *bodies_[joint.b], joint));
        // The true flag turns off collision between the two bodies the joint links.
        world_->addConstraint(joints_.back().get(), true);
    }
    if (!scene.selfCollision) {
        for (size_t i = 0; i < bodies_.size(); ++i) {
            // Each pair is visited once, which is enough because Bullet checks the ignore lists of
            // both bodies. A cluster of 11 bodies gives 55 pairs.
            for (size_t k = i + 1; k < bodies_.size(); ++k) {
                if (scene.bodies[i].cluster == scene.bodies[k].cluster) {
                    bodies_[i]->setIgnoreCollisionCheck(bodies_[k].get(), true);
                }
            }
        }
    }
    // Sensors meet moving bodies only, as a hand-written program would set them up.
    for (const BenchTrigger& trigger : scene.triggers) {
        shapes_.push_back(std::make_unique<btBoxShape>(ToBullet(trigger.size * 0.5f)));
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shapes_.back().get());
        object->setCollisionFlags(object->getCollisionFlags() |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object->setWorldTransform(
            btTransform(ToBullet(trigger.rotation), ToBullet(trigger.position)));
        // Group 0 gets bit 64 and mask 128, group 1 the reverse. Bullet needs the filters to agree
        // in both directions, so such a volume meets only volumes of the other group, not the
        // bodies, which keep the default group.
        if (trigger.group == 0 || trigger.group == 1) {
            const int own = kVolumeGroups[trigger.group];
            const int other = kVolumeGroups[1 - trigger.group];
            world_->addCollisionObject(object.get(), own, other);
        } else {
            // AllFilter has every bit set, so each XOR clears one: the static ground and other
            // sensors are left out.
            world_->addCollisionObject(object.get(), btBroadphaseProxy::SensorTrigger,
                                       btBroadphaseProxy::AllFilter ^
                                           btBroadphaseProxy::StaticFilter ^
                                           btBroadphaseProxy::SensorTrigger);
        }
        triggers_.push_back(std::move(object));
    }
}

BareBulletScene::~BareBulletScene() {
    // Joints go first, since they refer to bodies that must still be in place.
    for (auto& joint : joints_) {
        world_->removeConstraint(joint.get());
    }
    for (auto& trigger : triggers_) {
        world_->removeCollisionObject(trigger.get());
    }
    for (auto& body : bodies_) {
        world_->removeRigidBody(body.get());
    }
    world_->removeRigidBody(ground_.get());
}

// The index is the body's place in the description. Pose and velocities are set together, so the
// next step doesn't mix a new position with old motion; the step count is left alone.
void BareBulletScene::PlaceBody(size_t index, glm::vec3 position, glm::quat rotation,
                                glm::vec3 velocity, glm::vec3 angularVelocity) {
    btRigidBody& body = *bodies_[index];
    const btTransform pose(ToBullet(rotation), ToBullet(position));
    body.setCenterOfMassTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.setLinearVelocity(ToBullet(velocity));
    body.setAngularVelocity(ToBullet(angularVelocity));
    body.activate(true);
}

void BareBulletScene::PlaceTrigger(size_t index, glm::vec3 position, glm::quat rotation) {
    // No extra refresh is needed, as Bullet updates the bounds during the next step.
    triggers_[index]->setWorldTransform(btTransform(ToBullet(rotation), ToBullet(position)));
}

void BareBulletScene::Step(float seconds) {
    BenchPoke poke;
    if (scene_.PokeAt(steps_, poke)) {
        btRigidBody& body = *bodies_[poke.body];
        body.activate(true);
        // An impulse changes velocity by impulse times inverse mass, so dividing by it gives the
        // wanted change whatever the mass: for mass 2 and a change of 3, 3 / 0.5 = 6, and 6 * 0.5
        // = 3.
        body.applyCentralImpulse(ToBullet(poke.velocityChange) / body.getInvMass());
    }
    // With zero substeps allowed, Bullet takes a single step of exactly the given length. Its
    // usual accumulator could run none or two on a rounding difference.
    world_->stepSimulation(seconds, 0, seconds);
    ++steps_;
}

}  // namespace Bench
