#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "bench/support/RagdollBenchScene.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btConstraintSolver;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;

namespace Bench {

// A RagdollBenchScene in a plain simulation world with its default set-up (dynamic AABB tree
// broadphase, sequential impulse solver), stepped the way a program without an engine would:
// one call per step. The reference the engine's physics is measured against.
class BareBulletScene {
public:
    explicit BareBulletScene(const RagdollBenchScene& scene);
    ~BareBulletScene();
    BareBulletScene(const BareBulletScene&) = delete;
    BareBulletScene& operator=(const BareBulletScene&) = delete;

    // One step of `seconds`, without sub-steps; applies the scene's poke for this step first.
    void Step(float seconds);

    btRigidBody& Body(size_t index) { return *bodies_[index]; }
    size_t BodyCount() const { return bodies_.size(); }
    btCollisionObject& Trigger(size_t index) { return *triggers_[index]; }
    size_t TriggerCount() const { return triggers_.size(); }

    // Puts body `index` at a pose (centre of mass) and velocities, the way a mirror of another
    // world does between steps.
    void PlaceBody(size_t index, glm::vec3 position, glm::quat rotation, glm::vec3 velocity,
                   glm::vec3 angularVelocity);
    void PlaceTrigger(size_t index, glm::vec3 position, glm::quat rotation);
    btDiscreteDynamicsWorld& World() { return *world_; }
    uint64_t StepCount() const { return steps_; }

private:
    const RagdollBenchScene& scene_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::unique_ptr<btRigidBody> ground_;
    std::vector<std::unique_ptr<btCollisionObject>> triggers_;
    std::vector<std::unique_ptr<btTypedConstraint>> joints_;
    uint64_t steps_ = 0;
};

// The simulation shape of one benchmark body (shared by the bare and the engine scene).
std::unique_ptr<btCollisionShape> MakeBenchShape(const BenchBody& body);

}  // namespace Bench
