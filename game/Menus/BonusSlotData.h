#pragma once

#include <vector>

namespace Game {
class FightingStyle;
}

namespace Menus {

// One slot of a bonus-card roll: the style the slot lands on and the styles its reel shows
// before it. Pointers name assets of the running application's registry.
struct BonusSlotData {
    const Game::FightingStyle* chosenBonus = nullptr;
    std::vector<const Game::FightingStyle*> others;
};

}  // namespace Menus
