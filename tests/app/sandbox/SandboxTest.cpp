/*
 * Builds the sandbox scene, runs engine frames and checks what comes of them: the two fighters,
 * the director that starts their attacks, the widgets, the camera and the screenshot sidecar. Key
 * events are fed in first and take effect in the frames run afterwards, so a test must step the
 * app before it looks at the result. The determinism test makes its own Application for each run
 * instead of using the fixture, because it has to choose the seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/Sandbox.h"
#include "app/SandboxFighter.h"
#include "app/SandboxHud.h"
#include "app/SparringDirector.h"
#include "engine/anim/RagdollController.h"
#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/InputFeed.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEventSystem.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"
#include "zandortools/CameraManager/CameraManager.h"
#include "zandortools/CameraManager/ManagedCamera.h"

namespace {

using App::Sandbox;
using App::SandboxFighter;

class SandboxTest : public Testing::EngineTest {
protected:
    // The base class is constructed first, so the engine is already there when Build makes the
    // scene, and the sandbox is destroyed before it.
    SandboxTest() : sandbox(Sandbox::Build()) {}

    // These accessors dereference without a check and are good only while the scene's objects
    // live.
    SandboxFighter& Red() { return *sandbox.red.Get(); }
    SandboxFighter& Blue() { return *sandbox.blue.Get(); }
    App::SparringDirector& Director() { return *sandbox.director.Get(); }
    App::SandboxHud& Hud() { return *sandbox.hud.Get(); }

    static glm::vec3 Hips(const SandboxFighter& fighter) {
        return fighter.HipsBody()->GetTransform().Position();
    }

    Sandbox sandbox;
};

TEST_F(SandboxTest, TheSceneHoldsTwoWholeFightersACameraAndEveryWidget) {
    for (SandboxFighter* fighter : {&Red(), &Blue()}) {
        // Twelve bodies drawn, plus both hands and both feet.
        EXPECT_EQ(fighter->Segments().size(), 16u) << fighter->Name();
        std::set<Engine::HumanBodyBones> bones;
        for (const auto& [bone, segment] : fighter->Segments()) {
            EXPECT_TRUE(segment.IsAlive());
            bones.insert(bone);
        }
        // The set drops repeats, so a bone drawn twice would leave it short of the full count.
        EXPECT_EQ(bones.size(), Engine::HumanBoneCount);
        ASSERT_NE(fighter->Ragdoll(), nullptr);
        // 16 segments but 12 bodies: the hands and feet are drawn without a body of their own.
        EXPECT_EQ(fighter->Ragdoll()->Rigidbodies().size(), 12u);
    }
    std::set<std::string> kinds;
    int buttons = 0;
    for (const App::SandboxHud::Widget& widget : Hud().Widgets()) {
        kinds.insert(widget.kind);
        buttons += widget.kind == "button" ? 1 : 0;
        EXPECT_TRUE(widget.rect.IsAlive()) << widget.name;
    }
    EXPECT_EQ(buttons, 4);
    // Compares sets, so each kind must occur at least once and no other kind may appear; only the
    // buttons are counted exactly.
    EXPECT_EQ(kinds, (std::set<std::string>{"bar", "button", "dropdown", "input", "raw", "scroll",
                                            "slider", "text", "toggle"}));

    // The camera manager opens on the wide view and blends to the gameplay view.
    auto* cameras = ZandorTools::CameraManager::CameraManager::Instance();
    ASSERT_NE(cameras, nullptr);
    ASSERT_NE(cameras->CurrentManagedCamera(), nullptr);
    EXPECT_EQ(cameras->CurrentManagedCamera()->Name(), "GameplayCam");
    // Gives the blend time to settle before positions on the screen are measured.
    app.RunFor(2.0);
    const Engine::Camera* camera = sandbox.camera.Get();
    ASSERT_NE(camera, nullptr);
    // Both fighters' chests are on the screen, the player's to the left.
    const glm::vec3 red = camera->WorldToScreenPoint(Red().ChestPosition());
    const glm::vec3 blue = camera->WorldToScreenPoint(Blue().ChestPosition());
    for (const glm::vec3& point : {red, blue}) {
        EXPECT_GT(point.z, 0.0f);
        EXPECT_GT(point.x, 0.0f);
        EXPECT_LT(point.x, static_cast<float>(camera->PixelWidth()));
        // The chests must lie in the middle half of the picture: between 180 and 540 on a height
        // of 720.
        EXPECT_GT(point.y, 0.25f * static_cast<float>(camera->PixelHeight()));
        EXPECT_LT(point.y, 0.75f * static_cast<float>(camera->PixelHeight()));
    }
    EXPECT_LT(red.x, blue.x);
}

TEST_F(SandboxTest, TheFightersSparStandingInsideTheArena) {
    int uprightFrames = 0;
    int frames = 0;
    // About 600 passes for ten seconds at 60 frames a second. `t` only counts the passes; it does
    // not set the length of a frame.
    for (double t = 0.0; t < 10.0; t += 1.0 / 60.0) {
        app.Frame();
        ++frames;
        for (SandboxFighter* fighter : {&Red(), &Blue()}) {
            const glm::vec3 hips = Hips(*fighter);
            ASSERT_TRUE(std::isfinite(hips.x) && std::isfinite(hips.y) && std::isfinite(hips.z));
            EXPECT_LT(std::abs(fighter->LineZ()), SandboxFighter::ArenaHalfLength);
            // Adds up to 2 per frame, one for each fighter who is not down and whose hips are
            // above 0.75.
            uprightFrames += !fighter->IsDown() && hips.y > 0.75f ? 1 : 0;
        }
    }
    EXPECT_GT(Red().HitsLanded(), 2);
    EXPECT_GT(Blue().HitsLanded(), 2);
    EXPECT_GT(Director().AutopilotTaps(), 3);
    // Standing most of the time: hits make them sway, not fall over.
    EXPECT_GT(uprightFrames, frames * 2 * 8 / 10);
}

TEST_F(SandboxTest, AKeyHeldPressesItsButtonAndItsReleaseAttacks) {
    // The delay is far longer than the test, so the autopilot cannot tap and confuse the press
    // count.
    Director().autopilotDelay = 1e9f;  // the keys alone
    app.RunFor(0.5);
    ASSERT_FALSE(Red().IsAttacking());
    Engine::InputFeed::KeyDown(Engine::Key::Alpha2);
    app.RunFor(0.1);
    // Held: the button is down (pressed state), no click yet.
    EXPECT_EQ(Director().PlayerPresses(), 0);
    EXPECT_FALSE(Red().IsAttacking());
    Engine::InputFeed::KeyUp(Engine::Key::Alpha2);
    app.Frame();
    app.Frame();
    EXPECT_EQ(Director().PlayerPresses(), 1);
    EXPECT_TRUE(Red().IsAttacking());
    // Slots count from 0, so key 2 belongs to slot 1.
    EXPECT_GT(Director().CooldownLeft(1), 0.0f);
    // A second press during the cooldown clicks but starts nothing.
    app.RunFor(1.0);
    // The second that has just passed lets the first attack finish; otherwise IsAttacking could
    // not tell a new attack from the old one. The cooldown must outlast that second for the test
    // to mean anything.
    Engine::InputFeed::KeyDown(Engine::Key::Alpha2);
    app.Frame();
    Engine::InputFeed::KeyUp(Engine::Key::Alpha2);
    app.RunFor(0.05);
    // PlayerPresses counts clicks, not attacks: it goes to 2 although nothing starts.
    EXPECT_EQ(Director().PlayerPresses(), 2);
    EXPECT_FALSE(Red().IsAttacking());
}

TEST_F(SandboxTest, EscapeQuits) {
    app.Frame();
    EXPECT_FALSE(app.IsQuitting());
    // Quitting comes with the key going down; no release is needed.
    Engine::InputFeed::KeyDown(Engine::Key::Escape);
    app.Frame();
    EXPECT_TRUE(app.IsQuitting());
}

TEST_F(SandboxTest, TheSettingsWidgetsChangeTheSkyTheTimeAndTheView) {
    app.Frame();
    Engine::Dropdown* sky = Hud().SkyDropdown();
    ASSERT_NE(sky, nullptr);
    // Entries count from 0, so this picks the third sky. The skybox has changed by the time the
    // call returns, without a frame in between.
    sky->Value(2);
    EXPECT_EQ(Engine::RenderSettings::Get().skybox.Name(), "Night");
    Engine::Toggle* slow = Hud().SlowMotionToggle();
    ASSERT_NE(slow, nullptr);
    slow->IsOn(true);
    app.RunFor(1.0);
    // How slow the slow motion gets is left open below 0.5, but switching it off must bring back
    // full speed.
    EXPECT_LT(Engine::Time::TimeScale(), 0.5f);
    slow->IsOn(false);
    app.RunFor(1.0);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(SandboxTest, TheScreenshotSidecarNamesEveryBoneAndWidget) {
    app.RunFor(1.5);
    TestSupport::TempDir directory("sidecar");
    const std::string path = (directory / "shot.json").string();
    ASSERT_TRUE(sandbox.WriteScreenshotInfo(path, 90));
    const auto info = nlohmann::json::parse(TestSupport::TempDir::ReadFile(path));
    EXPECT_EQ(info["frame"], 90);
    EXPECT_EQ(info["origin"], "bottom-left");
    ASSERT_EQ(info["fighters"].size(), 2u);
    for (const auto& fighter : info["fighters"]) {
        // All bones are listed, including the hands and feet that have no body.
        EXPECT_EQ(fighter["bones"].size(), Engine::HumanBoneCount);
        for (const auto& [bone, point] : fighter["bones"].items()) {
            // Stops before point[2] is read from an entry that is too short.
            ASSERT_EQ(point.size(), 3u) << bone;
            EXPECT_GT(point[2].get<double>(), 0.0) << bone << " is behind the camera";
        }
    }
    EXPECT_EQ(info["fighters"][0]["name"], "Red");
    EXPECT_EQ(info["widgets"].size(), Hud().Widgets().size());
}

// Everything random comes from the seeded engine source: the same seed, the same match.
TEST(SandboxDeterminism, TheSameSeedReplaysTheSameMatch) {
    auto run = [](uint64_t seed) {
        Engine::ApplicationSettings settings;
        // The seed has to be set before the settings are moved into the Application.
        settings.randomSeed = seed;
        // Declared before the sandbox so that it is destroyed after it.
        Engine::Application app(std::move(settings));
        Sandbox sandbox = Sandbox::Build();
        app.RunFor(6.0);
        // Holds health, hits and three coordinates per body for each fighter: with 12 bodies that
        // is 2 + 36 = 38 numbers, 76 for both.
        std::vector<float> state;
        for (const auto& ref : {sandbox.red, sandbox.blue}) {
            const SandboxFighter& fighter = *ref.Get();
            state.push_back(fighter.Health());
            state.push_back(static_cast<float>(fighter.HitsLanded()));
            for (const Engine::Rigidbody* body : fighter.Ragdoll()->Rigidbodies()) {
                const glm::vec3 p = body->Position();
                state.insert(state.end(), {p.x, p.y, p.z});
            }
        }
        return state;
    };
    const std::vector<float> first = run(7);
    // Compared exactly, with no tolerance, as a small drift would already mean that the replay had
    // diverged.
    EXPECT_EQ(run(7), first);
    // Shows that the seed matters: a match that ignored it would pass the check above just as
    // well.
    EXPECT_NE(run(8), first);
}

}  // namespace
