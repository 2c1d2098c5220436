/*
 * Checks a component that puts its owner at the world position and rotation of a target object.
 * The fixture places the target and a follower whose parent is itself moved and rotated, so a copy
 * of local values would miss. The tests then let frames pass for each update moment, or call Copy
 * directly, and compare world poses.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "game/Game/CopyTransformLocalData.h"
#include "tests/support/EngineTest.h"

namespace {

using Game::CopyTransformLocalData;

class CopyTransformLocalDataTest : public Testing::EngineTest {
protected:
    CopyTransformLocalDataTest() {
        target.GetTransform().SetPositionAndRotation(
            {1.0f, 2.0f, 3.0f}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        // The follower sits under a moved, rotated parent: the copy is in world space.
        parent.GetTransform().SetPositionAndRotation(
            {-5.0f, 0.0f, 0.0f}, glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)));
        follower.GetTransform().SetParent(&parent.GetTransform(), false);
        follower.GetTransform().LocalScale({2.0f, 2.0f, 2.0f});
    }

    bool Follows() const {
        const Engine::Transform& from = target.GetTransform();
        const Engine::Transform& to = follower.GetTransform();
        // The absolute value is needed because a quaternion and its negation are the same
        // rotation, so a dot product near -1 counts as a match too.
        return glm::length(to.Position() - from.Position()) < 1e-4f &&
               std::abs(glm::dot(to.Rotation(), from.Rotation())) > 1.0f - 1e-5f;
    }

    Engine::SceneObject& target = Engine::SceneObject::Create("Bone");
    Engine::SceneObject& parent = Engine::SceneObject::Create("Pieces");
    Engine::SceneObject& follower = Engine::SceneObject::Create("Hat");
};

TEST_F(CopyTransformLocalDataTest, CopiesWorldPoseAtTheChosenMomentAndKeepsScale) {
    using UpdateType = CopyTransformLocalData::UpdateType;
    for (const UpdateType type :
         {UpdateType::Update, UpdateType::LateUpdate, UpdateType::FixedUpdate}) {
        SCOPED_TRACE(static_cast<int>(type));
        // Undoes the previous round's copy. The follower returns to its parent at (-5, 0, 0), 7
        // units from the target at (1, 2, 3), so the check before the frames can fail to match.
        follower.GetTransform().LocalPosition({0.0f, 0.0f, 0.0f});
        auto& copy = follower.AddComponent<CopyTransformLocalData>();
        copy.target = &target;
        copy.updateType = type;
        EXPECT_FALSE(Follows());
        Frames(3);  // at 1/60 s a frame, a 0.02 s physics step has run by now
        EXPECT_TRUE(Follows());
        EXPECT_FLOAT_EQ(follower.GetTransform().LocalScale().x, 2.0f);
        // Removed at once, so that this round's component cannot do the copying for the next
        // update type.
        Engine::DestroyImmediate(copy);
    }
}

TEST_F(CopyTransformLocalDataTest, DefaultsToThePhysicsStep) {
    auto& copy = follower.AddComponent<CopyTransformLocalData>();
    EXPECT_EQ(copy.updateType, CopyTransformLocalData::UpdateType::FixedUpdate);
}

TEST_F(CopyTransformLocalDataTest, CopyFollowsAtOnceAndAGoneTargetIsIgnored) {
    auto& copy = follower.AddComponent<CopyTransformLocalData>();
    copy.Copy();  // no target: nothing happens
    copy.target = &target;
    copy.Copy();
    EXPECT_TRUE(Follows());

    const glm::vec3 kept = follower.GetTransform().Position();
    Engine::Destroy(target);
    // The default update type is still running during these frames, so both the scheduled copy and
    // the direct call below meet a target that is gone.
    Frames(3);
    copy.Copy();
    EXPECT_EQ(follower.GetTransform().Position(), kept);
}

}  // namespace
