#pragma once

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/math/Color.h"

namespace Engine {
struct Sprite;
}

namespace Game {

class Attack;

// A named set of attacks the player fights with; power-up cards are fighting styles too. At
// most four attacks are used (one per attack button). Authored content owned by the asset
// registry; the attack pointers name assets of the same registry.
class FightingStyle : public Engine::Asset {
public:
    // Attack buttons on screen, and so the most attacks a style may hold.
    static constexpr int MaxAttacks = 4;

    using Engine::Asset::Asset;

    const Engine::Sprite* icon = nullptr;
    std::string StyleName;
    std::vector<const Attack*> Attacks;
    Engine::Color buttonColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color TitleBkgColor{0.0f, 0.0f, 1.0f, 1.0f};

    // A power-up's effect on the player's fights while it is owned (a style keeps the neutral
    // values, except its damage factor: the weight of the style's blows, which balances it
    // against the others). Owning the same power-up twice applies it twice.
    float damageFactor = 1.0f;       // the player's blows deal this much more
    float damageTakenFactor = 1.0f;  // blows on the player deal this much
    float cooldownFactor = 1.0f;     // the attack buttons cool down in this share of their time
    float extraHealth = 0.0f;        // hit points added to the player's
};

}  // namespace Game
