#include "game/Menus/Currency.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/Menus/MenuLists/MenuList.h"
#include "zandortools/Currency/CurrencyManager.h"
#include "zandortools/Currency/CurrencyPanel.h"
#include "zandortools/RewardMultiplier/RewardMultiplier.h"

namespace Menus {

namespace {

using ZandorTools::RewardMultiplier::RewardMultiplier;

// The hook the reward multiplier asks for the coins' destination; it knows its counter so that
// only that counter clears it.
struct IconHook {
    Engine::Ref<Currency> counter;

    Engine::Ref<Engine::SceneObject> operator()() const {
        const Currency* owner = counter.Get();
        return owner != nullptr ? owner->currencyIconTranform : Engine::Ref<Engine::SceneObject>();
    }
};

}  // namespace

void Currency::OfferIcon() {
    RewardMultiplier::currencyIcon = IconHook{Engine::Ref<Currency>(this)};
}

void Currency::Initialize() {
    OfferIcon();
    Menu::Initialize();
}

void Currency::Awake() {
    OfferIcon();
}

void Currency::OnDestroy() {
    if (const IconHook* hook = RewardMultiplier::currencyIcon.target<IconHook>();
        hook != nullptr && hook->counter.Get() == this) {
        RewardMultiplier::currencyIcon = nullptr;
    }
    Menu::OnDestroy();
}

void Currency::UpdateCurrencyDisplay(int currency) {
    using ZandorTools::Currency::CurrencyManager;
    if (CurrencyManager::Instance() == nullptr ||
        Owner().GetComponent<ZandorTools::Currency::CurrencyPanel>() == nullptr) {
        if (Engine::Text* label = currencyText.Get(); label != nullptr) {
            label->SetText(std::to_string(currency));
        }
        return;
    }
    // Shown panels count to the new balance; hidden ones show it when they are enabled.
    const long long change = static_cast<long long>(currency) - CurrencyManager::Value();
    if (change > 0) {
        CurrencyManager::Earn(static_cast<int>(change), true);
    } else if (change < 0) {
        CurrencyManager::Spend(static_cast<int>(-change), true);
    }
}

void Currency::FollowScreens(const MenuList& screens) {
    // Every screen between fights; the reward screens among them fly coins to the icon.
    ZandorTools::Menus::Menu* hosts[] = {screens.HomeScreenMenu(), screens.StartMenu(),
                                         screens.WinMenu(),        screens.ShopMenu(),
                                         screens.ChestRoomMenu(),  screens.GiftMenu(),
                                         screens.BossReward(),     screens.OfflineEarningsMenu()};
    for (ZandorTools::Menus::Menu* host : hosts) {
        if (host != nullptr) {
            AddHost(*host);
        }
    }
    if (const StartMenu* start = screens.StartMenu(); start != nullptr) {
        AddCover(start->styleCasinoUI);
    }
    RefreshVisibility();
}

void Currency::AddHost(ZandorTools::Menus::Menu& host) {
    hosts_.emplace_back(&host);
    host.OnShowStartEvent.AddListener(this, &Currency::RefreshVisibility);
    host.OnHideStartEvent.AddListener(this, &Currency::RefreshVisibility);
}

void Currency::AddCover(const Engine::Ref<Engine::SceneObject>& cover) {
    if (cover) {
        covers_.push_back(cover);
    }
}

void Currency::RefreshVisibility() {
    bool wanted = false;
    for (const auto& entry : hosts_) {
        const ZandorTools::Menus::Menu* host = entry.Get();
        wanted = wanted || (host != nullptr && host->IsShownOrAlmost());
    }
    for (const auto& entry : covers_) {
        // Its own flag: a cover switched on in its screen's show hook, before the screen's
        // object is active, already covers.
        const Engine::SceneObject* cover = entry.Get();
        wanted = wanted && (cover == nullptr || !cover->ActiveSelf());
    }
    // The counter only decorates: its fades never hold up a tap.
    if (wanted && !IsShownOrAlmost()) {
        Show({}, false, nullptr, false);
    } else if (!wanted && !IsHiddenOrAlmost()) {
        Hide({}, nullptr, false);
    }
}

}  // namespace Menus
