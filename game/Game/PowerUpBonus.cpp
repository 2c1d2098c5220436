/*
 * Reduces a list of owned power-ups to what the fight and its overlay need: Of folds their effects
 * into one set of numbers, and Label turns the same list into display text. Both skip null entries
 * and leave the list unchanged.
 */
#include "game/Game/PowerUpBonus.h"

#include <algorithm>
#include <utility>

#include "game/Game/FightingStyle.h"

namespace Game {

PowerUpBonus PowerUpBonus::Of(const std::vector<const FightingStyle*>& powerUps) {
    PowerUpBonus bonus;
    for (const FightingStyle* powerUp : powerUps) {
        if (powerUp == nullptr) {
            continue;
        }
        // Factors multiply while health adds: two entries with damageFactor 1.5 give 2.25, and an
        // empty list keeps the neutral 1 and 0.
        bonus.damageFactor *= powerUp->damageFactor;
        bonus.damageTakenFactor *= powerUp->damageTakenFactor;
        bonus.cooldownFactor *= powerUp->cooldownFactor;
        bonus.extraHealth += powerUp->extraHealth;
    }
    return bonus;
}

std::string PowerUpBonus::Label(const std::vector<const FightingStyle*>& powerUps) {
    std::vector<std::pair<const FightingStyle*, int>> counted;
    for (const FightingStyle* powerUp : powerUps) {
        if (powerUp == nullptr) {
            continue;
        }
        // Repeats are matched by pointer, not by name, and a linear search keeps first-owned
        // order: A, B, A becomes A ×2, then B.
        auto found = std::find_if(counted.begin(), counted.end(),
                                  [&](const auto& entry) { return entry.first == powerUp; });
        if (found == counted.end()) {
            counted.emplace_back(powerUp, 1);
        } else {
            ++found->second;
        }
    }
    std::string label;
    for (const auto& [powerUp, count] : counted) {
        if (!label.empty()) {
            label += "  ";
        }
        label += powerUp->StyleName;
        if (count > 1) {
            label += " ×" + std::to_string(count);
        }
    }
    return label;
}

}  // namespace Game
