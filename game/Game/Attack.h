#pragma once

#include <string>

#include "engine/core/Asset.h"
#include "engine/math/Color.h"
#include "game/Game/AttackFx.h"

namespace Engine {
struct Sprite;
}
namespace ZandorTools::AudioManager {
class AudioData;
}

namespace Game {

// One move of a fighting style: how it looks on its button, how hard it hits, how long it
// locks the fighter and its button, and how it moves the fighter. Authored content, owned by the
// asset registry for the whole run; the pointers name other assets of the same registry (or the
// UI's sprite atlas) and may be null.
class Attack : public Engine::Asset {
public:
    using Engine::Asset::Asset;

    const Engine::Sprite* icon = nullptr;
    std::string AttackName;
    Engine::Color buttonColor{0.0f, 0.0f, 0.0f, 0.0f};
    // Whether the attack can register a hit at all.
    bool offensive = true;
    // Every contact counts, not only the first one.
    bool multi = false;
    // Multiplies the fighter's base damage.
    float damageFactor = 1.0f;
    // Seconds the fighter stays locked after starting the attack.
    float coolDown = 1.0f;
    // Seconds the player's button stays unusable.
    float moveCoolDown = 1.0f;
    // Units moved along the facing direction, over hMoveDuration seconds.
    float hMoove = 1.0f;
    float hMoveDuration = 1.0f;
    // Initial upward speed, units per second.
    float jumpPower = 0.0f;
    // Animator trigger fired on start; empty for none.
    std::string AnimatorTrigger;
    AttackFx Fx = AttackFx::NONE;
    // Played on start; none for a silent attack.
    ZandorTools::AudioManager::AudioData* AudioData = nullptr;
};

}  // namespace Game
