#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace Engine {
class Animator;
class Image;
struct Sprite;
}  // namespace Engine

namespace Menus {

// One marker of a LevelBar: a coloured mark (the boss picture for a boss level), an optional
// new-style badge, and an animator whose "Active" bool pulses the marker of the level to play.
class LevelDisplay : public Engine::Component {
public:
    enum class Completion : int { UNCOMPLETED = 0, ACTIVE = 1, COMPLETED = 2 };

    // Name of the animator's bool parameter set while the marker is the active one.
    static constexpr const char* ActiveParameter = "Active";

    Engine::Color uncompetedLevelColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color competedLevelColor{0.0f, 1.0f, 0.0f, 1.0f};
    Engine::Color activeLevelColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    // Owned by the UI's sprite atlas; either may be null (plain colour).
    const Engine::Sprite* levelSprite = nullptr;
    const Engine::Sprite* bossSprite = nullptr;
    Engine::Ref<Engine::Image> levelMark;
    Engine::Ref<Engine::Image> newStyleIcon;
    Engine::Ref<Engine::Animator> animator;

    // Colours the mark and the badge for `completion`, shows the badge only when `unlockStyle`,
    // and picks the boss picture when `boss`. Missing parts are skipped.
    void Setup(Completion completion, bool unlockStyle, bool boss);
};

}  // namespace Menus
