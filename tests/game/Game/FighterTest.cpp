/*
 * Boots a complete fight scene, puts the two fighters in chosen positions or states, steps the
 * simulation forward and reads back positions, hit points, locks and UI. Player() faces towards +z
 * and Computer() towards -z, so a push away from the opponent lowers the player's z and raises the
 * computer's. Level tuning, attack tuning and save files have to be changed before the boot,
 * because the fighters are set up from them. Time moves in steps of 0.02 seconds, so lock tests
 * look just before and just after the expected moment instead of exactly on it. The parameterised
 * suites share one body each and keep their numbers in small case structs.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/RagdollController.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Game/AttackButton.h"
#include "game/Game/Fighter.h"
#include "tests/game/Game/FightSceneTest.h"

namespace {

using Engine::LogLevel;
using FightTesting::FightSceneTest;

// Adds readers for the combo display to the fight scene. The two triggers are cleared between the
// phases of a test, so that a later true can only come from a new hit or a new end.
class FighterTest : public FightSceneTest {
protected:
    bool ComboEnded() { return gameUI->ComboAnimator->GetBool("End"); }
    bool ComboHit() { return gameUI->ComboAnimator->GetBool("Hit"); }
    void ResetComboTriggers() {
        gameUI->ComboAnimator->ResetTrigger("Hit");
        gameUI->ComboAnimator->ResetTrigger("End");
    }
    std::string ComboText() { return gameUI->combotext->GetText(); }
};

// --- Hurt reactions

struct HurtCase {
    bool head;
    // Seconds until the victim is ready again, counted from the blow.
    float lockSeconds;
    // Hit points lost to an incoming damage of 10, after the factor of the volume that was hit.
    float damageTaken;
    friend void PrintTo(const HurtCase& c, std::ostream* out) {
        *out << "head=" << (c.head ? "true" : "false") << " lockSeconds=" << c.lockSeconds
             << " damageTaken=" << c.damageTaken;
    }
};

class FighterHurtTest : public FighterTest, public ::testing::WithParamInterface<HurtCase> {};

// Both fighters take the same blow in the same step, so one run checks the two directions of the
// push and the two health scales.
TEST_P(FighterHurtTest, AHitPushesTheVictimBackOverHalfASecondAndLocksIt) {
    BootIntoFight();
    Game::Fighter& computer = *Computer();
    Game::Fighter& player = *Player();
    const HurtCase& hit = GetParam();
    const float computerStart = Z(computer);
    const float playerStart = Z(player);

    // The arguments are the damage, the distance of the push and whether the blow knocks the
    // victim down.
    HurtVolume(computer, hit.head)->Hurt(10.0f, 1.0f, false);
    HurtVolume(player, hit.head)->Hurt(10.0f, 1.0f, false);
    // The computer starts at 100 hit points and the player at 200. A body blow leaves 90 and 190,
    // a head blow 85 and 185.
    EXPECT_FLOAT_EQ(computer.hp, 100.0f - hit.damageTaken);
    EXPECT_FLOAT_EQ(player.hp, 200.0f - hit.damageTaken);
    EXPECT_TRUE(computer.animator->GetBool("Hurt"));
    // The ragdoll goes limp in the same call as the blow, before a step has run.
    EXPECT_FLOAT_EQ(computer.ragdoll->MuscleWeight(), 0.0f);
    EXPECT_FLOAT_EQ(computer.ragdoll->PinWeight(), 0.65f);
    // Each slider shows a fraction of its own fighter's maximum: after a body blow 0.9 for the
    // computer and 0.95 for the player.
    EXPECT_FLOAT_EQ(computer.slider->Value(), computer.hp / 100.0f);
    EXPECT_FLOAT_EQ(player.slider->Value(), player.hp / 200.0f);

    // One unit over half a second is 2 units per second, or 0.04 per step. Twelve steps give 0.48.
    RunFor(0.24);
    // Half-way through the push.
    EXPECT_NEAR(Z(computer), computerStart + 0.48f, 1e-3f);
    EXPECT_NEAR(Z(player), playerStart - 0.48f, 1e-3f);

    // The lock: still on one step before its end, off one step after.
    RunFor(static_cast<double>(hit.lockSeconds) - 0.24 - kStep);
    // The clock now stands one step short of the lock: 0.48 seconds for the body, 0.98 for the
    // head.
    EXPECT_FALSE(computer.ready);
    EXPECT_FALSE(player.ready);
    // Three steps lead to 0.54 or 1.04 seconds, past the end of the lock even if the countdown
    // finishes a step late.
    RunFor(3 * kStep);
    EXPECT_TRUE(computer.ready);
    EXPECT_TRUE(player.ready);
    EXPECT_FALSE(computer.hurt);

    // Each has moved one unit away from the other, and stays there.
    RunFor(0.5);
    EXPECT_NEAR(Z(computer), computerStart + 1.0f, 1e-3f);
    EXPECT_NEAR(Z(player), playerStart - 1.0f, 1e-3f);
}

// The head multiplies the damage by 1.5, so 10 becomes 15, and doubles the lock. The push is the
// same for both volumes.
INSTANTIATE_TEST_SUITE_P(Volumes, FighterHurtTest,
                         ::testing::Values(HurtCase{false, 0.5f, 10.0f},
                                           HurtCase{true, 1.0f, 15.0f}));

// Damage and push are zero here, which leaves the lock as the sole effect to measure. Each lock is
// checked on both sides of its end: at 0.48 and 0.52 seconds for the body, at 0.98 and 1.04 for
// the head.
TEST_F(FighterTest, HurtLocksLastHalfASecondOnTheBodyAndOneSecondOnTheHead) {
    BootIntoFight();
    Game::Fighter& computer = *Computer();
    computer.HurtBody(0.0f, 0.0f, false);
    EXPECT_FLOAT_EQ(computer.attackDuration, 0.5f);
    RunFor(0.48);
    EXPECT_FALSE(computer.ready);
    RunFor(0.04);
    EXPECT_TRUE(computer.ready);

    computer.HurtHead(0.0f, 0.0f, false);
    EXPECT_FLOAT_EQ(computer.attackDuration, 1.0f);
    RunFor(0.98);
    EXPECT_FALSE(computer.ready);
    RunFor(0.06);
    EXPECT_TRUE(computer.ready);

    // A blow that knocks down locks for longer. The second call arrives while the first lock still
    // runs and replaces it: the result is 1.5, not 1.2 plus 1.5.
    computer.HurtBody(0.0f, 0.0f, true);
    EXPECT_FLOAT_EQ(computer.attackDuration, 1.2f);
    computer.HurtHead(0.0f, 0.0f, true);
    EXPECT_FLOAT_EQ(computer.attackDuration, 1.5f);
}

// --- Moves at the edges of the arena

struct BoundCase {
    // Also becomes the last part of the test's name, so it must be unique in its suite and made of
    // letters, digits and underscores.
    const char* name;
    bool computerMoves;
    float start;
    // Lies on the side the mover faces, and far enough from where the move ends that the back-off
    // between close fighters does not disturb the result.
    float opponentAt;
    // Along the mover's facing; negative moves away from the opponent.
    float range;
    // Seconds over which the range is spread.
    float duration;
    float expected;
};

// Lets GoogleTest print the case by name in a failure instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const BoundCase& item) {
    return out << item.name;
}

class FighterBoundTest : public FighterTest, public ::testing::WithParamInterface<BoundCase> {};

// The mover asks for a distance that would carry it over an edge, and the end position is compared
// with the edge itself. A move that stopped a step early or late would miss the narrow tolerance.
TEST_P(FighterBoundTest, AMoveThatWouldLeaveTheArenaStopsExactlyAtItsEdge) {
    BootIntoFight();
    const BoundCase& move = GetParam();
    Game::Fighter& mover = move.computerMoves ? *Computer() : *Player();
    Game::Fighter& other = move.computerMoves ? *Player() : *Computer();
    PlaceAt(mover, move.start);
    PlaceAt(other, move.opponentAt);
    // Puts the mover in the state of a fighter locked by an attack. The lock is 0.5 seconds longer
    // than the move and the run 0.4 longer, so the lock outlasts the check.
    mover.ready = false;
    mover.attackDuration = move.duration + 0.5f;
    mover.HorizontalMove(move.range, move.duration);
    RunFor(static_cast<double>(move.duration) + 0.4);
    EXPECT_NEAR(Z(mover), move.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, FighterBoundTest,
    ::testing::Values(
        BoundCase{"PlayerForwardToTheFarEdge", false, 13.2f, 15.3f, 2.0f, 0.5f, 14.0f},
        BoundCase{"PlayerBackToTheNearEdge", false, -13.8f, -11.0f, -2.0f, 0.5f, -14.5f},
        BoundCase{"ComputerBackToTheFarEdge", true, 13.5f, 11.0f, -2.0f, 0.5f, 14.0f},
        BoundCase{"ComputerForwardToTheNearEdge", true, -13.0f, -15.2f, 2.0f, 0.5f, -14.5f},
        // A duration the physics step does not divide: the last step must not overshoot.
        BoundCase{"SlowMoveToTheFarEdge", false, 12.0f, 15.3f, 5.0f, 1.0f, 14.0f},
        BoundCase{"SlowMoveInsideTheArena", false, 0.0f, 5.0f, 1.0f, 1.0f, 1.0f}),
    [](const ::testing::TestParamInfo<BoundCase>& param) { return std::string(param.param.name); });

struct WallCase {
    const char* name;
    bool computer;
    float start;
    float opponentAt;
    // Signed movement along world z in a single step: 8 units per second times 0.02 seconds is
    // 0.16. The sign points back into the arena, whichever way the fighter faces.
    float stepDisplacement;
};

std::ostream& operator<<(std::ostream& out, const WallCase& item) {
    return out << item.name;
}

class FighterWallTest : public FighterTest, public ::testing::WithParamInterface<WallCase> {};

// One step is enough to read the speed, and it ends before the fighter is back inside: the player
// at -15.8 has reached -15.64.
TEST_P(FighterWallTest, AFighterPushedPastTheWallWalksBackAtEightUnitsPerSecond) {
    BootIntoFight();
    const WallCase& wall = GetParam();
    Game::Fighter& mover = wall.computer ? *Computer() : *Player();
    Game::Fighter& other = wall.computer ? *Player() : *Computer();
    PlaceAt(mover, wall.start);
    PlaceAt(other, wall.opponentAt);
    Frames(1);
    EXPECT_NEAR(Z(mover) - wall.start, wall.stepDisplacement, 1e-4f);
}

// The measured point is 0.2 in front of the fighter, which makes the limit depend on its facing.
// The player at 15.4 is measured at 15.6 and walks back, while the computer at 15.6 looks the
// other way, is measured at 15.4 and stays. The same holds mirrored at the near wall.
INSTANTIATE_TEST_SUITE_P(
    Walls, FighterWallTest,
    ::testing::Values(WallCase{"PlayerBehindTheNearWall", false, -15.8f, 0.0f, 0.16f},
                      WallCase{"PlayerFacingTheFarWall", false, 15.4f, 16.1f, -0.16f},
                      WallCase{"ComputerBehindTheFarWall", true, 15.8f, 0.0f, -0.16f},
                      WallCase{"ComputerFacingTheNearWall", true, -15.4f, -16.1f, 0.16f},
                      // The wall is measured 0.2 ahead of the fighter: these stay put.
                      WallCase{"PlayerJustInsideTheNearWall", false, -15.6f, 0.0f, 0.0f},
                      WallCase{"ComputerJustInsideTheFarWall", true, 15.6f, 0.0f, 0.0f}),
    [](const ::testing::TestParamInfo<WallCase>& param) { return std::string(param.param.name); });

// The level is loaded but no fight has been started. In a running fight the same position would
// already change in the first step.
TEST_F(FighterTest, TheWallsHoldOnlyWhileAFightRuns) {
    Boot();
    PlaceAt(*Player(), -15.8f);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(Z(*Player()), -15.8f);
}

// The opponent stands at 1.5, so placing the player at 1.2 leaves the gap of 0.3 that counts as
// too close.
TEST_F(FighterTest, FightersTooCloseBackOffAndCannotAdvance) {
    BootIntoFight();
    Game::Fighter& player = *Player();
    PlaceAt(player, 1.2f);
    Frames(1);
    // 0.3 from the opponent: back off at 4 units per second.
    EXPECT_NEAR(Z(player), 1.2f - 0.08f, 1e-4f);
    EXPECT_TRUE(player.close);
    player.ready = false;
    player.attackDuration = 1.0f;
    // Two units in half a second is 4 units per second, exactly the back-off speed. If the advance
    // were applied, the two would cancel and the player would stay at 1.12. Going below that shows
    // that the advance is refused while the back-off goes on.
    player.HorizontalMove(2.0f, 0.5f);
    Frames(1);
    EXPECT_LT(Z(player), 1.2f - 0.08f);
}

// --- Taps while locked

TEST_F(FighterTest, ATapDuringAnAttackIsPerformedWhenTheAttackEnds) {
    // The jab's lock ends between 0.46 and 0.52 seconds after the tap, which are the two moments
    // checked below.
    BootIntoFight();
    Game::Fighter& player = *Player();
    Input().Attack(0);
    ASSERT_EQ(player.currentAttack, jab);
    RunFor(0.2);
    Input().Attack(1);
    // The second tap is remembered as an attack index and does not disturb the running jab.
    EXPECT_EQ(player.bufferIndex, 1);
    EXPECT_EQ(player.currentAttack, jab);
    RunFor(0.26);
    EXPECT_EQ(player.currentAttack, jab);
    RunFor(0.06);
    EXPECT_EQ(player.currentAttack, kick);
    // -1 is the empty buffer. It has to be emptied when the kick begins, or the kick would be
    // performed again at the next unlock.
    EXPECT_EQ(player.bufferIndex, -1);
    // The buffered tap is counted once, when it is performed, and not a second time for being
    // stored.
    EXPECT_EQ(Input().PerformedAttackCounts, (std::array<int, 4>{1, 1, 0, 0}));
}

// The tap is stored as during an attack, but the end of a hurt lock throws the buffer away instead
// of performing it.
TEST_F(FighterTest, ATapDuringAHurtIsLost) {
    BootIntoFight();
    Game::Fighter& player = *Player();
    Input().Attack(0);
    RunFor(0.1);
    player.HurtBody(5.0f, 0.0f, false);
    Input().Attack(1);
    EXPECT_EQ(player.bufferIndex, 1);
    // Longer than the half-second body lock, so the player is free again and a kept tap would have
    // shown as a kick.
    RunFor(0.6);
    EXPECT_TRUE(player.ready);
    EXPECT_EQ(player.bufferIndex, -1);
    EXPECT_EQ(player.currentAttack, jab);
    // A lost tap does not count as a performed attack.
    EXPECT_EQ(Input().PerformedAttackCounts, (std::array<int, 4>{1, 0, 0, 0}));
}

// The order is reversed here: the tap is stored first and the blow clears it at once, without
// waiting for the lock to end.
TEST_F(FighterTest, AHitDiscardsAnAttackBufferedBeforeIt) {
    BootIntoFight();
    Game::Fighter& player = *Player();
    Input().Attack(0);
    Input().Attack(1);
    ASSERT_EQ(player.bufferIndex, 1);
    player.HurtHead(5.0f, 0.0f, false);
    EXPECT_EQ(player.bufferIndex, -1);
    // Outlasts the head's lock of one second, giving a wrongly kept tap the chance to be
    // performed.
    RunFor(1.2);
    EXPECT_EQ(player.currentAttack, jab);
}

// --- The computer's timer

TEST_F(FighterTest, TheComputerAttacksEveryOneToFourSecondsOnlyWhileTheFightRuns) {
    Boot();
    Game::Fighter& computer = *Computer();
    // More than twice the longest interval, so a timer that ran behind the start menu would have
    // attacked by now.
    RunFor(10.0);
    EXPECT_EQ(computer.currentAttack, nullptr);
    EXPECT_TRUE(computer.ready);

    StartFight(karate);
    std::vector<double> attacks;
    // The lock counts down between attacks, so a value higher than in the previous step marks a
    // new attack. This also catches repeats of the same move, which currentAttack would not show.
    float lastLock = computer.attackDuration;
    // Rounded and not truncated, because 60 divided by the step may come out slightly below 3000.
    const int steps = static_cast<int>(std::lround(60.0 / kStep));
    for (int i = 1; i <= steps; ++i) {
        Frames(1);
        if (computer.attackDuration > lastLock) {
            attacks.push_back(i * kStep);
        }
        lastLock = computer.attackDuration;
    }
    // With the longest interval of four seconds a minute holds 15 attacks, and shorter intervals
    // give more.
    ASSERT_GE(attacks.size(), 15u);
    // The small amount below one second absorbs rounding in the sums. The two steps above four
    // allow for the attack being seen a step or so after the timer runs out.
    EXPECT_GE(attacks.front(), 1.0 - 1e-9);
    EXPECT_LE(attacks.front(), 4.0 + 2 * kStep);
    for (size_t i = 1; i < attacks.size(); ++i) {
        const double gap = attacks[i] - attacks[i - 1];
        EXPECT_GE(gap, 1.0 - 1e-9) << "attack " << i;
        EXPECT_LE(gap, 4.0 + 2 * kStep) << "attack " << i;
    }
    EXPECT_EQ(computer.currentAttack, computerJab);
    // The computer's attacks use its fixed base damage.
    EXPECT_FLOAT_EQ(computer.currentDamage, 10.0f);

    // The fight ends: the timer stops.
    Flow().EndGame(false, false);
    // Taken right after the end of the fight. A timer that still ran would differ two seconds
    // later.
    const float timer = computer.aiTimer;
    RunFor(2.0);
    EXPECT_FLOAT_EQ(computer.aiTimer, timer);
}

TEST_F(FighterTest, ThePlayersDamageComesFromTheLevelTuning) {
    // The kick has a damage factor of 2, so a base of 7 gives the 14 expected below. With the
    // usual base of 10 it would be 20.
    configs[0]->opponentBaseDamage = 7.0f;
    BootIntoFight();
    Input().Attack(1);
    EXPECT_FLOAT_EQ(Player()->currentDamage, 14.0f);
    EXPECT_FALSE(Player()->counted);
    EXPECT_TRUE(Player()->animator->GetBool("Punch"));
}

// --- Combo

TEST_F(FighterTest, TheSecondLandedHitShowsTheComboThatEndsTwoSecondsAfterTheLast) {
    // The hits land at 0, 1.0 and 2.5 seconds, and each restarts the two-second window. Counted
    // from the first hit the combo would have ended at 2.0, before the third one landed.
    BootIntoFight();
    Game::Fighter& player = *Player();
    player.Hit(true);
    EXPECT_EQ(player.comboCounter, 1);
    EXPECT_EQ(ComboText(), "");
    EXPECT_FALSE(ComboHit());
    RunFor(1.0);
    player.Hit(true);
    EXPECT_EQ(ComboText(), "2 连击!");
    EXPECT_TRUE(ComboHit());
    ResetComboTriggers();
    RunFor(1.5);
    // A hit passed as false counts towards the combo just like one passed as true.
    player.Hit(false);
    EXPECT_EQ(ComboText(), "3 连击!");
    // 1.9 seconds after the third hit the combo still stands. The next 0.12 seconds carry it past
    // the two-second window.
    RunFor(1.9);
    EXPECT_FALSE(ComboEnded());
    EXPECT_EQ(player.comboCounter, 3);
    RunFor(0.12);
    EXPECT_TRUE(ComboEnded());
    EXPECT_EQ(player.comboCounter, 0);
    ResetComboTriggers();
    // A new first hit shows nothing.
    player.Hit(true);
    EXPECT_FALSE(ComboHit());
}

// No time passes between the hits and the blow, so the end can't come from the two-second window
// running out.
TEST_F(FighterTest, TheComboEndsAtOnceWhenThePlayerIsHurt) {
    BootIntoFight();
    Game::Fighter& player = *Player();
    player.Hit(true);
    player.Hit(true);
    ASSERT_EQ(ComboText(), "2 连击!");
    ResetComboTriggers();
    player.HurtBody(1.0f, 0.0f, false);
    EXPECT_TRUE(ComboEnded());
    EXPECT_EQ(player.comboCounter, 0);
}

// The counter is kept for both fighters, but the display belongs to the player. Three hits would
// be enough to show it for the player.
TEST_F(FighterTest, TheComputersHitsNeverShowACombo) {
    BootIntoFight();
    Computer()->Hit(true);
    Computer()->Hit(true);
    Computer()->Hit(true);
    EXPECT_EQ(Computer()->comboCounter, 3);
    EXPECT_EQ(ComboText(), "");
    EXPECT_FALSE(ComboHit());
}

// --- Knock-out

struct KnockOutCase {
    const char* name;
    bool computer;
    bool head;
    // Hit points given to the victim just before the blow, in place of its full health.
    float hp;
    // Damage before the head's factor of 1.5 is applied.
    float damage;
    bool knockedOut;
};

std::ostream& operator<<(std::ostream& out, const KnockOutCase& item) {
    return out << item.name;
}

class FighterKnockOutTest : public FighterTest,
                            public ::testing::WithParamInterface<KnockOutCase> {};

// Covers both sides of the limit. A fighter left with exactly zero is out, and one left with a
// hundredth of a point fights on.
TEST_P(FighterKnockOutTest, ExactlyZeroHitPointsKnockOut) {
    BootIntoFight();
    const KnockOutCase& blow = GetParam();
    Game::Fighter& victim = blow.computer ? *Computer() : *Player();
    victim.hp = blow.hp;
    if (blow.head) {
        victim.HurtHead(blow.damage, 1.0f, false);
    } else {
        victim.HurtBody(blow.damage, 1.0f, false);
    }
    if (blow.knockedOut) {
        // Hit points stop at zero: 5 minus 30 is stored as 0 and not as -25, which also keeps the
        // slider in range.
        EXPECT_FLOAT_EQ(victim.hp, 0.0f);
        EXPECT_FALSE(Flow().Running());
        EXPECT_NEAR(Engine::Time::TimeScale(), 0.1f, 1e-6f);
        EXPECT_EQ(victim.ragdoll->State(), Engine::RagdollState::Dead);
        EXPECT_FALSE(Cam().active);
        EXPECT_EQ(DesignEvents("custom_levelReport").size(), 1u);
        // Beating the computer advances from level index 0 to 1, while losing leaves it at 0.
        EXPECT_EQ(Flow().PlayerLevel(), blow.computer ? 1 : 0);
        EXPECT_FLOAT_EQ(victim.slider->Value(), 0.0f);
        // The slow motion eases back within two seconds of real time.
        RunFor(2.1);
        EXPECT_NEAR(Engine::Time::TimeScale(), 1.0f, 1e-6f);
    } else {
        // A blow that does not knock out must leave the flow, the clock, the ragdoll and the
        // camera as they were, and send no report.
        EXPECT_GT(victim.hp, 0.0f);
        EXPECT_TRUE(Flow().Running());
        EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
        EXPECT_EQ(victim.ragdoll->State(), Engine::RagdollState::Alive);
        EXPECT_TRUE(Cam().active);
        EXPECT_TRUE(DesignEvents("custom_levelReport").empty());
    }
}

// The head rows include the factor: 20 becomes 30 and takes exactly the 30 points left, while 10
// becomes 15 and leaves 1 of 16.
INSTANTIATE_TEST_SUITE_P(
    Blows, FighterKnockOutTest,
    ::testing::Values(KnockOutCase{"ComputerAtExactlyZero", true, false, 30.0f, 30.0f, true},
                      KnockOutCase{"ComputerHeadAtExactlyZero", true, true, 30.0f, 20.0f, true},
                      KnockOutCase{"ComputerBelowZero", true, false, 5.0f, 30.0f, true},
                      KnockOutCase{"ComputerLeftWithAHair", true, false, 30.0f, 29.99f, false},
                      KnockOutCase{"PlayerAtExactlyZero", false, false, 200.0f, 200.0f, true},
                      KnockOutCase{"PlayerLeftStanding", false, true, 16.0f, 10.0f, false}),
    [](const ::testing::TestParamInfo<KnockOutCase>& param) {
        return std::string(param.param.name);
    });

// The first knock-out ends the fight. After it come another blow to the beaten computer and a blow
// that empties the player, and neither may report, log a failure or move the level again.
TEST_F(FighterTest, AKnockedOutFighterHitAgainSendsNoSecondReport) {
    BootIntoFight();
    Game::Fighter& computer = *Computer();
    computer.HurtBody(computer.hp, 0.0f, false);
    ASSERT_EQ(DesignEvents("custom_levelReport").size(), 1u);
    computer.HurtBody(10.0f, 1.0f, false);
    Player()->HurtBody(Player()->hp, 0.0f, false);
    EXPECT_EQ(DesignEvents("custom_levelReport").size(), 1u);
    EXPECT_EQ(CountEvents("Complete:Level_0001"), 1);
    EXPECT_EQ(CountEvents("Fail:Level_0001"), 0);
    EXPECT_EQ(Flow().PlayerLevel(), 1);
}

// The ragdoll is checked at 1.46 and 1.52 seconds, either side of the stand-up. The body lock of
// 1.2 seconds is a separate, shorter time.
TEST_F(FighterTest, AKnockDownLaysTheFighterDownAndStandsItUpAfterOneAndAHalfSeconds) {
    BootIntoFight();
    Game::Fighter& computer = *Computer();
    computer.HurtBody(10.0f, 0.0f, true);
    EXPECT_EQ(computer.ragdoll->State(), Engine::RagdollState::Dead);
    EXPECT_FLOAT_EQ(computer.attackDuration, 1.2f);
    RunFor(1.46);
    EXPECT_EQ(computer.ragdoll->State(), Engine::RagdollState::Dead);
    RunFor(0.06);
    EXPECT_EQ(computer.ragdoll->State(), Engine::RagdollState::Alive);
    // A second knock-down after the first is over works the same way.
    computer.HurtHead(10.0f, 0.0f, true);
    EXPECT_EQ(computer.ragdoll->State(), Engine::RagdollState::Dead);
    RunFor(1.52);
    EXPECT_EQ(computer.ragdoll->State(), Engine::RagdollState::Alive);
}

// The knock-down plans a stand-up after 1.5 seconds. A knock-out that comes half a second in has
// to win over that plan, or a beaten fighter would rise again.
TEST_F(FighterTest, AKnockOutDuringAKnockDownIsForGood) {
    BootIntoFight();
    Game::Fighter& computer = *Computer();
    computer.HurtBody(10.0f, 0.0f, true);
    RunFor(0.5);
    computer.HurtBody(computer.hp, 0.0f, false);
    RunFor(2.0);
    EXPECT_EQ(computer.ragdoll->State(), Engine::RagdollState::Dead);
}

// --- Power-ups

// Owned power-ups (a repeat counts again) change the player's fight from its set-up on: more
// damage, more hit points, lighter blows taken, shorter cooldowns; the overlay names them.
TEST_F(FighterTest, OwnedPowerUpsChangeThePlayersFightAndShowOnTheOverlay) {
    fury->damageFactor = 1.5f;
    guard->extraHealth = 50.0f;
    guard->damageTakenFactor = 0.5f;
    guard->cooldownFactor = 0.5f;
    // The numbers are indices into the list of power-ups: Fury twice and Guard once.
    WriteSave(R"({"powerUps":[0,0,1]})");
    BootIntoFight();
    Game::Fighter& player = *Player();
    // Guard adds 50 to the player's 200, and the fight begins at the raised maximum.
    EXPECT_FLOAT_EQ(player.maxHp, 250.0f);
    EXPECT_FLOAT_EQ(player.hp, 250.0f);
    EXPECT_EQ(gameUI->powerUps->GetText(), "Fury ×2  Guard");

    Input().Attack(1);  // damage factor 2 on the base of 10, then 1.5 twice
    // 10 times 2 is 20, times 1.5 is 30, times 1.5 again is 45. Each owned copy multiplies once
    // more.
    EXPECT_FLOAT_EQ(player.currentDamage, 45.0f);
    const float cooldown = player.currentAttack->moveCoolDown;
    // Guard halves the cooldown. The extra 0.05 seconds leaves room for the step in which the
    // button comes back.
    RunFor(static_cast<double>(cooldown) * 0.5 + 0.05);
    EXPECT_TRUE(Input().attackButtons[1]->interactable);

    player.HurtBody(20.0f, 0.0f, false);
    // Half of 20 is taken from 250.
    EXPECT_FLOAT_EQ(player.hp, 240.0f);
    // The computer's blows are its own: the player's power-ups do not reach them.
    Computer()->PerformAttack(0);
    EXPECT_FLOAT_EQ(Computer()->currentDamage, 10.0f * Computer()->currentAttack->damageFactor);
}

// Fury is tuned here but not owned, so the kick stays at 10 times 2.
TEST_F(FighterTest, WithoutPowerUpsTheOverlayNamesNoneAndTheFightIsPlain) {
    fury->damageFactor = 1.5f;
    BootIntoFight();
    EXPECT_EQ(gameUI->powerUps->GetText(), "");
    EXPECT_FLOAT_EQ(Player()->maxHp, 200.0f);
    Input().Attack(1);
    EXPECT_FLOAT_EQ(Player()->currentDamage, 20.0f);
}

// --- Revive

TEST_F(FighterTest, ARevivedComputerKeepsTheHitPointsItHadAndTheFightStartsAtOnce) {
    // Starts on the second level. The revive mark is set first and the restart then uses it up, so
    // the order of the two calls matters.
    WriteSave(R"({"level":1})");
    BootIntoFight();
    Computer()->HurtBody(40.0f, 0.0f, false);
    ASSERT_FLOAT_EQ(Computer()->hp, 60.0f);
    Input().Revive();
    Flow().RestartLevel();
    ASSERT_EQ(LoadCount(), 2);
    // Fetched after the restart, so that it refers to the fighter of the newly loaded level.
    Game::Fighter& computer = *Computer();
    EXPECT_FLOAT_EQ(computer.hp, 60.0f);
    EXPECT_FLOAT_EQ(computer.maxHp, 100.0f);
    EXPECT_FLOAT_EQ(computer.slider->Value(), 0.6f);
    // The mark works for one restart. Left set, it would carry the 60 hit points into the plain
    // restart at the end of the test too.
    EXPECT_FALSE(Input().revived);
    EXPECT_TRUE(Flow().Running());
    EXPECT_FALSE(startMenu->IsShownOrAlmost());
    EXPECT_EQ(Input().currentStyle, karate);
    // The player does not carry its state over and returns with full health.
    EXPECT_FLOAT_EQ(Player()->hp, 200.0f);
    EXPECT_TRUE(gameUI->inputs->ActiveSelf());

    // A plain restart brings a computer at full health.
    RunFor(0.1);
    Flow().RestartLevel();
    EXPECT_FLOAT_EQ(Computer()->hp, 100.0f);
    EXPECT_FALSE(Flow().Running());
}

// The interval's minimum and maximum are equal, which takes the chance out of the timer and makes
// 2.5 the one possible value.
TEST_F(FighterTest, TheComputersHealthAndTimerComeFromTheLevelTuning) {
    configs[0]->opponentHealth = 250.0f;
    configs[0]->opponentMinCD = 2.5f;
    configs[0]->opponentMaxCD = 2.5f;
    Boot();
    EXPECT_FLOAT_EQ(Computer()->maxHp, 250.0f);
    EXPECT_FLOAT_EQ(Computer()->hp, 250.0f);
    EXPECT_FLOAT_EQ(Computer()->aiTimer, 2.5f);
    EXPECT_EQ(Computer()->availableAttacks, (std::vector<int>{0}));
    EXPECT_FLOAT_EQ(Player()->maxHp, 200.0f);
    // The camera follows the first child of each ragdoll and not the fighter object itself.
    EXPECT_EQ(Cam().FighterA.Get(), &Player()->ragdoll->GetTransform().GetChild(0)->Owner());
    EXPECT_EQ(Cam().FighterB.Get(), &Computer()->ragdoll->GetTransform().GetChild(0)->Owner());
    EXPECT_TRUE(Cam().active);
}

// --- Bad attack requests

TEST_F(FighterTest, AnAttackIndexOutsideTheListIsIgnoredWithALogLine) {
    Boot();
    QuietComputer();
    StartFight(boxing);
    Game::Fighter& player = *Player();
    // Boxing has two attacks, so 2 is the first index past the end. -1 is also the value of an
    // empty tap buffer.
    for (int index : {-1, 2, 7}) {
        // A new capture for each index, so that a warning from an earlier round can't satisfy this
        // one.
        Engine::LogCapture log;
        player.PerformAttack(index);
        EXPECT_TRUE(player.ready) << index;
        EXPECT_EQ(player.currentAttack, nullptr) << index;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Fighter Player: no attack at index " +
                                                        std::to_string(index) + "; ignored"))
            << index;
    }
    // Taps on buttons that do not exist do nothing at all.
    Input().Attack(3);
    Input().Attack(-2);
    EXPECT_TRUE(player.ready);
    EXPECT_EQ(Input().PerformedAttackCounts, (std::array<int, 4>{0, 0, 0, 0}));
}

TEST_F(FighterTest, AComputerWithoutAttacksNeverAttacks) {
    // Cleared before the boot, because the fighter builds its list of available attacks while it
    // is set up.
    configs[0]->opponentAttacks.clear();
    Boot();
    StartFight(karate);
    Game::Fighter& computer = *Computer();
    EXPECT_TRUE(computer.availableAttacks.empty());
    RunFor(10.0);
    EXPECT_EQ(computer.currentAttack, nullptr);
    Engine::LogCapture log;
    // The timer never asks for an attack here, so the request is made directly to reach the index
    // check.
    computer.PerformAttack(0);
    EXPECT_EQ(computer.currentAttack, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Fighter Computer: no attack at index 0; ignored"));
}

TEST_F(FighterTest, NoAttackBeforeTheFightStarts) {
    Boot();
    Player()->PerformAttack(0);
    EXPECT_TRUE(Player()->ready);
    EXPECT_EQ(Player()->currentAttack, nullptr);
}

// --- Movement of attacks and jumps

TEST_F(FighterTest, AnAttackMovesTheFighterAlongItsFacingAndJumpsFallBack) {
    // One unit forward over half a second, with a jump on top. The computer is moved to 6.0 below,
    // so that the distance to the opponent does not limit the move.
    kick->hMoove = 1.0f;
    kick->hMoveDuration = 0.5f;
    kick->jumpPower = 6.0f;
    BootIntoFight();
    Game::Fighter& computer = *Computer();
    Game::Fighter& player = *Player();
    PlaceAt(computer, 6.0f);
    const float start = Z(player);
    Input().Attack(1);
    RunFor(0.2);
    EXPECT_GT(player.GetTransform().Position().y, 0.5f);
    // 0.8 seconds after the tap both the move and the jump are over. The height must be exactly
    // zero and the falling speed cleared, or the fighter would go on sinking.
    RunFor(0.6);
    EXPECT_NEAR(Z(player), start + 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(player.GetTransform().Position().y, 0.0f);
    EXPECT_FLOAT_EQ(player.vSpeed, 0.0f);
}

// --- Teleport

TEST_F(FighterTest, ATeleportBlinksInFrontOfTheOpponent) {
    BootIntoFight();
    Game::Fighter& player = *Player();
    Game::Fighter& computer = *Computer();
    PlaceAt(computer, 4.0f);
    player.Teleport();
    // The fighter itself is moved at once, to 0.3 short of the opponent on the side it came from:
    // 3.7.
    EXPECT_NEAR(Z(player), 4.0f - 0.3f, 1e-5f);
    EXPECT_FALSE(player.ragdoll->Owner().ActiveSelf());
    EXPECT_EQ(player.ragdoll->Mode(), Engine::RagdollMode::Disabled);
    // The body stays hidden until some moment between 0.14 and 0.20 seconds after the call, then
    // returns with its physics active.
    RunFor(0.14);
    EXPECT_FALSE(player.ragdoll->Owner().ActiveSelf());
    RunFor(0.06);
    EXPECT_TRUE(player.ragdoll->Owner().ActiveSelf());
    EXPECT_EQ(player.ragdoll->Mode(), Engine::RagdollMode::Active);
    RunFor(1.0);
    // The body caught up with the fighter.
    EXPECT_NEAR(player.ragdollHips->GetTransform().Position().z, Z(player), 0.3f);
}

// --- Aim

TEST_F(FighterTest, TheHandAndFootAimAtTheOpponentsHead) {
    // No fight is started: the aim is already updated while the start menu shows.
    Boot();
    Game::Fighter& player = *Player();
    Game::Fighter& computer = *Computer();
    Frames(1);
    const glm::vec3 head = computer.Head->GetTransform().Position();
    EXPECT_LT(glm::distance(player.animator->GetIKPosition(Engine::AvatarIKGoal::RightHand), head),
              1e-4f);
    // The foot aims 0.1 below the point that the hand aims at.
    EXPECT_LT(glm::distance(player.animator->GetIKPosition(Engine::AvatarIKGoal::LeftFoot),
                            head - glm::vec3(0.0f, 0.1f, 0.0f)),
              1e-4f);
    // Without a head to aim at, the opponent itself is the target.
    computer.Head = Engine::Ref<Engine::SceneObject>();
    Frames(1);
    EXPECT_LT(glm::distance(player.animator->GetIKPosition(Engine::AvatarIKGoal::RightHand),
                            computer.GetTransform().Position()),
              1e-4f);
}

}  // namespace
