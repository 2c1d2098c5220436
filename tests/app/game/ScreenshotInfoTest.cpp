/*
 * Checks the JSON text that App::ScreenshotInfo::Describe gives for a frame, once on the start
 * menu and once in a running fight. Each test steps the game until the wanted screen is up, parses
 * the text and compares it with the live engine: menu states, screen size, camera projections and
 * widget rectangles. No step is taken between Describe and the comparisons, so bodies and camera
 * still stand where they stood when the text was made.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/GameButtons.h"
#include "app/ScreenshotInfo.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/anim/RagdollController.h"
#include "engine/camera/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "game/Game/Fighter.h"
#include "tests/app/game/GameAppTest.h"

namespace {

using AppTesting::GameAppTest;
using nlohmann::json;

// Returns a pointer into `info`, which must outlive it, or null when no widget has that name; the
// tests use null to prove absence too. On a const json, operator[] cannot add a missing key, so
// "widgets" and each "name" must be present.
const json* Widget(const json& info, const std::string& name) {
    for (const json& widget : info["widgets"]) {
        if (widget["name"] == name) {
            return &widget;
        }
    }
    return nullptr;
}

// `rect` is x, y, width, height in the units of Engine::Screen. Touching the edge counts as
// inside: on a screen 100 wide, x 90 with width 10 passes and width 11 does not. An empty
// rectangle fails.
bool InsideScreen(const json& rect) {
    const double x = rect[0], y = rect[1], w = rect[2], h = rect[3];
    return w > 0 && h > 0 && x >= 0 && y >= 0 && x + w <= Engine::Screen::Width() &&
           y + h <= Engine::Screen::Height();
}

TEST_F(GameAppTest, TheSidecarOfTheStartMenuNamesItsPromptAndLabel) {
    Begin();
    ASSERT_TRUE(CloseStartPromotion());
    ASSERT_TRUE(
        StepUntil([] { return App::GameButtons::ShownScreenKeyButton() != nullptr; }, 20.0));
    // The frame number is only carried through to "frame"; 42 has nothing to do with how many
    // steps were run.
    const json info = json::parse(App::ScreenshotInfo::Describe(42));
    EXPECT_EQ(info["frame"], 42);
    EXPECT_EQ(info["screen"]["width"], Engine::Screen::Width());
    EXPECT_EQ(info["menus"]["StartMenu"], "Shown");
    EXPECT_EQ(info["menus"]["SplashScreen"], "Hidden");
    EXPECT_FALSE(info["fightRunning"].get<bool>());
    const json* prompt = Widget(info, "TapToStart");
    const json* label = Widget(info, "TapToStartLabel");
    ASSERT_NE(prompt, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(InsideScreen((*prompt)["rect"]));
    EXPECT_EQ((*label)["text"], "点击开始");
    // The label lies on its button.
    const double cx = (*label)["rect"][0].get<double>() + (*label)["rect"][2].get<double>() / 2;
    // The centre is the start plus half the size: y 100 with height 40 gives 120. Only the centre
    // has to lie within the prompt, so a label larger than its button would still pass.
    const double cy = (*label)["rect"][1].get<double>() + (*label)["rect"][3].get<double>() / 2;
    const json& rect = (*prompt)["rect"];
    EXPECT_GT(cx, rect[0].get<double>());
    EXPECT_LT(cx, rect[0].get<double>() + rect[2].get<double>());
    EXPECT_GT(cy, rect[1].get<double>());
    EXPECT_LT(cy, rect[1].get<double>() + rect[3].get<double>());
    // No attack buttons before the first fight.
    EXPECT_EQ(Widget(info, "AttackButton1"), nullptr);
}

// In a fight the sidecar says where the main camera shows every ragdoll body of both fighters
// (exactly where the camera projects them) and where the fight's widgets are.
TEST_F(GameAppTest, TheSidecarOfAFightProjectsEveryRagdollBodyAndNamesTheWidgets) {
    Begin(1);
    bot = std::make_unique<App::GameBot>(3);
    ASSERT_TRUE(StepUntil([] { return FightRunning(); }, 30.0));
    // The wait above ends as soon as the fight runs; sixty more steps move the description into
    // the fight itself.
    for (int i = 0; i < 60; ++i) {
        Step();
    }
    const json info = json::parse(App::ScreenshotInfo::Describe(7));
    EXPECT_TRUE(info["fightRunning"].get<bool>());
    EXPECT_EQ(info["menus"]["GameUI"], "Shown");
    ASSERT_EQ(info["fighters"].size(), 2u);
    const Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const Game::FightInput& input = *Game::FightInput::Instance();
    for (const json& entry : info["fighters"]) {
        // "side" decides which live fighter the entry is compared with; anything but "player" is
        // taken as the enemy.
        const bool player = entry["side"] == "player";
        const Game::Fighter& fighter =
            player ? *input.playerFighter.Get() : *input.enemyFighter.Get();
        EXPECT_EQ(entry["name"], fighter.Owner().Name());
        const Engine::RagdollController& ragdoll = *fighter.ragdoll.Get();
        EXPECT_EQ(entry["bodies"].size(), ragdoll.Rigidbodies().size());
        for (Engine::HumanBodyBones bone : Engine::HumanBones::All()) {
            const Engine::Rigidbody* body = ragdoll.GetBody(bone);
            // A humanoid bone need not have a body of its own, so bones without one are skipped.
            // The size check above catches entries for bodies that the ragdoll does not have.
            if (body == nullptr) {
                continue;
            }
            const json& point = entry["bodies"][std::string(Engine::HumanBones::Name(bone))];
            const glm::vec3 expected = camera->WorldToScreenPoint(body->GetTransform().Position());
            // The tolerance allows for rounding between float and JSON text. The third number is
            // the depth, positive in front of the camera.
            EXPECT_NEAR(point[0].get<double>(), expected.x, 1e-3);
            EXPECT_NEAR(point[1].get<double>(), expected.y, 1e-3);
            EXPECT_GT(point[2].get<double>(), 0.0) << "in front of the camera";
        }
        EXPECT_GE(entry["segments"].size(), entry["bodies"].size());
        for (const json& segment : entry["segments"]) {
            for (const json& channel : segment["color"]) {
                EXPECT_GE(channel.get<double>(), 0.0);
                EXPECT_LE(channel.get<double>(), 1.0);
            }
        }
    }
    EXPECT_EQ(info["fighters"][0]["side"], "player");
    std::set<std::string> names;
    for (const json& widget : info["widgets"]) {
        names.insert(widget["name"]);
        EXPECT_TRUE(InsideScreen(widget["rect"])) << widget["name"];
    }
    for (const char* name :
         {"AttackButton1", "AttackButton2", "AttackButton3", "AttackButton4", "AttackIcon1",
          "AttackCooldown4", "LevelLabel", "PlayerHealth", "OpponentHealth"}) {
        EXPECT_TRUE(names.count(name)) << name;
    }
    // Levels count from 0 inside the game and from 1 on the label: Begin(1) shows "关卡 2".
    EXPECT_EQ((*Widget(info, "LevelLabel"))["text"], "关卡 2");
    EXPECT_EQ(Widget(info, "TapToStart"), nullptr) << "the start menu is gone in a fight";
}

}  // namespace
