#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/core/Log.h"

namespace AnimationContent {

// One row of content/animations/attacks.index.json: the attack's clip (also its animator trigger
// and state), and, for attacks that strike, when and with what. The striking point is the far
// end of `bone` (joint + direction × length of the bone, as HumanoidDescription defines it).
struct AttackEntry {
    std::string clip;
    std::optional<float> strikeTime;  // seconds from the start of the clip
    Engine::HumanBodyBones bone = Engine::HumanBodyBones::LastBone;
    // The strike lands on the floor in front (slides, slams, stomps) rather than at chest or
    // head height.
    bool ground = false;
};

// The fighters' animation content as the game reads it: every "*.clip.json" of the folder as a
// clip named after its "name", the "Fighter.controller.json" controller wired to those clips,
// and the attack index. Loading logs through the engine log; `messages` holds every line it
// wrote (warnings and errors included), so a test can require a clean load.
class FighterAnimationSet {
public:
    // Reads `folder` (default: the content folder's "animations").
    static FighterAnimationSet Load(const std::filesystem::path& folder = DefaultFolder());
    static std::filesystem::path DefaultFolder();

    FighterAnimationSet() = default;
    FighterAnimationSet(FighterAnimationSet&&) = default;
    FighterAnimationSet& operator=(FighterAnimationSet&&) = default;
    // The controller points into `clips`: a copy would point into the original.
    FighterAnimationSet(const FighterAnimationSet&) = delete;
    FighterAnimationSet& operator=(const FighterAnimationSet&) = delete;

    const Engine::AnimationClip* FindClip(const std::string& name) const;
    const AttackEntry* FindAttack(const std::string& clip) const;

    // Clips by name; the map keeps their addresses while it lives.
    std::map<std::string, Engine::AnimationClip> clips;
    // File names of the clips, by clip name.
    std::map<std::string, std::string> files;
    std::optional<Engine::AnimatorController> controller;
    std::vector<AttackEntry> attacks;
    std::vector<Engine::LogEntry> messages;
};

}  // namespace AnimationContent
