/*
 * Checks how a Camera converts between world, screen and viewport points, and how its lens, target
 * texture and matrix override change that. Screen points count pixels from the bottom left,
 * viewport points run from 0 to 1, and in both z is the distance along the camera's forward axis.
 * Unless a size or texture is set, the numbers rest on the default 946 by 2048 pixels, whose
 * centre is (473, 1024). Conversions read the transform at the time of the call, so tests move the
 * camera first and no frame has to run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <ostream>

#include "engine/camera/Camera.h"
#include "engine/camera/RenderTexture.h"
#include "engine/core/Objects.h"
#include "engine/math/Rotation.h"
#include "tests/engine/camera/CameraTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

using CameraTesting::D;
using CameraTesting::Near;
using Engine::Camera;

class CameraTest : public Testing::EngineTest {
protected:
    // The defaults give a camera that is not tagged as main, so tests of Main() must pass the tag
    // themselves.
    Camera& MakeCamera(const char* name = "Camera", const char* tag = "Untagged") {
        Engine::SceneObject& object = Engine::SceneObject::Create(name);
        object.Tag(tag);
        return object.AddComponent<Camera>();
    }
};

TEST_F(CameraTest, DefaultsDescribeAPortraitPhoneCamera) {
    Camera& camera = MakeCamera();
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 60.0f);
    EXPECT_EQ(camera.PixelWidth(), 946);
    EXPECT_EQ(camera.PixelHeight(), 2048);
    EXPECT_FLOAT_EQ(camera.Aspect(), 946.0f / 2048.0f);
    EXPECT_FALSE(camera.Orthographic());
    EXPECT_EQ(camera.targetTexture, nullptr);
}

TEST_F(CameraTest, APointStraightAheadLandsMidScreenAtItsDistance) {
    Camera& camera = MakeCamera();
    Engine::Transform& transform = camera.GetTransform();
    transform.Position({1.0f, 2.0f, 3.0f});
    // Pitch and yaw are both set, so a wrong rotation order or axis would move the point off
    // centre.
    transform.Rotation(Engine::Rotation::FromEuler({10.0f, 90.0f, 0.0f}));
    const glm::vec3 ahead = transform.Position() + transform.Forward() * 10.0f;
    EXPECT_TRUE(Near(camera.WorldToScreenPoint(ahead), {473.0f, 1024.0f, 10.0f}, 1e-3f));
    EXPECT_TRUE(Near(camera.WorldToViewportPoint(ahead), {0.5f, 0.5f, 10.0f}, 1e-5f));
}

TEST_F(CameraTest, ScreenAxesFollowTheCameraRightAndUp) {
    // Unrotated camera at the origin looking along +z: world +x is screen right, +y screen up,
    // and a point on the top edge of the vertical field of view lands on the top pixel row.
    Camera& camera = MakeCamera();
    // Half of the 60 degree field of view is 30 degrees, so at distance 5 the top edge lies 5 ×
    // tan 30° = 2.89 units up.
    const float edge = 5.0f * std::tan(glm::radians(30.0f));
    EXPECT_TRUE(
        Near(camera.WorldToScreenPoint({0.0f, edge, 5.0f}), {473.0f, 2048.0f, 5.0f}, 1e-2f));
    EXPECT_GT(camera.WorldToScreenPoint({1.0f, 0.0f, 5.0f}).x, 473.0f);
    EXPECT_LT(camera.WorldToScreenPoint({0.0f, -1.0f, 5.0f}).y, 1024.0f);
    // Behind the camera the distance is negative.
    EXPECT_FLOAT_EQ(camera.WorldToScreenPoint({0.0f, 0.0f, -4.0f}).z, -4.0f);
}

struct RoundTripCase {
    bool orthographic;
    // x and y in pixels, z as the distance from the camera.
    glm::vec3 screen;
    friend void PrintTo(const RoundTripCase& c, std::ostream* out) {
        *out << "orthographic=" << (c.orthographic ? "true" : "false") << " "
             << "screen=" << c.screen.x << "," << c.screen.y << "," << c.screen.z;
    }
};

class CameraRoundTripTest : public CameraTest,
                            public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(CameraRoundTripTest, ScreenToWorldAndBackGivesTheSamePoint) {
    Camera& camera = MakeCamera();
    camera.Orthographic(GetParam().orthographic);
    camera.GetTransform().Position({-3.0f, 4.0f, 7.0f});
    camera.GetTransform().Rotation(Engine::Rotation::FromEuler({-20.0f, 135.0f, 5.0f}));
    const glm::vec3 screen = GetParam().screen;
    const glm::vec3 world = camera.ScreenToWorldPoint(screen);
    // Float precision: about a hundredth of a pixel, a little more far away.
    EXPECT_TRUE(Near(camera.WorldToScreenPoint(world), screen, 1e-2f + 1e-4f * screen.z));
    const glm::vec3 viewport = camera.WorldToViewportPoint(world);
    EXPECT_TRUE(Near(camera.ViewportToWorldPoint(viewport), world, 1e-3f * (1.0f + screen.z)));
    // The distance is measured along the camera's forward axis.
    const glm::vec3 offset = world - camera.GetTransform().Position();
    // Projecting the offset on the forward axis tells this depth from the straight-line distance,
    // which is longer for points off centre.
    EXPECT_NEAR(D(glm::dot(offset, camera.GetTransform().Forward())), D(screen.z),
                1e-3 * (1.0 + D(screen.z)));
}

// Covers the centre, two opposite corners and uneven points, at distances from 0.5 to 250, in both
// projections.
INSTANTIATE_TEST_SUITE_P(Points, CameraRoundTripTest,
                         ::testing::Values(RoundTripCase{false, {473.0f, 1024.0f, 10.0f}},
                                           RoundTripCase{false, {0.0f, 0.0f, 1.0f}},
                                           RoundTripCase{false, {946.0f, 2048.0f, 250.0f}},
                                           RoundTripCase{false, {100.0f, 1900.0f, 0.5f}},
                                           RoundTripCase{true, {20.0f, 300.0f, 3.0f}},
                                           RoundTripCase{true, {900.0f, 2000.0f, 40.0f}}));

TEST_F(CameraTest, ScreenPointToRayStartsOnTheNearPlaneAndPassesThroughThePoint) {
    Camera& camera = MakeCamera();
    camera.GetTransform().Position({0.0f, 1.0f, 0.0f});
    camera.GetTransform().Rotation(Engine::Rotation::FromEuler({0.0f, -90.0f, 0.0f}));
    const Engine::Ray centre = camera.ScreenPointToRay({473.0f, 1024.0f, 0.0f});
    EXPECT_TRUE(Near(centre.direction, camera.GetTransform().Forward(), 1e-5f));
    // The near plane is 0.3 units ahead by default, and the ray starts there, not at the camera's
    // position.
    EXPECT_TRUE(Near(centre.origin, glm::vec3(0.0f, 1.0f, 0.0f) + centre.direction * 0.3f, 1e-5f));

    const glm::vec3 screen(800.0f, 150.0f, 12.0f);
    const Engine::Ray ray = camera.ScreenPointToRay(screen);
    const glm::vec3 target = camera.ScreenToWorldPoint(screen);
    // An off-centre ray starts elsewhere on the near plane, so the direction is taken from its own
    // origin. Measured from the camera's position, the check would not cover where the ray starts.
    const glm::vec3 towards = glm::normalize(target - ray.origin);
    EXPECT_TRUE(Near(towards, ray.direction, 1e-4f));
    EXPECT_NEAR(D(glm::length(ray.direction)), 1.0, 1e-6);
}

TEST_F(CameraTest, ATargetTextureGivesThePixelSize) {
    Camera& camera = MakeCamera();
    // A local that the camera is pointed at, so the target is set back to null before the texture
    // goes out of scope.
    Engine::RenderTexture picture(512, 256, "ItemPicture");
    camera.targetTexture = &picture;
    // The texture's size replaces the camera's own: 512 / 256 gives aspect 2, and the centre moves
    // to (256, 128).
    EXPECT_EQ(camera.PixelWidth(), 512);
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
    EXPECT_TRUE(Near(camera.WorldToScreenPoint({0.0f, 0.0f, 3.0f}), {256.0f, 128.0f, 3.0f}, 1e-3f));
    camera.targetTexture = nullptr;
    camera.PixelSize(1920, 1080);
    EXPECT_EQ(camera.PixelHeight(), 1080);
    camera.PixelSize(0, -5);  // refused sizes count as one pixel
    EXPECT_EQ(camera.PixelWidth(), 1);
}

TEST_F(CameraTest, MatricesAgreeWithTheConversions) {
    Camera& camera = MakeCamera();
    camera.GetTransform().Position({2.0f, 0.0f, -1.0f});
    camera.GetTransform().Rotation(Engine::Rotation::FromEuler({0.0f, 30.0f, 0.0f}));
    const glm::vec3 world(4.0f, 1.0f, 6.0f);
    const glm::vec4 clip =
        camera.ProjectionMatrix() * camera.WorldToCameraMatrix() * glm::vec4(world, 1.0f);
    // Dividing by w gives coordinates from -1 to 1, which (ndc + 1) / 2 maps to the viewport's 0
    // to 1. Depth is left out of the comparison because the viewport's z is a distance and clip
    // depth is not.
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const glm::vec3 viewport = camera.WorldToViewportPoint(world);
    EXPECT_TRUE(
        Near(glm::vec3((ndc + 1.0f) * 0.5f, 0.0f), glm::vec3(glm::vec2(viewport), 0.0f), 1e-5f));
    // The two matrices must be inverses, so applying both returns the world point.
    const glm::mat4 identity = camera.CameraToWorldMatrix() * camera.WorldToCameraMatrix();
    EXPECT_TRUE(Near(glm::vec3(identity * glm::vec4(world, 1.0f)), world, 1e-4f));
}

TEST_F(CameraTest, AWorldToCameraOverrideDrivesTheViewUntilReset) {
    Camera& camera = MakeCamera();
    const glm::vec3 ahead(0.0f, 0.0f, 10.0f);
    // The view moved one unit right: the point ahead now appears left of centre.
    const glm::mat4 shifted = glm::translate(glm::mat4(1.0f), glm::vec3(-1.0f, 0.0f, 0.0f)) *
                              camera.WorldToCameraMatrix();
    camera.WorldToCameraMatrix(shifted);
    EXPECT_TRUE(camera.HasWorldToCameraOverride());
    EXPECT_LT(camera.WorldToScreenPoint(ahead).x, 473.0f);
    camera.GetTransform().Position({0.0f, 5.0f, 0.0f});  // the override ignores the transform
    // Five units higher, the camera would see the point below centre; staying at 1024 shows that
    // the moved transform has no effect yet.
    EXPECT_NEAR(D(camera.WorldToScreenPoint(ahead).y), 1024.0, 1e-2);
    camera.ResetWorldToCameraMatrix();
    EXPECT_FALSE(camera.HasWorldToCameraOverride());
    // After the reset the view comes from the transform again, including the move made while the
    // override was set.
    EXPECT_LT(camera.WorldToScreenPoint(ahead).y, 1024.0f);
}

// Each step adds or switches off one camera, so the expected answer depends on the cameras left by
// the steps before it.
TEST_F(CameraTest, MainIsTheFirstLiveCameraTaggedMainCameraElseTheFirstLiveCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& plain = MakeCamera("Preview");
    EXPECT_EQ(Camera::Main(), &plain);
    Camera& disabledMain = MakeCamera("Old Main", Camera::MainCameraTag);
    // The tag alone is not enough: a disabled camera is passed over, and the untagged live one
    // still wins.
    disabledMain.Enabled(false);
    EXPECT_EQ(Camera::Main(), &plain);
    Camera& main = MakeCamera("Main Camera", Camera::MainCameraTag);
    EXPECT_EQ(Camera::Main(), &main);
    main.Owner().SetActive(false);
    EXPECT_EQ(Camera::Main(), &plain);
    // The disabled camera and the one on the inactive object are not listed, which leaves the
    // untagged one.
    EXPECT_EQ(Camera::AllCameras().size(), 1U);
}

TEST_F(CameraTest, LensSettersRefuseBrokenValues) {
    Camera& camera = MakeCamera();
    camera.FieldOfView(500.0f);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 179.0f);
    // NaN can't be clamped by comparison, so it needs its own handling; the field of view remains
    // at 179.
    camera.FieldOfView(std::nanf(""));
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 179.0f);
    camera.NearClipPlane(-1.0f);
    EXPECT_GT(camera.NearClipPlane(), 0.0f);
    camera.FarClipPlane(0.0f);  // a far plane before the near one still projects
    const glm::mat4 projection = camera.ProjectionMatrix();
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            // A perspective matrix divides by the difference between near and far, so equal planes
            // would put infinity or NaN in it.
            EXPECT_TRUE(std::isfinite(projection[column][row]));
        }
    }
}

}  // namespace
