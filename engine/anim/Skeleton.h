#pragma once

#include <array>
#include <cstddef>

#include "engine/anim/HumanBodyBones.h"
#include "engine/anim/HumanoidDescription.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {

class SceneObject;
class Transform;

// The humanoid bones of a character: one scene object per bone, named after it
// (HumanBones::Name), nested as HumanBones::Parent says, with the hips as the first child of the
// character root that carries this component.
//
// Bones are referred to by Ref, so a bone destroyed by other code reads as missing (nullptr)
// instead of dangling. Pointers returned here are valid for the current call only.
class Skeleton : public Component {
public:
    // Creates the bones of `description` in their rest pose under `root` and adds a Skeleton to
    // `root` (the hips are placed before any child `root` already has). A root that already
    // carries a Skeleton keeps it: the call logs an error and returns the existing one.
    static Skeleton& Build(SceneObject& root, const HumanoidDescription& description = {});

    // The bone's transform; nullptr for LastBone or a bone that is missing.
    Transform* GetBoneTransform(HumanBodyBones bone) const;
    SceneObject* GetBoneObject(HumanBodyBones bone) const;
    // Every bone present.
    bool IsComplete() const;

    const HumanoidDescription& Description() const { return description_; }
    // Replaces the proportions; call ResetToRestPose() to move the bones to them.
    void Description(const HumanoidDescription& description) { description_ = description; }
    // Length of the bone in metres (HumanBoneDefinition::length).
    float BoneLength(HumanBodyBones bone) const { return description_.Bone(bone).length; }

    // Puts every bone at its rest local position and rotation (scale 1).
    void ResetToRestPose();

    // Looks the bones up by name below this component's object (depth first, first match), for
    // hierarchies made by a template rather than by Build. Returns the number of bones found.
    size_t BindByName();

protected:
    // A Skeleton added by hand to a hierarchy that already holds the bones finds them here.
    void Awake() override;

private:
    HumanoidDescription description_;
    std::array<Ref<SceneObject>, HumanBoneCount> bones_{};
    bool bound_ = false;
};

}  // namespace Engine
