#pragma once

#include <vector>

namespace Game {
class Attack;
class FightingStyle;
}  // namespace Game

namespace Content {

// The fight's authored data, in file order. The assets themselves live in the asset registry.
struct FightData {
    std::vector<const Game::Attack*> attacks;
    // The master list of styles (saved style indices point into it).
    std::vector<const Game::FightingStyle*> allFightingStyles;
    std::vector<const Game::FightingStyle*> defaultFightingStyles;
    // The master list of power-ups (styles without attacks).
    std::vector<const Game::FightingStyle*> allPowerups;
};

}  // namespace Content
