#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/anim/RagdollTestSupport.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

using Engine::HumanBodyBones;
using Engine::RagdollMode;
using Engine::RagdollState;
using Engine::Rigidbody;
using RagdollTesting::Fighter;
using RagdollTesting::RagdollTest;

// Walks its object along its own forward axis at a steady speed, the way a fighter's own
// transform is moved by gameplay code.
class Walker : public Engine::Component {
public:
    float speed = 1.0f;

protected:
    void Update() override {
        // Runs once a frame and scales by the frame's length, so the speed holds at any frame
        // rate: 1.2 m/s is 0.024 m in a 0.02 s frame.
        GetTransform().Translate(glm::vec3(0.0f, 0.0f, speed * Engine::Time::DeltaTime()));
    }
};

// Brings the weights back to 1 with critically damped smoothing, as a fighter does every
// physics step after a hurt (1.5 s for the muscles, 1 s for the pins).
class WeightRecovery : public Engine::Component {
public:
    // Must be set before the next physics step, since FixedUpdate uses it without a null check.
    Engine::Ref<Engine::RagdollController> ragdoll;

protected:
    // Starts from the controller's present weights and keeps no copy of its own, so whoever lowers
    // them, as Hurt does, restarts the climb from there.
    void FixedUpdate() override {
        Engine::RagdollController* controller = ragdoll.Get();
        const float step = Engine::Time::FixedDeltaTime();
        controller->MuscleWeight(Engine::MathUtil::SmoothDamp(controller->MuscleWeight(), 1.0f,
                                                              muscleVelocity_, 1.5f,
                                                              Engine::MathUtil::Infinity, step));
        controller->PinWeight(Engine::MathUtil::SmoothDamp(
            controller->PinWeight(), 1.0f, pinVelocity_, 1.0f, Engine::MathUtil::Infinity, step));
    }

private:
    // SmoothDamp's rate of change, carried from one step to the next; without it each step would
    // start from rest. Hurt leaves both alone, so a second hurt begins with the speed left from
    // the first.
    float muscleVelocity_ = 0.0f;
    float pinVelocity_ = 0.0f;
};

// Remembers the trigger entries its object hears.
class TriggerRecorder : public Engine::Component {
public:
    // Counts entries instead of setting a flag, so a volume that left and entered again would show
    // as 2.
    int enters = 0;
    std::string lastOther;

protected:
    void OnTriggerEnter(Engine::Collider& other) override {
        ++enters;
        lastOther = other.Name();
    }
};

class RagdollDriveTest : public RagdollTest {
protected:
    // A fighter swaying while it walks: arms flapping, the body bending and turning, the hips
    // bobbing, knees working; loops every second, keyed every 1/12 s along a sine.
    Engine::AnimationClip& SwayClip() {
        Engine::AnimationClip& clip = NewClip("Sway", 1.0f, true);
        constexpr int kKeys = 12;
        // Runs to 12 inclusive, giving 13 keys. The last, at t = 1, has the same sine as the
        // first, so the loop closes without a jump.
        for (int k = 0; k <= kKeys; ++k) {
            const float t = static_cast<float>(k) / kKeys;
            const float s = std::sin(2.0f * Engine::MathUtil::PI * t);
            // The squared sine only lowers the hips, and does so twice a loop: 0.97 at t = 0.25
            // and again at t = 0.75, 1.0 in between.
            clip.AddHipsPositionKey(t, glm::vec3(0.0f, 1.0f - 0.03f * s * s, 0.0f));
            clip.AddBoneEulerKey(HumanBodyBones::Hips, t, glm::vec3(0.0f, 8.0f * s, 0.0f));
            clip.AddBoneEulerKey(HumanBodyBones::Spine, t, glm::vec3(10.0f * s, 0, 0));
            clip.AddBoneEulerKey(HumanBodyBones::Chest, t, glm::vec3(0.0f, 15.0f * s, 0.0f));
            clip.AddBoneEulerKey(HumanBodyBones::Head, t, glm::vec3(0.0f, -10.0f * s, 5.0f * s));
            // Both arms add the same sine, so they are not mirror images: at t = 0.25 the left is
            // at (0, 50, 80) and the right at (0, -10, -40).
            clip.AddBoneEulerKey(HumanBodyBones::LeftUpperArm, t,
                                 glm::vec3(0.0f, 30.0f + 20.0f * s, 60.0f + 20.0f * s));
            clip.AddBoneEulerKey(HumanBodyBones::RightUpperArm, t,
                                 glm::vec3(0.0f, -30.0f + 20.0f * s, -60.0f + 20.0f * s));
            clip.AddBoneEulerKey(HumanBodyBones::LeftLowerArm, t,
                                 glm::vec3(0.0f, 80.0f + 20.0f * s, 0.0f));
            clip.AddBoneEulerKey(HumanBodyBones::RightLowerArm, t,
                                 glm::vec3(0.0f, -80.0f + 20.0f * s, 0.0f));
            // The thighs swing against each other: at t = 0.25 the left is at -25 degrees and the
            // right at 5.
            clip.AddBoneEulerKey(HumanBodyBones::LeftUpperLeg, t,
                                 glm::vec3(-10.0f - 15.0f * s, 0, 0));
            clip.AddBoneEulerKey(HumanBodyBones::RightUpperLeg, t,
                                 glm::vec3(-10.0f + 15.0f * s, 0, 0));
            // The knee keys stay between 10 and 40 degrees, on the side where the hinge has room,
            // so the animation doesn't ask for a bend the joint refuses.
            clip.AddBoneEulerKey(HumanBodyBones::LeftLowerLeg, t,
                                 glm::vec3(25.0f + 15.0f * s, 0, 0));
            clip.AddBoneEulerKey(HumanBodyBones::RightLowerLeg, t,
                                 glm::vec3(25.0f - 15.0f * s, 0, 0));
        }
        return clip;
    }

