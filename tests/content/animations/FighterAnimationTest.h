#pragma once

#include <array>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Animator.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/SceneObject.h"
#include "tests/content/animations/FighterAnimationSet.h"
#include "tests/support/EngineTest.h"

namespace AnimationContent {

// The attacks the fighting styles use: each one's clip, animator trigger and state share its
// name.
inline constexpr std::array<std::string_view, 34> kAttackClips = {
    "Jab",          "Cross",        "Hook",          "Uppercut",     "FrontKick",      "Roundhouse",
    "Knee",         "SpinningKick", "ShurikenThrow", "Dodge",        "TeleportStrike", "FlyingKick",
    "FirePunch",    "Fireball",     "FlameKick",     "DragonSummon", "LightningCall",  "MeteorCall",
    "ThunderPunch", "TornadoThrow", "IcePunch",      "FreezeCall",   "IceBeam",        "SlideKick",
    "GroundSlam",   "Stomp",        "BodySlam",      "Headbutt",     "EnergyBeam",     "BombToss",
    "PalmStrike",   "JumpKick",     "ShieldBash",    "MegaPunch"};
// The fighter's other clips: the guard loop, hit reactions and the end of a fight.
inline constexpr std::array<std::string_view, 5> kReactionClips = {"Idle", "Hurt", "GetUp",
                                                                   "Victory", "Defeat"};

// Where every bone is, in the character root's frame (metres): its joint and the far end of
// the bone (joint + direction × length).
struct FighterPose {
    std::array<glm::vec3, Engine::HumanBoneCount> joint{};
    std::array<glm::vec3, Engine::HumanBoneCount> tip{};
    std::array<glm::quat, Engine::HumanBoneCount> local{};

    glm::vec3 Joint(Engine::HumanBodyBones bone) const {
        return joint[Engine::HumanBones::Index(bone)];
    }
    glm::vec3 Tip(Engine::HumanBodyBones bone) const {
        return tip[Engine::HumanBones::Index(bone)];
    }
    glm::quat Local(Engine::HumanBodyBones bone) const {
        return local[Engine::HumanBones::Index(bone)];
    }
};

// A fighter built the way the game builds one (the 1.8 m humanoid, standing at the origin and
// facing +z) playing the content's Fighter controller, on the manual clock.
class FighterAnimationTest : public Testing::EngineTest {
protected:
    // The animation content, loaded once for the whole program (parsing is what the loading
    // tests check; the others only read it).
    static const FighterAnimationSet& Content();

    // A character with the controller. Every event the clips raise is recorded in `events`
    // (by function name), so none goes unhandled; every curve field the clips drive is
    // recorded in `curves`.
    struct Fighter {
        Engine::SceneObject* root = nullptr;
        Engine::Skeleton* skeleton = nullptr;
        Engine::Animator* animator = nullptr;
    };
    Fighter MakeFighter(const std::string& name = "Fighter");

    // The pose the clip of `state` shows at `seconds`, sampled through the animator.
    FighterPose PoseAt(const Fighter& fighter, const std::string& state, float seconds);
    static FighterPose ReadPose(const Fighter& fighter);

    std::map<std::string, std::vector<Engine::AnimationEvent>> events;
    std::map<std::string, float> curves;
};

}  // namespace AnimationContent
