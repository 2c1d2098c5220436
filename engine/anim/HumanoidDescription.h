#pragma once

#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/HumanBodyBones.h"

namespace Engine {

// The rest pose and size of one bone. Distances are in metres.
struct HumanBoneDefinition {
    // Offset from the parent bone in the parent's frame at rest; for the hips, from the
    // character root (the ground point under the fighter).
    glm::vec3 restPosition{0.0f};
    // Rotation relative to the parent at rest (identity for the default fighter: its rest pose
    // is the T-pose, facing +z).
    glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Unit direction from the bone's origin (its joint) to its tip, in the bone's own frame.
    glm::vec3 direction{0.0f, 1.0f, 0.0f};
    // Origin to tip: to the next joint for the segments of a chain (spine, arms, legs), the
    // extent of the head, hands and feet, the spine joint for the hips.
    float length = 0.0f;
    // Half thickness, for colliders and drawn segments.
    float radius = 0.05f;
};

// Proportions of a humanoid: one definition per bone, the topology being HumanBones::Parent.
// Default-constructed, it is the 1.8 m fighter (Fighter()).
class HumanoidDescription {
public:
    HumanoidDescription();

    // A fighter of `height` metres (default 1.8) in the T-pose: root on the ground, +y up,
    // facing +z, left arm along −x. Every distance scales with the height.
    static HumanoidDescription Fighter(float height = 1.8f);

    const HumanBoneDefinition& Bone(HumanBodyBones bone) const;
    HumanBoneDefinition& Bone(HumanBodyBones bone);
    // Standing height in metres (ground to the top of the head at rest).
    float Height() const { return height_; }

    // Where the bone's joint lies in the character root's frame at rest.
    glm::vec3 RestPositionInRoot(HumanBodyBones bone) const;
    // The bone's rotation relative to the character root at rest.
    glm::quat RestRotationInRoot(HumanBodyBones bone) const;

private:
    struct NoInit {};
    explicit HumanoidDescription(NoInit) {}

    std::array<HumanBoneDefinition, HumanBoneCount> bones_{};
    float height_ = 0.0f;
};

}  // namespace Engine