    // Angle in degrees between a joint's relative rotation in the ragdoll and in the animation.
    static float JointError(const Fighter& fighter, HumanBodyBones bone) {
        // Both rotations are taken relative to the parent, so an error in where the whole ragdoll
        // stands or faces drops out and only the joint's own bend counts. The bone and its parent
        // must both have bodies; the hips won't do.
        const HumanBodyBones parent = Engine::HumanBones::Parent(bone);
        const glm::quat body = glm::inverse(fighter.ragdoll->GetBody(parent)->Rotation()) *
                               fighter.ragdoll->GetBody(bone)->Rotation();
        const glm::quat animated =
            glm::inverse(fighter.Bone(parent).Rotation()) * fighter.Bone(bone).Rotation();
        return Engine::Rotation::Angle(body, animated);
    }

    // Looks at centres of mass, so a limb resting on the ground still reads above 0 by about its
    // thickness. Without bodies the starting value 1e9 comes back.
    static float LowestBody(const Fighter& fighter) {
        float lowest = 1e9f;
        for (const Rigidbody* body : fighter.ragdoll->Rigidbodies()) {
            lowest = std::min(lowest, body->WorldCenterOfMass().y);
        }
        return lowest;
    }

    // Linear speed only; a body spinning in place counts as still. Gives 0 without bodies.
    static float FastestBody(const Fighter& fighter) {
        float fastest = 0.0f;
        for (const Rigidbody* body : fighter.ragdoll->Rigidbodies()) {
            fastest = std::max(fastest, glm::length(body->Velocity()));
        }
        return fastest;
    }

    // Knocked down as the game does it (dead, loose, pushed back), left to land, and then, as the
    // game does, the fighter steps to where its hips landed.
    void KnockDownAndStepToTheHips(Fighter& fighter) {
        Frames(20);
        fighter.ragdoll->State(RagdollState::Dead);
        Hurt(fighter);
        KnockBack(fighter);
        Frames(75);
        ASSERT_LT(HipsHeight(fighter), 0.4f);
        Engine::Transform& root = fighter.character.root->GetTransform();
        root.Position(
            glm::vec3(root.Position().x, root.Position().y, fighter.ragdoll->Hips()->Position().z));
    }
    void Hurt(Fighter& fighter) {
        fighter.ragdoll->MuscleWeight(0.0f);
        fighter.ragdoll->PinWeight(0.65f);
        if (fighter.ragdollRoot->GetComponent<WeightRecovery>() == nullptr) {
            fighter.ragdollRoot->AddComponent<WeightRecovery>().ragdoll = fighter.ragdoll;
        }
    }
};

// The points MaxBoneError compares (each body's pivot and tip) on the animated bones.
std::vector<glm::vec3> BonePoints(const Fighter& fighter) {
    std::vector<glm::vec3> points;
    const Engine::HumanoidDescription& description = fighter.character.skeleton->Description();
    for (const Rigidbody* body : fighter.ragdoll->Rigidbodies()) {
        // Bodies carry their bone's name, which is the way back from body to bone. The result is
        // dereferenced unchecked, so a renamed body would break this.
        const HumanBodyBones bone = *Engine::HumanBones::Parse(body->Name());
        const Engine::HumanBoneDefinition& definition = description.Bone(bone);
        // The radius is added on all three axes, which puts the point off the bone's line: length
        // 0.3 along x with radius 0.05 gives (0.35, 0.05, 0.05). A wrong twist about the bone
        // therefore moves it too and counts as error.
        const glm::vec3 tip =
            definition.direction * definition.length + glm::vec3(definition.radius);
        points.push_back(fighter.Bone(bone).Position());
        points.push_back(fighter.Bone(bone).TransformPoint(tip));
    }
    return points;
}

// The same points on the bodies.
std::vector<glm::vec3> BodyPoints(const Fighter& fighter) {
    std::vector<glm::vec3> points;
    const Engine::HumanoidDescription& description = fighter.character.skeleton->Description();
    // Goes through the bodies in the same order as BonePoints and adds pivot then tip, because the
    // two lists are compared index by index.
    for (const Rigidbody* body : fighter.ragdoll->Rigidbodies()) {
        const Engine::HumanBoneDefinition& definition =
            description.Bone(*Engine::HumanBones::Parse(body->Name()));
        const glm::vec3 tip =
            definition.direction * definition.length + glm::vec3(definition.radius);
        points.push_back(body->Position());
        points.push_back(body->GetTransform().TransformPoint(tip));
    }
    return points;
}

