#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsProxy.h"

class btCompoundShape;
class btRigidBody;

namespace Engine {

class Collider;
class PhysicsWorld;

// Axes a rigidbody may not move along or turn about (bit flags, combine with |).
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints value, RigidbodyConstraints flag) {
    return (static_cast<uint32_t>(value) & static_cast<uint32_t>(flag)) != 0;
}

// Puts its object under the physics world's control. A dynamic body is moved by the simulation:
// after every step its pose is written to the transform. A kinematic body is moved by code (its
// transform, or MovePosition/MoveRotation) and pushes dynamic bodies without being pushed.
//
// The body's shape is made of the solid colliders on its object and below it (down to objects
// with a rigidbody of their own). Its centre of mass is the single collider's centre, or the
// volume-weighted mean of several; a body without solid colliders falls but touches nothing.
// Position() and Rotation() are the object's pivot, not the centre of mass.
//
// The world reads the transform before every step: moving the object of a dynamic body from
// code (or moving one of its parents) teleports it, keeping its velocity; moving a kinematic one
// is motion over the step, which pushes what is in the way.
//
// Lifetime: in the world while enabled on an active object. Leaving it and coming back (object
// deactivated and reactivated) starts again at rest from the transform's pose.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // Kilograms, > 0. Default 1.
    float Mass() const { return mass_; }
    void Mass(float kilograms);
    // Linear drag: every step the velocity is divided by (1 + drag × step). Default 0.
    float Drag() const { return drag_; }
    void Drag(float value);
    // The same for the angular velocity. Default 0.05.
    float AngularDrag() const { return angularDrag_; }
    void AngularDrag(float value);
    // Default true.
    bool UseGravity() const { return useGravity_; }
    void UseGravity(bool value);
    // Default false.
    bool IsKinematic() const { return isKinematic_; }
    void IsKinematic(bool value);
    // Default None.
    RigidbodyConstraints Constraints() const { return constraints_; }
    void Constraints(RigidbodyConstraints value);
    // Cap on the angular speed, radians/s. Default 7.
    float MaxAngularVelocity() const { return maxAngularVelocity_; }
    void MaxAngularVelocity(float value);
    // Mass-normalised kinetic energy (units²/s²) under which the body falls asleep after 2 s
    // at rest. Default 0.005; 0 keeps it always awake.
    float SleepThreshold() const { return sleepThreshold_; }
    void SleepThreshold(float value);

    // Units/s in world space.
    glm::vec3 Velocity() const;
    void Velocity(glm::vec3 value);
    // Radians/s about world axes.
    glm::vec3 AngularVelocity() const;
    void AngularVelocity(glm::vec3 value);

    // World pose of the object's pivot. Setting it teleports the body and its transform at
    // once (no motion in between, velocity kept).
    glm::vec3 Position() const;
    void Position(glm::vec3 value);
    glm::quat Rotation() const;
    void Rotation(glm::quat value);
    // World position of the centre of mass.
    glm::vec3 WorldCenterOfMass() const;
    // Velocity of a point fixed to the body, given in world space.
    glm::vec3 GetPointVelocity(glm::vec3 worldPoint) const;

    // Moves a kinematic body to the target over the next step, pushing what is in the way; the
    // transform arrives there after that step. On a dynamic body: a teleport at the next step.
    void MovePosition(glm::vec3 position);
    void MoveRotation(glm::quat rotation);

    // Forces have no effect on kinematic bodies or bodies outside the world. The modes: see
    // ForceMode. Forces and accelerations act over the next step; impulses and velocity changes
    // change the velocity at once. Every call wakes the body.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    // `force` in the object's local axes.
    void AddRelativeForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    // World axes. Acceleration and VelocityChange ignore the inertia (radians/s² and radians/s).
    void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    // The force at its centre of mass plus the torque (position − centre of mass) × force,
    // both in `mode`.
    void AddForceAtPosition(glm::vec3 force, glm::vec3 position, ForceMode mode = ForceMode::Force);
    // A push away from `explosionPosition`: strength explosionForce × (1 − d / explosionRadius)
    // where d is the distance from the explosion to the nearest point of the body's solid
    // colliders (its centre of mass without any), nothing when d > explosionRadius; a radius of
    // 0 pushes with full strength at any distance. The push acts at the centre of mass, along
    // the line from the explosion's apparent centre (moved down by upwardsModifier) to the
    // centre of mass, straight up when the two coincide.
    void AddExplosionForce(float explosionForce, glm::vec3 explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // The velocity change (units/s, world axes) that impulses and velocity changes (AddForce and
    // the calls built on it, in Impulse or VelocityChange mode) gave the body since the current
    // physics step began; zero again when the next step starts. For engine code that joins
    // bodies: a ragdoll reads the blows its bodies took before the step and shares them out,
    // since its joints cannot hold one body flung at a speed the rest does not share.
    glm::vec3 BlowVelocityChange() const { return blowVelocityChange_; }
    // Replaces that change by another one: the velocity moves by the difference at once.
    void ReshapeBlow(glm::vec3 velocityChange);

    bool IsSleeping() const;
    // Puts the body to sleep (at rest) until something touches it or code wakes it.
    void Sleep();
    void WakeUp();

    // True while the body takes part in the world.
    bool IsInWorld() const { return inWorld_; }
    // The simulation's body, for engine code that joins bodies (joints, ragdolls); nullptr until
    // the component was first enabled. Owned by this component; valid while it lives.
    btRigidBody* NativeBody() const { return body_.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Collider;
    friend class PhysicsWorld;

    void EnsureNativeBody();
    bool CanTakeForces() const;
    void ApplyDamping(float step);
    void ApplyMassProperties();
    void ApplyFactors();
    void ApplyGravity();
    // Everything but the shape and the pose.
    void ApplySettings();
    // Pose of the simulation body (the centre-of-mass frame) from a pivot pose, and back.
    void PivotToBody(glm::vec3 position, glm::quat rotation, glm::vec3& bodyPosition,
                     glm::quat& bodyRotation) const;
    void BodyToPivot(glm::vec3 bodyPosition, glm::quat bodyRotation, glm::vec3& position,
                     glm::quat& rotation) const;
    void Teleport(glm::vec3 position, glm::quat rotation);
    // Solid collider behind a contact's shape index (the child of a compound shape).
    Collider* SolidCollider(int index) const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    float maxAngularVelocity_ = 7.0f;
    float sleepThreshold_ = 0.005f;
    // Velocities set before the simulation body exists.
    glm::vec3 initialVelocity_{0.0f};
    glm::vec3 initialAngularVelocity_{0.0f};

    // Engine-internal state, kept by the physics world.
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    bool registered_ = false;
    bool inWorld_ = false;
    bool everEnabled_ = false;
    // Solid colliders making up the shape, in child order. Each one clears itself from here
    // when it leaves the world.
    std::vector<Collider*> solidColliders_;
    // Centre-of-mass frame relative to the pivot.
    glm::vec3 comPosition_{0.0f};
    glm::quat comRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool comIsPivot_ = true;
    Detail::PhysicsProxy proxy_;
    glm::mat4 syncedMatrix_{0.0f};
    glm::vec3 builtScale_{1.0f};
    int depth_ = 0;
    // Kinematic targets and accelerations waiting for the next step.
    bool hasTargetPosition_ = false;
    bool hasTargetRotation_ = false;
    glm::vec3 targetPosition_{0.0f};
    glm::quat targetRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 pendingAngularAcceleration_{0.0f};
    // Impulsive velocity change since the current step began (see BlowVelocityChange).
    glm::vec3 blowVelocityChange_{0.0f};
    // Velocity going into the last step, for collision records.
    glm::vec3 stepVelocity_{0.0f};
};

}  // namespace Engine
