/*
 * Asks the referenced generator for one roll from the regular pool on start; without a generator
 * nothing happens.
 */
#include "game/Menus/BonusCardDemoScript.h"

#include "game/Menus/BonusGeneratorUI.h"

namespace Menus {

void BonusCardDemoScript::Start() {
    if (BonusGeneratorUI* generator = bonusGenerator.Get(); generator != nullptr) {
        generator->SetBonusForEachSlot(appearingDelay, false);
    }
}

}  // namespace Menus
