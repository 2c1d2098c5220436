/*
 * Holds one process-wide set of reward counters, whose first use registers the reset that zeroes
 * them.
 */
#include "game/Menus/RewardLedger.h"

#include "engine/core/Application.h"

namespace Menus {

RewardLedger::Counts& RewardLedger::Get() {
    static Counts counts = [] {
        Engine::Application::RegisterStaticReset([] { Get() = Counts{}; });
        return Counts{};
    }();
    return counts;
}

}  // namespace Menus
