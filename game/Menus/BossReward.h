#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "zandortools/Menus/Menu.h"
#include "zandortools/PivraManager/RewardedAvailabilityFollower.h"

namespace Engine {
class SceneObject;
class Template;
class Text;
}  // namespace Engine
namespace Game {
class FightingStyle;
}

namespace Menus {

// The boss reward screen, after the victory screen of a boss level: a row of slots, each
// offering a style the player has not bought for a share of the balance (half in the first
// slot, four fifths in the others), or free coins of that share once no style is left; and a
// rewarded video that pays one and a half times the balance, rounded to the hundred. The screen
// can be left once a style is bought or free coins are collected; leaving shows an
// interstitial and then loads the next level.
class BossReward : public ZandorTools::Menus::Menu {
public:
    static constexpr const char* RewardedPlacement = "BossRewardMoney";
    // The not-enough-money text pops in to full size over this long, stays NoEnoughMoneyHold
    // seconds and shrinks away over this long again.
    static constexpr float NoEnoughMoneyPopSeconds = 0.25f;
    static constexpr float NoEnoughMoneyHold = 1.0f;
    static constexpr float NoEnoughMoneyStartScale = 0.25f;

    // --- Set in the scene.
    // The offer slots, in order.
    std::vector<Engine::Ref<Engine::SceneObject>> slots;
    // The styles this screen sells, in order.
    std::vector<const Game::FightingStyle*> purchasableStyles;
    // A style offer (its root carries an UnlockStyleButton) and a free-coins offer (its root
    // carries a Freecoins).
    const Engine::Template* unlockStyleButtonPrefab = nullptr;
    const Engine::Template* FreecoinsPrefab = nullptr;
    // "+" and the video's payout.
    Engine::Ref<Engine::Text> moneyRVText;
    Engine::Ref<Engine::SceneObject> moneyRVBtn;
    // Leaves the screen; shown once a style is bought or free coins are collected.
    Engine::Ref<Engine::SceneObject> continueBtn;
    Engine::Ref<Engine::SceneObject> moneyRVBtnUnavailableImg;
    // The not-enough-money text.
    Engine::Ref<Engine::SceneObject> notEnoughMoney;

    int MoneyGainedFromRV() const { return _moneyGainedFromRV; }
    // The offers made in the slots at this showing (empty entries for slots left empty).
    const std::vector<Engine::Ref<Engine::SceneObject>>& Offers() const { return offers_; }

    // The video's payout for a balance: 1.5 × currency truncated, then rounded to the nearest
    // hundred (a half to the even hundred).
    static int VideoPayout(int currency);
    // A slot's price or free coins: `slot` 0 takes half the balance, the others four fifths
    // (truncated).
    static int SlotShare(int slot, int currency);

    // purchasableStyles less each bought style (first occurrence).
    std::vector<const Game::FightingStyle*> GetAvailablePurchasableStyle() const;
    void OnBtnMoneyRV();
    void OnMoneyRVComplete(bool success);
    void ShowContinueBtn();
    // Pops the not-enough-money text in and out again; a second call restarts it.
    void ShowNoEnoughMoneyText();
    // The continue button: through an interstitial to the next level.
    void Close();
    void OnInterEnd();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnShowStart() override;
    void OnHideEnd() override;

private:
    int _moneyGainedFromRV = 0;
    bool _rvClicked = false;
    bool _continueClicked = false;
    std::uint64_t showing_ = 0;
    std::vector<Engine::Ref<Engine::SceneObject>> offers_;
    ZandorTools::PivraManager::RewardedAvailabilityFollower availability_;
};

}  // namespace Menus
