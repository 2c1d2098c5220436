/*
 * Checks the row of level markers and the single marker it is made of. A bar reads the saved level
 * from the game flow, picks the world, and rebuilds one marker for each level of it. The victory
 * bar describes the level just won, while the home bar describes the level to play next, so the
 * same saved index gives different rows. Updating a victory bar after a boss level also resets
 * part of the save. The marker tests call Setup directly, without a bar or a game flow.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Sprite.h"
#include "tests/game/Menus/WorldScreensTestSupport.h"

namespace {

using Menus::LevelDisplay;
using MenusTesting::WorldScreensTest;
using Completion = Menus::LevelDisplay::Completion;

class LevelBarTest : public WorldScreensTest {
protected:
    // The game manager's start hook (save loaded) has run.
    void SetUp() override { Frames(1); }
};

TEST_F(LevelBarTest, TheVictoryBarAfterTheThirdLevelShowsThreeCompletedAndTheRestUncompleted) {
    // The argument selects the victory bar; false gives the home bar.
    Menus::LevelBar& bar = MakeBar(true);
    Frames(1);
    SetLevel(3);  // the third level (index 2) was just won
    bar.UpdateDisplays();
    ASSERT_EQ(bar.levelDisplays.size(), static_cast<size_t>(WorldSize));
    EXPECT_EQ(Completions(bar), Expected(3, 0));
    // Compared by address: the bar must point at the entry inside the sequence, not at a copy.
    EXPECT_EQ(bar.currentWord, &sequence.m_worlds[0]);
}

TEST_F(LevelBarTest, TheHomeBarAtTheSameSavedIndexShowsTheFourthActive) {
    Menus::LevelBar& bar = MakeBar(false);
    Frames(1);
    // The home bar does not step back by one: index 3 is the level to play, so three markers are
    // completed and the fourth is active.
    SetLevel(3);
    bar.UpdateDisplays();
    EXPECT_EQ(Completions(bar), Expected(3, 1));
}

// Past the last level the index folds back from the reset index: 30 → 10 (the second world's
// first level), 37 → 17, 55 → 15.
struct LoopCase {
    int savedIndex;
    bool winScreen;
    // Zero-based position in the sequence's list of worlds.
    int world;
    int completed;
    // Number of active markers: 1 on the home bar and 0 on the victory bar.
    int active;
    friend void PrintTo(const LoopCase& c, std::ostream* out) {
        *out << "savedIndex=" << c.savedIndex << " "
             << "winScreen=" << (c.winScreen ? "true" : "false") << " "
             << "world=" << c.world << " "
             << "completed=" << c.completed << " "
             << "active=" << c.active;
    }
};

class LevelBarLoopTest : public LevelBarTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LevelBarLoopTest, MarkersFollowTheLoopedIndex) {
    const LoopCase c = GetParam();
    Menus::LevelBar& bar = MakeBar(c.winScreen);
    Frames(1);
    SetLevel(c.savedIndex);
    bar.UpdateDisplays();
    EXPECT_EQ(bar.currentWord, &sequence.m_worlds[static_cast<size_t>(c.world)]);
    EXPECT_EQ(Completions(bar), Expected(c.completed, c.active));
}

// The home cases use the folded index directly: 37 gives 17, the second world with 7 completed and
// the eighth active. The victory cases step back by one before folding: 30 becomes 29, the third
// world with 9 + 1 = 10 completed. Folding first would give 10, then 9, and show the first world
// instead. 31 becomes 30, which folds to 10, so one marker of the second world is completed.
INSTANTIATE_TEST_SUITE_P(PastTheLastLevel, LevelBarLoopTest,
                         ::testing::Values(LoopCase{30, false, 1, 0, 1},
                                           LoopCase{37, false, 1, 7, 1},
                                           LoopCase{55, false, 1, 5, 1},
                                           LoopCase{29, false, 2, 9, 1},
                                           // Won the last level (29): the third world done.
                                           LoopCase{30, true, 2, 10, 0},
                                           // Won the looped 10 (saved 31 shows 30 → 10).
                                           LoopCase{31, true, 1, 1, 0}));

TEST_F(LevelBarTest, UpdatingAgainReplacesTheMarkersInsteadOfAddingMore) {
    Menus::LevelBar& bar = MakeBar(false);
    Frames(1);
    SetLevel(3);
    bar.UpdateDisplays();
    // A copy of the references, since the bar's own list is replaced by the next update.
    const std::vector<Engine::Ref<LevelDisplay>> first = bar.levelDisplays;
    SetLevel(12);
    bar.UpdateDisplays();
    // The old markers are checked a frame later, once their destruction has taken effect.
    Frames(1);
    for (const Engine::Ref<LevelDisplay>& old : first) {
        EXPECT_FALSE(old) << "an old marker survived";
    }
    ASSERT_EQ(bar.levelDisplays.size(), static_cast<size_t>(WorldSize));
    // The list alone could look right while old markers stayed under the bar, so the children are
    // counted as well.
    EXPECT_EQ(bar.GetTransform().ChildCount(), static_cast<size_t>(WorldSize));
    // 12 % 10 = 2: two levels of the second world are completed and the third is active.
    EXPECT_EQ(Completions(bar), Expected(2, 1));
}

TEST_F(LevelBarTest, OnlyTheNewStyleLevelShowsTheBadge) {
    Menus::LevelBar& bar = MakeBar(false);
    Frames(1);
    SetLevel(0);
    bar.UpdateDisplays();
    for (int i = 0; i < WorldSize; ++i) {
        // Adds the marker's position to a failure message, which would otherwise not say which one
        // was wrong.
        SCOPED_TRACE(i);
        EXPECT_EQ(bar.levelDisplays[static_cast<size_t>(i)]->newStyleIcon->Owner().ActiveSelf(),
                  i == NewStyleLevel);
    }
}

TEST_F(LevelBarTest, WinningABossLevelResetsStylesAndPowerUpsButKeepsBoughtStyles) {
    Menus::LevelBar& bar = MakeBar(true);
    Frames(1);
    // Style 2 is both in use and bought. The reset takes it out of the styles in use but leaves it
    // among the bought ones.
    Flow().save.fightingStyles = {0, 1, 2};
    Flow().save.purchasedStyle = {2};
    Flow().save.powerUps = {0};
    SetLevel(WorldSize);  // the boss level (index 9) was just won
    bar.UpdateDisplays();
    // The vectors are compared in order, so the reset must give 1 first and then 0.
    EXPECT_EQ(Flow().save.fightingStyles, (std::vector<int>{1, 0}));
    EXPECT_TRUE(Flow().save.powerUps.empty());
    EXPECT_EQ(Flow().save.purchasedStyle, (std::vector<int>{2}));
    EXPECT_EQ(Completions(bar), Expected(10, 0));
}

TEST_F(LevelBarTest, NoResetAfterAnOrdinaryLevelNorOnTheHomeBarAtABossLevel) {
    Flow().save.fightingStyles = {0, 1, 2};
    Flow().save.powerUps = {0};
    Menus::LevelBar& win = MakeBar(true);
    Menus::LevelBar& home = MakeBar(false);
    Frames(1);
    // Both bars read saved index 9. The victory bar steps back to 8, an ordinary level; the home
    // bar stands on the boss level, but that one is not won yet. A reset by either would show in
    // the save they share.
    SetLevel(WorldSize - 1);  // won index 8; the boss is next
    win.UpdateDisplays();
    home.UpdateDisplays();
    EXPECT_EQ(Flow().save.fightingStyles, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Flow().save.powerUps, (std::vector<int>{0}));
}

TEST_F(LevelBarTest, TheBossPictureIsTheWorlds) {
    // Two separate objects, told apart by address, so their empty contents do not matter.
    Engine::Sprite skull{};
    Engine::Sprite crown{};
    sequence.m_worlds[0].bossIcon = &skull;
    sequence.m_worlds[1].bossIcon = &crown;
    Menus::LevelBar& bar = MakeBar(false);
    Frames(1);
    // 14 / 10 = 1 selects the second world, whose picture is the crown.
    SetLevel(14);
    bar.UpdateDisplays();
    EXPECT_EQ(bar.bossIcon->Sprite(), &crown);
}

TEST_F(LevelBarTest, AVictoryBarAtTheVeryFirstIndexShowsTheFirstWorldUncompleted) {
    Menus::LevelBar& bar = MakeBar(true);
    Frames(1);
    // Stepping back from 0 would give -1, which belongs to no world. The bar must stay in the
    // first world with no level completed.
    SetLevel(0);
    bar.UpdateDisplays();
    EXPECT_EQ(Completions(bar), Expected(0, 0));
}

TEST_F(LevelBarTest, WithoutATemplateOrAWorldSequenceItLeavesTheBarEmpty) {
    Menus::LevelBar& bar = MakeBar(false);
    // Each half removes one requirement: here the sequence exists but the template is missing, and
    // further down the template is there but the sequence is gone.
    bar.LevelDisplayPrefab = nullptr;
    Frames(1);
    bar.UpdateDisplays();
    EXPECT_TRUE(bar.levelDisplays.empty());

    levels.LevelSequence(nullptr);
    Menus::LevelBar& other = MakeBar(false);
    Frames(1);
    other.UpdateDisplays();
    EXPECT_TRUE(other.levelDisplays.empty());
    EXPECT_EQ(other.currentWord, nullptr);
}

// --- LevelDisplay

class LevelDisplayTest : public MenusTesting::MenusTest {
protected:
    // Makes a marker from the template and gives it an animator with the one flag that the tests
    // read back. The Idle state has no clip, since only the flag matters.
    LevelDisplayTest() {
        Engine::SceneObject& made = MenusTesting::TestMarkerTemplate().Instantiate(&Root());
        display = made.GetComponent<LevelDisplay>();
        // Kept in the application's registry, because the animator is given just a pointer to it.
        auto& controller = app.Assets().Emplace<Engine::AnimatorController>("Marker");
        controller.AddBool(LevelDisplay::ActiveParameter);
        controller.BaseLayer().AddState("Idle", nullptr);
        Engine::Animator& animator = made.AddComponent<Engine::Animator>();
        animator.Controller(&controller);
        display->animator = animator;
        // Two different sprites, so a test can tell by address which picture Setup chose.
        display->levelSprite = &round;
        display->bossSprite = &skull;
    }

    Engine::Sprite round{};
    Engine::Sprite skull{};
    // Not owned: the marker's object in the scene holds the component.
    LevelDisplay* display = nullptr;
};

TEST_F(LevelDisplayTest, TheDefaultColoursAreWhiteGreenAndYellow) {
    // Created on its own instead of from the template, so these are the defaults of the type
    // itself.
    const LevelDisplay fresh;
    MenusTesting::ExpectColorNear(fresh.uncompetedLevelColor, {1.0f, 1.0f, 1.0f, 1.0f});
    MenusTesting::ExpectColorNear(fresh.competedLevelColor, {0.0f, 1.0f, 0.0f, 1.0f});
    MenusTesting::ExpectColorNear(fresh.activeLevelColor,
                                  {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f});
    // The numeric values are pinned too, so reordering the enumerators fails here.
    EXPECT_EQ(static_cast<int>(Completion::UNCOMPLETED), 0);
    EXPECT_EQ(static_cast<int>(Completion::ACTIVE), 1);
    EXPECT_EQ(static_cast<int>(Completion::COMPLETED), 2);
}

struct SetupCase {
    Completion completion;
    bool unlockStyle;
    bool boss;
    friend void PrintTo(const SetupCase& c, std::ostream* out) {
        *out << "completion=" << static_cast<int>(c.completion) << " "
             << "unlockStyle=" << (c.unlockStyle ? "true" : "false") << " "
             << "boss=" << (c.boss ? "true" : "false");
    }
};

class LevelDisplaySetupTest : public LevelDisplayTest,
                              public ::testing::WithParamInterface<SetupCase> {};

TEST_P(LevelDisplaySetupTest, ColoursBadgePictureAndActiveFlagFollowTheArguments) {
    const SetupCase c = GetParam();
    Frames(1);
    display->Setup(c.completion, c.unlockStyle, c.boss);
    // Taken from the marker's own colour fields, so the check follows whatever colours the
    // template sets.
    const Engine::Color expected = c.completion == Completion::ACTIVE ? display->activeLevelColor
                                   : c.completion == Completion::COMPLETED
                                       ? display->competedLevelColor
                                       : display->uncompetedLevelColor;
    MenusTesting::ExpectColorNear(display->levelMark->Color(), expected);
    // The badge takes the same colour even in the cases where it is hidden.
    MenusTesting::ExpectColorNear(display->newStyleIcon->Color(), expected);
    EXPECT_EQ(display->newStyleIcon->Owner().ActiveSelf(), c.unlockStyle);
    EXPECT_EQ(display->levelMark->Sprite(), c.boss ? &skull : &round);
    EXPECT_EQ(display->animator->GetBool(LevelDisplay::ActiveParameter),
              c.completion == Completion::ACTIVE);
}

// Covers the three completion states, with ACTIVE once with the badge and once as a boss, so the
// animator flag is seen to depend on the completion and not on the other two arguments.
INSTANTIATE_TEST_SUITE_P(Cases, LevelDisplaySetupTest,
                         ::testing::Values(SetupCase{Completion::UNCOMPLETED, false, false},
                                           SetupCase{Completion::ACTIVE, true, false},
                                           SetupCase{Completion::COMPLETED, false, true},
                                           SetupCase{Completion::ACTIVE, false, true}));

TEST_F(LevelDisplayTest, LeavingTheActiveStateClearsTheAnimatorFlag) {
    Frames(1);
    // Both calls go to the same marker, so the second must actively clear the flag that the first
    // one set.
    display->Setup(Completion::ACTIVE, false, false);
    display->Setup(Completion::COMPLETED, false, false);
    EXPECT_FALSE(display->animator->GetBool(LevelDisplay::ActiveParameter));
}

}  // namespace
