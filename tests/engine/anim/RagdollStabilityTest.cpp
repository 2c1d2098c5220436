#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "tests/engine/anim/RagdollTestSupport.h"

namespace {

using Engine::RagdollState;
using Engine::Rigidbody;
using RagdollTesting::Fighter;
using RagdollTesting::RagdollTest;

// Treats a ragdoll the way a fighter does in a long, rough fight, with every choice drawn from
// the engine's random source: at random moments it is hurt (muscle 0, pin 0.65, a hit volume's
// blow to one body) and some of those hurts knock it down (dead, thrown back and up, alive again
// 1.5 s later). Every physics step the weights recover by smooth-damp, 1.5 s for the muscles and
// 1 s for the pins.
class Scrapper : public Engine::Component {
public:
    Engine::Ref<Engine::RagdollController> ragdoll;
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    // Physics step after which no new hurt starts.
    int64_t lastEventStep = 0;

    int hurts = 0;
    int knockDowns = 0;
    // Seconds both weights have been back at 1 (within 1%) while alive.
    float secondsRecovered = 0.0f;

protected:
    void FixedUpdate() override {
        Engine::RagdollController& body = *ragdoll.Get();
        const float step = Engine::Time::FixedDeltaTime();
        ++steps_;
        body.MuscleWeight(Engine::MathUtil::SmoothDamp(body.MuscleWeight(), 1.0f, muscleVelocity_,
                                                       1.5f, Engine::MathUtil::Infinity, step));
        body.PinWeight(Engine::MathUtil::SmoothDamp(body.PinWeight(), 1.0f, pinVelocity_, 1.0f,
                                                    Engine::MathUtil::Infinity, step));
        if (reviveIn_ > 0.0f) {
            reviveIn_ -= step;
            if (reviveIn_ <= 0.0f) {
                body.State(RagdollState::Alive);
            }
        }
        nextEventIn_ -= step;
        if (nextEventIn_ <= 0.0f && steps_ < lastEventStep) {
            nextEventIn_ = Engine::Random::Range(0.3f, 9.0f);
            Hurt(body, Engine::Random::Value() < 0.3f);
        }
        const bool recovered = body.State() == RagdollState::Alive &&
                               body.MuscleWeight() >= 0.99f && body.PinWeight() >= 0.99f;
        secondsRecovered = recovered ? secondsRecovered + step : 0.0f;
    }

private:
    void Hurt(Engine::RagdollController& body, bool knockDown) {
        ++hurts;
        body.MuscleWeight(0.0f);
        body.PinWeight(0.65f);
        const auto bodies = body.Rigidbodies();
        if (knockDown) {
            ++knockDowns;
            body.State(RagdollState::Dead);
            for (Rigidbody* part : bodies) {
                part->AddForce((glm::vec3(0.0f, 1.0f, 0.0f) - forward) * 2.0f,
                               Engine::ForceMode::VelocityChange);
            }
            reviveIn_ = 1.5f;
            return;
        }
        // The blow of a hit volume that touched one body from the front.
        Rigidbody& hit =
            *bodies[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(bodies.size())))];
        hit.AddExplosionForce(
            20.0f,
            hit.WorldCenterOfMass() + forward * 0.1f + Engine::Random::InsideUnitSphere() * 0.05f,
            1.0f, 0.0f, Engine::ForceMode::VelocityChange);
    }

    int64_t steps_ = 0;
    float nextEventIn_ = 1.0f;
    float reviveIn_ = 0.0f;
    float muscleVelocity_ = 0.0f;
    float pinVelocity_ = 0.0f;
};

TEST_F(RagdollTest, TwoFightersStayStableThroughTenThousandStepsOfHurtsAndKnockDowns) {
    constexpr int64_t kSteps = 10000;
    Engine::Random::InitState(20240611);
    Fighter fighters[2] = {MakeFighter("Player", -0.8f, 1.0f),
                           MakeFighter("Opponent", 0.8f, -1.0f)};
    Scrapper* scrappers[2] = {};
    for (int i = 0; i < 2; ++i) {
        Play(fighters[i], GuardClip());
        Scrapper& scrapper = fighters[i].ragdollRoot->AddComponent<Scrapper>();
        scrapper.ragdoll = fighters[i].ragdoll;
        scrapper.forward = fighters[i].Forward();
        // Quiet at the end, long enough to recover from the last hurt.
        scrapper.lastEventStep = kSteps - 450;
        scrappers[i] = &scrapper;
    }
    Frames(10);

    int64_t checked[2] = {0, 0};
    float worstRecovered = 0.0f;
    for (int64_t step = 0; step < kSteps; ++step) {
        Frames(1);
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(AllFinite(fighters[i])) << "fighter " << i << " at step " << step;
            if (scrappers[i]->secondsRecovered >= 1.0f) {
                const float error = MaxBoneError(fighters[i]);
                worstRecovered = std::max(worstRecovered, error);
                ASSERT_LT(error, 0.05f) << "fighter " << i << " at step " << step;
                ++checked[i];
            }
        }
    }
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // The fight was rough, and often long enough recovered to be checked.
        EXPECT_GT(scrappers[i]->hurts, 25);
        EXPECT_GT(scrappers[i]->knockDowns, 8);
        EXPECT_GT(checked[i], 1000);
        // Both stand at the end.
        EXPECT_GT(HipsHeight(fighters[i]), 0.9f);
        EXPECT_GT(Uprightness(fighters[i]), 0.98f);
    }
    EXPECT_LT(worstRecovered, 0.05f);
}

}  // namespace
