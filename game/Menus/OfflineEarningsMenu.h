#pragma once

#include "engine/core/Ref.h"
#include "zandortools/Menus/Menu.h"

namespace ZandorTools::RewardMultiplier {
class RewardMultiplier;
}

namespace Menus {

// The offline earnings screen, shown at launch after time away: the coins earned meanwhile (at
// most 3 hours count), which the reward panel may multiply with a rewarded video. When the
// panel's coins have landed the amount is credited and the game goes on to the level.
//
// Its menu hooks do not call the base ones.
class OfflineEarningsMenu : public ZandorTools::Menus::Menu {
public:
    static constexpr float MaxHours = 3.0f;

    // The reward panel (isOfflineEarning set).
    Engine::Ref<ZandorTools::RewardMultiplier::RewardMultiplier> rewardMultiplier;

    // The amount for `hoursOut` hours away at `playerLevel`: min(hours, 3) × (level × 150 +
    // 180), rounded to the nearest whole coin (a half to the even one).
    static int Amount(float hoursOut, int playerLevel);
    // The minutes that count: min(hours, 3) × 60, truncated.
    static int CountedMinutes(float hoursOut);

    // The reward panel's hand-over: credits the amount and leads on.
    void Next();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnShowStart() override;
    void OnShowEnd() override {}
    void OnHideStart() override {}
    void OnHideEnd() override {}

private:
    bool paid_ = false;
};

}  // namespace Menus