TEST_F(RagdollDriveTest, FullWeightsFollowAMovingAnimationWithinAFewCentimetres) {
    // One physics step per frame, and the frame rates of a window, where frames and steps do
    // not line up (some frames run none, others two). The bodies are where the last physics
    // step left them, so they are compared with the animation at that step's time (between the
    // last two frames' poses).
    struct Rate {
        // Frame length in seconds, then the largest error allowed in any frame and the largest
        // allowed mean, both in metres.
        double frame;
        float worst;
        float mean;
    };
    // At 30 frames a second two steps aim at a pose read up to two steps ahead.
    for (const Rate& rate : {Rate{0.02, 0.035f, 0.015f}, Rate{1.0 / 60.0, 0.035f, 0.015f},
                             Rate{1.0 / 30.0, 0.05f, 0.02f}}) {
        const double frame = rate.frame;
        SCOPED_TRACE(frame);
        // Set before the fighter is made, so that it settles and is measured at the same rate.
        Clock().FrameStep(frame);
        Fighter fighter = MakeFighter(frame == 0.02 ? "A" : frame < 0.02 ? "B" : "C", -3.0f, 1.0f);
        Play(fighter, SwayClip());
        // From z = -3, 1.2 m/s over the 0.5 s of settling and the 4 s measured leads to about 2.4,
        // hence the check for more than 2 at the end.
        fighter.character.root->AddComponent<Walker>().speed = 1.2f;
        app.RunFor(0.5);
        float worst = 0.0f;
        float total = 0.0f;
        float worstJoint = 0.0f;
        int frames = 0;
        const double start = Engine::Time::GameTime();
        std::vector<glm::vec3> before = BonePoints(fighter);
        double beforeTime = Engine::Time::GameTime();
        while (Engine::Time::GameTime() < start + 4.0) {
            Frames(1);
            ASSERT_TRUE(AllFinite(fighter));
            const std::vector<glm::vec3> now = BonePoints(fighter);
            const double nowTime = Engine::Time::GameTime();
            // How far the last physics step lies between the two frame times. With frames at
            // 1.0167 and 1.0333 and a step at 1.02 this is about 0.2, so the bodies are held
            // against a pose one fifth of the way from the earlier to the later.
            const float at = static_cast<float>((Engine::Time::FixedTime() - beforeTime) /
                                                (nowTime - beforeTime));
            const std::vector<glm::vec3> bodies = BodyPoints(fighter);
            float error = 0.0f;
            for (size_t i = 0; i < bodies.size(); ++i) {
                error = std::max(error, glm::length(bodies[i] - glm::mix(before[i], now[i], at)));
            }
            worst = std::max(worst, error);
            // Sums each frame's worst point, so the mean checked below is a mean of maxima and
            // stricter than an average over all points.
            total += error;
            ++frames;
            for (const Engine::RagdollJoint& joint : fighter.ragdoll->Joints()) {
                worstJoint = std::max(worstJoint, JointError(fighter, joint.bone));
            }
            // This frame's pose becomes the earlier end of the next comparison, so it may only be
            // stored once the errors have been taken.
            before = now;
            beforeTime = nowTime;
        }
        // The physics steps run before the frame's animation, so the pose they aim at is read
        // ahead from the last frame's: the clip's turns cost a little more than its smooth
        // stretches.
        EXPECT_LT(worst, rate.worst);
        EXPECT_LT(total / static_cast<float>(frames), rate.mean);
        EXPECT_LT(worstJoint, 8.0f);
        // It walked with the animation, 1.2 m/s for 4.5 s.
        EXPECT_GT(fighter.ragdoll->Hips()->Position().z, 2.0f);
        // The next rate starts its fighter at the same spot, so this one is taken out of the way
        // first.
        fighter.ragdollRoot->SetActive(false);
        fighter.character.root->SetActive(false);
    }
}

// The same tracking with MakeFighter's last argument negative, measured over 100 frames or two
// loops of the clip, so each turn of the sway is met twice.
TEST_F(RagdollDriveTest, AFighterTurnedAroundFollowsToo) {
    Fighter fighter = MakeFighter("Opponent", 0.8f, -1.0f);
    Play(fighter, SwayClip());
    Frames(25);
    float worst = 0.0f;
    for (int frame = 0; frame < 100; ++frame) {
        Frames(1);
        worst = std::max(worst, MaxBoneError(fighter));
    }
    EXPECT_LT(worst, 0.04f);
}

TEST_F(RagdollDriveTest, AHurtSagsAndLoosensThenRecoversAsTheWeightsReturn) {
    Fighter fighter = MakeFighter("Player", 0.0f, 1.0f);
    Play(fighter, GuardClip());
    Frames(50);
    // The baseline has to be tight, or the sag measured next could not be put down to the hurt.
    ASSERT_LT(MaxBoneError(fighter), 0.01f);

    Hurt(fighter);
    float sag = 0.0f;
    float worst = 0.0f;
    for (int frame = 0; frame < 25; ++frame) {
        Frames(1);
        // Animated hips height minus the body's, so it is positive when the ragdoll hangs lower
        // than its pose.
        sag = std::max(sag, fighter.Bone(HumanBodyBones::Hips).Position().y - HipsHeight(fighter));
        worst = std::max(worst, MaxBoneError(fighter));
        ASSERT_GT(Uprightness(fighter), 0.95f) << "the assist keeps the hips upright";
    }
    // Bounds on both sides: the hurt has to show in the pose, yet the hips must not drop as in a
    // fall.
    EXPECT_GT(sag, 0.01f);
    EXPECT_GT(worst, 0.015f);
    EXPECT_GT(HipsHeight(fighter), 0.85f) << "still standing";
    // 300 frames are 6 s, four times the muscles' smoothing time of 1.5 s, which leaves the
    // weights all but back at 1.
    for (int frame = 0; frame < 300; ++frame) {
        Frames(1);
        ASSERT_TRUE(AllFinite(fighter));
        ASSERT_GT(HipsHeight(fighter), 0.85f);
    }
    EXPECT_GT(fighter.ragdoll->MuscleWeight(), 0.98f);
    EXPECT_LT(MaxBoneError(fighter), 0.01f);
}

