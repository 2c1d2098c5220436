#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

// The bones of the humanoid skeleton, listed parents first: every bone comes after its parent,
// so a pass in this order visits a chain from the hips outwards. LastBone is the count and the
// "no bone" value.
enum class HumanBodyBones : uint8_t {
    Hips,
    Spine,
    Chest,
    Head,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    LastBone
};

inline constexpr size_t HumanBoneCount = static_cast<size_t>(HumanBodyBones::LastBone);

// The fixed topology and names of the humanoid bones.
class HumanBones {
public:
    HumanBones() = delete;

    static constexpr size_t Index(HumanBodyBones bone) { return static_cast<size_t>(bone); }
    // LastBone for an index out of range.
    static constexpr HumanBodyBones FromIndex(size_t index) {
        return index < HumanBoneCount ? static_cast<HumanBodyBones>(index)
                                      : HumanBodyBones::LastBone;
    }
    // Every bone, parents first.
    static const std::array<HumanBodyBones, HumanBoneCount>& All();

    // The bone's name ("Hips", "LeftUpperArm", ...), also the name of its scene object; empty for
    // LastBone.
    static std::string_view Name(HumanBodyBones bone);
    // The bone with this exact name, if any.
    static std::optional<HumanBodyBones> Parse(std::string_view name);
    // The parent bone; LastBone for the hips (the root of the skeleton) and for LastBone.
    static HumanBodyBones Parent(HumanBodyBones bone);
};

}  // namespace Engine
