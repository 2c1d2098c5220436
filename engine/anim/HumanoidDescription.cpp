/*
 * Defines the proportions of a default humanoid and derives root-space rest poses from them. Each
 * bone stores its rest position as an offset from its parent, so the root-space queries climb the
 * parent chain and combine offsets and rotations on the way back. Changing one bone's offset or
 * rotation thus moves everything below it.
 */
#include "engine/anim/HumanoidDescription.h"

#include <algorithm>

namespace Engine {

namespace {

using B = HumanBodyBones;

// Callers may pass a direction of any length except zero, which can't be normalized. The rest
// rotation is not set here and keeps its initial value.
HumanBoneDefinition Define(glm::vec3 position, glm::vec3 direction, float length, float radius) {
    HumanBoneDefinition bone;
    bone.restPosition = position;
    bone.direction = glm::normalize(direction);
    bone.length = length;
    bone.radius = radius;
    return bone;
}

}  // namespace

HumanoidDescription::HumanoidDescription() : HumanoidDescription(Fighter()) {}

HumanoidDescription HumanoidDescription::Fighter(float height) {
    // Measured on a 1.8 m figure: hips joint at 1 m, shoulders at 1.49 m, arm span about the
    // height, ankles 8 cm above the ground with the toes touching it.
    const float s = std::max(height, 0.01f) / 1.8f;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const glm::vec3 down(0.0f, -1.0f, 0.0f);
    const glm::vec3 left(-1.0f, 0.0f, 0.0f);
    const glm::vec3 right(1.0f, 0.0f, 0.0f);
    const glm::vec3 toes(0.0f, -0.08f, 0.20f);
    const float footLength = glm::length(toes);

    // The default constructor delegates to this function, so using it here would recurse without
    // end.
    HumanoidDescription d{NoInit{}};
    // Stores the clamped height: a request of 0 is kept as 0.01.
    d.height_ = 1.8f * s;
    // A bone's length matches its child's offset along the chain, such as 0.10 here and in the
    // spine's position, so change the two together.
    d.Bone(B::Hips) = Define(glm::vec3(0.0f, 1.0f, 0.0f) * s, up, 0.10f * s, 0.13f * s);
    d.Bone(B::Spine) = Define(glm::vec3(0.0f, 0.10f, 0.0f) * s, up, 0.18f * s, 0.12f * s);
    d.Bone(B::Chest) = Define(glm::vec3(0.0f, 0.18f, 0.0f) * s, up, 0.27f * s, 0.14f * s);
    d.Bone(B::Head) = Define(glm::vec3(0.0f, 0.27f, 0.0f) * s, up, 0.25f * s, 0.10f * s);

    d.Bone(B::LeftUpperArm) =
        Define(glm::vec3(-0.18f, 0.21f, 0.0f) * s, left, 0.29f * s, 0.05f * s);
    d.Bone(B::LeftLowerArm) = Define(glm::vec3(-0.29f, 0.0f, 0.0f) * s, left, 0.26f * s, 0.04f * s);
    d.Bone(B::LeftHand) = Define(glm::vec3(-0.26f, 0.0f, 0.0f) * s, left, 0.18f * s, 0.04f * s);
    d.Bone(B::RightUpperArm) =
        Define(glm::vec3(0.18f, 0.21f, 0.0f) * s, right, 0.29f * s, 0.05f * s);
    d.Bone(B::RightLowerArm) =
        Define(glm::vec3(0.29f, 0.0f, 0.0f) * s, right, 0.26f * s, 0.04f * s);
    d.Bone(B::RightHand) = Define(glm::vec3(0.26f, 0.0f, 0.0f) * s, right, 0.18f * s, 0.04f * s);

    d.Bone(B::LeftUpperLeg) =
        Define(glm::vec3(-0.09f, -0.06f, 0.0f) * s, down, 0.43f * s, 0.07f * s);
    d.Bone(B::LeftLowerLeg) =
        Define(glm::vec3(0.0f, -0.43f, 0.0f) * s, down, 0.43f * s, 0.055f * s);
    // At scale 1 the ankle sits at 1 - 0.06 - 0.43 - 0.43 = 0.08, and the toe vector drops by that
    // same 0.08 to reach the ground.
    d.Bone(B::LeftFoot) =
        Define(glm::vec3(0.0f, -0.43f, 0.0f) * s, toes, footLength * s, 0.04f * s);
    d.Bone(B::RightUpperLeg) =
        Define(glm::vec3(0.09f, -0.06f, 0.0f) * s, down, 0.43f * s, 0.07f * s);
    d.Bone(B::RightLowerLeg) =
        Define(glm::vec3(0.0f, -0.43f, 0.0f) * s, down, 0.43f * s, 0.055f * s);
    d.Bone(B::RightFoot) =
        Define(glm::vec3(0.0f, -0.43f, 0.0f) * s, toes, footLength * s, 0.04f * s);
    return d;
}

const HumanBoneDefinition& HumanoidDescription::Bone(HumanBodyBones bone) const {
    return bones_[std::min(HumanBones::Index(bone), HumanBoneCount - 1)];
}

// The index is clamped to stay inside the array, so LastBone (16) yields entry 15: writing through
// it alters RightFoot.
HumanBoneDefinition& HumanoidDescription::Bone(HumanBodyBones bone) {
    return bones_[std::min(HumanBones::Index(bone), HumanBoneCount - 1)];
}

// The offset is turned by the parent's accumulated rotation; the bone's own rotation affects only
// its descendants. With identity rotations at scale 1, the spine comes to 1.0 + 0.10 = 1.10 high.
glm::vec3 HumanoidDescription::RestPositionInRoot(HumanBodyBones bone) const {
    if (bone == HumanBodyBones::LastBone) {
        return glm::vec3(0.0f);
    }
    const HumanBodyBones parent = HumanBones::Parent(bone);
    if (parent == HumanBodyBones::LastBone) {
        return Bone(bone).restPosition;
    }
    return RestPositionInRoot(parent) + RestRotationInRoot(parent) * Bone(bone).restPosition;
}

glm::quat HumanoidDescription::RestRotationInRoot(HumanBodyBones bone) const {
    if (bone == HumanBodyBones::LastBone) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const HumanBodyBones parent = HumanBones::Parent(bone);
    const glm::quat own = Bone(bone).restRotation;
    // Order matters: the bone's own rotation applies first, then its parent's, up to the hips.
    return parent == HumanBodyBones::LastBone ? own : RestRotationInRoot(parent) * own;
}

}  // namespace Engine