TEST_F(RagdollDriveTest, AHurtFighterGivesWayToABlowThatAFullyDrivenOneResists) {
    // The same blow to the left forearm (the hit volumes' 20 units/s velocity change) at full
    // weights and while hurt.
    auto sway = [&](bool hurt) {
        // The two fighters stand 4 m apart, so neither can disturb the other's measurement.
        Fighter fighter = MakeFighter(hurt ? "Hurt" : "Fresh", hurt ? 2.0f : -2.0f, 1.0f);
        Play(fighter, GuardClip());
        Frames(50);
        if (hurt) {
            // Set directly, without WeightRecovery, so the weights stay low for the whole 30
            // frames measured.
            fighter.ragdoll->MuscleWeight(0.0f);
            fighter.ragdoll->PinWeight(0.65f);
        }
        Rigidbody& forearm = *fighter.ragdoll->GetBody(HumanBodyBones::LeftLowerArm);
        // The centre of the blast lies 5 cm from the forearm's centre on the +z side, so the push
        // goes towards -z.
        forearm.AddExplosionForce(20.0f, forearm.WorldCenterOfMass() + glm::vec3(0, 0, 0.05f), 1.0f,
                                  0.0f, Engine::ForceMode::VelocityChange);
        float furthest = 0.0f;
        for (int frame = 0; frame < 30; ++frame) {
            Frames(1);
            furthest = std::max(furthest,
                                glm::length(forearm.Position() -
                                            fighter.Bone(HumanBodyBones::LeftLowerArm).Position()));
        }
        // EXPECT and not ASSERT: a fatal assertion returns without a value and won't compile in a
        // lambda that returns a float.
        EXPECT_TRUE(AllFinite(fighter));
        return furthest;
    };
    const float fresh = sway(false);
    const float hurt = sway(true);
    EXPECT_LT(fresh, 0.15f);
    // Relative to the other run: if the driven arm gives 0.05 m, the hurt one has to give more
    // than 0.15 m.
    EXPECT_GT(hurt, 3.0f * fresh);
}

TEST_F(RagdollDriveTest, AnArmAnywhereWithinItsLimitsFindsItsWayBack) {
    Fighter fighter = MakeFighter("Player", 0.0f, 1.0f);
    Play(fighter, GuardClip());
    // Freezes the clip, so the pose stands still and any error left is the arm's failure to
    // return.
    fighter.character.animator->Speed(0.0f);
    Frames(20);
    // A fixed seed gives the same twelve arm poses on each run, so a failing trial can be
    // repeated.
    Engine::Random::InitState(99);
    // Joints skip the hips, so spine, chest and head are 0 to 2 and the left upper arm is 3. The
    // ASSERT guards that order.
    const Engine::RagdollJoint& shoulder = fighter.ragdoll->Joints()[3];
    ASSERT_EQ(shoulder.bone, HumanBodyBones::LeftUpperArm);
    Rigidbody& upper = *fighter.ragdoll->GetBody(HumanBodyBones::LeftUpperArm);
    Rigidbody& lower = *fighter.ragdoll->GetBody(HumanBodyBones::LeftLowerArm);
    const Rigidbody& chest = *fighter.ragdoll->GetBody(HumanBodyBones::Chest);
    for (int trial = 0; trial < 12; ++trial) {
        SCOPED_TRACE(trial);
        // Somewhere inside the cone, twisted anywhere within the twist limits; the forearm
        // comes along as it hangs from the elbow.
        const glm::vec2 disc = Engine::Random::InsideUnitCircle() * (0.9f * shoulder.swingSpan1);
        // The disc point's length is the swing angle and its direction the axis, which lies in the
        // frame's yz plane at right angles to the twist axis x. A point (0.3, 0.4) swings 0.5 rad
        // about (0, 0.6, 0.8). The 1e-6 terms keep the axis from being zero, and normalize from
        // giving NaN, at the disc's centre.
        const glm::quat swing = glm::angleAxis(
            glm::length(disc) + 1e-6f,
            glm::normalize(glm::vec3(0.0f, disc.x, disc.y) + glm::vec3(0.0f, 1e-6f, 0.0f)));
        const glm::quat twist = glm::angleAxis(
            Engine::Random::Range(-0.9f, 0.9f) * shoulder.twistSpan, glm::vec3(1, 0, 0));
        // Solves for the arm's world rotation: the chest's joint frame, swung and twisted, must
        // equal the arm's rotation times its own joint frame, so that frame is divided out at the
        // end.
        const glm::quat rotation = chest.Rotation() * shoulder.frameInParent * swing * twist *
                                   glm::inverse(shoulder.frameInChild);
        const glm::quat turn = rotation * glm::inverse(upper.Rotation());
        // The upper arm's origin is the shoulder joint, so turning about it leaves the shoulder
        // closed.
        const glm::vec3 pivot = upper.Position();
        // The forearm gets the same turn about the shoulder in both position and rotation, as if
        // the arm were rigid. Turning the upper arm alone would tear the elbow open, and the trial
        // would test the joint's repair instead of the muscles.
        lower.Position(pivot + turn * (lower.Position() - pivot));
        lower.Rotation(turn * lower.Rotation());
        upper.Rotation(rotation);
        for (Rigidbody* body : {&upper, &lower}) {
            // Each trial starts from rest, so speed left from the previous one doesn't help or
            // hinder the return.
            body->Velocity(glm::vec3(0.0f));
            body->AngularVelocity(glm::vec3(0.0f));
        }
        Frames(75);
        EXPECT_LT(MaxBoneError(fighter), 0.02f);
        EXPECT_LT(JointError(fighter, HumanBodyBones::LeftUpperArm), 3.0f);
    }
}

