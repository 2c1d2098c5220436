/*
 * Turns a list of group scales into one strength factor per bone. Each group is a bit mask over
 * bone indices, so membership is a single AND, and groups may overlap. Writes go through SetScale,
 * which refuses bad values, so the product ScaleFor hands to the ragdoll's drive is built from
 * finite, non-negative factors.
 */
#include "engine/anim/MuscleGroupScaling.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace Engine {

namespace {

using B = HumanBodyBones;

constexpr uint32_t Bit(B bone) {
    return 1u << static_cast<uint32_t>(bone);
}

constexpr uint32_t kLeftArm = Bit(B::LeftUpperArm) | Bit(B::LeftLowerArm) | Bit(B::LeftHand);
constexpr uint32_t kRightArm = Bit(B::RightUpperArm) | Bit(B::RightLowerArm) | Bit(B::RightHand);
constexpr uint32_t kLeftLeg = Bit(B::LeftUpperLeg) | Bit(B::LeftLowerLeg) | Bit(B::LeftFoot);
constexpr uint32_t kRightLeg = Bit(B::RightUpperLeg) | Bit(B::RightLowerLeg) | Bit(B::RightFoot);

// Bones of each group, indexed by MuscleGroup.
constexpr std::array<uint32_t, 9> kMembers = {
    (1u << HumanBoneCount) - 1u,    // FullBody
    Bit(B::Spine) | Bit(B::Chest),  // Spine
    Bit(B::Head),                   // Head
    kLeftArm | kRightArm,           // Arms
    kLeftArm,                       // LeftArm
    kRightArm,                      // RightArm
    kLeftLeg | kRightLeg,           // Legs
    kLeftLeg,                       // LeftLeg
    kRightLeg,                      // RightLeg
};

constexpr std::array<std::string_view, 9> kNames = {
    "FullBody", "Spine", "Head", "Arms", "LeftArm", "RightArm", "Legs", "LeftLeg", "RightLeg"};

}  // namespace

MuscleGroupScaling::MuscleGroupScaling() {
    entries_.reserve(4);
    entries_.push_back(MuscleGroupEntry{});
}

size_t MuscleGroupScaling::AddEntry(MuscleGroup group, float scale) {
    // Starts at the neutral 1 so that a scale SetScale refuses leaves a harmless entry:
    // AddEntry(Arms, -2) logs an error, yet still returns a valid index whose scale is 1.
    entries_.push_back(MuscleGroupEntry{group, 1.0f});
    SetScale(entries_.size() - 1, scale);
    return entries_.size() - 1;
}

float MuscleGroupScaling::GetScale(size_t index) const {
    if (index >= entries_.size()) {
        Log::Error("MuscleGroupScaling on " + Name() + ": no entry " + std::to_string(index) +
                   " (it has " + std::to_string(entries_.size()) + ")");
        return 1.0f;
    }
    return entries_[index].scale;
}

void MuscleGroupScaling::SetScale(size_t index, float scale) {
    if (index >= entries_.size()) {
        Log::Error("MuscleGroupScaling on " + Name() + ": no entry " + std::to_string(index) +
                   " (it has " + std::to_string(entries_.size()) + ")");
        return;
    }
    // The finite test comes first because NaN < 0 is false and would slip through; one NaN stored
    // here would spoil the product of each bone in the group.
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Error("MuscleGroupScaling on " + Name() + ": scale " + std::to_string(scale) +
                   " is not a finite value >= 0; keeping " + std::to_string(entries_[index].scale));
        return;
    }
    entries_[index].scale = scale;
}

// Overlapping and repeated groups multiply: with FullBody 0.5, Arms 0.5 and LeftArm 0.4, the left
// hand gets 0.1, the right hand 0.25 and the head 0.5. A single 0 makes the muscle loose whatever
// the other entries say.
float MuscleGroupScaling::ScaleFor(HumanBodyBones bone) const {
    float product = 1.0f;
    for (const MuscleGroupEntry& entry : entries_) {
        if (Contains(entry.group, bone)) {
            product *= entry.scale;
        }
    }
    return product;
}

bool MuscleGroupScaling::Contains(MuscleGroup group, HumanBodyBones bone) {
    const auto index = static_cast<size_t>(group);
    // LastBone stands for no bone and must be turned away before it reaches the shift in Bit.
    if (index >= kMembers.size() || bone == HumanBodyBones::LastBone) {
        return false;
    }
    return (kMembers[index] & Bit(bone)) != 0;
}

std::string_view MuscleGroupScaling::GroupName(MuscleGroup group) {
    const auto index = static_cast<size_t>(group);
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

}  // namespace Engine
