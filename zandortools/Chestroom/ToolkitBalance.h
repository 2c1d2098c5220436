#pragma once

#include <glm/glm.hpp>

#include "zandortools/Currency/CurrencyManager.h"

namespace ZandorTools::Chestroom {

// The money chests' share of the toolkit's own balance (the currency manager's): a positional,
// animated earn from the world origin, without delay. The game's spendable balance is credited
// separately, through the room's money event.
class ToolkitBalance {
public:
    ToolkitBalance() = delete;

    static void EarnFromOrigin(int amount) { Earn<ZandorTools::Currency::CurrencyManager>(amount); }

private:
    // Earns in a manager that keeps a balance; a manager without one (it only aims the coins)
    // has nothing to earn in.
    template <class Manager>
    static void Earn(int amount) {
        if constexpr (requires { Manager::Earn(glm::vec3(0.0f), amount, true, 0.0f); }) {
            if (Manager::Instance() != nullptr) {
                Manager::Earn(glm::vec3(0.0f), amount, true, 0.0f);
            }
        }
    }
};

}  // namespace ZandorTools::Chestroom
