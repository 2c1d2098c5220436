/*
 * Keeps a component's physics settings in plain fields and mirrors them into a Bullet body,
 * created on demand and kept until OnDestroy. Setters store the value first and push it on only
 * once the body, and where needed its world or registration, exists; ApplySettings pushes the
 * settings as a set. Forces and sleep calls need the body in the world, while move targets and
 * angular accelerations wait in fields for the next step. The transform holds the pivot and Bullet
 * the centre of mass, so poses pass through PivotToBody or BodyToPivot.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

namespace {

using Detail::ToBullet;
using Detail::ToGlm;

// The simulation damps by (1 − d)^step per step; drag is defined as 1 / (1 + drag × step) per
// step, so d follows from the step in force.
float DampingFor(float drag, float step) {
    if (drag <= 0.0f || step <= 0.0f) {
        return 0.0f;
    }
    // Drag 1 at step 0.02 gives factor 1 / 1.02 = 0.9804 and d = 1 − 0.9804^50 ≈ 0.63; Bullet's (1
    // − 0.63)^0.02 then restores 0.98 per step. Doubles keep the rounding error small, since the
    // large exponent magnifies it.
    const double factor = 1.0 / (1.0 + static_cast<double>(drag) * static_cast<double>(step));
    const double damping = 1.0 - std::pow(factor, 1.0 / static_cast<double>(step));
    return static_cast<float>(std::clamp(damping, 0.0, 1.0));
}

bool IsFiniteNumber(float value) {
    return std::isfinite(value);
}

bool IsFiniteVector(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() = default;

void Rigidbody::Mass(float kilograms) {
    // NaN compares false with 0 and would pass the second test alone.
    if (!IsFiniteNumber(kilograms) || kilograms <= 0.0f) {
        Log::Error("Rigidbody on " + Name() + ": mass " + std::to_string(kilograms) +
                   " is not positive; keeping " + std::to_string(mass_));
        return;
    }
    mass_ = kilograms;
    if (body_ && registered_) {
        ApplyMassProperties();
    }
}

void Rigidbody::Drag(float value) {
    // The argument order matters: with 0 first, std::max also returns 0 for NaN.
    drag_ = std::max(0.0f, value);
    if (body_ && world_ != nullptr) {
        ApplyDamping(world_->dampingStep_);
    }
}

void Rigidbody::AngularDrag(float value) {
    angularDrag_ = std::max(0.0f, value);
    if (body_ && world_ != nullptr) {
        ApplyDamping(world_->dampingStep_);
    }
}

void Rigidbody::UseGravity(bool value) {
    useGravity_ = value;
    if (body_ && registered_) {
        ApplyGravity();
    }
}

void Rigidbody::IsKinematic(bool value) {
    if (isKinematic_ == value) {
        return;
    }
    isKinematic_ = value;
    if (registered_ && world_ != nullptr) {
        // The switch touches mass, collision flags, gravity and activation together, so the world
        // handles it instead of one value being pushed here.
        world_->BodySettingsChanged(*this);
    }
}

void Rigidbody::Constraints(RigidbodyConstraints value) {
    constraints_ = value;
    if (body_) {
        ApplyFactors();
    }
}

void Rigidbody::MaxAngularVelocity(float value) {
    maxAngularVelocity_ = std::max(0.0f, value);
}

void Rigidbody::SleepThreshold(float value) {
    sleepThreshold_ = std::max(0.0f, value);
    if (body_) {
        // Energy per mass is v² / 2, so v = sqrt(2 × threshold): the default 0.005 gives 0.1, used
        // for units/s and radians/s alike. At 0 no speed lies below the limit.
        const float speed = std::sqrt(2.0f * sleepThreshold_);
        body_->setSleepingThresholds(speed, speed);
    }
}

glm::vec3 Rigidbody::Velocity() const {
    return body_ ? ToGlm(body_->getLinearVelocity()) : initialVelocity_;
}

void Rigidbody::Velocity(glm::vec3 value) {
    if (!IsFiniteVector(value)) {
        Log::Error("Rigidbody on " + Name() + ": velocity is not finite; ignored");
        return;
    }
    if (!body_) {
        initialVelocity_ = value;
        return;
    }
    body_->setLinearVelocity(ToBullet(value));
    // Bullet does not wake a sleeping body when its velocity is set. Kinematic bodies are left
    // out, as they never deactivate.
    if (inWorld_ && !isKinematic_) {
        body_->activate(true);
    }
}

glm::vec3 Rigidbody::AngularVelocity() const {
    return body_ ? ToGlm(body_->getAngularVelocity()) : initialAngularVelocity_;
}

void Rigidbody::AngularVelocity(glm::vec3 value) {
    if (!IsFiniteVector(value)) {
        Log::Error("Rigidbody on " + Name() + ": angular velocity is not finite; ignored");
        return;
    }
    if (!body_) {
        initialAngularVelocity_ = value;
        return;
    }
    body_->setAngularVelocity(ToBullet(value));
    if (inWorld_ && !isKinematic_) {
        body_->activate(true);
    }
}

glm::vec3 Rigidbody::Position() const {
    return GetTransform().Position();
}

void Rigidbody::Position(glm::vec3 value) {
    Teleport(value, Rotation());
}

glm::quat Rigidbody::Rotation() const {
    return GetTransform().Rotation();
}

void Rigidbody::Rotation(glm::quat value) {
    Teleport(Position(), glm::normalize(value));
}

glm::vec3 Rigidbody::WorldCenterOfMass() const {
    // In the world Bullet's pose counts; outside it the centre is derived from the transform, as
    // the body's own pose may be out of date.
    if (inWorld_) {
        return ToGlm(body_->getCenterOfMassPosition());
    }
    glm::vec3 position;
    glm::quat rotation;
    PivotToBody(Position(), Rotation(), position, rotation);
    return position;
}

glm::vec3 Rigidbody::GetPointVelocity(glm::vec3 worldPoint) const {
    if (!body_) {
        return initialVelocity_;
    }
    // Despite its name, Bullet's call takes an offset from the centre of mass along world axes and
    // returns v + ω × r. With ω = (0, 2, 0) and r = (3, 0, 0), the turning adds (0, 0, −6).
    return ToGlm(body_->getVelocityInLocalPoint(ToBullet(worldPoint - WorldCenterOfMass())));
}

void Rigidbody::MovePosition(glm::vec3 position) {
    // Only the last target before the step counts, and a teleport discards it.
    targetPosition_ = position;
    hasTargetPosition_ = true;
}

void Rigidbody::MoveRotation(glm::quat rotation) {
    targetRotation_ = glm::normalize(rotation);
    hasTargetRotation_ = true;
}

bool Rigidbody::CanTakeForces() const {
    return inWorld_ && !isKinematic_;
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    if (!CanTakeForces() || !IsFiniteVector(force)) {
        return;
    }
    body_->activate(true);
    switch (mode) {
        case ForceMode::Force:
            body_->applyCentralForce(ToBullet(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass again, which leaves the plain acceleration.
            body_->applyCentralForce(ToBullet(force * mass_));
            break;
        case ForceMode::Impulse:
        case ForceMode::VelocityChange: {
            // The change is measured, not computed, because Bullet also applies the linear factor.
            // An impulse of (4, 4, 0) on mass 2 with Y frozen records (2, 0, 0).
            const btVector3 before = body_->getLinearVelocity();
            body_->applyCentralImpulse(
                ToBullet(mode == ForceMode::Impulse ? force : force * mass_));
            blowVelocityChange_ += ToGlm(body_->getLinearVelocity() - before);
            break;
        }
    }
}

void Rigidbody::ReshapeBlow(glm::vec3 velocityChange) {
    if (!CanTakeForces() || !IsFiniteVector(velocityChange)) {
        return;
    }
    // Only the difference is added: velocity 5 with a recorded blow of 3, reshaped to 1, becomes
    // 3. Repeating the call with the same value changes nothing.
    body_->setLinearVelocity(body_->getLinearVelocity() +
                             ToBullet(velocityChange - blowVelocityChange_));
    blowVelocityChange_ = velocityChange;
}

void Rigidbody::AddRelativeForce(glm::vec3 force, ForceMode mode) {
    AddForce(Rotation() * force, mode);
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
    if (!CanTakeForces() || !IsFiniteVector(torque)) {
        return;
    }
    body_->activate(true);
    switch (mode) {
        case ForceMode::Force:
            body_->applyTorque(ToBullet(torque));
            break;
        case ForceMode::Acceleration:
            // Needs the step's length, known when the step runs.
            pendingAngularAcceleration_ += torque;
            break;
        case ForceMode::Impulse:
            body_->applyTorqueImpulse(ToBullet(torque));
            break;
        case ForceMode::VelocityChange:
            // Setting the velocity bypasses Bullet's angular factor, so it is multiplied in here
            // to keep frozen axes still.
            body_->setAngularVelocity(body_->getAngularVelocity() +
                                      ToBullet(torque) * body_->getAngularFactor());
            break;
    }
}

void Rigidbody::AddForceAtPosition(glm::vec3 force, glm::vec3 position, ForceMode mode) {
    if (!CanTakeForces()) {
        return;
    }
    AddForce(force, mode);
    // A force of (0, 10, 0) applied 2 units along X from the centre gives a torque of (0, 0, 20).
    AddTorque(glm::cross(position - WorldCenterOfMass(), force), mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, glm::vec3 explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    if (!CanTakeForces()) {
        return;
    }
    const glm::vec3 centerOfMass = WorldCenterOfMass();
    float distance = std::numeric_limits<float>::infinity();
    for (const Collider* collider : solidColliders_) {
        distance = std::min(
            distance, glm::length(collider->ClosestPoint(explosionPosition) - explosionPosition));
    }
    // Without colliders the distance is still infinite and would fail every radius test.
    if (solidColliders_.empty()) {
        distance = glm::length(centerOfMass - explosionPosition);
    }
    float strength = explosionForce;
    if (explosionRadius > 0.0f) {
        if (distance > explosionRadius) {
            return;
        }
        // Falls off linearly: force 500, radius 10 and distance 4 leave 300, and the rim gets 0.
        strength *= 1.0f - distance / explosionRadius;
    }
    // The shift affects the direction only; the distance above used the real centre. For a blast 3
    // units to the side at equal height, a modifier of 4 gives (3, 4) / 5: 0.6 sideways, 0.8 up.
    const glm::vec3 apparentCenter = explosionPosition - glm::vec3(0.0f, upwardsModifier, 0.0f);
    glm::vec3 direction = centerOfMass - apparentCenter;
    const float length = glm::length(direction);
    direction = length > 1e-6f ? direction / length : glm::vec3(0.0f, 1.0f, 0.0f);
    AddForce(direction * strength, mode);
}

bool Rigidbody::IsSleeping() const {
    // A body that is merely about to deactivate still counts as awake.
    return inWorld_ && body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (!inWorld_ || isKinematic_) {
        return;
    }
    // Cleared first, or the body would resume its old motion on waking.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (inWorld_ && !isKinematic_) {
        body_->activate(true);
    }
}

void Rigidbody::OnEnable() {
    world_ = &Application::Current().GetSystem<PhysicsWorld>();
    world_->RegisterBody(*this);
}

void Rigidbody::OnDisable() {
    if (world_ != nullptr) {
        world_->UnregisterBody(*this);
    }
}

void Rigidbody::OnDestroy() {
    if (world_ != nullptr) {
        world_->ForgetBody(*this);
    }
    // The world has to let go of the body before it is freed, and the body goes before the
    // compound shape it may point to.
    body_.reset();
    compound_.reset();
    world_ = nullptr;
}

void Rigidbody::EnsureNativeBody() {
    if (body_) {
        return;
    }
    // There is no motion state, so poses are copied explicitly. The placeholder fills Bullet's
    // need for a shape, and the inertia stays zero until ApplyMassProperties runs.
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, world_->placeholderShape_.get(),
                                                  btVector3(0, 0, 0));
    body_ = std::make_unique<btRigidBody>(info);
    // Bullet keeps this raw address of a member, so the component must stay at its place in memory
    // while the body exists.
    body_->setUserPointer(&proxy_);
    body_->setUserIndex(PhysicsWorld::kObjectTag);
    // Hands over velocities set before the body existed; from here on the getters read Bullet's
    // values.
    body_->setLinearVelocity(ToBullet(initialVelocity_));
    body_->setAngularVelocity(ToBullet(initialAngularVelocity_));
    proxy_.body = this;
}

void Rigidbody::ApplyMassProperties() {
    btRigidBody& body = *body_;
    const int flags = body.getCollisionFlags();
    if (isKinematic_) {
        // Zero mass makes Bullet mark the body static, so the flags must be written after this
        // call to clear that mark.
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        body.setCollisionFlags((flags & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        // The inertia comes from the shape currently attached, so a new shape or mass needs this
        // method run again.
        body.getCollisionShape()->calculateLocalInertia(mass_, inertia);
        body.setCollisionFlags(flags & ~(btCollisionObject::CF_STATIC_OBJECT |
                                         btCollisionObject::CF_KINEMATIC_OBJECT));
        body.setMassProps(mass_, inertia);
        // Bullet's ordinary state setter refuses to leave DISABLE_DEACTIVATION, hence the forced
        // one. Other states stay, so a mass change does not wake a sleeper.
        if (body.getActivationState() == DISABLE_DEACTIVATION) {
            body.forceActivationState(ACTIVE_TAG);
        }
    }
    // setMassProps changes only the local inertia; the world-space tensor has to be rebuilt from
    // it.
    body.updateInertiaTensor();
}

void Rigidbody::ApplyDamping(float step) {
    body_->setDamping(DampingFor(drag_, step), DampingFor(angularDrag_, step));
}

void Rigidbody::ApplyFactors() {
    auto free = [this](RigidbodyConstraints flag) {
        return HasFlag(constraints_, flag) ? 0.0f : 1.0f;
    };
    // Bullet scales forces and impulses by these factors per world axis: FreezePositionY alone
    // gives (1, 0, 1).
    body_->setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                     free(RigidbodyConstraints::FreezePositionY),
                                     free(RigidbodyConstraints::FreezePositionZ)));
    body_->setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                      free(RigidbodyConstraints::FreezeRotationY),
                                      free(RigidbodyConstraints::FreezeRotationZ)));
}

void Rigidbody::ApplyGravity() {
    btRigidBody& body = *body_;
    if (useGravity_ && !isKinematic_) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBullet(world_->gravity_));
    } else {
        // The flag stops Bullet from giving the body the world's gravity when it is added or world
        // gravity changes.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
}

void Rigidbody::ApplySettings() {
    // Mass must precede gravity, because Bullet turns the gravity acceleration into a force using
    // the mass in force at that moment.
    ApplyFactors();
    ApplyMassProperties();
    ApplyDamping(world_->dampingStep_);
    ApplyGravity();
    const float speed = std::sqrt(2.0f * sleepThreshold_);
    body_->setSleepingThresholds(speed, speed);
}

void Rigidbody::PivotToBody(glm::vec3 position, glm::quat rotation, glm::vec3& bodyPosition,
                            glm::quat& bodyRotation) const {
    if (comIsPivot_) {
        bodyPosition = position;
        bodyRotation = rotation;
        return;
    }
    // Pivot (1, 0, 0) turned 90° about Y with a centre offset of (0, 0, 2) puts the body at (3, 0,
    // 0).
    bodyPosition = position + rotation * comPosition_;
    bodyRotation = rotation * comRotation_;
}

void Rigidbody::BodyToPivot(glm::vec3 bodyPosition, glm::quat bodyRotation, glm::vec3& position,
                            glm::quat& rotation) const {
    if (comIsPivot_) {
        position = bodyPosition;
        rotation = bodyRotation;
        return;
    }
    // The rotation comes first, since the offset is expressed in the pivot's axes, not the body's.
    rotation = bodyRotation * glm::inverse(comRotation_);
    position = bodyPosition - rotation * comPosition_;
}

void Rigidbody::Teleport(glm::vec3 position, glm::quat rotation) {
    if (!IsFiniteVector(position)) {
        Log::Error("Rigidbody on " + Name() + ": position is not finite; ignored");
        return;
    }
    Detail::SetWorldPose(GetTransform(), position, rotation);
    // A target still waiting would otherwise move the body away again at the next step.
    hasTargetPosition_ = false;
    hasTargetRotation_ = false;
    if (!inWorld_) {
        return;
    }
    glm::vec3 bodyPosition;
    glm::quat bodyRotation;
    PivotToBody(position, rotation, bodyPosition, bodyRotation);
    const btTransform pose = ToBullet(bodyPosition, bodyRotation);
    body_->setCenterOfMassTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between this pose and the current
    // one; setting both makes the jump motionless.
    body_->setInterpolationWorldTransform(pose);
    if (!isKinematic_) {
        body_->activate(true);
    }
    // Refreshes the broadphase box now, so queries made before the next step find the body in its
    // new place.
    world_->world_->updateSingleAabb(body_.get());
    // Records the matrix just applied, marking transform and body as in agreement.
    syncedMatrix_ = GetTransform().LocalToWorldMatrix();
}

Collider* Rigidbody::SolidCollider(int index) const {
    if (solidColliders_.empty()) {
        return nullptr;
    }
    // Bullet reports a negative index for a shape that is not a compound's child; that falls back
    // to the first collider.
    if (index < 0 || static_cast<size_t>(index) >= solidColliders_.size()) {
        return solidColliders_.front();
    }
    return solidColliders_[static_cast<size_t>(index)];
}

}  // namespace Engine
