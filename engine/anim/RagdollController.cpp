#include "engine/anim/RagdollController.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/anim/MuscleGroupScaling.h"
#include "engine/anim/PoseMath.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

namespace {

using B = HumanBodyBones;

constexpr size_t kNoParent = static_cast<size_t>(-1);
// A target that moves farther than this between two frames has been placed, not animated.
constexpr float kTeleportDistance = 0.5f;
// Share of a joint limit's violation the simulation takes back per step.
constexpr float kLimitBias = 0.6f;
// Share of the gap between a joint's two pivots the simulation closes per step. The usual fifth
// lets a shoved or landing limb drift several centimetres off its socket before it is back.
constexpr float kPivotBias = 0.8f;

enum class Shape { Box, Capsule };

// How each ragdoll bone is made. Directions are given in the character root's frame at rest
// (the T-pose facing +z, left arm along −x), for each side.
struct Recipe {
    HumanBodyBones bone;
    float massShare;
    Shape shape;
    RagdollJointKind kind;
    // Ball joints: the direction of the cone's axis (the limb's neutral direction); zero means
    // the limb's rest direction. Hinges: the hinge axis.
    glm::vec3 axis;
    float swing1;
    float swing2;
    float twist;
    float lower;
    float upper;
};

constexpr float kDeg = 3.14159265358979f / 180.0f;

// Cones are wide enough for a fighter's moves (guard, punches, kicks, uppercuts) to stay inside
// them, so that the limits only shape a limp body. Arms' cones lean down and forward, legs'
// forward, elbows' half bent: each span then stays below 95 degrees.
const std::array<Recipe, 12> kRecipes = {{
    {B::Hips, 0.16f, Shape::Box, RagdollJointKind::Ball, {}, 0, 0, 0, 0, 0},
    {B::Spine,
     0.10f,
     Shape::Box,
     RagdollJointKind::Ball,
     {},
     35 * kDeg,
     35 * kDeg,
     30 * kDeg,
     0,
     0},
    {B::Chest,
     0.19f,
     Shape::Box,
     RagdollJointKind::Ball,
     {},
     35 * kDeg,
     35 * kDeg,
     30 * kDeg,
     0,
     0},
    {B::Head,
     0.07f,
     Shape::Capsule,
     RagdollJointKind::Ball,
     {},
     45 * kDeg,
     45 * kDeg,
     60 * kDeg,
     0,
     0},
    {B::LeftUpperArm,
     0.03f,
     Shape::Capsule,
     RagdollJointKind::Ball,
     {-1.0f, -0.8f, 0.6f},
     92 * kDeg,
     92 * kDeg,
     75 * kDeg,
     0,
     0},
    {B::LeftLowerArm,
     0.025f,
     Shape::Capsule,
     RagdollJointKind::Ball,
     {-0.5f, 0.433f, 0.75f},
     88 * kDeg,
     88 * kDeg,
     70 * kDeg,
     0,
     0},
    {B::RightUpperArm,
     0.03f,
     Shape::Capsule,
     RagdollJointKind::Ball,
     {1.0f, -0.8f, 0.6f},
     92 * kDeg,
     92 * kDeg,
     75 * kDeg,
     0,
     0},
    {B::RightLowerArm,
     0.025f,
     Shape::Capsule,
     RagdollJointKind::Ball,
     {0.5f, 0.433f, 0.75f},
     88 * kDeg,
     88 * kDeg,
     70 * kDeg,
     0,
     0},
    {B::LeftUpperLeg,
     0.12f,
     Shape::Capsule,
     RagdollJointKind::Ball,
     {-0.15f, -0.87f, 0.5f},
     85 * kDeg,
     85 * kDeg,
     45 * kDeg,
     0,
     0},
    // Knees bend backwards only: a positive turn about the leg's right axis.
    {B::LeftLowerLeg,
     0.065f,
     Shape::Capsule,
     RagdollJointKind::Hinge,
     {1.0f, 0.0f, 0.0f},
     0,
     0,
     0,
     -5 * kDeg,
     150 * kDeg},
    {B::RightUpperLeg,
     0.12f,
     Shape::Capsule,
     RagdollJointKind::Ball,
     {0.15f, -0.87f, 0.5f},
     85 * kDeg,
     85 * kDeg,
     45 * kDeg,
     0,
     0},
    {B::RightLowerLeg,
     0.065f,
     Shape::Capsule,
     RagdollJointKind::Hinge,
     {1.0f, 0.0f, 0.0f},
     0,
     0,
     0,
     -5 * kDeg,
     150 * kDeg},
}};

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(glm::quat q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

btVector3 ToBullet(glm::vec3 v) {
    return btVector3(v.x, v.y, v.z);
}
btQuaternion ToBullet(glm::quat q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}
glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}
// The rotation as axis × angle (radians), the short way round.
glm::vec3 RotationVector(glm::quat q) {
    if (q.w < 0.0f) {
        q = -q;
    }
    const glm::vec3 axis(q.x, q.y, q.z);
    const float sine = glm::length(axis);
    if (sine < 1e-7f) {
        return 2.0f * axis;
    }
    return axis * (2.0f * std::atan2(sine, q.w) / sine);
}

glm::quat FromRotationVector(glm::vec3 v) {
    const float angle = glm::length(v);
    // Below 0.05 rad the normalized first-order form is off by less than 1e-5 rad.
    if (angle < 0.05f) {
        return glm::normalize(glm::quat(1.0f, 0.5f * v.x, 0.5f * v.y, 0.5f * v.z));
    }
    const glm::vec3 axis = v * (std::sin(0.5f * angle) / angle);
    return glm::quat(std::cos(0.5f * angle), axis.x, axis.y, axis.z);
}

glm::vec3 ClampLength(glm::vec3 v, float maximum) {
    const float squared = glm::dot(v, v);
    return squared > maximum * maximum ? v * (maximum / std::sqrt(squared)) : v;
}

// The local axis (0 = x, 1 = y, 2 = z) closest to a direction.
int DominantAxis(glm::vec3 direction) {
    const glm::vec3 a = glm::abs(direction);
    return a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2);
}

