#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameBotStyleMemory.h"
#include "game/Game/Attack.h"
#include "game/Game/FightingStyle.h"

namespace {

using App::GameBotStyleMemory;

// Three styles (with an attack each) and a power-up (no attacks), named by one letter.
struct Styles {
    Game::Attack blow{"Blow"};
    Game::FightingStyle a{"A"}, b{"B"}, c{"C"}, p{"P"};

    Styles() {
        for (Game::FightingStyle* style : {&a, &b, &c}) {
            style->Attacks.push_back(&blow);
        }
    }
    const Game::FightingStyle* Named(char name) const {
        switch (name) {
            case 'A':
                return &a;
            case 'B':
                return &b;
            case 'C':
                return &c;
            case 'P':
                return &p;
        }
        return nullptr;
    }
};

struct Case {
    const char* name;
    // The fights played, in order: a style letter, then W (won) or L (lost).
    std::vector<std::string> fights;
    // The buttons offered: the start screen's style row, or the roll's cards.
    std::string offered;
    bool roll = false;
    // The offered entry the bot takes (-1: left to chance) and the one it will not take there
    // (-1: none).
    int take = -1;
    int avoid = -1;
};

class GameBotStyleMemoryTest : public ::testing::TestWithParam<Case> {};

TEST_P(GameBotStyleMemoryTest, ChoosesFromItsRecord) {
    const Case& rule = GetParam();
    Styles styles;
    GameBotStyleMemory memory;
    for (const std::string& fight : rule.fights) {
        memory.FightStarted(styles.Named(fight[0]));
        memory.FightEnded(fight[1] == 'W');
    }
    std::vector<const Game::FightingStyle*> offered;
    for (char name : std::string(rule.offered)) {
        offered.push_back(styles.Named(name));
    }
    const GameBotStyleMemory::Choice choice =
        rule.roll ? memory.ChooseCard(offered) : memory.ChooseStyle(offered);
    EXPECT_EQ(choice.take, rule.take);
    EXPECT_EQ(choice.avoid, rule.avoid);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, GameBotStyleMemoryTest,
    ::testing::Values(Case{"NoFightYetLeavesTheRowToChance", {}, "AB"},
                      Case{"AWonStyleIsKept", {"BW"}, "ABC", false, 1},
                      Case{"OneLossAfterAWinKeepsTheStyle", {"BW", "BL"}, "ABC", false, 1},
                      Case{"OneLossWithAFreshStyleKeepsIt", {"BL"}, "ABC", false, 1},
                      Case{"TwoLossesInARowDropTheStyle", {"BL", "BL"}, "ABC", false, -1, 1},
                      Case{"AWinBetweenLossesKeepsTheStyle", {"BL", "BW", "BL"}, "ABC", false, 1},
                      Case{"AfterTwoLossesTheStyleThatWonMostComesBack",
                           {"AW", "CW", "AW", "BL", "BL"},
                           "ABC",
                           false,
                           0},
                      Case{"LossesWithAnEarlierStyleDoNotCountAgainstTheNewOne",
                           {"AL", "AL", "BW"},
                           "AB",
                           false,
                           1},
                      Case{"AStyleTakenAwayLeavesTheRowToChance", {"BW"}, "A"},
                      Case{"WinningTakesThePowerUpCard", {"AW"}, "BPC", true, 1},
                      Case{"WinningWithoutAPowerUpCardLeavesTheRollToChance", {"AW"}, "BCB", true},
                      Case{"LosingLeavesTheRollToChance", {"AL", "AL"}, "BPC", true},
                      Case{"NoFightYetLeavesTheRollToChance", {}, "BPC", true}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

// A fight that ends without having begun (the bot started mid-fight) records nothing.
TEST(GameBotStyleMemory, AnEndWithoutABeginningRecordsNothing) {
    Styles styles;
    GameBotStyleMemory memory;
    memory.FightEnded(false);
    memory.FightStarted(styles.Named('A'));
    memory.FightEnded(true);
    memory.FightEnded(false);
    EXPECT_EQ(memory.Wins(&styles.a), 1);
    EXPECT_EQ(memory.LossesInARow(&styles.a), 0);
    EXPECT_TRUE(memory.Winning());
}

}  // namespace