TEST_F(RagdollDriveTest, DeadGoesLimpFallsAndLiesOnTheGround) {
    Fighter fighter = MakeFighter("Player", 0.0f, 1.0f);
    Play(fighter, GuardClip());
    Frames(20);
    fighter.ragdoll->State(RagdollState::Dead);
    // Full weights do not matter once dead.
    ASSERT_FLOAT_EQ(fighter.ragdoll->MuscleWeight(), 1.0f);
    ASSERT_FLOAT_EQ(fighter.ragdoll->PinWeight(), 1.0f);
    float lowest = 1e9f;
    for (int frame = 0; frame < 200; ++frame) {
        Frames(1);
        ASSERT_TRUE(AllFinite(fighter));
        // Taken on every frame, so a body that dips through the ground and comes back is caught
        // too; the checks on height and speed see only the end.
        lowest = std::min(lowest, LowestBody(fighter));
    }
    EXPECT_LT(HighestBody(fighter), 0.4f);
    EXPECT_LT(HipsHeight(fighter), 0.3f);
    EXPECT_GT(lowest, 0.0f) << "nothing sinks through the ground";
    EXPECT_LT(FastestBody(fighter), 0.2f) << "at rest";
}

TEST_F(RagdollDriveTest, KnockedDownAndAliveAgainItGetsBackOntoItsPose) {
    Fighter fighter = MakeFighter("Player", -0.8f, 1.0f);
    Play(fighter, GuardClip());
    KnockDownAndStepToTheHips(fighter);
    fighter.ragdoll->State(RagdollState::Alive);
    Frames(100);
    EXPECT_GT(HipsHeight(fighter), 0.9f);
    EXPECT_GT(Uprightness(fighter), 0.98f);
    EXPECT_LT(MaxBoneError(fighter), 0.05f);
    EXPECT_TRUE(AllFinite(fighter));
}

// Lying down and alive again with a get-up blend of 0.8 s, the body rises with the blend: still
// low a quarter of a second in (where the plain drive has it standing), part way up at the
// middle, and on its pose once the blend is over.
TEST_F(RagdollDriveTest, AGetUpBlendRaisesTheBodyOverTheBlendInsteadOfAtOnce) {
    const float lengths[] = {0.0f, 0.8f};
    float quarter[2] = {};
    float middle[2] = {};
    for (int run = 0; run < 2; ++run) {
        Fighter fighter = MakeFighter("Player" + std::to_string(run),
                                      -0.8f + 3.0f * static_cast<float>(run), 1.0f);
        Play(fighter, GuardClip());
        KnockDownAndStepToTheHips(fighter);
        const float lying = HipsHeight(fighter);
        fighter.ragdoll->State(RagdollState::Alive);
        fighter.ragdoll->BlendFromCurrentPose(lengths[run]);
        for (int step = 1; step <= 100; ++step) {
            Frames(1);
            if (step == 12) {
                quarter[run] = HipsHeight(fighter) - lying;
            }
            if (step == 20) {
                middle[run] = HipsHeight(fighter) - lying;
                if (run == 1) {
                    EXPECT_NEAR(fighter.ragdoll->PoseBlendWeight(), 0.5f, 0.01f);
                }
            }
        }
        EXPECT_FLOAT_EQ(fighter.ragdoll->PoseBlendWeight(), 1.0f);
        EXPECT_GT(HipsHeight(fighter), 0.9f);
        EXPECT_GT(Uprightness(fighter), 0.98f);
        EXPECT_LT(MaxBoneError(fighter), 0.05f);
    }
    // Driven straight onto the standing pose it springs up within a quarter of a second.
    EXPECT_GT(quarter[0], 0.6f);
    // Blended, it has barely left the ground then and is less than half way up at the middle.
    EXPECT_LT(quarter[1], 0.25f);
    EXPECT_GT(middle[1], 0.15f);
    EXPECT_LT(middle[1], 0.6f);
}

