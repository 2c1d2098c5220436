/*
 * Plays whole fights through the real game scene on the manual clock and checks how each one ends:
 * a loss, a win and a minute of scripted taps. Begin must come first, as it loads the content and
 * the scene; EnterFight then waits for the start menu and starts with the default style. From
 * there the tests step frames, tap through Input() and read the outcome from the fighters, the
 * menus, the save file and the recorded analytics.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/RagdollController.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/AnalyticsEvent.h"
#include "engine/ui/Button.h"
#include "game/Game/GameSaveData.h"
#include "tests/content/scene/GameSceneTestFixture.h"
#include "zandortools/Chronos/Chronos.h"

namespace {

using GameSceneTesting::GameSceneTest;
using ZandorTools::Menus::Menu;

// The game is also not running before the fight begins, so a plain check would report the end at
// once. `started` latches the first running frame; the caller owns it, sets it to false and passes
// the same variable on each call.
bool FightOver(Game::GameManager& game, bool& started) {
    started = started || game.Running();
    return started && !game.Running();
}

// Counts exact name matches among design events only; an event of another kind with the same name
// adds nothing.
int CountDesign(const Engine::RecordingAnalyticsClient& analytics, const std::string& name) {
    int count = 0;
    for (const Engine::AnalyticsEvent& event : analytics.Events()) {
        count += event.kind == Engine::AnalyticsEvent::Kind::Design && event.name == name ? 1 : 0;
    }
    return count;
}

TEST_F(GameSceneTest, APlayerWhoNeverTapsLosesTheFirstLevelAfterTheTutorial) {
    // A save at level index 1 puts the player past the tutorial.
    Begin(1);
    EnterFight();
    ASSERT_TRUE(Game().Running());
    bool started = false;
    ASSERT_TRUE(RunUntil([&] { return FightOver(Game(), started); }, 400.0));
    EXPECT_LE(Input().playerFighter->hp, 0.0f);
    EXPECT_GT(Input().enemyFighter->hp, 0.0f);
    // The knock-out slows time at once.
    EXPECT_LT(ZandorTools::Chronos::Chronos::TimeScale(), 0.2f);
    // A loss leaves the level index where Begin put it, yet is still reported, exactly once.
    EXPECT_EQ(Game().PlayerLevel(), 1);
    EXPECT_EQ(CountDesign(*analytics, "custom_levelReport"), 1);
    // Replayed without the lose screen 3 s of real time later: the start menu comes back.
    EXPECT_TRUE(
        RunUntil([&] { return Screens().StartMenu()->State() == Menu::States::Shown; }, 10.0));
    EXPECT_NE(Screens().LooseMenu()->State(), Menu::States::Shown);
}

TEST_F(GameSceneTest, AWonFightAdvancesAndSavesTheLevelAndShowsTheGiftThenTheVictoryScreen) {
    // Level 0 writes no save file, so the game starts from the tutorial.
    Begin(0);
    EnterFight();
    // The tutorial opponent falls to the highlighted button alone.
    bool started = false;
    int frame = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            // RunUntil asks this before every frame, so the count rises once per frame and the
            // button is tapped on the 20th, 40th, 60th call and so on.
            if (++frame % 20 == 0) {
                Input().Attack(0);
            }
            return FightOver(Game(), started);
        },
        120.0));
    EXPECT_GT(Input().playerFighter->hp, 0.0f);
    EXPECT_EQ(Game().PlayerLevel(), 1);
    // Begin(0) wrote no save, so a successful load through a new object shows that the game itself
    // stored the level.
    Game::GameSaveData saved = Game::GameSaveData::Create(Game::GameSaveData::kSaveName);
    ASSERT_TRUE(saved.Load());
    EXPECT_EQ(saved.level, 1);
    EXPECT_EQ(CountDesign(*analytics, "custom_levelReport"), 1);
    // The first victory brings a gift first; once it is left, the victory screen.
    ASSERT_TRUE(
        RunUntil([&] { return Screens().GiftMenu()->State() == Menu::States::Shown; }, 10.0));
    EXPECT_NE(Screens().WinMenu()->State(), Menu::States::Shown);
    // The gift is left only after its button has appeared.
    ASSERT_TRUE(
        RunUntil([&] { return Screens().GiftMenu()->loseItBtn->Owner().ActiveSelf(); }, 3.0));
    Screens().GiftMenu()->OnBtnContinue();
    EXPECT_TRUE(
        RunUntil([&] { return Screens().WinMenu()->State() == Menu::States::Shown; }, 10.0));
    EXPECT_FALSE(haptics->Calls().empty());
}

// A scripted fight replays bit for bit: the same seed and the same taps leave the fighters in
// the same state after a minute, in every build of the game.
TEST_F(GameSceneTest, AScriptedFightHashesToTheSameStateEveryRun) {
    Begin(1);
    EnterFight();
    int frame = 0;
    const int frames = 60 * 60;
    for (; frame < frames; ++frame) {
        if (frame % 25 == 0) {
            // The taps cycle through four buttons: frame 0 taps 0, frame 25 taps 1, 50 taps 2, 75
            // taps 3 and 100 taps 0 again.
            Input().Attack((frame / 25) % 4);
        }
        // A fight may end within the minute, so these two screens are left as soon as they show
        // and the taps go on into the next fight.
        if (Screens().WinMenu()->State() == Menu::States::Shown) {
            Screens().WinMenu()->Next();
        }
        if (Screens().StartMenu()->State() == Menu::States::Shown) {
            Screens().StartMenu()->StartWithDefaultStyle();
        }
        Frames(1);
    }
    // The hash depends on the order of the values as well as on the values, so adding, dropping or
    // reordering an Add changes the result.
    GameSceneTesting::StateHash hash;
    hash.Add(Game().PlayerLevel());
    for (Game::Fighter* fighter : {Input().playerFighter.Get(), Input().enemyFighter.Get()}) {
        ASSERT_NE(fighter, nullptr);
        hash.Add(fighter->hp);
        hash.Add(fighter->comboCounter);
        const glm::vec3 position = fighter->GetTransform().Position();
        hash.Add(position.x);
        hash.Add(position.y);
        hash.Add(position.z);
        for (Engine::Rigidbody* body : fighter->ragdoll->Rigidbodies()) {
            const glm::vec3 p = body->Position();
            hash.Add(p.x);
            hash.Add(p.y);
            hash.Add(p.z);
        }
    }
    // Tied to the tap script, the frame count and the hashed fields above: changing one of them on
    // purpose means taking the new value from the failure message.
    constexpr uint64_t expected = 5330206846470591269ull;
    EXPECT_EQ(hash.Value(), expected) << "state hash " << hash.Value();
}

}  // namespace
