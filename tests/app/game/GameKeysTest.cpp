#include <gtest/gtest.h>

#include "app/GameButtons.h"
#include "app/GameKeys.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputFeed.h"
#include "engine/ui/Button.h"
#include "game/Game/AttackButton.h"
#include "tests/app/game/GameAppTest.h"

namespace {

using AppTesting::GameAppTest;
using Engine::InputFeed;
using Engine::Key;

class GameKeysTest : public GameAppTest {
protected:
    GameKeysTest() { app.GetSystem<App::GameKeys>(); }

    void Press(Key key) {
        InputFeed::KeyDown(key);
        Step();
    }
    void Release(Key key) {
        InputFeed::KeyUp(key);
        Step();
    }
    // From the splash screen to a running fight, with Enter on the start-up promotion's close
    // button and on the start prompt, and a first attack key for the tutorial.
    void EnterFightWithKeys() {
        // The start-up promotion covers the game first: Enter closes it.
        ASSERT_TRUE(StepUntil([] { return App::GameButtons::OverlayButton() != nullptr; }, 20.0));
        Press(Key::Return);
        Release(Key::Return);
        ASSERT_FALSE(App::GameButtons::OverlayShowing());
        ASSERT_TRUE(
            StepUntil([] { return App::GameButtons::ShownScreenKeyButton() != nullptr; }, 20.0));
        ASSERT_TRUE(IsShown(Screens().StartMenu()));
        Press(Key::Return);
        Release(Key::Return);
        ASSERT_TRUE(StepUntil([] { return App::GameButtons::TappableAttack(0) != nullptr; }, 5.0));
    }
    static int Attempts(int slot) {
        return Game::FightInput::Instance()->AttemptedAttackCounts[static_cast<size_t>(slot)];
    }
};

TEST_F(GameKeysTest, EnterTapsTheStartPromptAndTheFightBegins) {
    Begin();
    EnterFightWithKeys();
    EXPECT_TRUE(StepUntil([&] { return !IsShown(Screens().StartMenu()); }, 2.0));
    EXPECT_EQ(Game::FightInput::Instance()->attackButtons.size(),
              static_cast<size_t>(Game::FightInput::ButtonCount));
}

// A key is a finger on its button: the press shows while the key is held, the attack comes with
// the release, and holding the key does not repeat it.
TEST_F(GameKeysTest, AnAttackKeyPressesItsButtonWhileHeldAndAttacksOnce) {
    Begin(1);
    EnterFightWithKeys();
    // Once the start menu's exit no longer blocks the screen, as a finger would wait.
    ASSERT_TRUE(StepUntil(
        [] { return FightRunning() && !ZandorTools::Menus::MenuManager::Instance()->IsBlocked(); },
        5.0));
    const int before = Attempts(1);
    const Engine::Ref<Engine::Button> button = App::GameButtons::TappableAttack(1);
    ASSERT_TRUE(button.IsAlive());
    using State = Engine::Selectable::SelectionState;
    Press(Key::Alpha2);
    EXPECT_EQ(button.Get()->CurrentSelectionState(), State::Pressed);
    for (int i = 0; i < 30; ++i) {
        Step();
    }
    EXPECT_EQ(button.Get()->CurrentSelectionState(), State::Pressed);
    EXPECT_EQ(Attempts(1), before) << "nothing before the key comes up";
    Release(Key::Alpha2);
    EXPECT_EQ(Attempts(1), before + 1);
    EXPECT_NE(button.Get()->CurrentSelectionState(), State::Pressed);
    EXPECT_EQ(Attempts(0), 0);
    for (int i = 0; i < 10; ++i) {
        Step();
    }
    EXPECT_EQ(Attempts(1), before + 1);
}

TEST_F(GameKeysTest, KeysWithoutAButtonToPressDoNothing) {
    Begin();
    // The splash screen: no fight, no screen with a key button yet.
    Step();
    ASSERT_EQ(App::GameButtons::ShownScreenKeyButton(), nullptr);
    for (Key key : {Key::Alpha1, Key::Alpha4, Key::Return}) {
        Press(key);
        Release(key);
    }
    EXPECT_FALSE(app.IsQuitting());
    EXPECT_FALSE(FightRunning());
}

TEST_F(GameKeysTest, EscapeQuits) {
    Begin();
    Step();
    Press(Key::Escape);
    EXPECT_TRUE(app.IsQuitting());
}

}  // namespace
