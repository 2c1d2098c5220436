#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "app/LoopReport.h"

namespace App {

// What the reward screens around the fights gave in a run (chest-room visits, chests, top
// prizes, gifts, boss rewards, offline earnings), and where the balance went: the coins earned
// and spent come from the loop's counts (every change of the game balance), the ones the reward
// screens credited are told apart by source.
class RewardReport {
public:
    // The part of the loop line on rewards (", 2 chest-room visits, ...").
    static std::string LoopPart();
    // The balance line: start, earned by source, spent, end.
    static std::string BalanceLine(const LoopReport::Counts& loop);
    // Adds the counts and the balance by source ("balanceBySource") to the report's totals.
    static void AddTo(const LoopReport::Counts& loop, nlohmann::ordered_json& totals);
};

}  // namespace App
