/*
 * Works out which buttons a player could press on the reward screen that is up and adds them to
 * the caller's choices. Add() takes the first shown screen in a fixed order and hands it to that
 * screen's helper, which reads the live state of the buttons, offers or chests. Nothing is pressed
 * or remembered here, so the answer holds only for the moment of the call. Buttons for a rewarded
 * video on the gift and boss screens are added only while a video is available.
 */
#include "app/RewardScreenChoices.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/Game/GameManager.h"
#include "game/Menus/Freecoins.h"
#include "game/Menus/MenuLists/MenuList.h"
#include "game/Menus/UnlockStyleButton.h"
#include "zandortools/Chestroom/ChestButton.h"
#include "zandortools/Chestroom/ChestroomManager.h"
#include "zandortools/Chestroom/ChestroomPanelController.h"
#include "zandortools/PivraManager/Ads.h"
#include "zandortools/RewardMultiplier/RewardMultiplier.h"

namespace App {

namespace {

// A menu in any state other than Shown does not count, so its buttons are not offered.
bool Shown(const ZandorTools::Menus::Menu* menu) {
    return menu != nullptr && menu->State() == ZandorTools::Menus::Menu::States::Shown;
}

bool Active(const Engine::SceneObject* object) {
    return object != nullptr && object->ActiveInHierarchy();
}

void AddGift(const Menus::GiftMenu& gift, GameButtons::Choices& choices) {
    // Once continue is up it is the only choice; the offer's own buttons are no longer considered.
    if (Active(gift.continueBtn ? &gift.continueBtn->Owner() : nullptr)) {
        choices.Add(gift.continueBtn.Get());
        return;
    }
    if (!Active(gift.loseItBtn ? &gift.loseItBtn->Owner() : nullptr)) {
        return;  // the player reads the offer until both ways are up
    }
    choices.Add(gift.loseItBtn.Get());
    if (ZandorTools::PivraManager::Ads::RewardedVideoAvailable()) {
        choices.Add(gift.rvBtn.Get());
    }
}

void AddBossReward(const Menus::BossReward& boss, GameButtons::Choices& choices) {
    const Game::GameManager* game = Game::GameManager::Instance();
    // Without a game manager the balance counts as 0, which leaves out every style with a price
    // above 0.
    const int balance = game != nullptr ? game->PlayerCurrency() : 0;
    bool taken = false;
    for (const Engine::Ref<Engine::SceneObject>& offer : boss.Offers()) {
        const Engine::SceneObject* made = offer.Get();
        if (made == nullptr) {
            continue;
        }
        if (const auto* style = made->GetComponent<Menus::UnlockStyleButton>(); style != nullptr) {
            // One purchased style or claimed coin offer is enough to set this, and later offers
            // cannot clear it.
            taken = taken || style->purchased;
            // With a balance of 300 and unsold styles at 250 and 400, only the first is added; a
            // price equal to the balance still qualifies.
            if (!style->purchased && style->price <= balance) {
                choices.Add(style->toggle.Get());
            }
        } else if (const auto* coins = made->GetComponent<Menus::Freecoins>(); coins != nullptr) {
            taken = taken || coins->Claimed();
            if (!coins->Claimed()) {
                choices.Add(made->GetComponent<Engine::Button>());
            }
        }
    }
    if (Active(boss.moneyRVBtn.Get()) && ZandorTools::PivraManager::Ads::RewardedVideoAvailable()) {
        choices.Add(GameButtons::ButtonOn(boss.moneyRVBtn.Get()));
    }
    // Once a prize is taken the player moves on (or first watches the video).
    if (taken && Active(boss.continueBtn.Get())) {
        choices.Add(GameButtons::ButtonOn(boss.continueBtn.Get()));
    }
}

void AddChestRoom(const Menus::ChestRoomMenu& room, GameButtons::Choices& choices) {
    const ZandorTools::Chestroom::ChestroomPanelController* panel = room.chestroomPanel.Get();
    if (panel == nullptr) {
        return;
    }
    // The order of these checks decides: a visible close button hides all other choices, and a
    // visible decline hides the chests.
    if (Active(panel->closeButton.Get())) {
        choices.Add(GameButtons::ButtonOn(panel->closeButton.Get()));
        return;
    }
    if (Active(panel->noThanksButton.Get())) {
        choices.Add(GameButtons::ButtonOn(panel->noThanksButton.Get()));
        choices.Add(panel->getMoreKeysButton.Get());
        return;
    }
    // With no keys and neither button up there is nothing to press yet, though Add() still reports
    // the screen as shown.
    if (ZandorTools::Chestroom::ChestroomManager::NbKeys() <= 0) {
        return;
    }
    for (const Engine::Ref<ZandorTools::Chestroom::ChestButton>& chest : panel->Chests()) {
        const auto* closed = chest.Get();
        if (closed != nullptr && !closed->Open()) {
            choices.Add(closed->Owner().GetComponent<Engine::Button>());
        }
    }
}

}  // namespace

// At most one screen contributes choices, even if several are shown. False means that no reward
// screen is up, while true may come with no choices added.
bool RewardScreenChoices::Add(const Menus::MenuList& screens, GameButtons::Choices& choices) {
    if (Shown(screens.ChestRoomMenu())) {
        AddChestRoom(*screens.ChestRoomMenu(), choices);
        return true;
    }
    if (Shown(screens.OfflineEarningsMenu())) {
        GameButtons::AddRewardPanel(screens.OfflineEarningsMenu()->rewardMultiplier.Get(), choices);
        return true;
    }
    if (Shown(screens.GiftMenu())) {
        AddGift(*screens.GiftMenu(), choices);
        return true;
    }
    if (Shown(screens.BossReward())) {
        AddBossReward(*screens.BossReward(), choices);
        return true;
    }
    return false;
}

}  // namespace App
