#include "app/RewardReport.h"

#include <cstdio>

#include "game/Game/GameManager.h"
#include "game/Menus/RewardLedger.h"

namespace App {

void RewardReport::Poll() {
    const Game::GameManager* game = Game::GameManager::Instance();
    if (game == nullptr) {
        return;
    }
    const int now = game->PlayerCurrency();
    if (!started_) {
        started_ = true;
        startBalance_ = now;
        balance_ = now;
        return;
    }
    if (now > balance_) {
        earned_ += static_cast<long long>(now) - balance_;
    } else {
        spent_ += static_cast<long long>(balance_) - now;
    }
    balance_ = now;
}

std::string RewardReport::LoopPart() const {
    const Menus::RewardLedger::Counts& r = Menus::RewardLedger::Get();
    char text[320];
    std::snprintf(text, sizeof text,
                  ", %d chest-room visits, %d chests opened, %d top prizes, %d gifts offered, "
                  "%d taken, %d boss rewards, %d styles bought there, %d offline earnings",
                  r.chestroomVisits, r.chestsOpened, r.topPrizes, r.giftsOffered, r.giftsTaken,
                  r.bossRewards, r.bossStylesBought, r.offlineScreens);
    return text;
}

std::string RewardReport::BalanceLine() const {
    const Menus::RewardLedger::Counts& r = Menus::RewardLedger::Get();
    const long long rewards =
        static_cast<long long>(r.chestCoins) + r.freeCoins + r.bossVideoCoins + r.offlineCoins;
    char text[400];
    std::snprintf(text, sizeof text,
                  "balance: %d at start, +%lld earned (chests %d, free coins %d, boss videos %d, "
                  "offline %d, victories and the rest %lld), -%lld spent (boss styles %d, the "
                  "rest %lld), %d at the end",
                  startBalance_, earned_, r.chestCoins, r.freeCoins, r.bossVideoCoins,
                  r.offlineCoins, earned_ - rewards, spent_, r.bossStyleCoinsSpent,
                  spent_ - r.bossStyleCoinsSpent, balance_);
    return text;
}

void RewardReport::AddTo(nlohmann::ordered_json& totals) const {
    const Menus::RewardLedger::Counts& r = Menus::RewardLedger::Get();
    totals["chestroomVisits"] = r.chestroomVisits;
    totals["chestsOpened"] = r.chestsOpened;
    totals["topPrizes"] = r.topPrizes;
    totals["giftsOffered"] = r.giftsOffered;
    totals["giftsTaken"] = r.giftsTaken;
    totals["bossRewards"] = r.bossRewards;
    totals["bossStylesBought"] = r.bossStylesBought;
    totals["offlineEarnings"] = r.offlineScreens;
    totals["balance"] = {{"start", startBalance_},
                         {"earned", earned_},
                         {"earnedByChests", r.chestCoins},
                         {"earnedByFreeCoins", r.freeCoins},
                         {"earnedByBossVideos", r.bossVideoCoins},
                         {"earnedOffline", r.offlineCoins},
                         {"spent", spent_},
                         {"spentOnBossStyles", r.bossStyleCoinsSpent},
                         {"end", balance_}};
}

}  // namespace App
