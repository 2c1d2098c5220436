/*
 * Sells one fighting style for coins from a toggle. Initialize fills in the offer and starts the
 * pulse shared with StyleButton; a toggle change then reaches Chose, which either completes the
 * purchase and locks the button or reports a lack of coins. The purchased flag decides both the
 * look and whether Chose may buy.
 */
#include "game/Menus/UnlockStyleButton.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/Game/FightingStyle.h"
#include "game/Game/GameManager.h"
#include "game/Menus/BossReward.h"
#include "game/Menus/MenuLists/MenuList.h"
#include "game/Menus/MenuParts.h"
#include "game/Menus/RewardLedger.h"
#include "game/Menus/StyleButton.h"
#include "zandortools/AudioManager/AudioManager.h"
#include "zandortools/Menus/MenuManager.h"
#include "zandortools/PivraManager/ILevel.h"

namespace Menus {

namespace {

// Null when the menu manager, its screen list or the screen is missing, so callers must check.
BossReward* TheBossReward() {
    auto* manager = ZandorTools::Menus::MenuManager::Instance();
    MenuList* screens = manager != nullptr ? manager->MenuList<MenuList>() : nullptr;
    return screens != nullptr ? screens->BossReward() : nullptr;
}

}  // namespace

void UnlockStyleButton::Awake() {
    // Remembers the toggle subscribed to, so OnDestroy unsubscribes from that same one even if the
    // public field is reassigned.
    listenedToggle_ = toggle;
    if (Engine::Toggle* control = listenedToggle_.Get(); control != nullptr) {
        control->OnValueChanged().AddListener(this, &UnlockStyleButton::Chose);
    }
}

void UnlockStyleButton::OnDestroy() {
    if (Engine::Toggle* control = listenedToggle_.Get(); control != nullptr) {
        control->OnValueChanged().RemoveListener(this, &UnlockStyleButton::Chose);
    }
}

void UnlockStyleButton::Initialize(const Game::FightingStyle* offered, int offeredPrice,
                                   int index) {
    _unlockedFX = Owner().GetComponentInChildren<Engine::ParticleSystem>(true);
    price = offeredPrice;
    style = offered;
    if (style != nullptr) {
        StyleButton::Present(*style, icon.Get(), styleName.Get(), colorBG.Get());
    } else {
        Engine::Log::Warning("UnlockStyleButton: no style to offer on " + Name());
    }
    if (Engine::Text* label = priceText.Get(); label != nullptr) {
        label->SetText(std::to_string(price));
    }
    UpdatePurchasable();
    // Stored before the active check: a button that is inactive now starts its pulse from OnEnable
    // instead.
    bumpIndex_ = index;
    if (Owner().ActiveInHierarchy()) {
        StartRoutine(Bump(index));
    }
}

void UnlockStyleButton::OnEnable() {
    // A negative index starts no pulse.
    if (bumpIndex_ >= 0) {
        StartRoutine(Bump(bumpIndex_));
    }
}

// Reads only the purchased flag, so call it after each change of that flag. The two labels swap,
// and a bought style's toggle stops taking input.
void UnlockStyleButton::UpdatePurchasable() {
    MenuParts::SetActive(UnlockedLabel, purchased);
    MenuParts::SetActive(priceLabel, !purchased);
    if (Engine::Toggle* control = toggle.Get(); control != nullptr) {
        control->Interactable(!purchased);
    }
}

void UnlockStyleButton::Chose(bool selected) {
    Game::GameManager* game = Game::GameManager::Instance();
    if (game == nullptr) {
        Engine::Log::Warning("UnlockStyleButton: no game flow; nothing bought");
        return;
    }
    // A bought style cannot be bought again, whatever drives the toggle.
    if (purchased) {
        return;
    }
    BossReward* screen = TheBossReward();
    // Having exactly the price is enough. With 500 coins and a price of 300, the balance drops to
    // 200 and the ledger's spent coins rise by 300.
    if (selected && game->PlayerCurrency() >= price) {
        game->AddPurchasedStyle(style);
        game->AddCurrency(-price);
        RewardLedger::Counts& ledger = RewardLedger::Get();
        ++ledger.bossStylesBought;
        ledger.bossStyleCoinsSpent += price;
        // Set before UpdatePurchasable, which reads it, and it also blocks a second charge if the
        // toggle fires again.
        purchased = true;
        UpdatePurchasable();
        if (Engine::ParticleSystem* fx = _unlockedFX.Get(); fx != nullptr) {
            fx->Play(true);
        }
        if (screen != nullptr) {
            screen->ShowContinueBtn();
        }
        if (auto* audio = ZandorTools::AudioManager::AudioManager::Instance(); audio != nullptr) {
            using ZandorTools::AudioManager::AudioData;
            using ZandorTools::AudioManager::SFX;
            audio->Play(SFX::Coins, AudioData::kOwnValue, AudioData::kOwnValue);
            audio->Play(SFX::Menu_Win_Little, AudioData::kOwnValue, AudioData::kOwnValue);
        }
        game->Level().CustomEvent("BossReward_UnlockStyle:" +
                                  (style != nullptr ? style->Name() : std::string("null")));
        return;
    }
    // The toggle's direction isn't tested here, so switching it off while short of coins shows the
    // message too. Switching it off with enough coins does nothing.
    if (game->PlayerCurrency() < price && screen != nullptr) {
        screen->ShowNoEnoughMoneyText();
    }
}

// The start delay grows along the row: index 2 waits 2 × 0.2 = 0.4 s.
Engine::Routine UnlockStyleButton::Bump(int index) {
    return StyleButton::Pulse(Owner(), static_cast<float>(index) * StyleButton::StaggerSeconds);
}

}  // namespace Menus
