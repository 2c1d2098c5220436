/*
 * Drives the fight's attack buttons and the menus around them through a booted game, then checks
 * what the player sees, what gets counted and what gets reported. A test writes its save before
 * Boot when it needs a particular level, starts a fight to have the button panel built, taps, and
 * advances time with RunFor. Cooldowns run on that time, so the waits are picked to land just
 * before or just after the moment a button is ready. Taps raise attempt counts at once, while a
 * tap on a cooling button waits in a single buffer slot and is performed later. The second half
 * covers level entry: which screen opens, which opponent name is used and how often a knock-out is
 * reported.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/CustomFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Game/AttackButton.h"
#include "game/Game/FightInput.h"
#include "tests/game/Game/FightSceneTest.h"

namespace {

using Engine::CustomFields;
using FightTesting::FightSceneTest;

// The helpers look everything up again on each call because starting a fight rebuilds the panel; a
// button reference kept from an earlier fight would point at a button that has been replaced.
class FightInputTest : public FightSceneTest {
protected:
    Engine::Transform& Panel() { return gameUI->fightInputs->GetTransform(); }
    // The index is not checked, so a fight must have built the buttons first and the index must be
    // below attackButtons.size(). Tests with fewer than four attacks assert the size before using
    // it.
    Game::AttackButton& Button(int index) {
        return *Input().attackButtons[static_cast<size_t>(index)].Get();
    }
    // A tap on the button (its view raises OnDown, cooling or not).
    void Tap(int index) { Button(index).OnTap(); }
    // A click on its UI button, which a cooling button refuses.
    void Click(int index) { Button(index).button->Press(); }
    bool Shown(int index) { return Button(index).Owner().ActiveSelf(); }
    bool HintShown(int index) { return Button(index).tutoUi->ActiveSelf(); }
    std::string Opponent() { return gameUI->opponentName->GetText(); }
};

TEST_F(FightInputTest, AStyleWithTwoAttacksGetsTwoButtonsAndTwoPlaceholders) {
    Boot();
    QuietComputer();
    StartFight(boxing);
    ASSERT_EQ(Panel().ChildCount(), 4u);
    ASSERT_EQ(Input().attackButtons.size(), 2u);
    EXPECT_EQ(Panel().GetChild(0)->Owner().GetComponent<Game::AttackButton>(), &Button(0));
    EXPECT_EQ(Panel().GetChild(1)->Owner().GetComponent<Game::AttackButton>(), &Button(1));
    // Two attacks leave entries 2 and 3 as fillers: they have no AttackButton component and do not
    // appear in attackButtons, which is why the panel counts 4 children but the list holds 2.
    for (size_t i = 2; i < 4; ++i) {
        EXPECT_EQ(Panel().GetChild(i)->Owner().GetComponent<Game::AttackButton>(), nullptr);
        EXPECT_EQ(Panel().GetChild(i)->Owner().Name(), "EmptyButton");
    }
    EXPECT_EQ(Button(0).attackName->GetText(), "Jab");
    EXPECT_EQ(Button(1).attackName->GetText(), "Kick");
    EXPECT_TRUE(Shown(0));
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(HintShown(0));
    EXPECT_TRUE(Flow().Running());
    EXPECT_TRUE(gameUI->inputs->ActiveSelf());
    EXPECT_FALSE(startMenu->IsShownOrAlmost());

    // A second fight rebuilds the panel: still four entries.
    StartFight(karate);
    // Four attacks need no fillers, so 4 children and 4 buttons. Leftovers from the boxing fight
    // would push the child count above 4.
    EXPECT_EQ(Panel().ChildCount(), 4u);
    EXPECT_EQ(Input().attackButtons.size(), 4u);
}

TEST_F(FightInputTest, TheLevelReportListsTheStylesAttacksInItsFixedOrder) {
    WriteSave(R"({"level":2})");
    Boot();
    QuietComputer();
    StartFight(boxing);
    // Timeline: jab at 0 s, a second jab tap at 0.2 s that waits until 1 s, then a kick at 1.6 s.
    // That gives 2 attempts and 2 performed for the jab, 1 and 1 for the kick.
    Tap(0);
    RunFor(0.2);
    Tap(0);  // cooling: counted as an attempt, performed when the cooldown ends at 1 s
    RunFor(1.4);
    Tap(1);
    RunFor(0.1);
    // Capturing starts right before the knock-out so that the report's lines come first among the
    // captured Info messages; the comparison below relies on that.
    Engine::LogCapture log;
    // Damage equal to the remaining hp ends the fight. No time is run afterwards, so the report
    // has to be sent within this call.
    Computer()->HurtBody(Computer()->hp, 0.0f, false);

    const std::vector<Engine::AnalyticsEvent> reports = DesignEvents("custom_levelReport");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports.front().value, 0.0f);
    // Each field is flattened to key, type and value, so one comparison checks the order, the
    // values and whether a number was sent as an int or as text. A field holding neither type
    // makes std::get throw and fails the test.
    std::vector<std::string> fields;
    for (const CustomFields::Field& field : reports.front().fields.Fields()) {
        fields.push_back(field.key + "=" +
                         (std::holds_alternative<int>(field.value)
                              ? "int " + std::to_string(std::get<int>(field.value))
                              : "text " + std::get<std::string>(field.value)));
    }
    EXPECT_EQ(fields, (std::vector<std::string>{
                          "level_index=int 2", "level_id=text L2", "style_name=text Boxing",
                          "attack_1_name=text Jab", "attack_2_name=text Kick",
                          "attack_1_attempts=int 2", "attack_2_attempts=int 1",
                          "attack_1_performed=int 2", "attack_2_performed=int 1"}));
    const std::vector<std::string> lines = log.Messages(Engine::LogLevel::Info);
    const std::vector<std::string> expectedLines{
        "level_index - 2",       "level_id - L2",          "style_name - Boxing",
        "attack_1_name - Jab",   "attack_2_name - Kick",   "attack_1_attempts - 2",
        "attack_2_attempts - 1", "attack_1_performed - 2", "attack_2_performed - 1"};
    // Compares just the leading lines, so later Info messages are allowed. The min keeps the range
    // inside the vector when too few lines were logged; the shorter result then fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(std::vector<std::string>(
                  lines.begin(),
                  lines.begin() + static_cast<long>(std::min(lines.size(), expectedLines.size()))),
              expectedLines);
}

TEST_F(FightInputTest, TheCountersStartAgainWithEveryFight) {
    BootIntoFight();
    Tap(0);
    // The arrays have four slots whatever the number of buttons, so unused slots must stay at 0.
    EXPECT_EQ(Input().AttemptedAttackCounts, (std::array<int, 4>{1, 0, 0, 0}));
    EXPECT_EQ(Input().PerformedAttackCounts, (std::array<int, 4>{1, 0, 0, 0}));
    StartFight(karate);
    EXPECT_EQ(Input().AttemptedAttackCounts, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(Input().PerformedAttackCounts, (std::array<int, 4>{0, 0, 0, 0}));
}

// Timeline: button 0 cools from 0 to 1 s and button 1 from 0.6 to 2.1 s. The three extra taps come
// at 0.7 s, and the checks after them are at 1.1, 2.0 and 2.2 s.
TEST_F(FightInputTest, OnlyTheLastTapOnACoolingButtonIsKeptAndFiresWhenItCoolsDown) {
    BootIntoFight();
    Tap(0);  // jab: button cools 1 s
    RunFor(0.6);
    Tap(1);  // kick: button cools 1.5 s, until 2.1 s
    ASSERT_EQ(Input().PerformedAttackCounts, (std::array<int, 4>{1, 1, 0, 0}));
    EXPECT_FALSE(Button(0).interactable);
    EXPECT_FALSE(Button(1).interactable);
    // The cooldown has to reach the UI button as well as the AttackButton's own flag, since a
    // click goes through the former and a tap through the latter's component.
    EXPECT_FALSE(Button(1).button->Interactable());
    RunFor(0.1);
    // The slider shows the share of the cooldown still to run: at 0.7 s button 1 has 1.4 of its
    // 1.5 s left, about 0.93. It is back at 0 once the button is ready.
    EXPECT_GT(Button(1).slider->Value(), 0.8f);
    Tap(0);
    Tap(0);
    Tap(1);
    // The buffer holds the index of one button, so the tap on button 1 overwrites the two on
    // button 0.
    EXPECT_EQ(Input().buffer, 1);
    // Button 0 cools down at 1 s: its taps were replaced by the later one on button 1.
    RunFor(0.4);
    EXPECT_TRUE(Button(0).interactable);
    EXPECT_FLOAT_EQ(Button(0).slider->Value(), 0.0f);
    EXPECT_EQ(Input().PerformedAttackCounts, (std::array<int, 4>{1, 1, 0, 0}));
    // Button 1 cools down at 2.1 s and fires the kept tap.
    RunFor(0.9);
    // At 2.0 s the kick is still cooling, so nothing may have fired; the next check at 2.2 s is
    // just past the end of the cooldown.
    EXPECT_EQ(Input().PerformedAttackCounts, (std::array<int, 4>{1, 1, 0, 0}));
    RunFor(0.2);
    EXPECT_EQ(Input().PerformedAttackCounts, (std::array<int, 4>{1, 2, 0, 0}));
    // -1 means no tap is waiting. Firing must clear the slot, or the same tap would be performed
    // again after the next cooldown.
    EXPECT_EQ(Input().buffer, -1);
    EXPECT_EQ(Player()->currentAttack, kick);
    // Replaced taps still count as attempts: button 0 was tapped 1 + 2 times and button 1 was
    // tapped 1 + 1 times, though button 0 performed once.
    EXPECT_EQ(Input().AttemptedAttackCounts, (std::array<int, 4>{3, 2, 0, 0}));
}

TEST_F(FightInputTest, AKeptTapIsDroppedWhenTheFightEndsFirst) {
    BootIntoFight();
    Tap(0);
    RunFor(0.2);
    Tap(0);
    ASSERT_EQ(Input().buffer, 0);
    // The fight ends at 0.2 s with the tap still waiting. The run to 1.2 s passes the 1 s mark at
    // which it would otherwise have fired.
    Flow().EndGame(true, false);
    RunFor(1.0);
    EXPECT_EQ(Input().PerformedAttackCounts, (std::array<int, 4>{1, 0, 0, 0}));
    // The button stays unusable until the next fight rebuilds the buttons.
    EXPECT_FALSE(Button(0).interactable);
}

TEST_F(FightInputTest, TheTutorialShowsOneButtonAndStartsTheFightWithTheFirstTap) {
    // One owned style on the tutorial level: its buttons are the level's own attacks.
    WriteSave(R"({"level":0,"fightingStyles":[1]})");
    Boot();
    QuietComputer();
    EXPECT_TRUE(Input().tuto);
    EXPECT_TRUE(gameUI->tutoBG->ActiveSelf());
    ASSERT_TRUE(startMenu->IsShownOrAlmost());
    startMenu->tapToStart->Press();
    // Pressing start builds the buttons without starting the fight. Three attacks plus one filler
    // make the panel's 4 entries.
    ASSERT_EQ(Input().attackButtons.size(), 3u);
    EXPECT_EQ(Panel().ChildCount(), 4u);
    EXPECT_EQ(Button(2).attackName->GetText(), "Uppercut");
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Shown(2));
    EXPECT_TRUE(HintShown(1));
    EXPECT_FALSE(HintShown(0));
    // The buttons exist but the fight is held back, and no start event is sent. The second without
    // input that follows shows that time alone does not start it.
    EXPECT_FALSE(Flow().Running());
    EXPECT_EQ(CountEvents("Start:Level_0001"), 0);
    RunFor(1.0);
    EXPECT_FALSE(Flow().Running());

    // Uses Click rather than Tap so that the first move goes through the UI button. This one press
    // starts the fight, sends the start event, performs the kick and ends the tutorial.
    Click(1);
    EXPECT_TRUE(Flow().Running());
    EXPECT_EQ(CountEvents("Start:Level_0001"), 1);
    EXPECT_EQ(Player()->currentAttack, kick);
    EXPECT_FALSE(Input().tuto);
    // After that attack's cooldown every button shows and the hints are gone.
    RunFor(1.6);
    // The kick cools for 1.5 s, so 1.6 s is just enough for the hidden buttons to appear.
    EXPECT_TRUE(Button(1).interactable);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Shown(i)) << i;
        EXPECT_FALSE(HintShown(i)) << i;
    }
    EXPECT_FALSE(gameUI->tutoBG->ActiveSelf());
    EXPECT_FALSE(gameUI->newStyle->ActiveSelf());
    // Later taps use the level's attacks too.
    Tap(2);
    EXPECT_EQ(Player()->currentAttack, uppercut);
    // Still 1: the start event belongs to the fight's first tap, not to later ones.
    EXPECT_EQ(CountEvents("Start:Level_0001"), 1);
}

TEST_F(FightInputTest, ThePlayerWithSeveralStylesSkipsTheTutorial) {
    Boot();
    // The tutorial is already ruled out after loading, before a fight starts, and the fight then
    // runs without waiting for a tap.
    EXPECT_FALSE(Input().tuto);
    EXPECT_FALSE(gameUI->tutoBG->ActiveSelf());
    StartFight(boxing);
    EXPECT_EQ(Input().attackButtons.size(), 2u);
    EXPECT_TRUE(Flow().Running());
}

struct OpponentNameCase {
    int level;
    size_t altNames;
    const char* expected;
    // GoogleTest finds this by argument-dependent lookup and uses it to describe the case when a
    // test fails.
    friend void PrintTo(const OpponentNameCase& c, std::ostream* out) {
        *out << "level " << c.level << " of " << c.altNames << " names: " << c.expected;
    }
};

class FightInputNameTest : public FightInputTest,
                           public ::testing::WithParamInterface<OpponentNameCase> {};

TEST_P(FightInputNameTest, TheOpponentTakesAnAlternativeNameEveryTwelveLevelsFromSixteen) {
    const OpponentNameCase& item = GetParam();
    // Changes every config so that the result does not depend on which one the level picks. It has
    // to happen before Boot, which sets the name shown. The resize cuts the list to its first
    // altNames entries.
    for (Game::LevelConfig* config : configs) {
        config->opponentName = "Jack";
        config->AltOpponentNames.resize(item.altNames);
    }
    WriteSave("{\"level\":" + std::to_string(item.level) + "}");
    Boot();
    EXPECT_EQ(Opponent(), item.expected);
}

// From level 16 the index is (level - 16) / 12, rounded down: 27 gives 0, 28 gives 1, 40 gives 2.
// An index past the end falls back to the config's own name, as 52 does with index 3 of three
// names and 28 with index 1 of one name.
INSTANTIATE_TEST_SUITE_P(
    Levels, FightInputNameTest,
    ::testing::Values(OpponentNameCase{20, 3, "Mira"}, OpponentNameCase{15, 3, "Jack"},
                      OpponentNameCase{16, 3, "Mira"}, OpponentNameCase{27, 3, "Mira"},
                      OpponentNameCase{28, 3, "Tomas"}, OpponentNameCase{40, 3, "Vela"},
                      OpponentNameCase{52, 3, "Jack"}, OpponentNameCase{28, 1, "Jack"},
                      OpponentNameCase{20, 0, "Jack"}));

struct HomeCase {
    const char* name;
    int level;
    // How the level is entered the second time: 0 = first load since start, 1 = through the
    // win screen or a replay (NextLevel), 2 = a restart (RestartLevel).
    int entry;
    // True expects the home screen, false the start menu; the test requires exactly one of them to
    // be showing.
    bool home;
};

std::ostream& operator<<(std::ostream& out, const HomeCase& item) {
    return out << item.name;
}

class FightInputHomeTest : public FightInputTest, public ::testing::WithParamInterface<HomeCase> {};

TEST_P(FightInputHomeTest, TheHomeScreenShowsAtTheStartOfAWorldAndAfterLaunch) {
    const HomeCase& item = GetParam();
    WriteSave("{\"level\":" + std::to_string(item.level) + "}");
    Boot();
    // Both screens are hidden first so that what is visible afterwards comes from the second load.
    // NextLevel on its own does not raise the level: level 3 replayed expects no home screen,
    // although level 4 entered that way shows it.
    if (item.entry != 0) {
        homeScreen->HideImmediately();
        startMenu->HideImmediately();
        if (item.entry == 1) {
            Flow().NextLevel();
        } else {
            Flow().RestartLevel();
        }
        ASSERT_EQ(LoadCount(), 2);
    }
    EXPECT_EQ(homeScreen->IsShownOrAlmost(), item.home);
    EXPECT_EQ(startMenu->IsShownOrAlmost(), !item.home);
    if (item.home) {
        // Its go button leads on to the start menu.
        RunFor(2.1);
        homeScreen->goButton->Press();
        // No time passes between the press and these checks, so both screens must report their new
        // state immediately.
        EXPECT_TRUE(startMenu->IsShownOrAlmost());
        EXPECT_FALSE(homeScreen->IsShownOrAlmost());
    }
}

// The same level can differ by entry. Level 5 shows the home screen at launch but not on a replay,
// level 4 shows it for both, and a restart shows it for neither. Level 3 goes to the start menu
// even at launch.
INSTANTIATE_TEST_SUITE_P(Entries, FightInputHomeTest,
                         ::testing::Values(HomeCase{"LevelThreeAtLaunch", 3, 0, false},
                                           HomeCase{"LevelThreeReplayed", 3, 1, false},
                                           HomeCase{"LevelFourAtLaunch", 4, 0, true},
                                           HomeCase{"LevelFourRestarted", 4, 2, false},
                                           HomeCase{"LevelFourReplayed", 4, 1, true},
                                           HomeCase{"LevelFiveAtLaunch", 5, 0, true},
                                           HomeCase{"LevelFiveReplayed", 5, 1, false},
                                           HomeCase{"LevelFiveRestarted", 5, 2, false},
                                           HomeCase{"LevelEightRestarted", 8, 2, false}),
                         [](const ::testing::TestParamInfo<HomeCase>& param) {
                             // GoogleTest accepts only unique names made of letters, digits and
                             // underscores here, so new cases need names without spaces or
                             // hyphens.
                             return std::string(param.param.name);
                         });

TEST_F(FightInputTest, WinningIntoANewWorldShowsTheHomeScreenAndWithinAWorldTheStartMenu) {
    WriteSave(R"({"level":3})");
    Boot();
    StartFight(karate);
    Computer()->HurtBody(Computer()->hp, 0.0f, false);
    RunFor(3.1);
    ASSERT_TRUE(winMenu->IsShownOrAlmost());
    winMenu->Next();
    // The last entry is the latest load, so this confirms that the win moved the player from level
    // 3 to 4 before the screens are judged.
    EXPECT_EQ(Levels().LoadingLevelsInfo().back().index, 4);
    EXPECT_TRUE(homeScreen->IsShownOrAlmost());
    EXPECT_FALSE(startMenu->IsShownOrAlmost());
    EXPECT_FALSE(winMenu->IsShownOrAlmost());

    // The second win continues in the same session on purpose: level 5 entered as the first load
    // after launch would show the home screen, while reached by winning it must not.
    RunFor(2.1);
    homeScreen->goButton->Press();
    StartFight(karate);
    Computer()->HurtBody(Computer()->hp, 0.0f, false);
    RunFor(3.1);
    winMenu->Next();
    EXPECT_EQ(Levels().LoadingLevelsInfo().back().index, 5);
    EXPECT_FALSE(homeScreen->IsShownOrAlmost());
    EXPECT_TRUE(startMenu->IsShownOrAlmost());
}

TEST_F(FightInputTest, ABossLevelShowsTheBossSignAndOthersHideIt) {
    WriteSave("{\"level\":" + std::to_string(BossLevel) + "}");
    Boot();
    EXPECT_TRUE(startMenu->bossFightSign->ActiveSelf());
    homeScreen->HideImmediately();
    // Jumps straight to level 2, which must hide the sign again and store the new level both in
    // the running game and in the save file.
    Flow().ResetLevel(2);
    EXPECT_FALSE(startMenu->bossFightSign->ActiveSelf());
    EXPECT_EQ(Flow().PlayerLevel(), 2);
    // The fallback -1 can never equal 2, so a save without a level entry fails here.
    EXPECT_EQ(SavedFile().value("level", -1), 2);
}

TEST_F(FightInputTest, EveryKnockOutSendsExactlyOneReport) {
    BootIntoFight();
    Player()->HurtBody(Player()->hp, 0.0f, false);
    EXPECT_EQ(DesignEvents("custom_levelReport").size(), 1u);
    RunFor(3.1);
    // The defeat leads to a second load without any input, within 3.1 s. The next fight must start
    // after it.
    ASSERT_EQ(LoadCount(), 2);
    QuietComputer();
    StartFight(karate);
    // Both fighters fall in the same moment: one fight, one report.
    Computer()->HurtBody(Computer()->hp, 0.0f, false);
    Player()->HurtBody(Player()->hp, 0.0f, false);
    // The count runs over the whole test: one report from the first fight and one from this one.
    // The second fall in the same fight must add nothing.
    EXPECT_EQ(DesignEvents("custom_levelReport").size(), 2u);
}

}  // namespace
