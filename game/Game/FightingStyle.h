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
};

}  // namespace Game