// `value` within [low, high]; the default for a value that is not a number.
float Clamped(float value, float low, float high, float fallback, const char* name) {
    const float clamped = std::isfinite(value) ? std::clamp(value, low, high) : fallback;
    if (clamped != value) {
        Log::Warning(std::string("RagdollSettings: ") + name + " " + std::to_string(value) +
                     " is out of range; using " + std::to_string(clamped));
    }
    return clamped;
}

RagdollSettings Sanitized(const RagdollSettings& in) {
    const RagdollSettings d;
    RagdollSettings out = in;
    out.totalMass = Clamped(in.totalMass, 0.1f, 10000.0f, d.totalMass, "totalMass");
    out.muscleResponse =
        Clamped(in.muscleResponse, 0.01f, 1.0f, d.muscleResponse, "muscleResponse");
    out.pinResponse = Clamped(in.pinResponse, 0.01f, 1.0f, d.pinResponse, "pinResponse");
    out.pinPower = Clamped(in.pinPower, 1.0f, 16.0f, d.pinPower, "pinPower");
    out.maxPinSpeed = Clamped(in.maxPinSpeed, 0.01f, 1000.0f, d.maxPinSpeed, "maxPinSpeed");
    out.uprightResponse =
        Clamped(in.uprightResponse, 0.0f, 1.0f, d.uprightResponse, "uprightResponse");
    out.maxAngularVelocity =
        Clamped(in.maxAngularVelocity, 0.1f, 1000.0f, d.maxAngularVelocity, "maxAngularVelocity");
    out.blowSpread = Clamped(in.blowSpread, 0.01f, 1000.0f, d.blowSpread, "blowSpread");
    out.drag = Clamped(in.drag, 0.0f, 1000.0f, d.drag, "drag");
    out.angularDrag = Clamped(in.angularDrag, 0.0f, 1000.0f, d.angularDrag, "angularDrag");
    return out;
}

// Mass, first moment, second moment and summed own inertia of a set of bodies, about some
// origin in world axes: enough to give the set's inertia about any point.
struct MassMoments {
    float mass = 0.0f;
    glm::vec3 first{0.0f};
    glm::mat3 second{0.0f};
    glm::mat3 own{0.0f};

    void Add(float m, glm::vec3 com, const glm::mat3& inertia) {
        mass += m;
        first += m * com;
        second += m * glm::outerProduct(com, com);
        own += inertia;
    }
    void Add(const MassMoments& other) {
        mass += other.mass;
        first += other.first;
        second += other.second;
        own += other.own;
    }
    // Inertia tensor about `point` (parallel axes).
    glm::mat3 InertiaAbout(glm::vec3 point) const {
        const glm::mat3 spread = second - glm::outerProduct(first, point) -
                                 glm::outerProduct(point, first) +
                                 mass * glm::outerProduct(point, point);
        const float trace = spread[0][0] + spread[1][1] + spread[2][2];
        return own + trace * glm::mat3(1.0f) - spread;
    }
};

}  // namespace

struct RagdollController::Body {
    HumanBodyBones bone = HumanBodyBones::LastBone;
    size_t parent = kNoParent;
    Ref<Rigidbody> rigidbody;
    // Centre of mass in the bone's frame.
    glm::vec3 center{0.0f};

    // The bone's pose as last sampled, with its velocities.
    glm::vec3 targetPosition{0.0f};
    glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 targetVelocity{0.0f};
    glm::vec3 targetAngularVelocity{0.0f};
    bool hasTarget = false;

    // Where the body's bone lay when a pose blend started (see BlendFromCurrentPose).
    glm::vec3 fromPosition{0.0f};
    glm::quat fromRotation{1.0f, 0.0f, 0.0f, 0.0f};

    // Scratch of one step: the simulation body (valid only during the step's drive), its state,
    // its goal at the end of the step and the velocity changes gathered for it.
    btRigidBody* native = nullptr;
    glm::vec3 com{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};
    glm::quat goalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 goalCom{0.0f};
    glm::vec3 goalVelocity{0.0f};
    glm::vec3 pivot{0.0f};
    glm::vec3 deltaVelocity{0.0f};
    glm::vec3 deltaAngularVelocity{0.0f};
    // The rigid turn this body's muscle gives the limb below its joint, and the sum of those of
    // the joints above and its own: angular velocity and the linear velocity it means at the
    // drive's origin (a point of the body).
    glm::vec3 ownAngular{0.0f};
    glm::vec3 ownLinear{0.0f};
    glm::vec3 twistAngular{0.0f};
    glm::vec3 twistLinear{0.0f};
    // Mass moments of this body and everything below it, about the drive's origin.
    MassMoments subtree;
    // The body's own inertia tensor in world axes.
    glm::mat3 inertia{0.0f};
    bool gravity = true;
};

RagdollController::RagdollController() = default;

RagdollController::~RagdollController() = default;

// --- Building -----------------------------------------------------------------------------

