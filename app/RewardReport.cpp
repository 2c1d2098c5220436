/*
 * Formats the reward ledger's counters and the loop's coin counts as two pieces of text and a set
 * of JSON fields. Each method reads the ledger afresh, while the loop's counts are handed in by
 * the caller, so the two agree only when those counts were taken at the same point of the run. The
 * JSON holds the plain figures; the remainders appear only in the balance line.
 */
#include "app/RewardReport.h"

#include <cstdio>

#include "game/Menus/RewardLedger.h"

namespace App {

// The text opens with a comma because it continues a line that the caller has begun.
std::string RewardReport::LoopPart() {
    const Menus::RewardLedger::Counts& r = Menus::RewardLedger::Get();
    char text[320];
    std::snprintf(text, sizeof text,
                  ", %d chest-room visits, %d chests opened, %d top prizes, %d gifts offered, "
                  "%d taken, %d boss rewards, %d styles bought there, %d offline earnings",
                  r.chestroomVisits, r.chestsOpened, r.topPrizes, r.giftsOffered, r.giftsTaken,
                  r.bossRewards, r.bossStylesBought, r.offlineScreens);
    return text;
}

std::string RewardReport::BalanceLine(const LoopReport::Counts& loop) {
    const Menus::RewardLedger::Counts& r = Menus::RewardLedger::Get();
    // Widening the first term makes the whole sum run in long long.
    const long long rewards =
        static_cast<long long>(r.chestCoins) + r.freeCoins + r.bossVideoCoins + r.offlineCoins;
    char text[400];
    // The rest is what the named sources do not explain: 500 earned with 200 from chests, 50 free
    // coins, none from boss videos and 100 offline leaves 150.
    std::snprintf(text, sizeof text,
                  "balance: %d at start, +%lld earned (chests %d, free coins %d, boss videos %d, "
                  "offline %d, victories and the rest %lld), -%lld spent (boss styles %d, the "
                  "rest %lld), %d at the end",
                  loop.openingBalance, loop.coinsEarned, r.chestCoins, r.freeCoins,
                  r.bossVideoCoins, r.offlineCoins, loop.coinsEarned - rewards, loop.coinsSpent,
                  r.bossStyleCoinsSpent, loop.coinsSpent - r.bossStyleCoinsSpent, loop.balance);
    return text;
}

void RewardReport::AddTo(const LoopReport::Counts& loop, nlohmann::ordered_json& totals) {
    const Menus::RewardLedger::Counts& r = Menus::RewardLedger::Get();
    totals["chestroomVisits"] = r.chestroomVisits;
    totals["chestsOpened"] = r.chestsOpened;
    totals["topPrizes"] = r.topPrizes;
    totals["giftsOffered"] = r.giftsOffered;
    totals["giftsTaken"] = r.giftsTaken;
    totals["bossRewards"] = r.bossRewards;
    totals["bossStylesBought"] = r.bossStylesBought;
    totals["offlineEarnings"] = r.offlineScreens;
    // A braced list of pairs that each begin with a string becomes a JSON object, and ordered_json
    // keeps its keys in the order written here.
    totals["balanceBySource"] = {{"start", loop.openingBalance},
                                 {"earned", loop.coinsEarned},
                                 {"earnedByChests", r.chestCoins},
                                 {"earnedByFreeCoins", r.freeCoins},
                                 {"earnedByBossVideos", r.bossVideoCoins},
                                 {"earnedOffline", r.offlineCoins},
                                 {"spent", loop.coinsSpent},
                                 {"spentOnBossStyles", r.bossStyleCoinsSpent},
                                 {"end", loop.balance}};
}

}  // namespace App
