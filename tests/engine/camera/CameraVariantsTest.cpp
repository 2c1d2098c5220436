/*
 * Checks virtual cameras that own child cameras and pass on one child's pose or a mix of several,
 * plus one that orbits a target. Tests put a camera under the blend controller, run frames and
 * read the resulting pose from the rig. Two choices take place: the controller picks among
 * top-level cameras, and a composite picks or mixes its own children, so a child's priority does
 * not compete outside its composite. Where a test needs a switch of children to finish in one
 * frame, it sets the composite's own blend to a cut.
 */
#include <gtest/gtest.h>

#include "engine/camera/BlendListCamera.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBlendController.h"
#include "engine/camera/ClearShotCamera.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/camera/MixingCamera.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/core/Objects.h"
#include "engine/math/Rotation.h"
#include "tests/engine/camera/CameraTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

using CameraTesting::Near;
using Engine::CameraBlendDefinition;
using Engine::VirtualCamera;
using Style = Engine::CameraBlendDefinition::Style;

class CameraVariantsTest : public Testing::EngineTest {
protected:
    CameraVariantsTest()
        : rig(Engine::SceneObject::Create("Main Camera")),
          controller(rig.AddComponent<Engine::CameraBlendController>()) {
        rig.AddComponent<Engine::Camera>();
    }

    template <class T>
    T& MakeComposite(const char* name, int priority = 10) {
        auto& composite = Engine::SceneObject::Create(name).AddComponent<T>();
        composite.Priority(priority);
        return composite;
    }

    VirtualCamera& MakeChild(VirtualCamera& parent, const char* name, glm::vec3 position,
                             int priority = 10) {
        // The child counts as managed because it sits under the parent's transform. Composites
        // stay at the origin here, so the position means the same in parent and world space.
        Engine::SceneObject& object = Engine::SceneObject::Create(name, &parent.GetTransform());
        object.GetTransform().Position(position);
        auto& child = object.AddComponent<VirtualCamera>();
        child.Priority(priority);
        return child;
    }

    glm::vec3 Position() const { return rig.GetTransform().Position(); }

    Engine::SceneObject& rig;
    Engine::CameraBlendController& controller;
};

TEST_F(CameraVariantsTest, ChildrenOfACompositeAreShownOnlyThroughIt) {
    auto& list = MakeComposite<Engine::BlendListCamera>("List", 1);
    // Priority 100 against the list's 1 would win if the controller considered the child directly.
    VirtualCamera& child = MakeChild(list, "Child", {1.0f, 2.0f, 3.0f}, 100);
    app.Frame();
    EXPECT_TRUE(child.IsManagedByParent());
    EXPECT_EQ(controller.LiveCamera(), &list);
    EXPECT_TRUE(Near(Position(), {1.0f, 2.0f, 3.0f}, 1e-6f));
}

TEST_F(CameraVariantsTest, BlendListPlaysItsInstructionsInOrderAndHoldsTheLast) {
    auto& list = MakeComposite<Engine::BlendListCamera>("List");
    VirtualCamera& first = MakeChild(list, "First", {0.0f, 0.0f, 0.0f});
    VirtualCamera& second = MakeChild(list, "Second", {10.0f, 0.0f, 0.0f});
    list.instructions = {{first, 0.5f, {}},
                         {second, 1.0f, CameraBlendDefinition(Style::Linear, 0.5f)}};
    app.RunFor(0.25);
    EXPECT_EQ(list.CurrentInstruction(), 0U);
    EXPECT_TRUE(Near(Position(), {0.0f, 0.0f, 0.0f}, 1e-6f));
    app.RunFor(0.5);  // 0.25 s into the blend to the second camera
    EXPECT_EQ(list.CurrentInstruction(), 1U);
    EXPECT_EQ(list.LiveChild(), &second);
    // About 0.25 s into a 0.5 s linear blend puts x near 5; the wide bounds leave room for where
    // the switch frame falls.
    EXPECT_GT(Position().x, 3.0f);
    EXPECT_LT(Position().x, 7.0f);
    app.RunFor(3.0);
    // The 1 s hold of the last entry has long run out, yet the index neither wraps nor moves past
    // the end.
    EXPECT_EQ(list.CurrentInstruction(), 1U);
    EXPECT_TRUE(Near(Position(), {10.0f, 0.0f, 0.0f}, 1e-5f));
}