TEST_F(RagdollDriveTest, DyingEndsAGetUpBlend) {
    Fighter fighter = MakeFighter("Player", 0.0f, 1.0f);
    Play(fighter, GuardClip());
    Frames(20);
    fighter.ragdoll->BlendFromCurrentPose(0.8f);
    Frames(5);
    EXPECT_LT(fighter.ragdoll->PoseBlendWeight(), 0.5f);
    fighter.ragdoll->State(RagdollState::Dead);
    EXPECT_FLOAT_EQ(fighter.ragdoll->PoseBlendWeight(), 1.0f);
}

TEST_F(RagdollDriveTest, DisabledPlacesTheBodiesOnTheAnimatedPoseWithoutSimulatingThem) {
    Fighter fighter = MakeFighter("Player", -2.0f, 1.0f);
    Play(fighter, SwayClip());
    fighter.character.root->AddComponent<Walker>().speed = 1.0f;
    Frames(10);
    fighter.ragdoll->Mode(RagdollMode::Disabled);
    // Whatever the state: disabled bodies follow the pose.
    fighter.ragdoll->State(RagdollState::Dead);
    // No frame has run since the mode changed, so the switch to kinematic has to happen within the
    // call.
    for (Rigidbody* body : fighter.ragdoll->Rigidbodies()) {
        EXPECT_TRUE(body->IsKinematic());
    }
    float worst = 0.0f;
    // Kinematic bodies move at the animation's speed.
    float animatedFastest = 0.0f;
    for (int frame = 0; frame < 100; ++frame) {
        Frames(1);
        worst = std::max(worst, MaxBoneError(fighter));
        // Measured here to serve as the yardstick for the first second after the bodies are
        // simulated again.
        animatedFastest = std::max(animatedFastest, FastestBody(fighter));
    }
    // Within the one step the pose is read ahead, at the clip's sharpest turns.
    EXPECT_LT(worst, 0.03f);

    // Active again: simulated from the pose at the animation's velocity, no jolt.
    fighter.ragdoll->State(RagdollState::Alive);
    // Alive is set first, so the bodies are not limp at the moment they become dynamic.
    fighter.ragdoll->Mode(RagdollMode::Active);
    for (Rigidbody* body : fighter.ragdoll->Rigidbodies()) {
        EXPECT_FALSE(body->IsKinematic());
    }
    // Again without a frame in between: the change of mode itself has to leave the bodies on the
    // pose.
    EXPECT_LT(MaxBoneError(fighter), 0.02f);
    float fastest = 0.0f;
    worst = 0.0f;
    for (int frame = 0; frame < 50; ++frame) {
        Frames(1);
        fastest = std::max(fastest, FastestBody(fighter));

        worst = std::max(worst, MaxBoneError(fighter));
    }
    // A quarter above the animation's own top speed: if that was 2 m/s, anything from 2.5 m/s up
    // counts as a jolt.
    EXPECT_LT(fastest, 1.25f * animatedFastest);
    EXPECT_LT(worst, 0.04f);
}

TEST_F(RagdollDriveTest, TheRescueSnapsAStrayRagdollBackOntoItsPose) {
    Fighter fighter = MakeFighter("Player", 0.0f, 1.0f);
    Play(fighter, GuardClip());
    Frames(10);
    // Dead first, so no drive pulls against the push that follows.
    fighter.ragdoll->State(RagdollState::Dead);
    for (Rigidbody* body : fighter.ragdoll->Rigidbodies()) {
        // The same velocity for each body, so the ragdoll flies off in one piece and the joints
        // are hardly loaded. At 8 m/s, 40 frames could carry it 6.4 m; the test needs more than 2.
        body->AddForce(glm::vec3(8.0f, 6.0f, 0.0f), Engine::ForceMode::VelocityChange);
    }
    Frames(40);
    ASSERT_GT(std::abs(fighter.ragdoll->Hips()->LocalPosition().x), 2.0f);
    // What a fighter does when its hips stray: disabled, hips home, active again.
    fighter.ragdoll->State(RagdollState::Alive);
    fighter.ragdoll->Mode(RagdollMode::Disabled);
    fighter.ragdoll->Hips()->LocalPosition(glm::vec3(0.0f));
    fighter.ragdoll->Mode(RagdollMode::Active);
    // Only the hips were sent home, yet all bodies must be on the pose at once, so it is the
    // return to Active that places them.
    EXPECT_LT(MaxBoneError(fighter), 0.01f);
    Frames(50);
    EXPECT_LT(MaxBoneError(fighter), 0.01f);
    EXPECT_TRUE(AllFinite(fighter));
}

TEST_F(RagdollDriveTest, AHiddenRagdollShownAgainStartsOnThePose) {
    Fighter fighter = MakeFighter("Player", 0.0f, 1.0f);
    Play(fighter, GuardClip());
    Frames(10);
    fighter.ragdollRoot->SetActive(false);
    // The animated side moves on 3 m while the ragdoll sleeps, leaving its bodies with an
    // out-of-date pose.
    fighter.character.root->GetTransform().Position(glm::vec3(0.0f, 0.0f, 3.0f));
    Frames(10);
    fighter.ragdollRoot->SetActive(true);
    // Checked before any frame runs: activation has to place the bodies by itself, or they would
    // still be 3 m behind.
    EXPECT_LT(MaxBoneError(fighter), 0.01f);
    Frames(30);
    EXPECT_LT(MaxBoneError(fighter), 0.01f);
}

