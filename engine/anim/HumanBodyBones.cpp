/*
 * Keeps the humanoid topology in tables indexed by the enum's numeric value, so name and parent
 * lookups are single array reads while parsing scans the names. Reordering the enum means
 * reordering both tables.
 */
#include "engine/anim/HumanBodyBones.h"

namespace Engine {

namespace {

using B = HumanBodyBones;

constexpr std::array<std::string_view, HumanBoneCount> kNames = {
    "Hips",     "Spine",         "Chest",         "Head",      "LeftUpperArm", "LeftLowerArm",
    "LeftHand", "RightUpperArm", "RightLowerArm", "RightHand", "LeftUpperLeg", "LeftLowerLeg",
    "LeftFoot", "RightUpperLeg", "RightLowerLeg", "RightFoot"};

// LeftHand has value 6, and entry 6 is LeftLowerArm. A missing last entry would still compile, as
// value 0, which is Hips.
constexpr std::array<HumanBodyBones, HumanBoneCount> kParents = {
    B::LastBone,     B::Hips,  B::Spine,         B::Chest,         B::Chest, B::LeftUpperArm,
    B::LeftLowerArm, B::Chest, B::RightUpperArm, B::RightLowerArm, B::Hips,  B::LeftUpperLeg,
    B::LeftLowerLeg, B::Hips,  B::RightUpperLeg, B::RightLowerLeg};

constexpr std::array<HumanBodyBones, HumanBoneCount> MakeAll() {
    std::array<HumanBodyBones, HumanBoneCount> all{};
    for (size_t i = 0; i < HumanBoneCount; ++i) {
        all[i] = static_cast<HumanBodyBones>(i);
    }
    return all;
}

constexpr std::array<HumanBodyBones, HumanBoneCount> kAll = MakeAll();

}  // namespace

const std::array<HumanBodyBones, HumanBoneCount>& HumanBones::All() {
    return kAll;
}

std::string_view HumanBones::Name(HumanBodyBones bone) {
    const size_t index = Index(bone);
    return index < HumanBoneCount ? kNames[index] : std::string_view{};
}

std::optional<HumanBodyBones> HumanBones::Parse(std::string_view name) {
    for (size_t i = 0; i < HumanBoneCount; ++i) {
        if (kNames[i] == name) {
            return static_cast<HumanBodyBones>(i);
        }
    }
    return std::nullopt;
}

// LastBone equals HumanBoneCount and so fails the range check; a walk up the parents therefore
// ends at LastBone and stays there.
HumanBodyBones HumanBones::Parent(HumanBodyBones bone) {
    const size_t index = Index(bone);
    return index < HumanBoneCount ? kParents[index] : HumanBodyBones::LastBone;
}

}  // namespace Engine