TEST_F(CameraVariantsTest, ClearShotPrefersAChildThatSeesItsSubject) {
    auto& shot = MakeComposite<Engine::ClearShotCamera>("Shot");
    shot.defaultBlend = CameraBlendDefinition(Style::Cut, 0.0f);
    Engine::SceneObject& subject = Engine::SceneObject::Create("Subject");
    subject.GetTransform().Position({0.0f, 0.0f, 10.0f});
    shot.lookAt = subject;
    // The high-priority child faces away from the subject.
    VirtualCamera& away = MakeChild(shot, "Away", {0.0f, 0.0f, 0.0f}, 50);
    away.GetTransform().Rotation(Engine::Rotation::FromEuler({0.0f, 180.0f, 0.0f}));
    VirtualCamera& facing = MakeChild(shot, "Facing", {1.0f, 0.0f, 0.0f}, 1);
    // Away has priority 50 against 1, so Facing can win just by having the clear view.
    app.Frame();
    EXPECT_FALSE(shot.HasClearView(away));
    EXPECT_TRUE(shot.HasClearView(facing));
    EXPECT_EQ(shot.LiveChild(), &facing);
    EXPECT_TRUE(Near(Position(), {1.0f, 0.0f, 0.0f}, 1e-6f));
    facing.GetTransform().Rotation(Engine::Rotation::FromEuler({0.0f, 180.0f, 0.0f}));
    app.Frame();  // nobody sees it now: priority decides
    EXPECT_EQ(shot.LiveChild(), &away);
}

TEST_F(CameraVariantsTest, MixingCameraAveragesItsChildrenByWeight) {
    auto& mixer = MakeComposite<Engine::MixingCamera>("Mixer");
    VirtualCamera& a = MakeChild(mixer, "A", {0.0f, 0.0f, 0.0f});
    VirtualCamera& b = MakeChild(mixer, "B", {8.0f, 0.0f, 0.0f});
    a.lens.fieldOfView = 40.0f;
    b.lens.fieldOfView = 80.0f;
    mixer.weights = {1.0f, 3.0f};
    app.Frame();
    // Weights pair with children by order: (0 * 1 + 8 * 3) / 4 = 6, and the field of view is (40 *
    // 1 + 80 * 3) / 4 = 70.
    EXPECT_TRUE(Near(Position(), {6.0f, 0.0f, 0.0f}, 1e-5f));
    EXPECT_FLOAT_EQ(rig.GetComponent<Engine::Camera>()->FieldOfView(), 70.0f);
    // Weights count relative to their sum, so a zero sum has no average to give.
    mixer.weights = {0.0f, 0.0f};  // no weight: the last mix holds
    app.Frame();
    EXPECT_TRUE(Near(Position(), {6.0f, 0.0f, 0.0f}, 1e-5f));
}

TEST_F(CameraVariantsTest, StateDrivenCameraFollowsTheAnimatedState) {
    auto& driven = MakeComposite<Engine::StateDrivenCamera>("Driven");
    driven.defaultBlend = CameraBlendDefinition(Style::Cut, 0.0f);
    VirtualCamera& idle = MakeChild(driven, "Idle", {0.0f, 1.0f, 0.0f});
    VirtualCamera& attack = MakeChild(driven, "Attack", {0.0f, 5.0f, 0.0f});
    driven.instructions = {{"Idle", idle}, {"Attack", attack}};
    driven.AnimatedState("Attack");
    app.Frame();
    EXPECT_TRUE(Near(Position(), {0.0f, 5.0f, 0.0f}, 1e-6f));
    driven.AnimatedState("Unknown");  // falls back to the first child
    app.Frame();
    EXPECT_EQ(driven.LiveChild(), &idle);
}

TEST_F(CameraVariantsTest, FreeLookOrbitsItsTargetAndLooksAtIt) {
    Engine::SceneObject& target = Engine::SceneObject::Create("Target");
    target.GetTransform().Position({2.0f, 0.0f, 2.0f});
    auto& freeLook = Engine::SceneObject::Create("FreeLook").AddComponent<Engine::FreeLookCamera>();
    freeLook.follow = target;
    freeLook.xAxis = 90.0f;
    freeLook.yAxis = 0.5f;  // the middle ring: height 2.5, radius 3
    app.Frame();
    // A yaw of 90 makes the camera face +x, so it stands 3 units behind the target on x: 2 - 3 =
    // -1, with the ring height of 2.5 added to the target's y of 0.
    EXPECT_TRUE(Near(Position(), {-1.0f, 2.5f, 2.0f}, 1e-5f));
    // No lookAt is set, so the aim comes from follow.
    const glm::vec3 towards = glm::normalize(glm::vec3(2.0f, 0.0f, 2.0f) - Position());
    EXPECT_TRUE(Near(rig.GetTransform().Forward(), towards, 1e-5f));
    // 0.75 is halfway from the middle ring to the top one. -3 lies below the range and gives the
    // bottom ring.
    EXPECT_FLOAT_EQ(freeLook.OrbitAt(0.75f).height, 3.5f);
    EXPECT_FLOAT_EQ(freeLook.OrbitAt(-3.0f).radius, 1.3f);
}

}  // namespace
