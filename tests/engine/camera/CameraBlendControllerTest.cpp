/*
 * Runs a camera rig frame by frame and checks which virtual camera is live and how the rig's pose
 * and lens move towards it. Virtual cameras are scene objects with a priority; on each app frame
 * the controller picks one and writes the result to the rig's transform and Camera. When the
 * choice changes, defaultBlend decides between a cut and a timed blend, so tests set it before
 * making the camera that takes over. The frame that notices the change shows the blend at time
 * zero, and later frames advance it by 1/60 s. Separate tests check the weight curves without a
 * scene.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBlendController.h"
#include "engine/camera/CameraBlendDefinition.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "tests/engine/camera/CameraTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

using CameraTesting::D;
using CameraTesting::Near;
using Engine::CameraBlendDefinition;
using Engine::VirtualCamera;
using Style = Engine::CameraBlendDefinition::Style;

class CameraBlendControllerTest : public Testing::EngineTest {
protected:
    // Camera is added to the rig before the controller, in the order in which the members are
    // declared below.
    CameraBlendControllerTest()
        : rig(Engine::SceneObject::Create("Main Camera")),
          camera(rig.AddComponent<Engine::Camera>()),
          controller(rig.AddComponent<Engine::CameraBlendController>()) {}

    VirtualCamera& MakeView(const char* name, glm::vec3 position, int priority) {
        Engine::SceneObject& object = Engine::SceneObject::Create(name);
        object.GetTransform().Position(position);
        auto& view = object.AddComponent<VirtualCamera>();
        view.Priority(priority);
        return view;
    }

    glm::vec3 Position() const { return rig.GetTransform().Position(); }

    // Must stay declared first: members are initialised in declaration order, and the other two
    // are created from it.
    Engine::SceneObject& rig;
    Engine::Camera& camera;
    Engine::CameraBlendController& controller;
};

// The highest priority is created between the other two, so neither the first nor the last one
// made can win by position.
TEST_F(CameraBlendControllerTest, ShowsTheHighestPriorityAndCutsToTheFirstCamera) {
    MakeView("Low", {1.0f, 0.0f, 0.0f}, 5);
    VirtualCamera& high = MakeView("High", {0.0f, 3.0f, 0.0f}, 20);
    high.lens.fieldOfView = 35.0f;
    MakeView("Middle", {0.0f, 0.0f, 9.0f}, 10);
    app.Frame();
    EXPECT_EQ(controller.LiveCamera(), &high);
    // With nothing live before, there is no pose to blend from, so the first camera is taken at
    // once.
    EXPECT_FALSE(controller.IsBlending());
    EXPECT_TRUE(Near(Position(), {0.0f, 3.0f, 0.0f}, 1e-6f));
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 35.0f);
}

TEST_F(CameraBlendControllerTest, OnATieTheMostRecentlyEnabledCameraWins) {
    VirtualCamera& first = MakeView("First", {1.0f, 0.0f, 0.0f}, 10);
    VirtualCamera& second = MakeView("Second", {2.0f, 0.0f, 0.0f}, 10);
    // With a cut, one frame is enough for the rig to stand at the new camera when its position is
    // compared.
    controller.defaultBlend = CameraBlendDefinition(Style::Cut, 0.0f);
    app.Frame();
    EXPECT_EQ(controller.LiveCamera(), &second);
    // Switching off and on again makes this camera the most recently enabled, so it overtakes the
    // other at equal priority.
    first.Enabled(false);
    first.Enabled(true);
    app.Frame();
    EXPECT_EQ(controller.LiveCamera(), &first);
    EXPECT_TRUE(Near(Position(), {1.0f, 0.0f, 0.0f}, 1e-6f));
}

TEST_F(CameraBlendControllerTest, CutAndZeroDurationSwitchInOneFrame) {
    for (const CameraBlendDefinition& blend :
         {CameraBlendDefinition(Style::Cut, 3.0f), CameraBlendDefinition(Style::Linear, 0.0f)}) {
        VirtualCamera& from = MakeView("From", {0.0f, 0.0f, 0.0f}, 10);
        app.Frame();
        controller.defaultBlend = blend;
        VirtualCamera& to = MakeView("To", {10.0f, 0.0f, 0.0f}, 11);
        app.Frame();
        EXPECT_EQ(controller.LiveCamera(), &to);
        EXPECT_FALSE(controller.IsBlending());
        EXPECT_TRUE(Near(Position(), {10.0f, 0.0f, 0.0f}, 1e-6f));
        // Both views go before the next pass; a leftover at priority 11 would outrank the new From
        // camera at 10.
        Engine::DestroyImmediate(from.Owner());
        Engine::DestroyImmediate(to.Owner());
    }
}

TEST_F(CameraBlendControllerTest, ATimedBlendMixesPositionRotationAndFieldOfView) {
    VirtualCamera& from = MakeView("From", {0.0f, 0.0f, 0.0f}, 10);
    from.lens.fieldOfView = 40.0f;
    // From has to become live in a frame of its own, or To would be the first camera shown and
    // there would be nothing to blend from.
    app.Frame();
    controller.defaultBlend = CameraBlendDefinition(Style::Linear, 1.0f);
    VirtualCamera& to = MakeView("To", {10.0f, 0.0f, 0.0f}, 11);
    to.lens.fieldOfView = 80.0f;
    to.GetTransform().Rotation(Engine::Rotation::FromEuler({0.0f, 90.0f, 0.0f}));

    app.Frame();  // the switch: the blend starts at the previous pose
    ASSERT_NE(controller.ActiveBlend(), nullptr);
    EXPECT_EQ(controller.ActiveBlend()->From(), &from);
    EXPECT_EQ(controller.ActiveBlend()->To(), &to);
    EXPECT_FLOAT_EQ(controller.ActiveBlend()->Duration(), 1.0f);
    EXPECT_TRUE(Near(Position(), {0.0f, 0.0f, 0.0f}, 1e-5f));

    // 30 frames are 0.5 s, half of the one-second blend: position 0 to 10 gives 5, field of view
    // 40 to 80 gives 60, and yaw 0 to 90 gives 45.
    Frames(30);
    EXPECT_NEAR(D(controller.ActiveBlend()->TimeInBlend()), 0.5, 1e-4);
    EXPECT_TRUE(Near(Position(), {5.0f, 0.0f, 0.0f}, 1e-3f));
    EXPECT_NEAR(D(camera.FieldOfView()), 60.0, 1e-2);
    EXPECT_NEAR(D(rig.GetTransform().EulerAngles().y), 45.0, 0.05);

    // The second 30 frames bring the time to the full duration, which ends the blend and leaves
    // the target's exact values.
    Frames(30);
    EXPECT_FALSE(controller.IsBlending());
    EXPECT_TRUE(Near(Position(), {10.0f, 0.0f, 0.0f}, 1e-5f));
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 80.0f);
}

TEST_F(CameraBlendControllerTest, BlendsAdvanceOnRealTimeWhileTheTimeScaleIsATenth) {
    MakeView("From", {0.0f, 0.0f, 0.0f}, 10);
    app.Frame();
    Engine::Time::TimeScale(0.1f);
    controller.defaultBlend = CameraBlendDefinition(Style::Linear, 1.0f);
    MakeView("To", {0.0f, 0.0f, 20.0f}, 11);
    app.Frame();
    // RunFor counts real seconds here. On scaled time the blend would have reached only 0.05 s.
    app.RunFor(0.5);
    ASSERT_TRUE(controller.IsBlending());
    EXPECT_NEAR(D(controller.ActiveBlend()->TimeInBlend()), 0.5, 1e-3);
    EXPECT_NEAR(D(Position().z), 10.0, 0.05);
    // Game time moved a tenth as far.
    EXPECT_NEAR(Engine::Time::GameTime(), 0.1 * Engine::Time::UnscaledTime(), 0.05);
    // The total of 1.02 s goes a little beyond the one-second blend, leaving room for a partial
    // frame.
    app.RunFor(0.52);
    EXPECT_FALSE(controller.IsBlending());
    EXPECT_TRUE(Near(Position(), {0.0f, 0.0f, 20.0f}, 1e-5f));
}

TEST_F(CameraBlendControllerTest, ASwitchDuringABlendStartsFromTheBlendedPose) {
    MakeView("A", {0.0f, 0.0f, 0.0f}, 10);
    app.Frame();
    controller.defaultBlend = CameraBlendDefinition(Style::Linear, 1.0f);
    MakeView("B", {10.0f, 0.0f, 0.0f}, 11);
    app.Frame();
    Frames(30);
    const glm::vec3 halfway = Position();
    ASSERT_TRUE(Near(halfway, {5.0f, 0.0f, 0.0f}, 1e-3f));

    // The new blend takes its two seconds from defaultBlend at the switch, so this must be set
    // before the next frame.
    controller.defaultBlend = CameraBlendDefinition(Style::Linear, 2.0f);
    VirtualCamera& c = MakeView("C", {5.0f, 0.0f, 10.0f}, 12);
    app.Frame();
    // The old blend moved on by one frame before the switch froze it; no jump back or ahead.
    const glm::vec3 start = Position();
    // The old blend covers 10 units in 60 frames, so one more frame adds about 0.167 and the new
    // one starts near x = 5.167.
    EXPECT_TRUE(Near(start, halfway + glm::vec3(10.0f / 60.0f, 0.0f, 0.0f), 1e-3f));
    ASSERT_NE(controller.ActiveBlend(), nullptr);
    EXPECT_EQ(controller.ActiveBlend()->From(), nullptr);  // a frozen pose, not a camera
    EXPECT_EQ(controller.ActiveBlend()->To(), &c);
    // 60 frames are one of the two seconds, so the pose is midway between the frozen start and C.
    Frames(60);
    EXPECT_TRUE(Near(Position(), glm::mix(start, glm::vec3(5.0f, 0.0f, 10.0f), 0.5f), 1e-2f));
    Frames(60);
    EXPECT_TRUE(Near(Position(), {5.0f, 0.0f, 10.0f}, 1e-5f));
}

TEST_F(CameraBlendControllerTest, TheRunningBlendIsWritable) {
    MakeView("A", {0.0f, 0.0f, 0.0f}, 10);
    app.Frame();
    controller.defaultBlend = CameraBlendDefinition(Style::Linear, 1.0f);
    MakeView("B", {0.0f, 10.0f, 0.0f}, 11);
    app.Frame();
    Frames(15);
    Engine::CameraBlend* blend = controller.ActiveBlend();
    ASSERT_NE(blend, nullptr);
    // Changes to the running blend take effect in the next frame, which first adds its own 1/60 s:
    // the weight becomes (2 + 1/60) / 4, or about 0.504, and y about 5.04.
    blend->Duration(4.0f);
    blend->TimeInBlend(2.0f);
    app.Frame();
    EXPECT_NEAR(D(Position().y), 10.0 * (2.0 + 1.0 / 60.0) / 4.0, 1e-3);
    // Setting the time to the full duration makes the next frame finish the blend. The pointer is
    // not used after that.
    blend->TimeInBlend(4.0f);
    app.Frame();
    EXPECT_FALSE(controller.IsBlending());
}

TEST_F(CameraBlendControllerTest, LosingTheLiveCameraBlendsToTheNextAndNothingLiveHoldsThePose) {
    VirtualCamera& low = MakeView("Low", {0.0f, 0.0f, 0.0f}, 1);
    VirtualCamera& high = MakeView("High", {4.0f, 0.0f, 0.0f}, 2);
    controller.defaultBlend = CameraBlendDefinition(Style::Linear, 0.5f);
    app.Frame();
    ASSERT_EQ(controller.LiveCamera(), &high);
    high.Owner().SetActive(false);
    app.Frame();
    EXPECT_EQ(controller.LiveCamera(), &low);
    EXPECT_TRUE(controller.IsBlending());
    // Longer than the 0.5 s blend, so the rig has settled on Low before that camera is destroyed
    // as well.
    app.RunFor(0.6);
    EXPECT_TRUE(Near(Position(), {0.0f, 0.0f, 0.0f}, 1e-5f));
    Engine::Destroy(low.Owner());
    Frames(2);
    // With no candidate left, the live camera is null and the rig stays where the last one put it.
    EXPECT_EQ(controller.LiveCamera(), nullptr);
    EXPECT_TRUE(Near(Position(), {0.0f, 0.0f, 0.0f}, 1e-5f));
}

TEST_F(CameraBlendControllerTest, FollowAndLookAtPlaceTheVirtualCamera) {
    Engine::SceneObject& target = Engine::SceneObject::Create("Target");
    target.GetTransform().Position({3.0f, 0.0f, 3.0f});
    VirtualCamera& view = MakeView("View", {0.0f, 0.0f, 0.0f}, 10);
    view.follow = target;
    // Target (3, 0, 3) plus this offset gives (3, 2, -2). The subject shares that x and y, so the
    // view looks straight along +z.
    view.followOffset = {0.0f, 2.0f, -5.0f};
    Engine::SceneObject& subject = Engine::SceneObject::Create("Subject");
    subject.GetTransform().Position({3.0f, 2.0f, 10.0f});
    view.lookAt = subject;
    app.Frame();
    EXPECT_TRUE(Near(Position(), {3.0f, 2.0f, -2.0f}, 1e-5f));
    EXPECT_TRUE(Near(rig.GetTransform().Forward(), {0.0f, 0.0f, 1.0f}, 1e-5f));
}

struct StyleCase {
    Style style;
    // The values fit simple curves at t = 0.25: EaseInOut 3t² - 2t³ = 0.15625, HardIn t³ =
    // 0.015625 and HardOut 1 - 0.75³ = 0.578125. Custom without a curve gives the same 0.25 as
    // Linear.
    float quarter;  // weight at progress 0.25
    friend void PrintTo(const StyleCase& c, std::ostream* out) {
        *out << "style=" << static_cast<int>(c.style) << " "
             << "quarter=" << c.quarter;
    }
};

class BlendStyleTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(BlendStyleTest, WeightsRunFromZeroToOneWithTheStylesShape) {
    const CameraBlendDefinition blend(GetParam().style, 1.0f);
    EXPECT_FLOAT_EQ(blend.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(blend.Evaluate(1.0f), 1.0f);
    EXPECT_NEAR(D(blend.Evaluate(0.25f)), D(GetParam().quarter), 1e-5);
    float previous = 0.0f;
    for (int i = 1; i <= 20; ++i) {
        const float weight = blend.Evaluate(static_cast<float>(i) / 20.0f);
        // Sampled in steps of 0.05, the weight may stand still but not fall, so a blend never runs
        // backwards between these points.
        EXPECT_GE(weight, previous);
        previous = weight;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Styles, BlendStyleTest,
    ::testing::Values(StyleCase{Style::EaseInOut, 0.15625f}, StyleCase{Style::EaseIn, 0.109375f},
                      StyleCase{Style::EaseOut, 0.296875f}, StyleCase{Style::HardIn, 0.015625f},
                      StyleCase{Style::HardOut, 0.578125f}, StyleCase{Style::Linear, 0.25f},
                      StyleCase{Style::Custom, 0.25f}));

TEST(CameraBlendDefinitionTest, StylesKeepTheirNumbersAndTheCustomStyleUsesItsCurve) {
    // The casts pin the numbers, so inserting or reordering a style before one of these makes the
    // test fail.
    EXPECT_EQ(static_cast<int>(Style::Cut), 0);
    EXPECT_EQ(static_cast<int>(Style::EaseInOut), 1);
    EXPECT_EQ(static_cast<int>(Style::HardOut), 5);
    EXPECT_EQ(static_cast<int>(Style::Custom), 7);
    // The curve reaches 1 at 0.5, so 0.25 gives 0.5; at 0.75, past its last key, the value holds
    // at 1.
    const CameraBlendDefinition custom(Style::Custom, 1.0f,
                                       Engine::AnimationCurve::Linear(0, 0, 0.5f, 1));
    EXPECT_FLOAT_EQ(custom.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(custom.Evaluate(0.75f), 1.0f);
    EXPECT_TRUE(CameraBlendDefinition(Style::Cut, 2.0f).IsCut());
    EXPECT_FALSE(CameraBlendDefinition().IsCut());
    EXPECT_FLOAT_EQ(CameraBlendDefinition().duration, 2.0f);
}

}  // namespace
