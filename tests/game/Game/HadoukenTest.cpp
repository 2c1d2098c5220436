/*
 * Fires projectiles inside a booted fight scene and checks what they do to the fighters and what
 * becomes of the projectile afterwards. Each test boots into the fight first, since the fighters
 * and their spawners come from that scene, and then advances simulated time by frames or until a
 * condition holds. Damage is taken from the shooter, so the attack started or the currentDamage
 * set before the hit decides the expected loss. Projectiles are held through Engine::Ref, which
 * turns false once the object is gone, so their removal can be tested without touching a dead
 * object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <ostream>
#include <string>

#include "engine/anim/RagdollController.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/HapticTypes.h"
#include "game/Game/HadoSpawner.h"
#include "game/Game/Hadouken.h"
#include "tests/game/Game/FightSceneTest.h"

namespace {

using Engine::HapticTypes;
using FightTesting::FightSceneTest;

class HadoukenTest : public FightSceneTest {
protected:
    // A null spawn gives an empty reference, so a caller can assert on the result before using it.
    static Engine::Ref<Game::Hadouken> ProjectileOf(Engine::SceneObject* spawned) {
        return spawned != nullptr ? spawned->GetComponent<Game::Hadouken>() : nullptr;
    }
};

// Expected outcome for one kind of projectile: lock is the victim's attackDuration after the hit,
// push the distance along z it has moved once the reaction is over.
struct ProjectileCase {
    bool tornado;
    float lock;
    float push;
    bool knockedDown;
    // GoogleTest finds this friend by argument-dependent lookup and prints readable fields for a
    // failing case rather than raw bytes.
    friend void PrintTo(const ProjectileCase& c, std::ostream* out) {
        *out << "tornado=" << (c.tornado ? "true" : "false") << " "
             << "lock=" << c.lock << " "
             << "push=" << c.push << " "
             << "knockedDown=" << (c.knockedDown ? "true" : "false");
    }
};

class HadoukenHitTest : public HadoukenTest,
                        public ::testing::WithParamInterface<ProjectileCase> {};

TEST_P(HadoukenHitTest, AProjectileHitsTheFirstOpposingVolumeOnce) {
    BootIntoFight();
    Game::Fighter& computer = *Computer();
    Game::Fighter& player = *Player();
    const ProjectileCase& shot = GetParam();
    // The player attacks first so that the jab's damage of 10 backs the projectile: 100 - 10 = 90
    // below.
    Input().Attack(0);
    const float start = Z(computer);
    HadoSpawner& spawner = Spawner(player);
    Engine::SceneObject* spawned =
        spawner.Spawn(shot.tornado ? spawner.TornadoPrefab : spawner.HadoPrefab);
    Engine::Ref<Game::Hadouken> projectile = ProjectileOf(spawned);
    ASSERT_TRUE(projectile);
    EXPECT_EQ(projectile->fighter.Get(), &player);
    // Without a parent the projectile keeps its own course even when the shooter moves.
    EXPECT_EQ(projectile->GetTransform().Parent(), nullptr);

    ASSERT_TRUE(RunUntil([&computer] { return computer.hurt; }, 1.0));
    EXPECT_FLOAT_EQ(computer.hp, 90.0f);
    EXPECT_NEAR(computer.attackDuration, shot.lock, 1e-6f);
    EXPECT_EQ(computer.ragdoll->State(),
              shot.knockedDown ? Engine::RagdollState::Dead : Engine::RagdollState::Alive);
    // A hit stops the projectile and sets hited; a shield also stops it but leaves hited false.
    EXPECT_FLOAT_EQ(projectile->speed, 0.0f);
    EXPECT_TRUE(projectile->hited);
    EXPECT_EQ(player.comboCounter, 1);
    EXPECT_EQ(Haptics(HapticTypes::LightImpact), 1u);
    if (shot.tornado) {
        // The spin about the vertical axis.
        EXPECT_GT(std::abs(ChestOf(computer).AngularVelocity().y), 5.0f);
    }
    // Removal of the parts is checked one frame later, while the projectile component itself must
    // still be alive for its fields to be read.
    Frames(1);
    // The visible ball and the trigger are gone; the effects linger.
    EXPECT_FALSE(projectile->projectile);
    EXPECT_FALSE(projectile->collider);
    ASSERT_TRUE(projectile);

    // 0.6 s outlasts the slide, so the full push is visible: start + 1.0 for the plain shot, start
    // + 0.0 for the tornado. Health still at 90 shows that the lingering projectile does not hit
    // again.
    RunFor(0.6);
    EXPECT_NEAR(Z(computer), start + shot.push, 1e-3f);
    EXPECT_FLOAT_EQ(computer.hp, 90.0f);
    // About 0.6 + 1.5 = 2.1 s after the hit, the leftover object must be gone as well.
    RunFor(1.5);
    EXPECT_FALSE(projectile);
}

INSTANTIATE_TEST_SUITE_P(Kinds, HadoukenHitTest,
                         ::testing::Values(ProjectileCase{false, 0.5f, 1.0f, false},
                                           ProjectileCase{true, 1.2f, 0.0f, true}));

TEST_F(HadoukenTest, TheComputersProjectileFliesTowardsThePlayer) {
    BootIntoFight();
    Game::Fighter& player = *Player();
    Game::Fighter& computer = *Computer();
    PlaceAt(player, -4.0f);
    // A value other than the jab's 10 proves that the damage is read from the shooter: 200 - 12 =
    // 188.
    computer.currentDamage = 12.0f;
    Spawner(computer).Hadoken();
    ASSERT_TRUE(RunUntil([&player] { return player.hurt; }, 1.0));
    EXPECT_FLOAT_EQ(player.hp, 188.0f);
    EXPECT_FLOAT_EQ(computer.hp, 100.0f);
}

TEST_F(HadoukenTest, AProjectileFliesAlongItsOwnDownAxisAndVanishesPastFiftyUnits) {
    BootIntoFight();
    Game::Fighter& player = *Player();
    // Thrown away from the opponent, along −z.
    Engine::Ref<Game::Hadouken> projectile =
        ProjectileOf(Spawner(player).Spawn(Spawner(player).WeaponsPrefab));
    ASSERT_TRUE(projectile);
    // A known speed makes every step predictable: 25 * kStep units per frame.
    projectile->speed = 25.0f;
    // A slanted axis: the flight follows the projectile's own −up, whatever it is.
    const glm::quat slant = glm::angleAxis(glm::radians(30.0f), glm::vec3(0.0f, 1.0f, 0.0f)) *
                            projectile->GetTransform().Rotation();
    projectile->GetTransform().Rotation(slant);
    const glm::vec3 down = slant * glm::vec3(0.0f, -1.0f, 0.0f);
    // Turned by 30 degrees, a flight along -z becomes about (-0.5, 0, -0.87), so z still changes
    // fast enough to reach the limit.
    ASSERT_LT(down.z, -0.8f);

    glm::vec3 last = PositionOf(*projectile);
    int frames = 0;
    // The frame cap ends the loop if the projectile never vanishes, and the check after the loop
    // then fails.
    while (projectile && frames < 500) {
        Frames(1);
        ++frames;
        // The step just taken may have removed the projectile, so the reference is tested again
        // before its position is read.
        if (!projectile) {
            break;
        }
        const glm::vec3 now = PositionOf(*projectile);
        EXPECT_NEAR(glm::distance(now, last + down * 25.0f * static_cast<float>(kStep)), 0.0f,
                    1e-3f)
            << "frame " << frames;
        // The limit is on z, not on the distance flown: measured from z = 0, the slanted path is
        // about 50 / 0.87 = 58 units long.
        EXPECT_LE(std::abs(now.z), 50.0f);
        last = now;
    }
    EXPECT_FALSE(projectile);
    // It went as far as it could: one more step would have passed the limit.
    EXPECT_GT(std::abs(last.z) + 25.0f * static_cast<float>(kStep) * std::abs(down.z), 50.0f);
    EXPECT_FLOAT_EQ(Player()->hp, 200.0f);
    EXPECT_FLOAT_EQ(Computer()->hp, 100.0f);
}

TEST_F(HadoukenTest, AShieldStopsAProjectileWithoutDamageOrRecoil) {
    BootIntoFight();
    Game::Fighter& computer = *Computer();
    Game::Fighter& player = *Player();
    AddShield(computer);
    Frames(1);
    Input().Attack(0);
    // Lets the jab finish, so that ready is true beforehand and its staying true afterwards proves
    // there was no recoil.
    RunFor(0.6);
    ASSERT_TRUE(player.ready);
    Engine::Ref<Game::Hadouken> projectile =
        ProjectileOf(Spawner(player).Spawn(Spawner(player).HadoPrefab));
    ASSERT_TRUE(RunUntil([&projectile] { return projectile->speed == 0.0f; }, 1.0));
    EXPECT_FALSE(projectile->hited);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(computer.hp, 100.0f);
    EXPECT_FALSE(computer.hurt);
    EXPECT_FALSE(player.hurt);
    EXPECT_TRUE(player.ready);
    EXPECT_EQ(player.comboCounter, 0);
    EXPECT_EQ(Haptics(HapticTypes::LightImpact), 0u);
    // 0.5 + 1.6 = 2.1 s after the stop, a blocked projectile is cleared away just like one that
    // hit.
    RunFor(1.6);
    EXPECT_FALSE(projectile);
}

TEST_F(HadoukenTest, AProjectileIgnoresItsShootersOwnVolumes) {
    BootIntoFight();
    Game::Fighter& player = *Player();
    Engine::Ref<Game::Hadouken> projectile =
        ProjectileOf(Spawner(player).Spawn(Spawner(player).WeaponsPrefab));
    ASSERT_TRUE(projectile);
    // Puts the projectile right inside the shooter's body volume; if it is still moving and
    // unspent after two frames, the contact was ignored.
    projectile->GetTransform().Position(PositionOf(*HurtVolume(player, false)));
    Frames(2);
    EXPECT_FLOAT_EQ(player.hp, 200.0f);
    EXPECT_GT(projectile->speed, 0.0f);
    EXPECT_FALSE(projectile->hited);
}

TEST_F(HadoukenTest, AKnockOutByAProjectileAfterTheFightSendsNoSecondReport) {
    BootIntoFight();
    Game::Fighter& computer = *Computer();
    Game::Fighter& player = *Player();
    // Less than the jab's 10, so the hit is lethal and health must stop at 0 rather than reach -5.
    computer.hp = 5.0f;
    Input().Attack(0);
    Spawner(player).Hadoken();
    // The player falls while the projectile is on its way.
    player.HurtBody(player.hp, 0.0f, false);
    // The player's fall has already ended the fight with its one report, so the later knock-out
    // must neither add another nor turn the loss into a win.
    ASSERT_EQ(DesignEvents("custom_levelReport").size(), 1u);
    ASSERT_TRUE(RunUntil([&computer] { return computer.hurt; }, 1.0));
    EXPECT_FLOAT_EQ(computer.hp, 0.0f);
    EXPECT_EQ(DesignEvents("custom_levelReport").size(), 1u);
    EXPECT_EQ(CountEvents("Fail:Level_0001"), 1);
    EXPECT_EQ(CountEvents("Complete:Level_0001"), 0);
    EXPECT_EQ(Flow().PlayerLevel(), 0);
}

TEST_F(HadoukenTest, AMissingTemplateSpawnsNothing) {
    BootIntoFight();
    HadoSpawner& spawner = Spawner(*Player());
    // Clears the template so that Bomb() meets the same null case as Spawn(nullptr).
    spawner.BombPrefab = nullptr;
    EXPECT_EQ(spawner.Spawn(nullptr), nullptr);
    spawner.Bomb();
    spawner.Dragon();
    Frames(1);
    EXPECT_FLOAT_EQ(Computer()->hp, 100.0f);
}

}  // namespace