RagdollController& RagdollController::Build(SceneObject& root, Skeleton& target,
                                            const RagdollSettings& settings) {
    if (RagdollController* existing = root.GetComponent<RagdollController>(); existing != nullptr) {
        Log::Error("RagdollController::Build: '" + root.Name() + "' already has a ragdoll");
        return *existing;
    }
    const RagdollSettings sane = Sanitized(settings);
    const HumanoidDescription& description = target.Description();

    std::vector<Body> bodies;
    bodies.reserve(kRecipes.size());
    std::array<size_t, HumanBoneCount> indexOf{};
    indexOf.fill(kNoParent);
    SceneObject* hipsObject = nullptr;

    for (const Recipe& recipe : kRecipes) {
        const HumanBodyBones bone = recipe.bone;
        const HumanBodyBones parentBone = HumanBones::Parent(bone);
        const size_t parent = parentBone == HumanBodyBones::LastBone
                                  ? kNoParent
                                  : indexOf[HumanBones::Index(parentBone)];
        if (parentBone != HumanBodyBones::LastBone && parent == kNoParent) {
            continue;  // the body it would hang from is missing (already logged)
        }
        const Transform* boneTransform = target.GetBoneTransform(bone);
        if (boneTransform == nullptr) {
            Log::Error("RagdollController::Build: the skeleton of '" + target.Name() +
                       "' has no bone " + std::string(HumanBones::Name(bone)) +
                       "; no body for it or below it");
            continue;
        }

        SceneObject& object =
            SceneObject::Create(std::string(HumanBones::Name(bone)), &root.GetTransform());
        object.Layer(root.Layer());
        object.GetTransform().SetPositionAndRotation(boneTransform->Position(),
                                                     boneTransform->Rotation());

        const HumanBoneDefinition& definition = description.Bone(bone);
        const glm::vec3 direction = definition.direction;
        const float length = std::max(definition.length, 0.01f);
        const float radius = std::max(definition.radius, 0.005f);
        glm::vec3 center = direction * (0.5f * length);
        if (recipe.shape == Shape::Box) {
            glm::vec3 size(2.0f * radius, length, 1.5f * radius);
            if (bone == B::Hips) {
                // From just below the hip joints to the spine joint, as wide as the thighs.
                const HumanBoneDefinition& thigh = description.Bone(B::LeftUpperLeg);
                const float bottom = thigh.restPosition.y - 0.5f * thigh.radius;
                const float top = description.Bone(B::Spine).restPosition.y;
                size = glm::vec3(2.0f * (std::abs(thigh.restPosition.x) + thigh.radius),
                                 std::max(top - bottom, 0.02f), 1.5f * radius);
                center = glm::vec3(0.0f, 0.5f * (top + bottom), 0.0f);
            } else if (bone == B::Chest) {
                size.x = 2.3f * radius;
            }
            auto& box = object.AddComponent<BoxCollider>();
            box.Size(size);
            box.Center(center);
        } else {
            auto& capsule = object.AddComponent<CapsuleCollider>();
            capsule.Direction(DominantAxis(direction));
            capsule.Radius(radius);
            capsule.Height(std::max(length, 2.0f * radius));
            capsule.Center(center);
        }
        auto& body = object.AddComponent<Rigidbody>();
        body.Mass(sane.totalMass * recipe.massShare);
        body.Drag(sane.drag);
        body.AngularDrag(sane.angularDrag);
        body.MaxAngularVelocity(sane.maxAngularVelocity);

        Body entry;
        entry.bone = bone;
        entry.parent = parent;
        entry.rigidbody = Ref<Rigidbody>(body);
        entry.center = center;
        indexOf[HumanBones::Index(bone)] = bodies.size();
        bodies.push_back(entry);
        if (bone == B::Hips) {
            hipsObject = &object;
        }
    }
    if (hipsObject != nullptr) {
        // Gameplay code reads a ragdoll's hips as its object's first child.
        hipsObject->GetTransform().SetAsFirstSibling();
    }

    // Joint frames come from the rest pose, so they do not depend on the pose built on.
    std::vector<RagdollJoint> joints;
    std::vector<size_t> jointChild;
    for (size_t i = 0; i < bodies.size(); ++i) {
        const Body& child = bodies[i];
        if (child.parent == kNoParent) {
            continue;
        }
        const Recipe& recipe = *std::find_if(kRecipes.begin(), kRecipes.end(),
                                             [&](const Recipe& r) { return r.bone == child.bone; });
        const HumanBodyBones parentBone = bodies[child.parent].bone;
        const HumanBoneDefinition& definition = description.Bone(child.bone);
        const glm::quat parentInRoot = description.RestRotationInRoot(parentBone);
        const glm::quat restLocal = definition.restRotation;

        RagdollJoint joint;
        joint.bone = child.bone;
        joint.parent = parentBone;
        joint.kind = recipe.kind;
        joint.pivotInParent = definition.restPosition;
        if (recipe.kind == RagdollJointKind::Ball) {
            const glm::vec3 rest = restLocal * definition.direction;
            const glm::vec3 neutral = glm::dot(recipe.axis, recipe.axis) > 0.0f
                                          ? glm::inverse(parentInRoot) * recipe.axis
                                          : rest;
            const glm::quat neutralLocal = PoseMath::FromTo(rest, neutral) * restLocal;
            joint.frameInParent = PoseMath::FromTo(glm::vec3(1.0f, 0.0f, 0.0f), neutral);
            joint.frameInChild = glm::normalize(glm::inverse(neutralLocal) * joint.frameInParent);
            joint.swingSpan1 = recipe.swing1;
            joint.swingSpan2 = recipe.swing2;
            joint.twistSpan = recipe.twist;
        } else {
            const glm::vec3 axis = glm::inverse(parentInRoot) * recipe.axis;
            joint.frameInParent = PoseMath::FromTo(glm::vec3(0.0f, 0.0f, 1.0f), axis);
            joint.frameInChild = glm::normalize(glm::inverse(restLocal) * joint.frameInParent);
            joint.lowerLimit = recipe.lower;
            joint.upperLimit = recipe.upper;
        }
        joints.push_back(joint);
        jointChild.push_back(i);
    }

    if (root.GetComponent<MuscleGroupScaling>() == nullptr) {
        root.AddComponent<MuscleGroupScaling>();
    }
    // Added last: a controller made inside a template build wakes after its bodies.
    RagdollController& controller = root.AddComponent<RagdollController>();
    controller.settings_ = sane;
    controller.target_ = Ref<Skeleton>(target);
    controller.scaling_ = Ref<MuscleGroupScaling>(root.GetComponent<MuscleGroupScaling>());
    controller.bodies_ = std::move(bodies);
    controller.joints_ = std::move(joints);
    controller.jointChild_ = std::move(jointChild);
    controller.natives_.resize(controller.joints_.size());
    controller.bodyScratch_.reserve(controller.bodies_.size());
    if (controller.IsActiveAndEnabled()) {
        controller.EnsureJoints();
        controller.SampleTarget(true);
    }
    return controller;
}

