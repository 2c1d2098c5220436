/*
 * Checks how a particle system emits, ages, stops and clears its particles, and how a line
 * renderer resolves widths and positions. Particle tests begin with MakeSystem, which switches off
 * continuous emission, so the particles counted come from the bursts or rate that a test sets
 * itself. Play emits a burst due at time zero at once, and ageing then happens as the app runs
 * frames. The tests therefore read counts both before and after RunFor.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Random.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::ParticleSystem;

class ParticleSystemTest : public Testing::EngineTest {
protected:
    ParticleSystem& MakeSystem(const char* name = "fx", Engine::Transform* parent = nullptr) {
        auto& system = Engine::SceneObject::Create(name, parent).AddComponent<ParticleSystem>();
        // Short enough that running for one second outlasts every particle, unless a test raises
        // it.
        system.startLifetime = 0.5f;
        system.rateOverTime = 0.0f;
        return system;
    }
};

TEST_F(ParticleSystemTest, BurstPlaysOnceAndParticlesDieAfterTheirLifetime) {
    ParticleSystem& system = MakeSystem();
    system.bursts = {{0.0f, 12}};
    system.Play();
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_EQ(system.ParticleCount(), 12U);
    app.RunFor(0.3);
    // 0.3 s is still inside the 0.5 s lifetime. The next run takes the total to 1.3 s, well past
    // it.
    EXPECT_EQ(system.ParticleCount(), 12U);
    app.RunFor(1.0);
    EXPECT_EQ(system.ParticleCount(), 0U);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, ContinuousEmissionFollowsTheRateAndLoops) {
    ParticleSystem& system = MakeSystem();
    system.rateOverTime = 30.0f;
    system.startLifetime = 10.0f;
    // Lifetime and cap are both set too high to matter, so the count reflects emission alone: 30
    // per second × 2 s = 60. Since duration is 1 s, reaching 60 also needs the loop to restart,
    // and the margin of one allows for rounding at frame boundaries.
    system.maxParticles = 1000;
    system.duration = 1.0f;
    system.looping = true;
    system.Play();
    app.RunFor(2.0);
    EXPECT_NEAR(static_cast<double>(system.ParticleCount()), 60.0, 1.0);
    EXPECT_TRUE(system.IsPlaying());
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
    ParticleSystem& system = MakeSystem();
    system.maxParticles = 5;
    system.bursts = {{0.0f, 50}};
    system.Play();
    // The burst is cut to the 5 that fit, not refused as a whole.
    EXPECT_EQ(system.ParticleCount(), 5U);
}

TEST_F(ParticleSystemTest, StopKeepsParticlesUnlessClearedAndPlayReachesChildren) {
    ParticleSystem& parent = MakeSystem("parent");
    ParticleSystem& child = MakeSystem("child", &parent.GetTransform());
    parent.bursts = {{0.0f, 3}};
    child.bursts = {{0.0f, 4}};
    parent.Play(false);
    EXPECT_FALSE(child.IsPlaying());
    parent.Stop();
    parent.Play(true);
    EXPECT_TRUE(child.IsPlaying());
    EXPECT_EQ(child.ParticleCount(), 4U);
    // Stops the children too but keeps their particles. A system can thus be alive without
    // playing, until Clear empties it.
    parent.Stop(true, false);
    EXPECT_FALSE(child.IsPlaying());
    EXPECT_EQ(child.ParticleCount(), 4U);
    EXPECT_TRUE(child.IsAlive());
    parent.Clear(true);
    EXPECT_EQ(parent.ParticleCount(), 0U);
    EXPECT_EQ(child.ParticleCount(), 0U);
}

TEST_F(ParticleSystemTest, ScaledEffectsFreezeAtTimeScaleZeroUnscaledOnesDoNot) {
    ParticleSystem& scaled = MakeSystem("scaled");
    ParticleSystem& unscaled = MakeSystem("unscaled");
    unscaled.useUnscaledTime = true;
    for (ParticleSystem* system : {&scaled, &unscaled}) {
        system->bursts = {{0.0f, 2}};
        system->Play();
    }
    // Both bursts are already out, so this only decides whether they age. The scaled pair stays
    // frozen, while the unscaled pair passes its 0.5 s lifetime.
    Engine::Time::TimeScale(0.0f);
    app.RunFor(1.0);
    EXPECT_EQ(scaled.ParticleCount(), 2U);
    EXPECT_EQ(unscaled.ParticleCount(), 0U);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    auto run = [&](uint64_t seed) {
        // The generator is shared state, so it is seeded right before the system draws from it.
        Engine::Random::InitState(seed);
        ParticleSystem& system = MakeSystem();
        system.bursts = {{0.0f, 8}};
        system.shapeRadius = 1.0f;
        system.Play();
        app.RunFrames(5);
        std::vector<glm::vec3> positions;
        for (const auto& particle : system.Particles()) {
            positions.push_back(particle.position);
        }
        Engine::Destroy(system.Owner());
        // Destroy is deferred, and this frame carries it out so that the next run starts without
        // the old system.
        app.Frame();
        return positions;
    };
    EXPECT_EQ(run(7), run(7));
    // Guards the check above, which would also pass if no particles came out or if the positions
    // ignored the generator.
    EXPECT_NE(run(7), run(8));
}

class LineRendererTest : public Testing::EngineTest {};

TEST_F(LineRendererTest, PointsWidthsAndSpaces) {
    Engine::SceneObject& object = Engine::SceneObject::Create("beam");
    object.GetTransform().Position({0, 1, 0});
    auto& line = object.AddComponent<Engine::LineRenderer>();
    // A new line already has two points, so index 1 is valid without resizing.
    line.SetPosition(1, {0, 0, 5});
    line.widthMultiplier = 2.0f;
    line.endWidth = 0.5f;
    EXPECT_FLOAT_EQ(line.WidthAt(0), 2.0f);
    // The multiplier applies at both ends: 0.5 × 2 = 1 here.
    EXPECT_FLOAT_EQ(line.WidthAt(1), 1.0f);
    line.useWorldSpace = false;
    // With world space off, the object's position is added: (0, 0, 5) + (0, 1, 0) = (0, 1, 5).
    EXPECT_EQ(line.WorldPosition(1), glm::vec3(0, 1, 5));
    Engine::LogCapture log;
    line.SetPosition(5, {1, 1, 1});
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1U);
    // An index past the end is refused with an error and does not grow the line.
    EXPECT_EQ(line.PositionCount(), 2U);
}

}  // namespace
