/*
 * Checks the overlay shown during a fight: its level label, opponent name, tutorial background,
 * inputs and restart button. The fixture builds the overlay by hand and leaves it inactive, so
 * tests that depend on its start-up call Show first. Most checks read the state of the parts after
 * a call; the restart test follows the click through to the game flow.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Menus/GameUI.h"
#include "tests/game/Menus/WorldScreensTestSupport.h"

namespace {

using MenusTesting::WorldScreensTest;

class GameUITest : public WorldScreensTest {
protected:
    GameUITest() {
        Engine::RectTransform& rect = Engine::UiFactory::CreateRect("GameUI", Root());
        // Inactive while it is assembled: its creation hook wires the restart button.
        rect.Owner().SetActive(false);
        Engine::Transform& parent = rect.GetTransform();
        overlay = rect.Owner().AddComponent<Menus::GameUI>();
        overlay->currentLevelText = Engine::UiFactory::CreateText("Level", parent, "");
        overlay->opponentName = Engine::UiFactory::CreateText("Opponent", parent, "");
        overlay->restartButton = Engine::UiFactory::CreateButton("RestartButton", parent);
        overlay->tutoBG = Engine::UiFactory::CreateRect("TutoBG", parent).Owner();
        overlay->inputs = Engine::UiFactory::CreateRect("Inputs", parent).Owner();
        // Lets a frame pass before the test body, so start hooks have run by the time a test sets
        // a level.
        Frames(1);
    }

    Engine::Ref<Menus::GameUI> overlay;
};

struct LevelCase {
    int savedIndex;
    const char* label;
    friend void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.label; }
};

class GameUILevelTest : public GameUITest, public ::testing::WithParamInterface<LevelCase> {};

// The game flow passes the saved index + 1.
TEST_P(GameUILevelTest, TheLevelLabelReadsTheLevelNumber) {
    const LevelCase c = GetParam();
    // The digits are passed alone, so the prefix in the expected label comes from the overlay:
    // saved index 9 gives "10", which must read "关卡 10".
    overlay->SetCurrentLevelText(std::to_string(c.savedIndex + 1));
    EXPECT_EQ(overlay->currentLevelText->GetText(), c.label);
}

INSTANTIATE_TEST_SUITE_P(Levels, GameUILevelTest,
                         ::testing::Values(LevelCase{0, "关卡 1"}, LevelCase{9, "关卡 10"},
                                           LevelCase{999, "关卡 1000"}));

TEST_F(GameUITest, ShowingTheOverlayHidesTheInputsUntilTheFightIsEntered) {
    // Switched on first, so that finding the inputs off after Show proves that Show turned them
    // off.
    overlay->ToggleInputs(true);
    overlay->Show();
    EXPECT_FALSE(overlay->inputs->ActiveSelf());
    overlay->ToggleInputs(true);
    EXPECT_TRUE(overlay->inputs->ActiveSelf());
}

TEST_F(GameUITest, TutorialRestartAndNameFollowTheirCalls) {
    overlay->Show();
    overlay->ShowTuto(true);
    EXPECT_TRUE(overlay->tutoBG->ActiveSelf());
    overlay->ShowTuto(false);
    EXPECT_FALSE(overlay->tutoBG->ActiveSelf());
    overlay->ToggleRestartButton(false);
    EXPECT_FALSE(overlay->restartButton->Owner().ActiveSelf());
    overlay->ToggleRestartButton(true);
    EXPECT_TRUE(overlay->restartButton->Owner().ActiveSelf());
    overlay->SetOpponentNameText("Jack");
    EXPECT_EQ(overlay->opponentName->GetText(), "Jack");
}

TEST_F(GameUITest, TheRestartButtonReplaysTheLevelWithoutProgress) {
    SetLevel(5);
    // Show has to precede the click, since the overlay was built inactive and the button is wired
    // by its creation hook.
    overlay->Show();
    overlay->ToggleRestartButton(true);
    overlay->restartButton->OnClick().Invoke();
    EXPECT_TRUE(Flow().restarted);
    // The saved index stays at 5: a restart marks the flow as restarted but does not advance it.
    EXPECT_EQ(Flow().PlayerLevel(), 5);
}

TEST_F(GameUITest, MissingPartsAreSkipped) {
    // The references are emptied before the first Show, so the start-up code meets the missing
    // button too. The test passes when the calls return.
    overlay->tutoBG = {};
    overlay->inputs = {};
    overlay->restartButton = {};
    overlay->currentLevelText = {};
    overlay->Show();
    overlay->ShowTuto(true);
    overlay->ToggleInputs(true);
    overlay->ToggleRestartButton(true);
    overlay->SetCurrentLevelText("1");
    overlay->Reload();
}

}  // namespace
