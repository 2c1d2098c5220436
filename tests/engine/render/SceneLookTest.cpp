/*
 * Checks the numbers behind a scene's look: sky colour by direction, fog by distance, ambient
 * light by surface normal, a light's direction and radiance, and the disc of a blob shadow. They
 * are computed on the CPU, so no picture is drawn. The sky stands alone, while the other tests use
 * the engine fixture for the shared settings and for scene objects. Much of the work is at the
 * edges, such as missing directions, an empty fog range or a destroyed target.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Objects.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Skybox.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::Color;

// Alpha is not compared.
void ExpectColorNear(Color actual, Color expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

TEST(SkyboxTest, TheGradientRunsFromBottomThroughTheHorizonToTheTop) {
    const Engine::Skybox sky("Day", {0, 0, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 1});
    ExpectColorNear(sky.ColorAt({0, 1, 0}), sky.top);
    // The length of 3 must not matter, so the direction is normalised or otherwise made
    // independent of its length.
    ExpectColorNear(sky.ColorAt({0, -3, 0}), sky.bottom);
    ExpectColorNear(sky.ColorAt({1, 0, 0}), sky.horizon);
    // Half way up is between the horizon and the top, nearer the top with a sharp horizon.
    const Color halfUp = sky.ColorAt({1, 1, 0});
    // Red is 1 at the white horizon and 0 at the top, so a value under 0.5 means the colour is
    // nearer the top.
    EXPECT_GT(halfUp.r, 0.0f);
    EXPECT_LT(halfUp.r, 0.5f);
    // Directions without a length or a number look at the horizon.
    ExpectColorNear(sky.ColorAt({0, 0, 0}), sky.horizon);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Comparisons such as less-than are false for NaN, so a plain check for a short vector would
    // let this one through.
    ExpectColorNear(sky.ColorAt({nan, nan, nan}), sky.horizon);
}

class SceneLookTest : public Testing::EngineTest {};

TEST_F(SceneLookTest, FogAndAmbientFollowTheSettings) {
    Engine::RenderSettings& settings = Engine::RenderSettings::Get();
    settings.fogStart = 10.0f;
    settings.fogEnd = 30.0f;
    EXPECT_EQ(settings.FogAmount(5.0f), 0.0f);
    // (20 - 10) / (30 - 10) = 0.5; the values on either side are held to 0 and 1.
    EXPECT_FLOAT_EQ(settings.FogAmount(20.0f), 0.5f);
    EXPECT_EQ(settings.FogAmount(1000.0f), 1.0f);
    settings.fogEnd = settings.fogStart;  // a wall of fog, not a division by zero
    EXPECT_EQ(settings.FogAmount(9.0f), 0.0f);
    EXPECT_EQ(settings.FogAmount(11.0f), 1.0f);
    settings.fog = false;
    EXPECT_EQ(settings.FogAmount(1000.0f), 0.0f);

    settings.ambientSky = {1, 1, 1, 1};
    settings.ambientGround = {0, 0, 0, 1};
    EXPECT_FLOAT_EQ(settings.AmbientFor({0, 1, 0}).x, 1.0f);
    EXPECT_FLOAT_EQ(settings.AmbientFor({0, -1, 0}).x, 0.0f);
    // A sideways normal is half way between up and down, so it gets an equal mix of sky and
    // ground.
    EXPECT_FLOAT_EQ(settings.AmbientFor({1, 0, 0}).x, 0.5f);
}

TEST_F(SceneLookTest, ALightShinesAlongItsForwardAxis) {
    auto& light = Engine::SceneObject::Create("Sun").AddComponent<Engine::Light>();
    // Straight down is parallel to a vertical up vector, the case in which their cross product
    // gives no side axis for a look-at rotation.
    light.GetTransform().LookAt({0.0f, -10.0f, 0.0f});
    EXPECT_LT(glm::distance(light.Direction(), glm::vec3(0, -1, 0)), 1e-5f);
    light.color = {1.0f, 0.5f, 0.25f, 1.0f};
    light.intensity = 2.0f;
    EXPECT_LT(glm::distance(light.Radiance(), glm::vec3(2.0f, 1.0f, 0.5f)), 1e-6f);
    light.intensity = -1.0f;
    // A negative intensity counts as zero, otherwise the light would take brightness away.
    EXPECT_EQ(light.Radiance(), glm::vec3(0.0f));
}

TEST_F(SceneLookTest, ABlobShadowShrinksAndFadesAsItsTargetRises) {
    Engine::SceneObject& hips = Engine::SceneObject::Create("Hips");
    auto& shadow = Engine::SceneObject::Create("Shadow").AddComponent<Engine::BlobShadow>();
    shadow.target = &hips;
    shadow.radius = 0.4f;
    shadow.opacity = 0.6f;
    shadow.floorHeight = 0.1f;
    shadow.restHeight = 1.0f;
    shadow.fadeHeight = 2.0f;

    // The target is 1.1 - 0.1 = 1.0 above the floor, exactly the rest height, so the disc is
    // whole. It takes x and z from the target and its height from the floor.
    hips.GetTransform().Position({2.0f, 1.1f, -3.0f});
    EXPECT_LT(glm::distance(shadow.DiscCenter(), glm::vec3(2.0f, 0.1f, -3.0f)), 1e-6f);
    EXPECT_FLOAT_EQ(shadow.DiscRadius(), 0.4f);
    EXPECT_FLOAT_EQ(shadow.DiscOpacity(), 0.6f);

    // Now 2.0 above the floor, which is 1.0 over the rest height and half of the fade height.
    // Opacity halves to 0.3, while the radius loses a quarter: 0.4 * 0.75 = 0.3.
    hips.GetTransform().Position({2.0f, 2.1f, -3.0f});
    EXPECT_FLOAT_EQ(shadow.DiscRadius(), 0.3f);
    EXPECT_FLOAT_EQ(shadow.DiscOpacity(), 0.3f);
    // Beyond the fade height the rise counts as complete: the opacity is 0, but the radius stops
    // at half, 0.2, and does not go on to zero or below.
    hips.GetTransform().Position({2.0f, 50.0f, -3.0f});
    EXPECT_FLOAT_EQ(shadow.DiscRadius(), 0.2f);
    EXPECT_FLOAT_EQ(shadow.DiscOpacity(), 0.0f);
    // Crouching below the rest height (or through the floor) keeps the disc whole.
    hips.GetTransform().Position({2.0f, -5.0f, -3.0f});
    EXPECT_FLOAT_EQ(shadow.DiscOpacity(), 0.6f);

    // Once the target is gone the shadow stays under its own object.
    shadow.GetTransform().Position({7.0f, 1.1f, 1.0f});
    Engine::Destroy(hips);
    Frames(1);
    EXPECT_LT(glm::distance(shadow.DiscCenter(), glm::vec3(7.0f, 0.1f, 1.0f)), 1e-6f);
    // The shadow's own object is also 1.1 high, at rest height over the floor, so the opacity is
    // back to full.
    EXPECT_FLOAT_EQ(shadow.DiscOpacity(), 0.6f);
}

}  // namespace
