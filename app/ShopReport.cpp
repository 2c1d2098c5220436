/*
 * Puts the loop's shop counters into words and into JSON, in both working out the items bought as
 * coin plus video unlocks, so the total agrees with its two parts.
 */
#include "app/ShopReport.h"

namespace App {

std::string ShopLoopText(const LoopReport::Counts& loop) {
    return ", " + std::to_string(loop.shopVisits) + " shop visits, " +
           std::to_string(loop.coinUnlocks + loop.videoUnlocks) + " items bought (" +
           std::to_string(loop.coinUnlocks) + " with coins, " + std::to_string(loop.videoUnlocks) +
           " with videos)";
}

void AddShopTotals(const LoopReport::Counts& loop, nlohmann::ordered_json& totals) {
    // Assigning by key replaces an entry already there, and ordered_json keeps new keys in this
    // order.
    totals["shopVisits"] = loop.shopVisits;
    totals["itemsBought"] = loop.coinUnlocks + loop.videoUnlocks;
    totals["itemsBoughtWithCoins"] = loop.coinUnlocks;
    totals["itemsBoughtWithVideos"] = loop.videoUnlocks;
}

}  // namespace App