TEST_F(RagdollDriveTest, TheTeleportMoveHidesDisablesAndRestoresTheRagdollOnItsNewPose) {
    Fighter fighter = MakeFighter("Player", -2.0f, 1.0f);
    Play(fighter, GuardClip());
    Frames(20);
    // What a fighter's teleport does: disabled, hidden, moved, shown a moment later, active.
    fighter.ragdoll->Mode(RagdollMode::Disabled);
    // Disabled before hidden, and shown before Active, so while the ragdoll wakes 2.5 m from where
    // it slept its bodies are still kinematic and nothing pulls them across.
    fighter.ragdollRoot->SetActive(false);
    fighter.character.root->GetTransform().Position(glm::vec3(0.0f, 0.0f, 0.5f));
    Frames(8);
    fighter.ragdollRoot->SetActive(true);
    fighter.ragdoll->Mode(RagdollMode::Active);
    EXPECT_LT(MaxBoneError(fighter), 0.01f);
    float fastest = 0.0f;
    for (int frame = 0; frame < 50; ++frame) {
        Frames(1);
        // Being dragged the 2.5 m in one 0.02 s step would show as 125 m/s, far over the 0.5
        // allowed.
        fastest = std::max(fastest, FastestBody(fighter));
        ASSERT_LT(MaxBoneError(fighter), 0.02f) << "frame " << frame;
    }
    EXPECT_LT(fastest, 0.5f) << "no sweep from the old place to the new one";
}

TEST_F(RagdollDriveTest, ABrokenPoseLeavesTheBodiesFiniteAndTheRestDriven) {
    Fighter fighter = MakeFighter("Player", 0.0f, 1.0f);
    // With the animator off nothing rewrites the chest, so the broken value stays until the test
    // takes it back.
    fighter.character.animator->Enabled(false);
    Frames(10);
    Engine::Transform& chest = fighter.Bone(HumanBodyBones::Chest);
    const glm::vec3 rest = chest.LocalPosition();
    // Gameplay code writes garbage into a bone: that bone and those below it give no target.
    chest.LocalPosition(glm::vec3(std::numeric_limits<float>::quiet_NaN()));
    for (int frame = 0; frame < 40; ++frame) {
        Frames(1);
        ASSERT_TRUE(AllFinite(fighter)) << "frame " << frame;
    }
    // The hips sit above the broken bone, so they still have a target and must go on tracking it
    // closely.
    EXPECT_LT(glm::length(fighter.ragdoll->Hips()->Position() -
                          fighter.Bone(HumanBodyBones::Hips).Position()),
              0.01f);
    // Once the bone is finite again the bodies below it must find the pose within a second, which
    // fails if a NaN has lodged in the drive's own state.
    chest.LocalPosition(rest);
    Frames(50);
    EXPECT_LT(MaxBoneError(fighter), 0.01f);
}

TEST_F(RagdollDriveTest, MuscleGroupScalingZeroLetsTheMusclesGo) {
    // No pins: only the muscles hold the arms out against gravity.
    auto shoulderErrors = [&](const char* name, float z, float fullBody, float leftArm) {
        // Each case gets a fighter of its own, 3 m from the next. The lambda returns the left and
        // the right shoulder's error in degrees.
        Fighter fighter = MakeFighter(name, z, 1.0f);
        fighter.character.animator->Enabled(false);
        fighter.ragdoll->PinWeight(0.0f);
        auto* scaling = fighter.ragdollRoot->GetComponent<Engine::MuscleGroupScaling>();
        // Entry 0 is there from the start and is used here as the scale for the whole body; the
        // left arm's scale is a further entry on top of it.
        scaling->SetScale(0, fullBody);
        scaling->AddEntry(Engine::MuscleGroup::LeftArm, leftArm);
        Frames(60);
        EXPECT_TRUE(AllFinite(fighter));
        return std::pair(JointError(fighter, HumanBodyBones::LeftUpperArm),
                         JointError(fighter, HumanBodyBones::RightUpperArm));
    };
    const auto held = shoulderErrors("Held", -3.0f, 1.0f, 1.0f);
    EXPECT_LT(held.first, 5.0f);
    EXPECT_LT(held.second, 5.0f);
    const auto leftLoose = shoulderErrors("LeftLoose", 0.0f, 1.0f, 0.0f);
    EXPECT_GT(leftLoose.first, 30.0f);
    EXPECT_LT(leftLoose.second, 5.0f);
    // A left arm scale of 1 must not bring back what a full body scale of 0 took away, as with a
    // product: 0 x 1 = 0. If the later entry simply replaced the earlier one, the left arm would
    // hold.
    const auto allLoose = shoulderErrors("AllLoose", 3.0f, 0.0f, 1.0f);
    EXPECT_GT(allLoose.first, 30.0f);
    EXPECT_GT(allLoose.second, 30.0f);
}

