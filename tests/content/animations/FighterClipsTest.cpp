#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/RagdollController.h"
#include "tests/content/animations/FighterAnimationTest.h"

namespace {

using AnimationContent::AttackEntry;
using AnimationContent::FighterAnimationSet;
using AnimationContent::FighterAnimationTest;
using AnimationContent::FighterPose;
using Engine::HumanBodyBones;

std::vector<std::string> Names(auto list) {
    return std::vector<std::string>(list.begin(), list.end());
}
const std::vector<std::string> kAttacks = Names(AnimationContent::kAttackClips);

std::vector<std::string> AllClipNames() {
    std::vector<std::string> names = Names(AnimationContent::kReactionClips);
    names.insert(names.end(), kAttacks.begin(), kAttacks.end());
    return names;
}

struct ExpectedEvent {
    std::string function;
    std::string argument;
};

// The operation each attack calls on the fighter's components at its release frame (the
// beams come from the same spawner as the fireball, told apart by their argument).
const std::map<std::string, ExpectedEvent> kEvents = {
    {"Fireball", {"Hadoken", ""}},       {"IceBeam", {"Hadoken", "beam"}},
    {"EnergyBeam", {"Hadoken", "beam"}}, {"TornadoThrow", {"Tornado", ""}},
    {"BombToss", {"Bomb", ""}},          {"ShurikenThrow", {"Throw", ""}},
    {"DragonSummon", {"Dragon", ""}},    {"LightningCall", {"Strike", ""}},
    {"GroundSlam", {"Slam", ""}},        {"Stomp", {"Slam", ""}},
    {"MeteorCall", {"Meteor", ""}},      {"FreezeCall", {"Freeze", ""}},
    {"TeleportStrike", {"Teleport", ""}}};

std::vector<ExpectedEvent> ExpectedEvents(const std::string& clip) {
    const auto it = kEvents.find(clip);
    return it != kEvents.end() ? std::vector<ExpectedEvent>{it->second}
                               : std::vector<ExpectedEvent>{};
}

// The curves each clip drives: the IK weights of strikes aimed at the opponent's head and the
// dodge windows.
const std::map<std::string, std::string> kCurves = {
    {"Cross", "rightHandIk"},        {"Hook", "rightHandIk"},         {"Uppercut", "rightHandIk"},
    {"ThunderPunch", "rightHandIk"}, {"FirePunch", "rightHandIk"},    {"IcePunch", "rightHandIk"},
    {"MegaPunch", "rightHandIk"},    {"PalmStrike", "rightHandIk"},   {"Roundhouse", "leftFoot"},
    {"SpinningKick", "leftFoot"},    {"FlyingKick", "leftFoot"},      {"JumpKick", "leftFoot"},
    {"Dodge", "invincible"},         {"TeleportStrike", "invincible"}};

std::set<std::string> ExpectedCurves(const std::string& clip) {
    const auto it = kCurves.find(clip);
    return it != kCurves.end() ? std::set<std::string>{it->second} : std::set<std::string>{};
}

float CurveAt(const Engine::AnimationClip& clip, const std::string& field, float time) {
    const Engine::FloatTrack* track = clip.FindCurve(field);
    return track != nullptr ? track->curve.Evaluate(time) : 0.0f;
}

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

const std::vector<HumanBodyBones> kEnds = {HumanBodyBones::LeftHand, HumanBodyBones::RightHand,
                                           HumanBodyBones::LeftFoot, HumanBodyBones::RightFoot};

std::string BoneName(HumanBodyBones bone) {
    return std::string(Engine::HumanBones::Name(bone));
}

// --- Loading ----------------------------------------------------------------------------------

TEST(FighterAnimationContent, EveryFileParsesWithoutAWarning) {
    const FighterAnimationSet set = FighterAnimationSet::Load();
    for (const Engine::LogEntry& line : set.messages) {
        ADD_FAILURE() << Engine::Log::LevelName(line.level) << ": " << line.message;
    }
    std::set<std::string> expected;
    for (const std::string& name : AllClipNames()) {
        expected.insert(name);
        ASSERT_NE(set.FindClip(name), nullptr) << name;
        EXPECT_EQ(set.files.at(name), name + ".clip.json");
    }
    std::set<std::string> found;
    for (const auto& [name, clip] : set.clips) {
        found.insert(name);
    }
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(set.controller.has_value());
}

TEST(FighterAnimationContent, ClipsHaveTheirLengthsAndLooping) {
    const FighterAnimationSet set = FighterAnimationSet::Load();
    for (const std::string& name : kAttacks) {
        const Engine::AnimationClip& clip = *set.FindClip(name);
        EXPECT_FALSE(clip.Loop()) << name;
        EXPECT_GE(clip.Length(), 0.4f) << name;
        EXPECT_LE(clip.Length(), 1.2f) << name;
    }
    EXPECT_TRUE(set.FindClip("Idle")->Loop());
    EXPECT_TRUE(set.FindClip("Victory")->Loop());
    for (const char* name : {"Hurt", "GetUp", "Defeat"}) {
        EXPECT_FALSE(set.FindClip(name)->Loop()) << name;
    }
    EXPECT_NEAR(set.FindClip("Hurt")->Length(), 0.4f, 0.1f);
    EXPECT_NEAR(set.FindClip("GetUp")->Length(), 0.8f, 0.1f);
}

TEST(FighterAnimationContent, TheIndexNamesEveryAttackWithItsStrike) {
    const FighterAnimationSet set = FighterAnimationSet::Load();
    ASSERT_EQ(set.attacks.size(), kAttacks.size());
    for (const std::string& name : kAttacks) {
        SCOPED_TRACE(name);
        const AttackEntry* entry = set.FindAttack(name);
        ASSERT_NE(entry, nullptr);
        if (name == "Dodge") {
            // A dodge hits nothing: it only has its invincible window.
            EXPECT_FALSE(entry->strikeTime.has_value());
            continue;
        }
        ASSERT_TRUE(entry->strikeTime.has_value());
        EXPECT_NE(entry->bone, HumanBodyBones::LastBone);
        const float length = set.FindClip(name)->Length();
        // Wind-up before the strike, recovery after it.
        EXPECT_GE(*entry->strikeTime, 0.12f);
        EXPECT_LE(*entry->strikeTime, length - 0.2f);
    }
}

// --- Events and curves --------------------------------------------------------------------------

TEST(FighterAnimationContent, AttacksCallTheirOperationOnceAtTheRelease) {
    const FighterAnimationSet set = FighterAnimationSet::Load();
    for (const std::string& name : AllClipNames()) {
        SCOPED_TRACE(name);
        const Engine::AnimationClip& clip = *set.FindClip(name);
        const std::vector<ExpectedEvent> expected = ExpectedEvents(name);
        ASSERT_EQ(clip.Events().size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            const Engine::AnimationEvent& event = clip.Events()[i];
            EXPECT_EQ(event.functionName, expected[i].function);
            EXPECT_EQ(event.stringParameter, expected[i].argument);
            EXPECT_EQ(event.objectReferenceParameter, nullptr);
            const AttackEntry* entry = set.FindAttack(name);
            ASSERT_NE(entry, nullptr);
            ASSERT_TRUE(entry->strikeTime.has_value());
            if (event.functionName == "Teleport") {
                // The blink comes first, so the strike lands where the fighter reappears.
                EXPECT_LT(event.time, *entry->strikeTime - 0.15f);
                EXPECT_GT(event.time, 0.0f);
            } else {
                EXPECT_FLOAT_EQ(event.time, *entry->strikeTime);
            }
        }
    }
}

TEST(FighterAnimationContent, IkWeightsPeakAtTheStrikeAndDodgesOpenAWindow) {
    const FighterAnimationSet set = FighterAnimationSet::Load();
    for (const std::string& name : AllClipNames()) {
        SCOPED_TRACE(name);
        const Engine::AnimationClip& clip = *set.FindClip(name);
        std::set<std::string> fields;
        for (const Engine::FloatTrack& track : clip.Curves()) {
            fields.insert(track.field);
        }
        EXPECT_EQ(fields, ExpectedCurves(name));
        const float length = clip.Length();
        for (const std::string& field : fields) {
            SCOPED_TRACE(field);
            EXPECT_LT(CurveAt(clip, field, 0.0f), 0.01f);
            EXPECT_LT(CurveAt(clip, field, length), 0.01f);
            float highest = 0.0f;
            for (int i = 0; i <= 200; ++i) {
                const float value = CurveAt(clip, field, length * static_cast<float>(i) / 200.0f);
                EXPECT_GE(value, -0.001f);
                EXPECT_LE(value, 1.001f);
                highest = std::max(highest, value);
            }
            EXPECT_GT(highest, 0.99f);
            if (field != "invincible") {
                EXPECT_GT(CurveAt(clip, field, *set.FindAttack(name)->strikeTime), 0.99f);
            }
        }
    }
    // The blink happens while the fighter cannot be hit.
    const Engine::AnimationClip& teleport = *set.FindClip("TeleportStrike");
    EXPECT_GT(CurveAt(teleport, "invincible", teleport.Events().at(0).time), 0.5f);
    const Engine::AnimationClip& dodge = *set.FindClip("Dodge");
    float window = 0.0f;
    for (int i = 0; i < 500; ++i) {
        const float t = dodge.Length() * static_cast<float>(i) / 500.0f;
        window += CurveAt(dodge, "invincible", t) > 0.5f ? dodge.Length() / 500.0f : 0.0f;
    }
    EXPECT_GT(window, 0.2f);
}

// --- Poses ------------------------------------------------------------------------------------

// Every clip at 60 evenly spaced times: finite, and hands and feet never more than 5 cm below
// the floor (the character root's y = 0).
TEST_F(FighterAnimationTest, PosesAreFiniteAndStayAboveTheFloor) {
    const Fighter fighter = MakeFighter();
    for (const std::string& name : AllClipNames()) {
        SCOPED_TRACE(name);
        const float length = Content().FindClip(name)->Length();
        for (int i = 0; i <= 60; ++i) {
            const float t = length * static_cast<float>(i) / 60.0f;
            const FighterPose pose = PoseAt(fighter, name, t);
            for (size_t b = 0; b < Engine::HumanBoneCount; ++b) {
                ASSERT_TRUE(Finite(pose.joint[b]) && Finite(pose.tip[b]))
                    << BoneName(Engine::HumanBones::FromIndex(b)) << " at " << t;
            }
            for (HumanBodyBones end : kEnds) {
                EXPECT_GE(pose.Joint(end).y, -0.05f) << BoneName(end) << " at " << t;
                EXPECT_GE(pose.Tip(end).y, -0.05f) << BoneName(end) << " tip at " << t;
            }
        }
    }
}

// At the strike the striking end reaches at least 0.45 m in front of the hips: at chest or head
// height, or on the floor for the ground moves; strikes aimed at the head by IK get there.
TEST_F(FighterAnimationTest, StrikesReachTowardsTheOpponent) {
    const Fighter fighter = MakeFighter();
    for (const AttackEntry& attack : Content().attacks) {
        if (!attack.strikeTime) {
            continue;
        }
        SCOPED_TRACE(attack.clip);
        const FighterPose pose = PoseAt(fighter, attack.clip, *attack.strikeTime);
        const glm::vec3 end = pose.Tip(attack.bone);
        EXPECT_GE(end.z - pose.Joint(HumanBodyBones::Hips).z, 0.45f);
        EXPECT_LT(std::abs(end.x), 0.4f);
        if (attack.ground) {
            EXPECT_LT(end.y, 0.4f);
        } else {
            EXPECT_GT(end.y, 0.85f);
        }
        // Strikes the IK pulls to the opponent's head are already aimed at head height.
        const auto curve = kCurves.find(attack.clip);
        if (curve != kCurves.end() && curve->second != "invincible") {
            EXPECT_GT(end.y, 1.3f);
        }
    }
    EXPECT_TRUE(Content().FindAttack("SlideKick")->ground);
    EXPECT_TRUE(Content().FindAttack("GroundSlam")->ground);
    EXPECT_TRUE(Content().FindAttack("Stomp")->ground);
}

// Two attacks never strike with the same silhouette: some bone end lies 20 cm apart (measured
// from the point under the hips, so a step forward alone does not count).
TEST_F(FighterAnimationTest, EveryStrikePoseIsItsOwn) {
    const Fighter fighter = MakeFighter();
    std::vector<std::pair<std::string, FighterPose>> strikes;
    for (const AttackEntry& attack : Content().attacks) {
        if (attack.strikeTime) {
            strikes.emplace_back(attack.clip, PoseAt(fighter, attack.clip, *attack.strikeTime));
        }
    }
    for (size_t a = 0; a < strikes.size(); ++a) {
        for (size_t b = a + 1; b < strikes.size(); ++b) {
            const FighterPose& p = strikes[a].second;
            const FighterPose& q = strikes[b].second;
            const glm::vec3 pHips = p.Joint(HumanBodyBones::Hips) * glm::vec3(1, 0, 1);
            const glm::vec3 qHips = q.Joint(HumanBodyBones::Hips) * glm::vec3(1, 0, 1);
            float apart = 0.0f;
            for (size_t i = 0; i < Engine::HumanBoneCount; ++i) {
                apart = std::max(apart, glm::length((p.tip[i] - pHips) - (q.tip[i] - qHips)));
            }
            EXPECT_GT(apart, 0.2f) << strikes[a].first << " and " << strikes[b].first;
        }
    }
}

// Attacks and reactions leave from and come back to the guard the idle loop starts with, so
// the cross-fades in and out do not pop; the loops join up.
TEST_F(FighterAnimationTest, ClipsJoinTheGuardAndLoopsCloseUp) {
    const Fighter fighter = MakeFighter();
    const FighterPose guard = PoseAt(fighter, "Idle", 0.0f);
    auto farthest = [](const FighterPose& p, const FighterPose& q) {
        float apart = 0.0f;
        for (size_t i = 0; i < Engine::HumanBoneCount; ++i) {
            apart = std::max(apart, glm::length(p.tip[i] - q.tip[i]));
            apart = std::max(apart, glm::length(p.joint[i] - q.joint[i]));
        }
        return apart;
    };
    for (const std::string& name : kAttacks) {
        SCOPED_TRACE(name);
        const float length = Content().FindClip(name)->Length();
        EXPECT_LT(farthest(PoseAt(fighter, name, 0.0f), guard), 0.03f);
        EXPECT_LT(farthest(PoseAt(fighter, name, length), guard), 0.03f);
    }
    for (const char* name : {"Hurt", "GetUp"}) {
        SCOPED_TRACE(name);
        EXPECT_LT(farthest(PoseAt(fighter, name, Content().FindClip(name)->Length()), guard),
                  0.03f);
    }
    EXPECT_LT(farthest(PoseAt(fighter, "Hurt", 0.0f), guard), 0.03f);
    for (const char* name : {"Idle", "Victory"}) {
        SCOPED_TRACE(name);
        const float length = Content().FindClip(name)->Length();
        EXPECT_LT(farthest(PoseAt(fighter, name, 0.0f), PoseAt(fighter, name, length - 0.001f)),
                  0.01f);
    }
    // The recovery starts from lying on the back, hips on the floor.
    const FighterPose lying = PoseAt(fighter, "GetUp", 0.0f);
    EXPECT_LT(lying.Joint(HumanBodyBones::Hips).y, 0.25f);
    EXPECT_LT(lying.Tip(HumanBodyBones::Head).y, 0.3f);
    EXPECT_LT(lying.Tip(HumanBodyBones::Head).z, -0.5f);
}

// The fighter animates in its own frame: facing +z, up +y, its right side at +x.
TEST_F(FighterAnimationTest, TheGuardFacesPlusZWithTheLeftSideLeading) {
    const Fighter fighter = MakeFighter();
    const FighterPose guard = PoseAt(fighter, "Idle", 0.0f);
    const glm::quat head = fighter.skeleton->GetBoneTransform(HumanBodyBones::Head)->Rotation();
    EXPECT_GT((head * glm::vec3(0, 0, 1)).z, 0.9f);
    EXPECT_GT((head * glm::vec3(0, 1, 0)).y, 0.9f);
    EXPECT_LT(guard.Joint(HumanBodyBones::LeftUpperArm).x, 0.0f);
    EXPECT_GT(guard.Joint(HumanBodyBones::RightUpperArm).x, 0.0f);
    // Orthodox stance: left foot and left fist forward, fists in front of the chin.
    EXPECT_GT(guard.Joint(HumanBodyBones::LeftFoot).z, guard.Joint(HumanBodyBones::RightFoot).z);
    EXPECT_GT(guard.Joint(HumanBodyBones::LeftHand).z, guard.Joint(HumanBodyBones::RightHand).z);
    for (HumanBodyBones hand : {HumanBodyBones::LeftHand, HumanBodyBones::RightHand}) {
        EXPECT_GT(guard.Joint(hand).z, guard.Joint(HumanBodyBones::Chest).z + 0.05f);
        EXPECT_GT(guard.Joint(hand).y, 1.25f);
    }
    // Knees bent: the hips sit lower than standing straight.
    EXPECT_LT(guard.Joint(HumanBodyBones::Hips).y, 0.97f);
}

// Reads a ragdoll joint off the animated pose the way the simulation measures it: the child's
// joint frame relative to the parent's, split into a swing of the frame's x axis and a twist
// about it (cone joints), or a turn about z (hinges). Degrees.
struct JointReading {
    float swing = 0.0f;
    float twist = 0.0f;
};

JointReading ReadJoint(const Engine::RagdollJoint& joint, glm::quat local) {
    glm::quat relative =
        glm::normalize(glm::inverse(joint.frameInParent) * local * joint.frameInChild);
    if (relative.w < 0.0f) {
        relative = -relative;
    }
    JointReading reading;
    if (joint.kind == Engine::RagdollJointKind::Hinge) {
        reading.twist = glm::degrees(2.0f * std::atan2(relative.z, relative.w));
        reading.swing =
            glm::degrees(2.0f * std::asin(std::min(1.0f, std::hypot(relative.x, relative.y))));
        return reading;
    }
    const glm::vec3 x = relative * glm::vec3(1.0f, 0.0f, 0.0f);
    reading.swing = glm::degrees(std::acos(std::clamp(x.x, -1.0f, 1.0f)));
    reading.twist = glm::degrees(2.0f * std::atan2(relative.x, relative.w));
    return reading;
}

// The ragdoll follows the animation only inside its joints' ranges; every pose of every clip
// stays there (within 1.5°), so the muscles never pull against a limit.
TEST_F(FighterAnimationTest, PosesStayInsideTheRagdollJoints) {
    const Fighter fighter = MakeFighter();
    Engine::SceneObject& ragdollRoot = Engine::SceneObject::Create("Ragdoll");
    const Engine::RagdollController& ragdoll =
        Engine::RagdollController::Build(ragdollRoot, *fighter.skeleton);
    ASSERT_FALSE(ragdoll.Joints().empty());
    constexpr float kSlack = 1.5f;
    for (const std::string& name : AllClipNames()) {
        SCOPED_TRACE(name);
        const float length = Content().FindClip(name)->Length();
        for (int i = 0; i <= 60; ++i) {
            const float t = length * static_cast<float>(i) / 60.0f;
            const FighterPose pose = PoseAt(fighter, name, t);
            for (const Engine::RagdollJoint& joint : ragdoll.Joints()) {
                ASSERT_EQ(joint.parent, Engine::HumanBones::Parent(joint.bone));
                const JointReading reading = ReadJoint(joint, pose.Local(joint.bone));
                const std::string where = BoneName(joint.bone) + " at " + std::to_string(t);
                if (joint.kind == Engine::RagdollJointKind::Hinge) {
                    EXPECT_GE(reading.twist, glm::degrees(joint.lowerLimit) - kSlack) << where;
                    EXPECT_LE(reading.twist, glm::degrees(joint.upperLimit) + kSlack) << where;
                    EXPECT_LE(reading.swing, kSlack) << where;
                } else {
                    const float cone = glm::degrees(std::min(joint.swingSpan1, joint.swingSpan2));
                    EXPECT_LE(reading.swing, cone + kSlack) << where;
                    EXPECT_LE(std::abs(reading.twist), glm::degrees(joint.twistSpan) + kSlack)
                        << where;
                }
            }
        }
    }
}

}  // namespace