void RagdollController::EnsureJoints() {
    if (jointsBuilt_ || world_ == nullptr) {
        return;
    }
    for (const Body& body : bodies_) {
        const Rigidbody* rigidbody = body.rigidbody.Get();
        if (rigidbody != nullptr && rigidbody->NativeBody() == nullptr) {
            return;  // not in the world yet: try again when it is
        }
    }
    for (size_t j = 0; j < joints_.size(); ++j) {
        const Body& child = bodies_[jointChild_[j]];
        const Body& parent = bodies_[child.parent];
        Rigidbody* childBody = child.rigidbody.Get();
        Rigidbody* parentBody = parent.rigidbody.Get();
        if (childBody == nullptr || parentBody == nullptr) {
            continue;
        }
        const RagdollJoint& joint = joints_[j];
        btRigidBody& a = *parentBody->NativeBody();
        btRigidBody& b = *childBody->NativeBody();
        // The simulation's frames are relative to the centres of mass.
        const btTransform inA(ToBullet(joint.frameInParent),
                              ToBullet(joint.pivotInParent - parent.center));
        const btTransform inB(ToBullet(joint.frameInChild), ToBullet(-child.center));
        if (joint.kind == RagdollJointKind::Ball) {
            auto cone = std::make_unique<btConeTwistConstraint>(a, b, inA, inB);
            // Twice the usual pull back from beyond a limit: a limp body lands on the ground
            // with its joints near their limits and should not rest far past them.
            cone->setLimit(joint.swingSpan1, joint.swingSpan2, joint.twistSpan, 1.0f, kLimitBias);
            for (int axis = 0; axis < 3; ++axis) {
                cone->setParam(BT_CONSTRAINT_ERP, kPivotBias, axis);
            }
            natives_[j] = std::move(cone);
        } else {
            // Measured from A's frame: a right-handed turn of the child about the axis reads
            // positive.
            auto hinge = std::make_unique<btHingeConstraint>(a, b, inA, inB, true);
            hinge->setLimit(joint.lowerLimit, joint.upperLimit, 0.9f, kLimitBias);
            // The pivots and the hinge axis alike.
            hinge->setParam(BT_CONSTRAINT_ERP, kPivotBias);
            natives_[j] = std::move(hinge);
        }
        world_->AddConstraint(*natives_[j], *parentBody, childBody, true);
    }
    if (!settings_.selfCollision) {
        // Bullet skips the narrow phase for pairs listed on either body.
        for (size_t i = 0; i < bodies_.size(); ++i) {
            Rigidbody* first = bodies_[i].rigidbody.Get();
            if (first == nullptr) {
                continue;
            }
            ignoredNatives_.push_back(first->NativeBody());
            for (size_t k = i + 1; k < bodies_.size(); ++k) {
                if (Rigidbody* second = bodies_[k].rigidbody.Get(); second != nullptr) {
                    first->NativeBody()->setIgnoreCollisionCheck(second->NativeBody(), true);
                }
            }
        }
    }
    jointsBuilt_ = true;
}

void RagdollController::ReleaseJoints() {
    if (world_ != nullptr) {
        for (auto& native : natives_) {
            if (native) {
                world_->RemoveConstraint(*native);
            }
        }
    }
    natives_.clear();
    // Bodies that outlive the controller collide with each other again.
    for (const Body& body : bodies_) {
        Rigidbody* rigidbody = body.rigidbody.Get();
        if (rigidbody == nullptr || rigidbody->NativeBody() == nullptr) {
            continue;
        }
        for (const btRigidBody* other : ignoredNatives_) {
            if (other != rigidbody->NativeBody()) {
                rigidbody->NativeBody()->setIgnoreCollisionCheck(other, false);
            }
        }
    }
    ignoredNatives_.clear();
    jointsBuilt_ = false;
}

// --- Properties ---------------------------------------------------------------------------

void RagdollController::MuscleWeight(float value) {
    if (!std::isfinite(value)) {
        Log::Error("RagdollController on " + Name() + ": muscle weight is not finite; keeping " +
                   std::to_string(muscleWeight_));
        return;
    }
    muscleWeight_ = std::clamp(value, 0.0f, 1.0f);
}

