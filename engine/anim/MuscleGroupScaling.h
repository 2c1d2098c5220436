#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/anim/HumanBodyBones.h"
#include "engine/core/Component.h"

namespace Engine {

// Sets of ragdoll muscles that can be made weaker or stronger together. A muscle is the joint
// that moves a bone, named after that bone (the hips have none).
enum class MuscleGroup : uint8_t {
    FullBody,
    // Spine and chest.
    Spine,
    Head,
    // Upper and lower arms and hands of both sides.
    Arms,
    LeftArm,
    RightArm,
    // Upper and lower legs and feet of both sides.
    Legs,
    LeftLeg,
    RightLeg,
};

// One entry of a MuscleGroupScaling: a group and the factor its muscles are scaled by.
struct MuscleGroupEntry {
    MuscleGroup group = MuscleGroup::FullBody;
    // >= 0; 1 leaves the muscles as the muscle weight makes them, 0 makes them loose.
    float scale = 1.0f;
};

// Scales the muscles of the RagdollController on the same object, group by group. A muscle's
// strength is the controller's muscle weight times the product of the scales of every entry
// whose group holds it. The list always starts with the whole-body entry (index 0), which a
// gameplay component may set every frame; further entries are added by code and stay for the
// component's lifetime. Read by the controller every physics step.
class MuscleGroupScaling : public Component {
public:
    MuscleGroupScaling();

    const std::vector<MuscleGroupEntry>& Entries() const { return entries_; }
    size_t EntryCount() const { return entries_.size(); }
    // Appends an entry and returns its index.
    size_t AddEntry(MuscleGroup group, float scale = 1.0f);
    // The scale of entry `index`; an index out of range logs an error (and reads as 1).
    float GetScale(size_t index) const;
    // Negative or non-finite scales are refused with an error.
    void SetScale(size_t index, float scale);

    // The product of the scales of every entry whose group holds the muscle of `bone`.
    float ScaleFor(HumanBodyBones bone) const;

    // Whether `group` holds the muscle of `bone`.
    static bool Contains(MuscleGroup group, HumanBodyBones bone);
    static std::string_view GroupName(MuscleGroup group);

private:
    std::vector<MuscleGroupEntry> entries_;
};

}  // namespace Engine
