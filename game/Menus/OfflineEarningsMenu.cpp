/*
 * Pays coins for the time spent away, once per showing. OnShowStart works out the amount and hands
 * it to the reward panel, whose offlineEarningsMenuNext hook, installed in Awake, leads back to
 * Next. Next credits the panel's amount, hides the screen and tells the game to go on.
 */
#include "game/Menus/OfflineEarningsMenu.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "game/Game/GameManager.h"
#include "game/Menus/RewardLedger.h"
#include "zandortools/PivraManager/Ads.h"
#include "zandortools/PivraManager/ILevel.h"
#include "zandortools/RewardMultiplier/RewardMultiplier.h"

namespace Menus {

namespace {

using ZandorTools::RewardMultiplier::RewardMultiplier;

// The reward panel's hook; a named type so that the screen can tell its own hook apart.
struct NextStep {
    Engine::Ref<OfflineEarningsMenu> menu;
    void operator()() const {
        if (OfflineEarningsMenu* screen = menu.Get(); screen != nullptr) {
            screen->Next();
        }
    }
};

float CountedHours(float hoursOut) {
    // Not a number, or a clock set back, counts as no time away.
    if (!std::isfinite(hoursOut) || hoursOut < 0.0f) {
        return 0.0f;
    }
    return std::min(hoursOut, OfflineEarningsMenu::MaxHours);
}

}  // namespace

int OfflineEarningsMenu::Amount(float hoursOut, int playerLevel) {
    // The level is widened to double before multiplying, so a huge one cannot overflow an int.
    // Level 4 gives 780 per hour, and 2 hours give 1560.
    const double perHour = static_cast<double>(std::max(0, playerLevel)) * 150.0 + 180.0;
    // The default rounding mode rounds a half to the even neighbour.
    const double amount = std::nearbyint(static_cast<double>(CountedHours(hoursOut)) * perHour);
    // Capped before the cast, since converting a double beyond int's range is undefined.
    return static_cast<int>(std::min(amount, static_cast<double>(std::numeric_limits<int>::max())));
}

int OfflineEarningsMenu::CountedMinutes(float hoursOut) {
    // Truncation drops the part minute: 0.99 hours is 59.4 minutes and counts as 59.
    return static_cast<int>(static_cast<double>(CountedHours(hoursOut)) * 60.0);
}

void OfflineEarningsMenu::Awake() {
    RewardMultiplier::offlineEarningsMenuNext = NextStep{Engine::Ref<OfflineEarningsMenu>(this)};
}

void OfflineEarningsMenu::OnDestroy() {
    // target yields a pointer only if the hook holds a NextStep, so a different callable, or the
    // step of a screen created later, stays in place.
    if (const NextStep* hook = RewardMultiplier::offlineEarningsMenuNext.target<NextStep>();
        hook != nullptr && hook->menu.Get() == this) {
        RewardMultiplier::offlineEarningsMenuNext = nullptr;
    }
    Menu::OnDestroy();
}

void OfflineEarningsMenu::OnEnable() {
    ZandorTools::PivraManager::Ads::ProposeRewardedVideo(RewardMultiplier::OfflinePlacement);
}

void OfflineEarningsMenu::OnShowStart() {
    paid_ = false;
    Game::GameManager* game = Game::GameManager::Instance();
    const float hours = game != nullptr ? game->HoursOut() : 0.0f;
    const int level = game != nullptr ? game->PlayerLevel() : 0;
    if (RewardMultiplier* panel = rewardMultiplier.Get(); panel != nullptr) {
        // Stored before Begin, and read back by Next as the sum to pay.
        panel->baseMoneyReward = Amount(hours, level);
        panel->Begin();
    } else {
        Engine::Log::Warning("OfflineEarningsMenu: no reward panel; nothing to pay");
    }
    ++RewardLedger::Get().offlineScreens;
    if (game != nullptr) {
        game->Level().CustomEvent("OfflineEarnings_Open:" + std::to_string(CountedMinutes(hours)));
    }
}

void OfflineEarningsMenu::Next() {
    // Paid once per showing, whatever calls back twice.
    if (paid_) {
        return;
    }
    // Set before any paying or hiding, so a call back into Next from those steps finds it already
    // done.
    paid_ = true;
    const RewardMultiplier* panel = rewardMultiplier.Get();
    const int amount = panel != nullptr ? panel->baseMoneyReward : 0;
    RewardLedger::Get().offlineCoins += amount;
    Game::GameManager* game = Game::GameManager::Instance();
    if (game != nullptr) {
        game->AddCurrency(amount);
    }
    Hide();
    if (game != nullptr) {
        game->OfflineEarningsDone();
    }
}

}  // namespace Menus
