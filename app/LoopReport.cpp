/*
 * Counts home screens and bonus rolls by comparing each frame's state with the one before, so a
 * state that lasts many frames counts once. Poll() does the watching and feeds the coin tally;
 * Totals() joins these counts to the ones the advertisement manager and the shop keep themselves.
 * A screen or roll that starts and ends between two polls goes unnoticed.
 */
#include "app/LoopReport.h"

#include "engine/platform/pivra/AdvertisementManager.h"
#include "game/Menus/BonusGeneratorUI.h"
#include "game/Menus/HomeScreenMenu.h"
#include "game/Menus/MenuLists/MenuList.h"
#include "game/Menus/ShopMenu.h"
#include "game/Menus/StartMenu.h"
#include "zandortools/Menus/MenuManager.h"

namespace App {

namespace {

// A roll starts when its generator stops taking picks until the cards have landed.
bool RollStarted(const Menus::BonusGeneratorUI* generator, bool& wasRolling) {
    // A missing generator reads as not rolling, which also resets the flag, so the next roll seen
    // counts as a new one.
    const bool rolling = generator != nullptr && generator->Rerolling();
    const bool started = rolling && !wasRolling;
    wasRolling = rolling;
    return started;
}

// The shop keeps its own tallies for the run.
void AddShopCounts(LoopReport::Counts& counts) {
    auto* manager = ZandorTools::Menus::MenuManager::Instance();
    const Menus::MenuList* screens =
        manager != nullptr ? manager->MenuList<Menus::MenuList>() : nullptr;
    const Menus::ShopMenu* shop = screens != nullptr ? screens->ShopMenu() : nullptr;
    // Without a shop the three fields keep the zeros they were initialised with.
    if (shop != nullptr) {
        counts.shopVisits = shop->Visits();
        counts.coinUnlocks = shop->CoinUnlocks();
        counts.videoUnlocks = shop->VideoUnlocks();
    }
}

}  // namespace

void LoopReport::Poll() {
    // Comes before the early return below, so the balance is followed even while there is no menu
    // list.
    coins_.Poll();
    auto* manager = ZandorTools::Menus::MenuManager::Instance();
    const Menus::MenuList* screens =
        manager != nullptr ? manager->MenuList<Menus::MenuList>() : nullptr;
    if (screens == nullptr) {
        return;
    }
    const Menus::HomeScreenMenu* home = screens->HomeScreenMenu();
    const bool homeShown =
        home != nullptr && home->State() == ZandorTools::Menus::Menu::States::Shown;
    // Shown in frames 2, 3 and 5 but not in 1 and 4 adds two: one at frame 2, one at frame 5.
    homeScreens_ += homeShown && !homeShown_ ? 1 : 0;
    homeShown_ = homeShown;
    const Menus::StartMenu* start = screens->StartMenu();
    bonusRolls_ +=
        RollStarted(start != nullptr ? start->bonusGenerator.Get() : nullptr, startRolling_) ? 1
                                                                                             : 0;
    bonusRolls_ +=
        RollStarted(home != nullptr ? home->bonusGenerator.Get() : nullptr, homeRolling_) ? 1 : 0;
}

LoopReport::Counts LoopReport::Totals() const {
    Counts counts;
    counts.homeScreens = homeScreens_;
    counts.bonusRolls = bonusRolls_;
    const Engine::Pivra::AdvertisementCounters& ads =
        Engine::Pivra::AdvertisementManager::Instance().Counters();
    counts.interstitials = ads.interstitialsShown;
    counts.rewardedVideos = ads.rewardedCompleted;
    counts.coinsEarned = coins_.Earned();
    counts.coinsSpent = coins_.Spent();
    counts.balance = coins_.Balance();
    counts.openingBalance = coins_.Opening();
    AddShopCounts(counts);
    return counts;
}

}  // namespace App
