/*
 * Moves hit volumes onto hurt volumes and shields and checks the damage, the reactions and the
 * bookkeeping of a blow. A blow needs a running fight and an open hit window, which the attacker's
 * counted flag tracks: false while a hit can still register, true once the window is closed. The
 * usual order is therefore to boot, start an attack, add the hit volume, move it into place and
 * step one frame so that the overlap is processed. Projectiles follow other rules: they still hit
 * after the fight has ended and leave counted alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/anim/RagdollController.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/HapticTypes.h"
#include "engine/ui/Text.h"
#include "game/Game/HadoSpawner.h"
#include "game/Game/Hadouken.h"
#include "game/Game/HitBox.h"
#include "game/Game/HurtBox.h"
#include "tests/game/Game/FightSceneTest.h"

namespace {

using Engine::HapticTypes;
using FightTesting::FightSceneTest;

class HitVolumesTest : public FightSceneTest {
protected:
    // The player starts an attack: its hit window opens.
    void PlayerAttacks(Game::Attack* attack) {
        // Cleared first, so that the assertion below proves this very input started the jab rather
        // than finding an earlier one.
        Player()->currentAttack = nullptr;
        Input().Attack(0);
        // A failing ASSERT_EQ leaves the function with a plain return, which is why this helper
        // has to be void.
        ASSERT_EQ(Player()->currentAttack, jab);
        // The attack under test stands in for the jab (same damage, its own multi flag).
        Player()->currentAttack = attack;
        ASSERT_FALSE(Player()->counted);
    }
};

// --- Hit volumes

struct WindowCase {
    bool multi;
    // How many of the two blows, first to the body and then to the head, must take effect.
    int hitsRegistered;
    friend void PrintTo(const WindowCase& c, std::ostream* out) {
        *out << "multi=" << (c.multi ? "true" : "false") << " "
             << "hitsRegistered=" << c.hitsRegistered;
    }
};

// WithParamInterface adds the parameter on top of the existing fixture, so the plain tests can go
// on using that fixture without one.
class HitVolumesWindowTest : public HitVolumesTest,
                             public ::testing::WithParamInterface<WindowCase> {};

TEST_P(HitVolumesWindowTest, ANonMultiAttackRegistersOneHitAndAMultiAttackEvery) {
    BootIntoFight();
    Game::Fighter& computer = *Computer();
    Game::Fighter& player = *Player();
    // A reference, not a copy: setting multi alters the jab itself, which is why the flag is set
    // back to false at the end.
    Game::Attack& flurry = *jab;
    flurry.multi = GetParam().multi;
    PlayerAttacks(&flurry);
    Game::HitBox& fist = AddHitVolume(player);
    MoveTo(fist, PositionOf(*HurtVolume(computer, false)));
    Frames(1);
    EXPECT_FLOAT_EQ(computer.hp, 90.0f);
    // An ordinary attack closes its window with this first hit; a multi attack leaves it open for
    // the next.
    EXPECT_EQ(player.counted, !GetParam().multi);
    // The same blow goes on into the head volume.
    MoveTo(fist, PositionOf(*HurtVolume(computer, true)));
    Frames(1);
    const int hits = GetParam().hitsRegistered;
    // The head takes 1.5 times the damage: 100 - 10 - 15 = 75 when both blows land, 90 when the
    // second is ignored.
    EXPECT_FLOAT_EQ(computer.hp, hits == 1 ? 90.0f : 75.0f);
    EXPECT_EQ(player.comboCounter, hits);
    // A single hit shows no combo text; it appears with the second.
    EXPECT_EQ(gameUI->combotext->GetText(), hits == 2 ? "2 连击!" : "");
    // Each landed hit asks for a light haptic; the pause after the first drops the second.
    EXPECT_EQ(Haptics(HapticTypes::LightImpact), 1u);
    flurry.multi = false;
}

INSTANTIATE_TEST_SUITE_P(Attacks, HitVolumesWindowTest,
                         ::testing::Values(WindowCase{false, 1}, WindowCase{true, 2}));

TEST_F(HitVolumesTest, AHeadHitDealsOneAndAHalfTimesTheDamage) {
    BootIntoFight();
    Game::Fighter& computer = *Computer();
    Input().Attack(1);  // kick: 2 × the base of 10
    Game::HitBox& foot = AddHitVolume(*Player());
    MoveTo(foot, PositionOf(*HurtVolume(computer, true)));
    Frames(1);
    // 2 * 10 = 20 for the kick, times 1.5 for the head = 30, so 100 - 30 = 70.
    EXPECT_FLOAT_EQ(computer.hp, 70.0f);
    EXPECT_TRUE(computer.hurt);
    EXPECT_TRUE(computer.animator->GetBool("Hurt"));
}

TEST_F(HitVolumesTest, ALandedHitShovesTheBodyPartItStruck) {
    BootIntoFight();
    Game::Fighter& computer = *Computer();
    Engine::Rigidbody& chest = ChestOf(computer);
    PlayerAttacks(jab);
    Game::HitBox& fist = AddHitVolume(*Player());
    // Just in front of the chest (on the player's side), inside the body volume.
    MoveTo(fist, PositionOf(*HurtVolume(computer, false)) - glm::vec3(0.0f, 0.0f, 0.1f));
    // The earlier velocity is subtracted below, so motion the chest already had does not pass for
    // the shove.
    const glm::vec3 before = chest.Velocity();
    Frames(1);
    ASSERT_FLOAT_EQ(computer.hp, 90.0f);
    // Pushed away from the hit, towards +z, by several units per second.
    EXPECT_GT(chest.Velocity().z - before.z, 3.0f);
}

TEST_F(HitVolumesTest, AKnockDownVolumeLaysTheVictimDownWithoutTheShove) {
    BootIntoFight();
    Game::Fighter& computer = *Computer();
    PlayerAttacks(jab);
    // The last argument makes this a knock-down volume: the damage stays at the jab's 10, but the
    // ragdoll enters its Dead state although health is left, and the lock lasts 1.2 s.
    Game::HitBox& sweepVolume = AddHitVolume(*Player(), 0.0f, true);
    MoveTo(sweepVolume, PositionOf(*HurtVolume(computer, false)));
    Frames(1);
    EXPECT_FLOAT_EQ(computer.hp, 90.0f);
    EXPECT_EQ(computer.ragdoll->State(), Engine::RagdollState::Dead);
    EXPECT_FLOAT_EQ(computer.attackDuration, 1.2f);
}

class HitVolumesShieldTest : public HitVolumesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HitVolumesShieldTest, AShieldMakesTheAttackerRecoilAndTheOpponentTakesNothing) {
    BootIntoFight();
    // The parameter swaps the roles, so the same rule is checked for both sides; health is
    // compared with saved values because the two start with different amounts, 200 and 100.
    const bool computerAttacks = GetParam();
    Game::Fighter& attacker = computerAttacks ? *Computer() : *Player();
    Game::Fighter& defender = computerAttacks ? *Player() : *Computer();
    const float attackerHp = attacker.hp;
    const float defenderHp = defender.hp;
    Game::HurtBox& shield = AddShield(defender);
    Frames(1);
    // Called on the fighter directly, since the attacker may be the computer, whereas Input()
    // drives the player.
    attacker.PerformAttack(0);
    ASSERT_FALSE(attacker.counted);
    RunFor(0.1);
    // Clears any leftover trigger, so that finding Hurt set after the blow can be put down to the
    // shield.
    attacker.animator->ResetTrigger("Hurt");
    const float attackerZ = Z(attacker);
    Game::HitBox& fist = AddHitVolume(attacker);
    MoveTo(fist, PositionOf(shield));
    Frames(1);
    EXPECT_FLOAT_EQ(defender.hp, defenderHp);
    EXPECT_FALSE(defender.hurt);
    EXPECT_FLOAT_EQ(attacker.hp, attackerHp);
    EXPECT_TRUE(attacker.hurt);
    EXPECT_TRUE(attacker.animator->GetBool("Hurt"));
    EXPECT_FALSE(attacker.ready);
    EXPECT_NEAR(attacker.attackDuration, 0.5f, 1e-6f);
    // Not a landed hit: no combo count and no haptic.
    EXPECT_EQ(attacker.comboCounter, 0);
    EXPECT_EQ(Haptics(HapticTypes::LightImpact), 0u);
    // The recoil lasts 0.5 s: the attacker is still locked after 0.46 s and free again after 0.46
    // + 0.06 = 0.52 s.
    RunFor(0.46);
    EXPECT_FALSE(attacker.ready);
    RunFor(0.06);
    EXPECT_TRUE(attacker.ready);
    // No push back either.
    EXPECT_NEAR(Z(attacker), attackerZ, 1e-4f);
}

// Bool() yields false and true, so the player attacks in one run and the computer in the other.
INSTANTIATE_TEST_SUITE_P(Attackers, HitVolumesShieldTest, ::testing::Bool());

TEST_F(HitVolumesTest, OwnVolumesAndInvincibleOpponentsAreNotHit) {
    BootIntoFight();
    Game::Fighter& computer = *Computer();
    Game::Fighter& player = *Player();
    PlayerAttacks(jab);
    Game::HitBox& fist = AddHitVolume(player);
    MoveTo(fist, PositionOf(*HurtVolume(player, false)));
    Frames(1);
    EXPECT_FLOAT_EQ(player.hp, 200.0f);
    // The window must still be open here; otherwise the next step would pass because of a spent
    // attack and prove nothing about invincibility.
    EXPECT_FALSE(player.counted);

    computer.invincible = true;
    MoveTo(fist, PositionOf(*HurtVolume(computer, false)));
    Frames(1);
    EXPECT_FLOAT_EQ(computer.hp, 100.0f);
    EXPECT_EQ(Haptics(HapticTypes::LightImpact), 0u);
}

TEST_F(HitVolumesTest, NoHitWithoutAnOffensiveAttack) {
    BootIntoFight();
    sweep->offensive = false;
    Game::Fighter& computer = *Computer();
    Input().Attack(3);
    ASSERT_EQ(Player()->currentAttack, sweep);
    // A non-offensive attack starts with its window already closed, so the volume registers
    // nothing even though it overlaps the body.
    EXPECT_TRUE(Player()->counted);
    Game::HitBox& foot = AddHitVolume(*Player());
    MoveTo(foot, PositionOf(*HurtVolume(computer, false)));
    Frames(1);
    EXPECT_FLOAT_EQ(computer.hp, 100.0f);
}

TEST_F(HitVolumesTest, AHitVolumeFollowsItsLimb) {
    BootIntoFight();
    Game::HitBox& fist = AddHitVolume(*Player());
    Engine::SceneObject& hand = Engine::SceneObject::Create("Hand");
    hand.GetTransform().Position({0.3f, 1.2f, -0.7f});
    // With bodyParent set, the volume takes the limb's position on the next frame.
    fist.bodyParent = &hand;
    Frames(1);
    EXPECT_FLOAT_EQ(PositionOf(fist).z, -0.7f);
    EXPECT_FLOAT_EQ(PositionOf(fist).y, 1.2f);
}

// --- Outside a fight

TEST_F(HitVolumesTest, AfterTheFightHitVolumesAreIgnoredButAProjectileInFlightStillHits) {
    BootIntoFight();
    Game::Fighter& computer = *Computer();
    Game::Fighter& player = *Player();
    PlayerAttacks(jab);
    // Launched before EndGame, so the projectile is already under way when the fight stops.
    Spawner(player).Hadoken();
    Flow().EndGame(false, false);
    ASSERT_FALSE(Flow().Running());

    Game::HitBox& fist = AddHitVolume(player);
    MoveTo(fist, PositionOf(*HurtVolume(computer, false)));
    Frames(1);
    EXPECT_FLOAT_EQ(computer.hp, 100.0f);
    // The window is still open, so it is the ended fight and not a spent attack that turned the
    // blow away.
    EXPECT_FALSE(player.counted);

    ASSERT_TRUE(RunUntil([&computer] { return computer.hurt; }, 1.0));
    EXPECT_FLOAT_EQ(computer.hp, 90.0f);
    EXPECT_EQ(player.comboCounter, 1);
    // A projectile counts for the combo without closing the attack's hit window.
    EXPECT_FALSE(player.counted);
}

TEST_F(HitVolumesTest, BeforeTheFightStartsHitVolumesAreIgnored) {
    // Boot() alone leaves the fight unstarted, unlike BootIntoFight() in the other tests.
    Boot();
    Game::Fighter& computer = *Computer();
    // Opens the window by hand, as no attack has been started; a closed window would block the
    // blow too and hide the rule under test.
    Player()->counted = false;
    Game::HitBox& fist = AddHitVolume(*Player());
    MoveTo(fist, PositionOf(*HurtVolume(computer, false)));
    Frames(1);
    EXPECT_FLOAT_EQ(computer.hp, 100.0f);
}

}  // namespace
