#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <span>
#include <vector>

#include "engine/anim/HumanBodyBones.h"
#include "engine/anim/RagdollJoint.h"
#include "engine/anim/RagdollSettings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class btRigidBody;
class btTypedConstraint;

namespace Engine {

class MuscleGroupScaling;
class PhysicsWorld;
class Rigidbody;
class SceneObject;
class Skeleton;
class Transform;

// Alive: muscles, pins and the upright assist drive the bodies. Dead: nothing does; the bodies
// are limp and fall.
enum class RagdollState { Alive, Dead };
// Active: the bodies are simulated. Disabled: they are kinematic and follow the animated pose
// every physics step without being simulated (they still push dynamic bodies in their way).
enum class RagdollMode { Active, Disabled };

// A physics ragdoll that follows an animated Skeleton (its target). Build() makes one scene
// object per ragdoll bone under the controller's object, hips first (the first child), each with
// a Rigidbody and a box or capsule collider sized from the skeleton's HumanoidDescription and
// placed at its bone (the object's pivot is the bone's origin). Bodies: hips, spine, chest, head,
// upper and lower arms, upper and lower legs (12); hands and feet stay animation only. Each
// non-hips body hangs from its parent by a limited joint (RagdollJoint).
//
// Every physics step (FixedUpdate, after gameplay components of order 0) an active, alive ragdoll
// is driven towards the target's pose as the animation last left it, extrapolated to the end of
// the step (see RagdollSettings for the responses):
//  - muscles turn each joint towards the bone's animated local rotation, with a strength of
//    MuscleWeight times the MuscleGroupScaling factor of the joint (capped at 2). A muscle is
//    an internal torque whose impulse is measured in the inertia of the limb below the joint
//    and of the rest of the body about the joint, so a thin forearm twisting settles as calmly
//    as the torso bending, and no muscle disturbs another joint;
//  - an upright assist turns the hips and the head towards their animated world rotations
//    whatever the weights, so a fighter with loose limbs still stands: the whole body turns as
//    one piece about its centre of mass, by a share of the hips' error less the whole body's
//    own turn, and the head about its neck;
//  - pins pull each body towards its bone's animated world position and carry a share of its
//    weight, with strength PinWeight ^ RagdollSettings::pinPower.
// At muscle 1 and pin 1 the bodies follow the animation within a few centimetres; at muscle 0
// and pin 0.65 they sag and flop under hits, and tighten again as the weights return.
//
// Before every physics step of an active ragdoll, alive or dead, the blows its bodies took since
// the last one (impulses and velocity changes, Rigidbody::BlowVelocityChange) are shared out as
// RagdollSettings::blowSpread says: a hit flinging one body at 20 units/s moves that body ahead
// of the others and the whole fighter with it, momentum kept, instead of tearing it off.
//
// The animated pose is read after LateUpdate of every frame (this component's LateUpdate runs
// late, order 100); its velocities come from consecutive frames, a jump of more than half a
// metre counting as a teleport (no velocity).
//
// Hurt and hit volumes may ride on the body objects: trigger colliders on them (or on child
// objects) move with their body and leave its mass alone. Solid colliders added there would
// become part of the body's shape. Bodies are on the controller object's layer when built; code
// may move them to other layers. Keep the controller's object still: moving it (or a parent)
// teleports the bodies.
//
// Lifetime: the bodies are the controller object's children and go with it; the joints belong
// to the controller. A body or bone destroyed by other code is skipped from then on. Pointers
// returned here are valid for the current call only.
class RagdollController : public Component {
public:
    // Reads the poses that LateUpdate of gameplay components left on the bones.
    static constexpr int ExecutionOrder = 100;

    // Makes the ragdoll of `target` under `root`, on the target's current pose, and adds a
    // RagdollController (and a MuscleGroupScaling when `root` has none) to `root`. Missing bones
    // are logged and left out with the bodies below them. A root that already has a controller
    // keeps it: the call logs an error and returns the existing one.
    static RagdollController& Build(SceneObject& root, Skeleton& target,
                                    const RagdollSettings& settings = {});