void RagdollController::PinWeight(float value) {
    if (!std::isfinite(value)) {
        Log::Error("RagdollController on " + Name() + ": pin weight is not finite; keeping " +
                   std::to_string(pinWeight_));
        return;
    }
    pinWeight_ = std::clamp(value, 0.0f, 1.0f);
}

void RagdollController::State(RagdollState value) {
    state_ = value;
    if (value == RagdollState::Dead) {
        blendSeconds_ = 0.0f;
    }
}

void RagdollController::BlendFromCurrentPose(float seconds) {
    blendElapsed_ = 0.0f;
    blendSeconds_ = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    for (Body& body : bodies_) {
        if (const Rigidbody* rigidbody = body.rigidbody.Get(); rigidbody != nullptr) {
            body.fromPosition = rigidbody->GetTransform().Position();
            body.fromRotation = rigidbody->GetTransform().Rotation();
        }
    }
}

float RagdollController::PoseBlendWeight() const {
    if (!(blendSeconds_ > 0.0f)) {
        return 1.0f;
    }
    const float t = std::clamp(blendElapsed_ / blendSeconds_, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

void RagdollController::Mode(RagdollMode value) {
    if (mode_ == value) {
        return;
    }
    mode_ = value;
    SetKinematic(value == RagdollMode::Disabled);
    if (value == RagdollMode::Active) {
        SnapToTarget();
    }
}

Transform* RagdollController::Hips() const {
    if (bodies_.empty() || bodies_.front().bone != B::Hips) {
        return nullptr;
    }
    Rigidbody* hips = bodies_.front().rigidbody.Get();
    return hips != nullptr ? &hips->GetTransform() : nullptr;
}

std::span<Rigidbody* const> RagdollController::Rigidbodies() const {
    bodyScratch_.clear();
    for (const Body& body : bodies_) {
        if (Rigidbody* rigidbody = body.rigidbody.Get(); rigidbody != nullptr) {
            bodyScratch_.push_back(rigidbody);
        }
    }
    return bodyScratch_;
}

Rigidbody* RagdollController::GetBody(HumanBodyBones bone) const {
    for (const Body& body : bodies_) {
        if (body.bone == bone) {
            return body.rigidbody.Get();
        }
    }
    return nullptr;
}

Skeleton* RagdollController::Target() const {
    Skeleton* skeleton = target_.Get();
    return skeleton != nullptr && !skeleton->IsPendingDestroy() ? skeleton : nullptr;
}

btTypedConstraint* RagdollController::NativeJoint(size_t index) const {
    return index < natives_.size() ? natives_[index].get() : nullptr;
}

// --- Lifecycle ----------------------------------------------------------------------------

void RagdollController::OnEnable() {
    world_ = &Application::Current().GetSystem<PhysicsWorld>();
    if (bodies_.empty()) {
        return;  // still being built
    }
    EnsureJoints();
    SampleTarget(true);
    // Back from inactivity: start from the pose rather than from where the bodies were left,
    // unless the ragdoll lies dead.
    if (state_ == RagdollState::Alive || mode_ == RagdollMode::Disabled) {
        SnapToTarget();
    }
}

void RagdollController::OnDestroy() {
    ReleaseJoints();
    world_ = nullptr;
}

void RagdollController::LateUpdate() {
    SampleTarget(false);
}

void RagdollController::FixedUpdate() {
    EnsureJoints();
    if (mode_ == RagdollMode::Active) {
        ShareBlows();
    }
    const float step = Time::DeltaTime();
    if (!(step > 0.0f) || !sampled_ || Target() == nullptr) {
        return;
    }
    if (mode_ == RagdollMode::Disabled) {
        FollowKinematically(step);
    } else if (state_ == RagdollState::Alive) {
        Drive(step);
    }
}

// --- Targets ------------------------------------------------------------------------------

void RagdollController::SampleTarget(bool resetVelocities) {
    const Skeleton* skeleton = Target();
    const double now = Time::GameTime();
    const float elapsed = static_cast<float>(now - sampleTime_);
    const bool measure = !resetVelocities && sampled_ && elapsed > 1e-6f;
    for (Body& body : bodies_) {
        const Transform* bone =
            skeleton != nullptr ? skeleton->GetBoneTransform(body.bone) : nullptr;
        if (bone == nullptr) {
            body.hasTarget = false;
            continue;
        }
        // Both from the cached world matrix (scale taken out), cheaper than the chain of parents.
        const glm::mat4& world = bone->LocalToWorldMatrix();
        const glm::vec3 position(world[3]);
        const glm::quat rotation = glm::quat_cast(glm::mat3(glm::normalize(glm::vec3(world[0])),
                                                            glm::normalize(glm::vec3(world[1])),
                                                            glm::normalize(glm::vec3(world[2]))));
        if (!Finite(position) || !Finite(rotation)) {
            body.hasTarget = false;
            continue;
        }
        if (measure && body.hasTarget) {
            const glm::vec3 moved = position - body.targetPosition;
            if (glm::dot(moved, moved) > kTeleportDistance * kTeleportDistance) {
                body.targetVelocity = glm::vec3(0.0f);
                body.targetAngularVelocity = glm::vec3(0.0f);
            } else {
                body.targetVelocity = moved / elapsed;
                body.targetAngularVelocity =
                    RotationVector(rotation * glm::inverse(body.targetRotation)) / elapsed;
            }
        } else if (resetVelocities || !body.hasTarget) {
            body.targetVelocity = glm::vec3(0.0f);
            body.targetAngularVelocity = glm::vec3(0.0f);
        }
        body.targetPosition = position;
        body.targetRotation = rotation;
        body.hasTarget = true;
    }
    if (measure || resetVelocities || !sampled_) {
        sampleTime_ = now;
    }
    sampled_ = true;
}

void RagdollController::SnapToTarget() {
    for (const Body& body : bodies_) {
        Rigidbody* rigidbody = body.rigidbody.Get();
        if (rigidbody == nullptr || !body.hasTarget) {
            continue;
        }
        rigidbody->Position(body.targetPosition);
        rigidbody->Rotation(body.targetRotation);
        if (!rigidbody->IsKinematic()) {
            const glm::vec3 arm = body.targetRotation * body.center;
            rigidbody->Velocity(body.targetVelocity + glm::cross(body.targetAngularVelocity, arm));
            rigidbody->AngularVelocity(body.targetAngularVelocity);
        }
    }
}

void RagdollController::SetKinematic(bool kinematic) {
    for (const Body& body : bodies_) {
        if (Rigidbody* rigidbody = body.rigidbody.Get(); rigidbody != nullptr) {
            rigidbody->IsKinematic(kinematic);
        }
    }
}

void RagdollController::FollowKinematically(float step) {
    const float ahead =
        std::clamp(static_cast<float>(Time::FixedTime() - sampleTime_), -step, 2.0f * step);
    for (const Body& body : bodies_) {
        Rigidbody* rigidbody = body.rigidbody.Get();
        if (rigidbody == nullptr || !body.hasTarget || !rigidbody->IsKinematic()) {
            continue;
        }
        rigidbody->MovePosition(body.targetPosition + body.targetVelocity * ahead);
        rigidbody->MoveRotation(FromRotationVector(body.targetAngularVelocity * ahead) *
                                body.targetRotation);
    }
}

// --- Blows --------------------------------------------------------------------------------

void RagdollController::ShareBlows() {
    auto struckBody = [](const Body& body) -> Rigidbody* {
        Rigidbody* rigidbody = body.rigidbody.Get();
        return rigidbody != nullptr && rigidbody->IsInWorld() && !rigidbody->IsKinematic()
                   ? rigidbody
                   : nullptr;
    };
    float mass = 0.0f;
    glm::vec3 momentum(0.0f);
    for (const Body& body : bodies_) {
        if (const Rigidbody* rigidbody = struckBody(body)) {
            mass += rigidbody->Mass();
            momentum += rigidbody->Mass() * rigidbody->BlowVelocityChange();
        }
    }
    if (!(mass > 0.0f) || !Finite(momentum)) {
        return;
    }
    const float reach = settings_.blowSpread;
    glm::vec3 common = momentum / mass;
    bool uneven = false;
    for (const Body& body : bodies_) {
        if (const Rigidbody* rigidbody = struckBody(body)) {
            const glm::vec3 own = rigidbody->BlowVelocityChange() - common;
            uneven = uneven || glm::dot(own, own) > reach * reach;
        }
    }
    if (!uneven) {
        return;
    }
    // The common change that keeps the momentum once every body's own part is cut to `reach`:
    // each pass hands what the cuts took back to all. For the blows of a fight (one struck
    // body, a push on all of them on top) the first pass lands on it or next to it.
    auto kept = [&](glm::vec3 around) {
        glm::vec3 sum(0.0f);
        for (const Body& body : bodies_) {
            if (const Rigidbody* rigidbody = struckBody(body)) {
                sum += rigidbody->Mass() *
                       (around + ClampLength(rigidbody->BlowVelocityChange() - around, reach));
            }
        }
        return sum;
    };
    for (int pass = 0; pass < 4; ++pass) {
        common += (momentum - kept(common)) / mass;
    }
    // What the passes left is shared evenly, so the momentum is exactly the blows'.
    const glm::vec3 evenShare = (momentum - kept(common)) / mass;
    for (const Body& body : bodies_) {
        if (Rigidbody* rigidbody = struckBody(body)) {
            rigidbody->ReshapeBlow(
                common + ClampLength(rigidbody->BlowVelocityChange() - common, reach) + evenShare);
        }
    }
}

// --- The drive ----------------------------------------------------------------------------

void RagdollController::Drive(float step) {
    // The goal is the animated pose at the end of the coming step.
    const float ahead =
        std::clamp(static_cast<float>(Time::FixedTime() - sampleTime_), -step, 2.0f * step);
    const glm::vec3 gravity = world_ != nullptr ? world_->Gravity() : glm::vec3(0.0f);
    const float maxTurn = settings_.maxAngularVelocity;
    // A pose blend aims at the end of this step; its weight's rate of change makes the goal
    // velocity, so the pins chase the moving blend rather than lag behind it.
    const bool blending = blendSeconds_ > 0.0f;
    float blendRate = 0.0f;
    float blend = 1.0f;
    if (blending) {
        const float before = PoseBlendWeight();
        blendElapsed_ += step;
        blend = PoseBlendWeight();
        blendRate = (blend - before) / step;
        if (blendElapsed_ >= blendSeconds_) {
            blendSeconds_ = 0.0f;
        }
    }

    for (Body& body : bodies_) {
        body.native = nullptr;
        body.twistAngular = glm::vec3(0.0f);
        body.twistLinear = glm::vec3(0.0f);
        Rigidbody* rigidbody = body.rigidbody.Get();
        if (rigidbody == nullptr || !body.hasTarget || !rigidbody->IsInWorld() ||
            rigidbody->IsKinematic() || rigidbody->NativeBody() == nullptr) {
            continue;
        }
        btRigidBody& native = *rigidbody->NativeBody();
        body.com = ToGlm(native.getCenterOfMassPosition());
        body.rotation = ToGlm(native.getOrientation());
        body.velocity = ToGlm(native.getLinearVelocity());
        body.angularVelocity = ToGlm(native.getAngularVelocity());
        if (!Finite(body.com) || !Finite(body.rotation) || !Finite(body.velocity) ||
            !Finite(body.angularVelocity)) {
            continue;
        }
        glm::vec3 position = body.targetPosition + body.targetVelocity * ahead;
        body.goalRotation = glm::normalize(FromRotationVector(body.targetAngularVelocity * ahead) *
                                           body.targetRotation);
        glm::vec3 linear = body.targetVelocity;
        glm::vec3 angular = body.targetAngularVelocity;
        if (blending) {
            const glm::vec3 towards = position - body.fromPosition;
            position = body.fromPosition + blend * towards;
            const glm::quat from = glm::dot(body.fromRotation, body.goalRotation) < 0.0f
                                       ? -body.fromRotation
                                       : body.fromRotation;
            const glm::vec3 turn = RotationVector(body.goalRotation * glm::inverse(from));
            body.goalRotation = glm::normalize(glm::slerp(from, body.goalRotation, blend));
            linear = blend * linear + blendRate * towards;
            angular = blend * angular + blendRate * turn;
        }
        const glm::vec3 arm = body.goalRotation * body.center;
        body.goalCom = position + arm;
        body.goalVelocity = linear + glm::cross(angular, arm);
        body.pivot = body.com - body.rotation * body.center;
        body.deltaVelocity = glm::vec3(0.0f);
        body.deltaAngularVelocity = glm::vec3(0.0f);
        body.gravity = rigidbody->UseGravity();
        body.native = &native;
    }

    // Joint space first. Each muscle turns the limb below its joint one way and the rest of the
    // body the other way, both as rigid pieces about the joint's pivot, sized so that their
    // angular momenta about the pivot cancel (an internal torque: the limb's and the rest's
    // inertia about the pivot scale the impulse). Its change is then exactly the change of its
    // own joint's relative turn: joints do not disturb each other, however light the limb or
    // long the chain, the pivots stay together without the solver pushing back, and a target a
    // joint limit denies cannot spin the body up. The upright assist then turns the whole body
    // about the hips.
    MuscleGroupScaling* scaling = scaling_.Get();
    if (scaling == nullptr) {
        scaling = Owner().GetComponent<MuscleGroupScaling>();
        scaling_ = Ref<MuscleGroupScaling>(scaling);
    }
    // Mass moments of every subtree, children before parents, about a point of the body (so
    // that a fighter far from the world's origin loses no precision).
    glm::vec3 origin(0.0f);
    for (const Body& body : bodies_) {
        if (body.native != nullptr) {
            origin = body.com;
            break;
        }
    }
    MassMoments total;
    for (Body& body : bodies_) {
        body.subtree = MassMoments{};
    }
    for (size_t i = bodies_.size(); i-- > 0;) {
        Body& body = bodies_[i];
        if (body.native == nullptr) {
            continue;
        }
        // The body's own inertia in world axes: the sum of its principal moments along its
        // rotated axes.
        const glm::mat3 axes = glm::mat3_cast(body.rotation);
        const glm::vec3 principal = ToGlm(body.native->getLocalInertia());
        const glm::mat3 inertia = principal.x * glm::outerProduct(axes[0], axes[0]) +
                                  principal.y * glm::outerProduct(axes[1], axes[1]) +
                                  principal.z * glm::outerProduct(axes[2], axes[2]);
        body.inertia = inertia;
        body.subtree.Add(1.0f / body.native->getInvMass(), body.com - origin, inertia);
        if (body.parent != kNoParent && bodies_[body.parent].native != nullptr) {
            bodies_[body.parent].subtree.Add(body.subtree);
        } else {
            total.Add(body.subtree);
        }
    }
    glm::vec3 globalAngular(0.0f);
    glm::vec3 globalLinear(0.0f);
    for (Body& body : bodies_) {
        body.ownAngular = glm::vec3(0.0f);
        body.ownLinear = glm::vec3(0.0f);
        if (body.native == nullptr || body.parent == kNoParent ||
            bodies_[body.parent].native == nullptr) {
            continue;
        }
        const Body& parent = bodies_[body.parent];
        const float strength =
            muscleWeight_ * (scaling != nullptr ? scaling->ScaleFor(body.bone) : 1.0f);
        const float gain = std::min(1.0f, settings_.muscleResponse * std::min(strength, 2.0f));
        if (!(gain > 0.0f)) {
            continue;
        }
        // The shortest turn that brings the joint to its animated local rotation, given where
        // its parent is now.
        const glm::quat local = glm::inverse(parent.goalRotation) * body.goalRotation;
        const glm::vec3 error =
            RotationVector(parent.rotation * local * glm::inverse(body.rotation));
        const glm::vec3 turn = ClampLength(error / step, maxTurn);
        const glm::vec3 change = gain * (turn - (body.angularVelocity - parent.angularVelocity));

        // With L and R the limb's and the rest's inertia about the pivot, equal and opposite
        // impulses J turn them by L⁻¹J and −R⁻¹J; their difference is the change asked for when
        // J = (L⁻¹ + R⁻¹)⁻¹ change, so that the rest turns back by (L + R)⁻¹ L change and the
        // limb forth by the remainder. L + R is the whole body's inertia about the pivot.
        const glm::vec3 pivot = body.pivot - origin;
        const glm::vec3 back =
            glm::inverse(total.InertiaAbout(pivot)) * (body.subtree.InertiaAbout(pivot) * change);
        const glm::vec3 forth = change - back;
        if (!Finite(back)) {
            continue;
        }
        // Everything turns back about the pivot; the limb also turns forth by the whole change.
        globalAngular -= back;
        globalLinear += glm::cross(back, pivot);
        body.ownAngular = back + forth;
        body.ownLinear = -glm::cross(back + forth, pivot);
    }
    glm::vec3 momentum(0.0f);
    for (Body& body : bodies_) {
        if (body.native == nullptr) {
            continue;
        }
        body.twistAngular = body.ownAngular;
        body.twistLinear = body.ownLinear;
        if (body.parent != kNoParent) {
            body.twistAngular += bodies_[body.parent].twistAngular;
            body.twistLinear += bodies_[body.parent].twistLinear;
        }
        body.deltaAngularVelocity = globalAngular + body.twistAngular;
        body.deltaVelocity = globalLinear + body.twistLinear +
                             glm::cross(body.deltaAngularVelocity, body.com - origin);
        momentum += body.deltaVelocity / body.native->getInvMass();
    }
    // The pivots' own motion: the body as a whole keeps its momentum.
    const glm::vec3 drift = total.mass > 0.0f ? momentum / total.mass : glm::vec3(0.0f);
    Body* hips =
        !bodies_.empty() && bodies_.front().bone == B::Hips && bodies_.front().native != nullptr
            ? &bodies_.front()
            : nullptr;
    // The upright assist turns the whole body as one rigid piece about its centre of mass, and
    // measures the turn it already has as the whole body's: its angular momentum about that
    // centre over its inertia there. The joints only move momentum between the bodies, so
    // whatever they do to the hips alone (a blow, a limb swinging against a limit) leaves that
    // measure alone, and each step removes exactly its share of the error. Measured on the
    // hips' own spin instead, the assist answers the joints' reaction on the hips with a turn
    // of everything, which the joints hand back to the hips a step later: the two feed each
    // other until the ragdoll is torn apart.
    glm::vec3 upright(0.0f);
    const glm::vec3 centre = total.mass > 0.0f ? total.first / total.mass : glm::vec3(0.0f);
    if (hips != nullptr && settings_.uprightResponse > 0.0f) {
        glm::vec3 angularMomentum(0.0f);
        for (const Body& body : bodies_) {
            if (body.native == nullptr) {
                continue;
            }
            const float mass = 1.0f / body.native->getInvMass();
            const glm::vec3 velocity = body.velocity + body.deltaVelocity - drift;
            angularMomentum += body.inertia * (body.angularVelocity + body.deltaAngularVelocity) +
                               mass * glm::cross(body.com - origin - centre, velocity);
        }
        const glm::vec3 spin = glm::inverse(total.InertiaAbout(centre)) * angularMomentum;
        const glm::vec3 turn = ClampLength(
            RotationVector(hips->goalRotation * glm::inverse(hips->rotation)) / step, maxTurn);
        upright = settings_.uprightResponse * (turn - spin);
        if (!Finite(upright)) {
            upright = glm::vec3(0.0f);
        }
    }
    for (Body& body : bodies_) {
        if (body.native == nullptr) {
            continue;
        }
        body.deltaVelocity -= drift;
        if (hips != nullptr) {
            body.deltaAngularVelocity += upright;
            body.deltaVelocity += glm::cross(upright, body.com - origin - centre);
        }
    }

    // The head's assist takes what its muscle left over: towards its animated world rotation,
    // turning about the neck.
    if (settings_.uprightResponse > 0.0f) {
        for (Body& body : bodies_) {
            if (body.native == nullptr || body.bone != B::Head || body.parent == kNoParent) {
                continue;
            }
            const glm::vec3 turn = ClampLength(
                RotationVector(body.goalRotation * glm::inverse(body.rotation)) / step, maxTurn);
            const glm::vec3 change = settings_.uprightResponse *
                                     (turn - body.angularVelocity - body.deltaAngularVelocity);
            if (Finite(change)) {
                body.deltaAngularVelocity += change;
                body.deltaVelocity += glm::cross(change, body.com - body.pivot);
            }
        }
    }

    // Pins last, on the velocities the muscles left: towards the goal position at the goal
    // velocity, carrying their share of the weight. Taking a share of what is left (rather than
    // of the error the muscles also work on) keeps the sum of both below a full correction.
    const float pinStrength = std::pow(pinWeight_, settings_.pinPower);
    if (pinStrength > 0.0f) {
        const float gain = settings_.pinResponse * pinStrength;
        for (Body& body : bodies_) {
            if (body.native == nullptr) {
                continue;
            }
            const glm::vec3 chase = ClampLength(
                (body.goalCom - body.com) / step - body.goalVelocity, settings_.maxPinSpeed);
            const glm::vec3 velocity = body.velocity + body.deltaVelocity;
            body.deltaVelocity += gain * (body.goalVelocity + chase - velocity);
            if (body.gravity) {
                body.deltaVelocity -= gravity * (step * pinStrength);
            }
        }
    }

    for (Body& body : bodies_) {
        if (body.native == nullptr) {
            continue;
        }
        const glm::vec3 velocity = body.velocity + body.deltaVelocity;
        const glm::vec3 angular = ClampLength(body.angularVelocity + body.deltaAngularVelocity,
                                              settings_.maxAngularVelocity);
        if (Finite(velocity) && Finite(angular)) {
            body.native->setLinearVelocity(ToBullet(velocity));
            body.native->setAngularVelocity(ToBullet(angular));
            // A driven body never falls asleep, however still its pose.
            body.native->activate(true);
            body.native->setDeactivationTime(0.0f);
        }
        body.native = nullptr;
    }
}

}  // namespace Engine
