#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "tests/engine/anim/RagdollTestSupport.h"

namespace {

using Engine::HumanBodyBones;
using Engine::RagdollState;
using Engine::Rigidbody;
using RagdollTesting::Fighter;
using RagdollTesting::RagdollTest;

// Largest distance between the two ends of a joint: the pivot as the parent body carries it and
// the child body's origin, in metres.
float WidestJointGap(const Fighter& fighter) {
    float widest = 0.0f;
    for (const Engine::RagdollJoint& joint : fighter.ragdoll->Joints()) {
        const Rigidbody* parent = fighter.ragdoll->GetBody(joint.parent);
        const Rigidbody* child = fighter.ragdoll->GetBody(joint.bone);
        const glm::vec3 pivot = parent->Position() + parent->Rotation() * joint.pivotInParent;
        widest = std::max(widest, glm::length(pivot - child->Position()));
    }
    return widest;
}

float HipsToHead(const Fighter& fighter) {
    return glm::length(fighter.ragdoll->GetBody(HumanBodyBones::Hips)->Position() -
                       fighter.ragdoll->GetBody(HumanBodyBones::Head)->Position());
}

// Records, every physics step after the ragdoll has run, the blows its bodies carry into the
// step: what the world will simulate.
class BlowRecorder : public Engine::Component {
public:
    static constexpr int ExecutionOrder = Engine::RagdollController::ExecutionOrder + 10;

    Engine::Ref<Engine::RagdollController> ragdoll;
    std::vector<glm::vec3> blows;
    std::vector<float> masses;

protected:
    void FixedUpdate() override {
        if (recorded_) {
            return;
        }
        for (const Rigidbody* body : ragdoll.Get()->Rigidbodies()) {
            recorded_ = recorded_ || body->BlowVelocityChange() != glm::vec3(0.0f);
        }
        if (!recorded_) {
            return;
        }
        for (const Rigidbody* body : ragdoll.Get()->Rigidbodies()) {
            blows.push_back(body->BlowVelocityChange());
            masses.push_back(body->Mass());
        }
    }

private:
    bool recorded_ = false;
};

class RagdollBlowTest : public RagdollTest {
protected:
    // A fighter in its guard, just hurt the way a landed hit leaves it: muscles off, pins 0.65.
    Fighter HurtFighter(const std::string& name, float z) {
        Fighter fighter = MakeFighter(name, z, 1.0f);
        Play(fighter, GuardClip());
        Frames(50);
        fighter.ragdoll->MuscleWeight(0.0f);
        fighter.ragdoll->PinWeight(0.65f);
        return fighter;
    }