TEST_F(RagdollDriveTest, TriggerVolumesRideOnTheBodiesWithoutWeighingOnThem) {
    Fighter fighter = MakeFighter("Player", 0.0f, 1.0f);
    Play(fighter, GuardClip());
    Frames(10);
    Rigidbody& head = *fighter.ragdoll->GetBody(HumanBodyBones::Head);
    Rigidbody& forearm = *fighter.ragdoll->GetBody(HumanBodyBones::RightLowerArm);
    // Mass and centre are noted before any volume is added, the centre in the head's own space so
    // that it can be compared after the fighter has moved and turned.
    const glm::vec3 headCenter =
        head.GetTransform().InverseTransformPoint(head.WorldCenterOfMass());
    const float headMass = head.Mass();

    // A hurt volume on the head's own object, a hit volume on a child of the forearm, both on a
    // layer of their own that meets neither the ragdoll's bodies nor each other, only layer 9.
    World().IgnoreLayerCollision(8, 0);
    World().IgnoreLayerCollision(8, 8);
    World().IgnoreLayerCollision(9, 0);
    head.Owner().Layer(8);
    auto& hurtBox = head.Owner().AddComponent<Engine::SphereCollider>();
    hurtBox.Radius(0.15f);
    hurtBox.IsTrigger(true);
    TriggerRecorder& hurtHeard = head.Owner().AddComponent<TriggerRecorder>();
    // The fist has no body of its own, so its collider has to find the forearm's further up the
    // hierarchy, which the check on AttachedRigidbody confirms.
    Engine::SceneObject& fist = Engine::SceneObject::Create("Fist", &forearm.GetTransform());
    fist.Layer(8);
    fist.GetTransform().LocalPosition(glm::vec3(0.3f, 0.0f, 0.0f));
    auto& hitBox = fist.AddComponent<Engine::SphereCollider>();
    hitBox.Radius(0.08f);
    hitBox.IsTrigger(true);
    TriggerRecorder& hitHeard = fist.AddComponent<TriggerRecorder>();
    EXPECT_EQ(hurtBox.AttachedRigidbody(), &head);
    EXPECT_EQ(hitBox.AttachedRigidbody(), &forearm);

    // A wall ahead that the fighter walks through.
    Engine::SceneObject& wall = Engine::SceneObject::Create("Wall");
    wall.Layer(9);
    wall.GetTransform().Position(glm::vec3(0.0f, 1.0f, 1.5f));
    // The wall is 0.2 thick and centred at z = 1.5, so it spans 1.4 to 1.6. In 100 frames at 1 m/s
    // the fighter walks 2 m and comes out behind it, which should give one entry per volume.
    wall.AddComponent<Engine::BoxCollider>().Size(glm::vec3(2.0f, 2.0f, 0.2f));
    fighter.character.root->AddComponent<Walker>().speed = 1.0f;
    for (int frame = 0; frame < 100; ++frame) {
        Frames(1);
        // Within a millimetre on each frame: a volume that lagged a step behind its object would
        // be off by 0.02 m at this speed.
        ASSERT_LT(glm::length(hitBox.GetBounds().center - fist.GetTransform().Position()), 1e-3f);
        ASSERT_LT(glm::length(hurtBox.GetBounds().center - head.Position()), 1e-3f);
    }
    EXPECT_EQ(hurtHeard.enters, 1);
    EXPECT_EQ(hitHeard.enters, 1);
    EXPECT_EQ(hurtHeard.lastOther, "Wall");
    // A trigger must add neither mass nor a shift of the centre, or hanging volumes on a ragdoll
    // would change the way it moves.
    EXPECT_FLOAT_EQ(head.Mass(), headMass);
    EXPECT_LT(glm::length(head.GetTransform().InverseTransformPoint(head.WorldCenterOfMass()) -
                          headCenter),
              1e-4f);
    EXPECT_TRUE(AllFinite(fighter));
}

TEST_F(RagdollDriveTest, SteadyDrivingAllocatesNothing) {
    Fighter a = MakeFighter("Player", -0.8f, 1.0f);
    Fighter b = MakeFighter("Opponent", 0.8f, -1.0f);
    for (Fighter* fighter : {&a, &b}) {
        Play(*fighter, SwayClip());
        // One volume per body, so keeping the triggers in step with moving bodies is part of what
        // is counted.
        for (Rigidbody* body : fighter->ragdoll->Rigidbodies()) {
            auto& volume = body->Owner().AddComponent<Engine::SphereCollider>();
            volume.Radius(0.12f);
            volume.IsTrigger(true);
        }
        // Called before the count starts, since the first Hurt adds the WeightRecovery component
        // and that allocates.
        Hurt(*fighter);
    }
    // Two seconds of running in, so buffers that grow on first use have reached their size before
    // the count is read.
    Frames(100);
    const size_t before = Testing::AllocationCount();
    for (int frame = 0; frame < 200; ++frame) {
        if (frame == 50) {
            // The component exists by now, so this Hurt only sets weights. Death, the knock and
            // the revival at frame 120 put falling, ground contact and the way back up inside the
            // counted stretch.
            Hurt(a);
            a.ragdoll->State(RagdollState::Dead);
            KnockBack(a);
        }
        if (frame == 120) {
            a.ragdoll->State(RagdollState::Alive);
        }
        Frames(1);
    }
    // The counted loop holds no assertions or traces, whose messages could allocate; the checks
    // for finite values wait until the difference has been taken.
    EXPECT_EQ(Testing::AllocationCount() - before, 0u);
    EXPECT_TRUE(AllFinite(a));
    EXPECT_TRUE(AllFinite(b));
}

}  // namespace
