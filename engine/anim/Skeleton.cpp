/*
 * Ties the fixed set of humanoid bones to scene objects, either by creating them from a
 * description or by finding existing ones by name. Both ways fill the same array, indexed by
 * HumanBones::Index, and set the flag that tells Awake there is nothing left to bind. Lookups by
 * bone read that array, and the completeness check and the rest pose go through those lookups, so
 * they share one idea of a missing bone.
 */
#include "engine/anim/Skeleton.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {

// Tests each child and then its whole subtree before moving to the next sibling; `parent` itself
// is never a candidate.
SceneObject* FindDescendant(const Transform& parent, std::string_view name) {
    for (Transform* child : parent.Children()) {
        if (child->Owner().Name() == name) {
            return &child->Owner();
        }
        if (SceneObject* found = FindDescendant(*child, name); found != nullptr) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

Skeleton& Skeleton::Build(SceneObject& root, const HumanoidDescription& description) {
    if (Skeleton* existing = root.GetComponent<Skeleton>(); existing != nullptr) {
        Log::Error("Skeleton::Build: '" + root.Name() + "' already has a skeleton");
        return *existing;
    }
    std::array<SceneObject*, HumanBoneCount> created{};
    for (HumanBodyBones bone : HumanBones::All()) {
        const HumanBodyBones parent = HumanBones::Parent(bone);
        // The parent's object is dereferenced here, so HumanBones::All() must yield every parent
        // before its children. LastBone as a parent means the bone hangs directly from the root.
        Transform* parentTransform = parent == HumanBodyBones::LastBone
                                         ? &root.GetTransform()
                                         : &created[HumanBones::Index(parent)]->GetTransform();
        SceneObject& object =
            SceneObject::Create(std::string(HumanBones::Name(bone)), parentTransform);
        const HumanBoneDefinition& definition = description.Bone(bone);
        object.GetTransform().LocalPosition(definition.restPosition);
        object.GetTransform().LocalRotation(definition.restRotation);
        created[HumanBones::Index(bone)] = &object;
    }
    // Code that reads a character's body (the ragdoll, the fight camera) takes the root's first
    // child as the hips.
    created[HumanBones::Index(HumanBodyBones::Hips)]->GetTransform().SetAsFirstSibling();

    // `bound_` is still false at this point. Should Awake run during AddComponent, it searches by
    // name, and the loop below then overwrites the result with the objects created above.
    Skeleton& skeleton = root.AddComponent<Skeleton>();
    skeleton.description_ = description;
    for (size_t i = 0; i < HumanBoneCount; ++i) {
        skeleton.bones_[i] = Ref<SceneObject>(created[i]);
    }
    skeleton.bound_ = true;
    return skeleton;
}

void Skeleton::Awake() {
    if (!bound_) {
        BindByName();
    }
}

SceneObject* Skeleton::GetBoneObject(HumanBodyBones bone) const {
    const size_t index = HumanBones::Index(bone);
    if (index >= HumanBoneCount) {
        return nullptr;
    }
    SceneObject* object = bones_[index].Get();
    // An object already marked for destruction counts as missing, even while its Ref still
    // resolves.
    return object != nullptr && !object->IsPendingDestroy() ? object : nullptr;
}

Transform* Skeleton::GetBoneTransform(HumanBodyBones bone) const {
    SceneObject* object = GetBoneObject(bone);
    return object != nullptr ? &object->GetTransform() : nullptr;
}

bool Skeleton::IsComplete() const {
    for (HumanBodyBones bone : HumanBones::All()) {
        if (GetBoneObject(bone) == nullptr) {
            return false;
        }
    }
    return true;
}

void Skeleton::ResetToRestPose() {
    for (HumanBodyBones bone : HumanBones::All()) {
        if (Transform* transform = GetBoneTransform(bone); transform != nullptr) {
            const HumanBoneDefinition& definition = description_.Bone(bone);
            transform->LocalPosition(definition.restPosition);
            transform->LocalRotation(definition.restRotation);
            transform->LocalScale(glm::vec3(1.0f));
        }
    }
}

size_t Skeleton::BindByName() {
    size_t found = 0;
    for (HumanBodyBones bone : HumanBones::All()) {
        const std::string_view name = HumanBones::Name(bone);
        SceneObject* match = FindDescendant(Owner().GetTransform(), name);
        // A failed search stores an empty Ref over the earlier binding, so a repeated call rebinds
        // everything and leaves no stale bones.
        bones_[HumanBones::Index(bone)] = Ref<SceneObject>(match);
        found += match != nullptr ? 1U : 0U;
    }
    // Set even when nothing was found: Awake will not search again, and bones added later need
    // another explicit call.
    bound_ = true;
    return found;
}

}  // namespace Engine