    // The blow of a hit volume touching `bone`'s body: an explosion of `strength` at `radius`
    // 1, 5 cm from the body's centre of mass on the side `from` points to, as a velocity change.
    static void Strike(const Fighter& fighter, HumanBodyBones bone, glm::vec3 from,
                       float strength) {
        Rigidbody& body = *fighter.ragdoll->GetBody(bone);
        body.AddExplosionForce(strength, body.WorldCenterOfMass() + 0.05f * glm::normalize(from),
                               1.0f, 0.0f, Engine::ForceMode::VelocityChange);
    }
};

struct BlowCase {
    HumanBodyBones bone;
    glm::vec3 from;
    float strength;
};

// The hits of a fight land on the trunk and the head (its hurt volumes) and on the limbs (a
// shield, a projectile); 20 is the hit's own strength, 40 a double blow in one step.
constexpr glm::vec3 kFront{0.0f, 0.0f, 1.0f};
constexpr glm::vec3 kSide{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kBehindBelow{0.0f, -0.6f, -1.0f};
const std::array<BlowCase, 14> kBlows = {{
    {HumanBodyBones::Chest, kFront, 20.0f},
    {HumanBodyBones::Chest, kSide, 20.0f},
    {HumanBodyBones::Chest, kBehindBelow, 40.0f},
    {HumanBodyBones::Head, kFront, 20.0f},
    {HumanBodyBones::Head, kSide, 40.0f},
    {HumanBodyBones::Hips, kFront, 20.0f},
    {HumanBodyBones::Hips, kBehindBelow, 40.0f},
    {HumanBodyBones::Spine, kFront, 20.0f},
    {HumanBodyBones::Spine, kSide, 40.0f},
    {HumanBodyBones::LeftLowerArm, kFront, 20.0f},
    {HumanBodyBones::RightUpperArm, kSide, 40.0f},
    {HumanBodyBones::LeftUpperLeg, kFront, 7.0f},
    {HumanBodyBones::LeftUpperLeg, kSide, 20.0f},
    {HumanBodyBones::RightLowerLeg, kFront, 40.0f},
}};

TEST_F(RagdollBlowTest, AHardBlowAnywhereKnocksTheStruckBodyBackWithoutTearingTheRagdoll) {
    float z = -6.0f;
    for (const BlowCase& blow : kBlows) {
        SCOPED_TRACE(std::string(Engine::HumanBones::Name(blow.bone)) + " strength " +
                     std::to_string(blow.strength) + " from (" + std::to_string(blow.from.x) +
                     ", " + std::to_string(blow.from.y) + ", " + std::to_string(blow.from.z) + ")");
        Fighter fighter = HurtFighter("Struck", z);
        z += 1.0f;
        const float standingHipsToHead = HipsToHead(fighter);
        const Rigidbody& struck = *fighter.ragdoll->GetBody(blow.bone);
        const glm::vec3 before = struck.WorldCenterOfMass();
        Strike(fighter, blow.bone, blow.from, blow.strength);

        float widestGap = 0.0f;
        float longestTrunk = 0.0f;
        float knockBack = 0.0f;
        // 1.5 s: the blow, the sway and most of the recovery.
        for (int frame = 0; frame < 75; ++frame) {
            Frames(1);
            ASSERT_TRUE(AllFinite(fighter)) << "frame " << frame;
            widestGap = std::max(widestGap, WidestJointGap(fighter));
            longestTrunk = std::max(longestTrunk, HipsToHead(fighter));
            knockBack = std::max(knockBack, glm::dot(struck.WorldCenterOfMass() - before,
                                                     -glm::normalize(blow.from)));
        }
        EXPECT_LT(widestGap, 0.03f);
        EXPECT_LT(longestTrunk, standingHipsToHead + 0.06f);
        // The hit still shows: the struck body is pushed away from the blow.
        EXPECT_GT(knockBack, 0.04f);
        Engine::Destroy(*fighter.ragdollRoot);
        Engine::Destroy(*fighter.character.root);
        Frames(1);
    }
}

TEST_F(RagdollBlowTest, AOneBodyBlowIsSharedWithTheRestMomentumKeptAndTheStruckBodyAhead) {
    Fighter fighter = HurtFighter("Struck", 0.0f);
    auto& recorder = fighter.ragdollRoot->AddComponent<BlowRecorder>();
    recorder.ragdoll = fighter.ragdoll;
    const auto bodies = fighter.ragdoll->Rigidbodies();
    const std::vector<Rigidbody*> order(bodies.begin(), bodies.end());
    Rigidbody& chest = *fighter.ragdoll->GetBody(HumanBodyBones::Chest);
    chest.AddForce(glm::vec3(0.0f, 0.0f, -20.0f), Engine::ForceMode::VelocityChange);
    ASSERT_NEAR(glm::length(chest.BlowVelocityChange() - glm::vec3(0.0f, 0.0f, -20.0f)), 0.0f,
                1e-4f);
    Frames(2);

    ASSERT_EQ(recorder.blows.size(), order.size());
    const Engine::RagdollSettings& settings = fighter.ragdoll->Settings();
    glm::vec3 momentum(0.0f);
    float slowest = 1e9f;
    float fastest = 0.0f;
    size_t fastestBody = 0;
    for (size_t i = 0; i < recorder.blows.size(); ++i) {
        momentum += recorder.masses[i] * recorder.blows[i];
        const float speed = -recorder.blows[i].z;
        slowest = std::min(slowest, speed);
        if (speed > fastest) {
            fastest = speed;
            fastestBody = i;
        }
        // Straight back, like the blow.
        EXPECT_NEAR(recorder.blows[i].x, 0.0f, 1e-4f);
        EXPECT_NEAR(recorder.blows[i].y, 0.0f, 1e-4f);
    }
    EXPECT_NEAR(momentum.z, -20.0f * chest.Mass(), 0.01f * 20.0f * chest.Mass());
    EXPECT_EQ(order[fastestBody], &chest);
    // Everything is carried along; the chest leads, by no more than the joints can hold.
    EXPECT_GT(slowest, 0.5f);
    EXPECT_LE(fastest - slowest, 2.0f * settings.blowSpread + 1e-3f);
    EXPECT_GT(fastest - slowest, 1.5f * settings.blowSpread);
}

TEST_F(RagdollBlowTest, AnEvenPushAndASmallBlowPassAsTheyAre) {
    Fighter fighter = HurtFighter("Pushed", 0.0f);
    auto& recorder = fighter.ragdollRoot->AddComponent<BlowRecorder>();
    recorder.ragdoll = fighter.ragdoll;
    // The knock-down's push on every body, and a tap on a hand on top of it.
    const glm::vec3 push(0.0f, 2.0f, -2.0f);
    for (Rigidbody* body : fighter.ragdoll->Rigidbodies()) {
        body->AddForce(push, Engine::ForceMode::VelocityChange);
    }
    Rigidbody& forearm = *fighter.ragdoll->GetBody(HumanBodyBones::LeftLowerArm);
    forearm.AddForce(glm::vec3(1.5f, 0.0f, 0.0f), Engine::ForceMode::VelocityChange);
    Frames(2);

    const auto bodies = fighter.ragdoll->Rigidbodies();
    ASSERT_EQ(recorder.blows.size(), bodies.size());
    for (size_t i = 0; i < bodies.size(); ++i) {
        const glm::vec3 expected =
            bodies[i] == &forearm ? push + glm::vec3(1.5f, 0.0f, 0.0f) : push;
        EXPECT_NEAR(glm::length(recorder.blows[i] - expected), 0.0f, 1e-5f) << i;
    }
}

// With the blow left whole on the struck body, the upright assist is what holds the trunk up
// while the joints take the blow. It turns the whole body by the whole body's turn, so the
// joints' reaction on the hips is not answered by a turn of everything that the joints hand
// back to the hips a step later, growing until the ragdoll flies apart.
TEST_F(RagdollBlowTest, TheUprightAssistDoesNotFeedOnTheJointsAfterABlow) {
    Engine::RagdollSettings unshared;
    unshared.blowSpread = 1000.0f;
    float z = -2.0f;
    for (HumanBodyBones bone :
         {HumanBodyBones::LeftUpperLeg, HumanBodyBones::Hips, HumanBodyBones::Spine}) {
        for (glm::vec3 from : {kFront, kSide}) {
            SCOPED_TRACE(std::string(Engine::HumanBones::Name(bone)) +
                         (from == kSide ? " side" : " front"));
            Fighter fighter = MakeFighter("Swaying", z, 1.0f, unshared);
            z += 1.0f;
            Play(fighter, GuardClip());
            Frames(50);
            fighter.ragdoll->MuscleWeight(0.0f);
            fighter.ragdoll->PinWeight(0.65f);
            Strike(fighter, bone, from, 7.0f);
            float widestGap = 0.0f;
            float fastest = 0.0f;
            for (int frame = 0; frame < 150; ++frame) {
                Frames(1);
                ASSERT_TRUE(AllFinite(fighter)) << "frame " << frame;
                widestGap = std::max(widestGap, WidestJointGap(fighter));
                if (frame >= 10) {
                    for (const Rigidbody* body : fighter.ragdoll->Rigidbodies()) {
                        fastest = std::max(fastest, glm::length(body->Velocity()));
                    }
                }
            }
            EXPECT_LT(widestGap, 0.05f);
            EXPECT_LT(fastest, 6.0f);
            Engine::Destroy(*fighter.ragdollRoot);
            Engine::Destroy(*fighter.character.root);
            Frames(1);
        }
    }
}

}  // namespace
