#include "bench/support/BareBulletScene.h"

#include <btBulletDynamicsCommon.h>

namespace Bench {

namespace {
btVector3 ToBullet(glm::vec3 v) {
    return btVector3(v.x, v.y, v.z);
}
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
    btRigidBody::btRigidBodyConstructionInfo groundInfo(0.0f, nullptr, shapes_.back().get());
    groundInfo.m_startWorldTransform.setOrigin(ToBullet(scene.groundPosition));
    ground_ = std::make_unique<btRigidBody>(groundInfo);
    world_->addRigidBody(ground_.get());

    for (const BenchBody& item : scene.bodies) {
        shapes_.push_back(MakeBenchShape(item));
        btVector3 inertia(0, 0, 0);
        shapes_.back()->calculateLocalInertia(item.mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(item.mass, nullptr, shapes_.back().get(),
                                                      inertia);
        info.m_startWorldTransform.setOrigin(ToBullet(item.position));
        bodies_.push_back(std::make_unique<btRigidBody>(info));
        bodies_.back()->setSleepingThresholds(0.0f, 0.0f);
        world_->addRigidBody(bodies_.back().get());
    }
    for (const BenchJoint& joint : scene.joints) {
        joints_.push_back(MakeBenchJoint(*bodies_[joint.a], *bodies_[joint.b], joint));
        world_->addConstraint(joints_.back().get(), true);
    }
    // Sensors meet moving bodies only, as a hand-written program would set them up.
    for (const BenchTrigger& trigger : scene.triggers) {
        shapes_.push_back(std::make_unique<btBoxShape>(ToBullet(trigger.size * 0.5f)));
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shapes_.back().get());
        object->setCollisionFlags(object->getCollisionFlags() |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), ToBullet(trigger.position)));
        world_->addCollisionObject(object.get(), btBroadphaseProxy::SensorTrigger,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter ^
                                       btBroadphaseProxy::SensorTrigger);
        triggers_.push_back(std::move(object));
    }
}

BareBulletScene::~BareBulletScene() {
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

void BareBulletScene::Step(float seconds) {
    BenchPoke poke;
    if (scene_.PokeAt(steps_, poke)) {
        btRigidBody& body = *bodies_[poke.body];
        body.activate(true);
        body.applyCentralImpulse(ToBullet(poke.velocityChange) / body.getInvMass());
    }
    world_->stepSimulation(seconds, 0, seconds);
    ++steps_;
}

}  // namespace Bench