    RagdollController();
    ~RagdollController() override;

    // Strength of the muscles in [0, 1] (default 1); values outside are clamped, non-finite
    // values refused with an error.
    float MuscleWeight() const { return muscleWeight_; }
    void MuscleWeight(float value);
    // Strength of the pins in [0, 1] (default 1), the same way.
    float PinWeight() const { return pinWeight_; }
    void PinWeight(float value);

    // Default Alive. Dead stops every drive at once; Alive resumes it from wherever the bodies
    // lie (the pins lift a fallen fighter back onto its pose). Dead ends a pose blend.
    RagdollState State() const { return state_; }
    void State(RagdollState value);

    // Drives towards a blend of the pose the bodies hold now and the animated pose instead of
    // the animated pose alone, the animation's share growing from 0 to 1 (smoothly, eased at
    // both ends) over `seconds` of physics steps. Meant for getting up: started when a fallen
    // ragdoll comes back to life with its get-up animation playing, the body rises with the
    // animation from where it lies instead of being pulled straight onto the standing pose.
    // A non-positive or non-finite duration ends any blend at once.
    void BlendFromCurrentPose(float seconds);
    // The animation's share of the goal, in [0, 1]; 1 when no blend runs.
    float PoseBlendWeight() const;
    // Default Active. Disabled makes the bodies kinematic on the animated pose; Active makes
    // them dynamic again, placed on the pose with the animation's velocity.
    RagdollMode Mode() const { return mode_; }
    void Mode(RagdollMode value);

    // The hips body's transform (the first child of this object); nullptr when it is gone.
    Transform* Hips() const;
    // Every ragdoll body still there, hips first, in HumanBones order.
    std::span<Rigidbody* const> Rigidbodies() const;
    // The body of a bone; nullptr for bones without one (hands, feet) or a body that is gone.
    Rigidbody* GetBody(HumanBodyBones bone) const;
    // The skeleton the ragdoll follows; nullptr once it is gone (the ragdoll then goes limp).
    Skeleton* Target() const;
    const RagdollSettings& Settings() const { return settings_; }

    // The joints as built, parents first.
    std::span<const RagdollJoint> Joints() const { return joints_; }
    // The simulation's constraint of joint `index`, for engine code and benchmarks; nullptr
    // out of range or before the joints exist (they are made once every body is in the world).
    btTypedConstraint* NativeJoint(size_t index) const;

    // Places every body on the target's pose now, moving at the animation's velocity.
    void SnapToTarget();

protected:
    void OnEnable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    struct Body;

    // Reshapes the blows the bodies took since the last step (see RagdollSettings::blowSpread).
    void ShareBlows();
    void SampleTarget(bool resetVelocities);
    void EnsureJoints();
    void ReleaseJoints();
    void Drive(float step);
    void FollowKinematically(float step);
    void SetKinematic(bool kinematic);

    RagdollSettings settings_;
    float muscleWeight_ = 1.0f;
    float pinWeight_ = 1.0f;
    RagdollState state_ = RagdollState::Alive;
    RagdollMode mode_ = RagdollMode::Active;

    Ref<Skeleton> target_;
    Ref<MuscleGroupScaling> scaling_;
    PhysicsWorld* world_ = nullptr;
    std::vector<Body> bodies_;
    std::vector<RagdollJoint> joints_;
    // Parallel to joints_: the constraint and the index of its child body.
    std::vector<std::unique_ptr<btTypedConstraint>> natives_;
    std::vector<size_t> jointChild_;
    // Natives that were told not to collide with each other, to undo on destruction.
    std::vector<const btRigidBody*> ignoredNatives_;
    bool jointsBuilt_ = false;
    // The running pose blend: its length and how much of it the physics steps have covered.
    float blendSeconds_ = 0.0f;
    float blendElapsed_ = 0.0f;
    // Game time of the pose in the bodies' target fields.
    double sampleTime_ = 0.0;
    bool sampled_ = false;
    mutable std::vector<Rigidbody*> bodyScratch_;
};

}  // namespace Engine
