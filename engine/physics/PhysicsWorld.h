#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
class btSphereShape;
class btTypedConstraint;

namespace Engine {

class Collider;
class Rigidbody;

// The physics world of the running Application: one single-threaded simulation stepped once per
// fixed step with exactly that step (no sub-steps), so a run replays bit for bit. Get it with
// Application::Current().GetSystem<PhysicsWorld>().
//
// The world is locked during a step. Before it, transforms moved by code are pushed into the
// simulation; after it, dynamic bodies' poses are written to their transforms, then the contacts
// and trigger overlaps that began in that step are dispatched: OnTriggerEnter(other) once per
// overlap begin and OnCollisionEnter(collision) once per contact begin, to the components on
// both colliders' objects (and on their rigidbodies' objects). A callback may create, destroy,
// move or deactivate anything; a party that is gone (destroyed, even pending the end of the
// frame, or deactivated) receives nothing more about that step.
//
// Only enabled components on active objects hear callbacks. The first of the two sides to hear
// is the trigger (of a trigger and a solid collider), else the older collider.
//
// Which pairs interact: layers that the collision matrix lets meet (all of them by default);
// never two colliders of one rigidbody; a trigger with anything if either side has a rigidbody;
// two solid colliders if either side is a dynamic body. A stand-alone collider is on its own
// object's layer, a body's solid colliders on the body object's layer; layers outside 0..31
// count as 0. Layer and matrix changes apply from the next step.
class PhysicsWorld final : public EngineSystem {
public:
    static constexpr int LayerCount = 32;
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Units/s². Default (0, −9.81, 0).
    glm::vec3 Gravity() const { return gravity_; }
    void Gravity(glm::vec3 value);

    // Layer collision matrix (symmetric; layers 0..31). Out-of-range layers are refused with an
    // error.
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;

    // Whether queries report triggers when asked to follow this setting. Default true.
    bool QueriesHitTriggers() const { return queriesHitTriggers_; }
    void QueriesHitTriggers(bool value) { queriesHitTriggers_ = value; }

