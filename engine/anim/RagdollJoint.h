#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/HumanBodyBones.h"

namespace Engine {

// The two kinds of limited joint a ragdoll uses.
enum class RagdollJointKind {
    // Cone and twist: the child's twist axis stays within an elliptic cone around the joint
    // frame's x axis (swing spans about the frame's z and y axes), and turns about it within
    // ±twistSpan.
    Ball,
    // One axis (the joint frame's z axis), between lowerLimit and upperLimit.
    Hinge,
};

// One joint of a ragdoll as it was built: which bodies it joins, where, and its limits. Angles
// in radians. The joint frame is given in each bone's own frame (the body object's pivot); the
// two coincide in the joint's neutral pose: the rest pose for hinges (angle 0), the middle of
// the cone for ball joints (a limb's rest direction may lie off it, e.g. the T-pose arms).
struct RagdollJoint {
    // The body the joint moves (the child bone) and the body it hangs from.
    HumanBodyBones bone = HumanBodyBones::LastBone;
    HumanBodyBones parent = HumanBodyBones::LastBone;
    RagdollJointKind kind = RagdollJointKind::Ball;

    // The joint's pivot in the parent bone's frame (metres); it is the child bone's origin.
    glm::vec3 pivotInParent{0.0f};
    // The joint frame's axes in the parent's and in the child's bone frame.
    glm::quat frameInParent{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat frameInChild{1.0f, 0.0f, 0.0f, 0.0f};

    // Ball joints.
    float swingSpan1 = 0.0f;
    float swingSpan2 = 0.0f;
    float twistSpan = 0.0f;
    // Hinges: positive turns the child right-handed about the hinge axis.
    float lowerLimit = 0.0f;
    float upperLimit = 0.0f;
};

}  // namespace Engine
