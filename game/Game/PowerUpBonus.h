#pragma once

#include <string>
#include <vector>

namespace Game {

class FightingStyle;

// What the power-ups a player owns do to the player's fight, all of them together: taken once
// when the fight is set up, so the fight loop reads plain numbers.
struct PowerUpBonus {
    float damageFactor = 1.0f;
    float damageTakenFactor = 1.0f;
    float cooldownFactor = 1.0f;
    float extraHealth = 0.0f;

    // The effects of `powerUps` (repeats count again) combined; missing entries are skipped.
    static PowerUpBonus Of(const std::vector<const FightingStyle*>& powerUps);
    // The overlay's line for `powerUps`: each owned power-up's name once, with "×n" when owned
    // n > 1 times, in first-owned order; empty when none is owned.
    static std::string Label(const std::vector<const FightingStyle*>& powerUps);
};

}  // namespace Game
