#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "app/LoopReport.h"

namespace App {

// The shop's part of the loop: ", 3 shop visits, 5 items bought (4 with coins, 1 with videos)"
// for the loop line, and the same counts for the report's totals.
std::string ShopLoopText(const LoopReport::Counts& loop);
void AddShopTotals(const LoopReport::Counts& loop, nlohmann::ordered_json& totals);

}  // namespace App