    // The nearest collider on the ray from `origin` along `direction` (need not be unit) within
    // maxDistance units, among layers in `layerMask`. Shapes that contain the origin are not
    // hit. Sees transforms moved since the last step.
    bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity(),
                 uint32_t layerMask = AllLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool Raycast(glm::vec3 origin, glm::vec3 direction,
                 float maxDistance = std::numeric_limits<float>::infinity(),
                 uint32_t layerMask = AllLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere, in the order they entered the world. Replaces the
    // contents of `results` (pointers valid until the current call returns); returns the count.
    size_t OverlapSphere(glm::vec3 center, float radius, std::vector<Collider*>& results,
                         uint32_t layerMask = AllLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Pushes transforms moved by code into the simulation now (queries do it themselves).
    void SyncTransforms();

    // True during the simulation step itself (never while callbacks run).
    bool IsStepping() const { return stepping_; }
    // Steps simulated so far.
    // Bodies and colliders the world holds at most at once; past it, more are left out with an
    // error. The whole game, fights, screens and shop, holds about 60; the broadphase keeps a
    // record per object from the start, so a roomier bound is memory carried for nothing.
    static constexpr unsigned int MaximumObjects = 2048;

    uint64_t StepCount() const { return stepCount_; }
    // Bodies and stand-alone colliders currently in the simulation.
    size_t BodyCount() const { return bodies_.size(); }
    size_t ColliderCount() const { return colliders_.size(); }

    // Joints between bodies, for engine code (ragdolls): the world adds the constraint to the
    // simulation while both bodies are in the world and takes it out while either is not.
    // The caller owns the constraint and calls RemoveConstraint before deleting it; when a body
    // is destroyed, its constraints are forgotten (and never touched again). `b` may be null for
    // a joint to the world.
    void AddConstraint(btTypedConstraint& constraint, Rigidbody& a, Rigidbody* b,
                       bool disableCollisionsBetweenLinkedBodies = true);
    void RemoveConstraint(btTypedConstraint& constraint);
    // The simulation itself, for engine code; do not add or remove objects behind the world's
    // back.
    btDiscreteDynamicsWorld& NativeWorld() { return *world_; }

    // One step of `step` seconds (the main loop calls this once per fixed step).
    void Physics(float step) override;

private:
    friend class Collider;
    friend class Rigidbody;
    class PairFilter;
    // User index marking the simulation objects this world made.
    static constexpr int kObjectTag = 0x50485953;
    struct PairKey {
        uint64_t a = 0;
        uint64_t b = 0;
        auto operator<=>(const PairKey&) const = default;
    };
    struct PendingContact {
        PairKey key;
        ObjectId a;
        ObjectId b;
        bool trigger = false;
        uint32_t firstContact = 0;
        uint32_t contactCount = 0;
        glm::vec3 relativeVelocity{0.0f};  // b's velocity minus a's
        glm::vec3 impulseOnA{0.0f};
        uint32_t order = 0;
    };
    struct ConstraintRecord {
        btTypedConstraint* constraint = nullptr;
        Rigidbody* a = nullptr;
        Rigidbody* b = nullptr;
        bool disableCollisions = true;
        bool inWorld = false;
    };

    // Component bookkeeping (never during a step).
    void RegisterBody(Rigidbody& body);
    void UnregisterBody(Rigidbody& body);
    void ForgetBody(Rigidbody& body);
    void BodySettingsChanged(Rigidbody& body);
    void RegisterCollider(Collider& collider);
    void UnregisterCollider(Collider& collider);
    void ColliderChanged(Collider& collider);

    Rigidbody* FindOwnerBody(const Collider& collider) const;
    void Reattach(Collider& collider);
    void Detach(Collider& collider);
    // False once the broadphase is full (adding more would corrupt it), with one error each
    // time it fills up.
    bool HasRoom() const;
    void AddStandalone(Collider& collider, Rigidbody* body);
    void RemoveStandalone(Collider& collider);
    void RebuildBody(Rigidbody& body);
    void RebuildDirtyBodies();
    void RemoveBodyFromSimulation(Rigidbody& body);
    void AddBodyToSimulation(Rigidbody& body);
    void SuspendConstraints(Rigidbody& body);
    void ResumeConstraints();
    void RefreshAllProxies();

    bool LayersCollide(int a, int b) const { return (layerMasks_[Index(a)] >> Index(b)) & 1u; }
    static size_t Index(int layer) { return static_cast<size_t>(layer); }
    bool HitsTriggers(QueryTriggerInteraction triggers) const;

    // Step phases.
    void PushTransforms(float step, bool applyTargets);
    void PushBody(Rigidbody& body, float step, bool applyTargets);
    void PushStandalone(Collider& collider, bool applyTargets);
    void WriteBack();
    void CollectContacts();
    void Dispatch();
    void Deliver(Collider& receiver, const PendingContact& contact, bool sideA);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<PairFilter> filter_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    // Shape of bodies without solid colliders (never collides).
    std::unique_ptr<btSphereShape> placeholderShape_;

    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::array<uint32_t, LayerCount> layerMasks_{};
    bool queriesHitTriggers_ = true;
    float dampingStep_ = 0.02f;
    bool stepping_ = false;
    bool dispatching_ = false;
    bool aabbsStale_ = false;
    uint64_t stepCount_ = 0;
    mutable bool fullReported_ = false;

    // Registered components (engine-internal pointers, removed in their OnDisable).
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> dirtyBodies_;
    std::vector<ConstraintRecord> constraints_;

    // Pairs touching after the previous and the current step, sorted; scratch kept between
    // steps so that a steady step allocates nothing.
    std::vector<PairKey> previousPairs_;
    std::vector<PairKey> currentPairs_;
    std::vector<PendingContact> pending_;
    std::vector<ContactPoint> contacts_;
    std::vector<ObjectId> recipients_;
};

}  // namespace Engine
