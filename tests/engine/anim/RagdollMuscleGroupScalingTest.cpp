/*
 * Pins down how per-group scales combine into one scale for a bone. One test compares group
 * membership with a hand-written table, and the other two add the component to a new scene object
 * and drive it through its entry list. Entries are addressed by index, so those tests depend on
 * the order in which entries are added.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/anim/MuscleGroupScaling.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::HumanBodyBones;
using Engine::MuscleGroup;
using Engine::MuscleGroupScaling;

// A fresh engine for components to live in.
class MuscleGroupScalingTest : public Testing::EngineTest {};

struct Membership {
    MuscleGroup group;
    std::vector<HumanBodyBones> members;
};

TEST_F(MuscleGroupScalingTest, EachGroupHoldsItsBonesAndNoOthers) {
    using B = HumanBodyBones;
    // Arms and Legs repeat the bones of their left and right groups, so one bone can belong to
    // several groups. FullBody has no row because the loop checks it against every bone.
    const std::vector<Membership> table = {
        {MuscleGroup::Spine, {B::Spine, B::Chest}},
        {MuscleGroup::Head, {B::Head}},
        {MuscleGroup::Arms,
         {B::LeftUpperArm, B::LeftLowerArm, B::LeftHand, B::RightUpperArm, B::RightLowerArm,
          B::RightHand}},
        {MuscleGroup::LeftArm, {B::LeftUpperArm, B::LeftLowerArm, B::LeftHand}},
        {MuscleGroup::RightArm, {B::RightUpperArm, B::RightLowerArm, B::RightHand}},
        {MuscleGroup::Legs,
         {B::LeftUpperLeg, B::LeftLowerLeg, B::LeftFoot, B::RightUpperLeg, B::RightLowerLeg,
          B::RightFoot}},
        {MuscleGroup::LeftLeg, {B::LeftUpperLeg, B::LeftLowerLeg, B::LeftFoot}},
        {MuscleGroup::RightLeg, {B::RightUpperLeg, B::RightLowerLeg, B::RightFoot}},
    };
    for (const Membership& row : table) {
        SCOPED_TRACE(std::string(MuscleGroupScaling::GroupName(row.group)));
        for (HumanBodyBones bone : Engine::HumanBones::All()) {
            const bool member =
                std::find(row.members.begin(), row.members.end(), bone) != row.members.end();
            // Comparing for equality catches both a missing bone and an extra one.
            EXPECT_EQ(MuscleGroupScaling::Contains(row.group, bone), member)
                << Engine::HumanBones::Name(bone);
            EXPECT_TRUE(MuscleGroupScaling::Contains(MuscleGroup::FullBody, bone));
        }
        // LastBone must not count as a member of any group in the table.
        EXPECT_FALSE(MuscleGroupScaling::Contains(row.group, HumanBodyBones::LastBone));
    }
}

TEST_F(MuscleGroupScalingTest, StartsWithTheWholeBodyAndMultipliesOverlappingEntries) {
    Engine::SceneObject& object = Engine::SceneObject::Create("Ragdoll");
    MuscleGroupScaling& scaling = object.AddComponent<MuscleGroupScaling>();
    ASSERT_EQ(scaling.EntryCount(), 1u);
    EXPECT_EQ(scaling.Entries()[0].group, MuscleGroup::FullBody);
    EXPECT_FLOAT_EQ(scaling.GetScale(0), 1.0f);

    // As a gameplay component does every frame with its own scale field.
    scaling.SetScale(0, 0.5f);
    // AddEntry returns the new entry's index; 0 is already taken by the initial FullBody entry.
    EXPECT_EQ(scaling.AddEntry(MuscleGroup::Arms, 0.8f), 1u);
    EXPECT_EQ(scaling.AddEntry(MuscleGroup::LeftArm, 0.25f), 2u);
    // The left forearm is in all three entries, giving 0.1; the right upper arm misses LeftArm and
    // gets 0.4.
    EXPECT_FLOAT_EQ(scaling.ScaleFor(HumanBodyBones::LeftLowerArm), 0.5f * 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(scaling.ScaleFor(HumanBodyBones::RightUpperArm), 0.5f * 0.8f);
    EXPECT_FLOAT_EQ(scaling.ScaleFor(HumanBodyBones::Head), 0.5f);
    // Setting a scale replaces the old value, so the head goes from 0.5 to 2, not to 1. Scales
    // above 1 are accepted.
    scaling.SetScale(0, 2.0f);
    EXPECT_FLOAT_EQ(scaling.ScaleFor(HumanBodyBones::Head), 2.0f);
}

TEST_F(MuscleGroupScalingTest, RefusesBadIndicesAndScales) {
    Engine::SceneObject& object = Engine::SceneObject::Create("Ragdoll");
    MuscleGroupScaling& scaling = object.AddComponent<MuscleGroupScaling>();
    Engine::LogCapture log;
    scaling.SetScale(3, 0.5f);
    EXPECT_FLOAT_EQ(scaling.GetScale(3), 1.0f);
    scaling.SetScale(0, -1.0f);
    scaling.SetScale(0, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(scaling.GetScale(0), 1.0f);
    // The entry is still added, but with scale 1. Had it been dropped, reading index 1 below would
    // log a sixth error.
    scaling.AddEntry(MuscleGroup::Head, -2.0f);
    EXPECT_FLOAT_EQ(scaling.GetScale(1), 1.0f);
    // One error each for the write and the read at index 3, the negative scale, the NaN and the
    // negative new entry.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 5u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "MuscleGroupScaling on Ragdoll: no entry 3 (it has 1)"));
}

}  // namespace
