/*
 * Turns one tap into one payout of coins, with the flight of the coins in between. Give latches
 * _claimed, plays the feedback and starts the flight; OnCurrencyAnimComplete latches paid_, books
 * the amount and reveals the continue button. The payout can be reached from the flight's
 * callback, straight from Give when no flight is possible, or from OnDestroy, and paid_ keeps it
 * to a single credit whichever comes first.
 */
#include "game/Menus/Freecoins.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/Game/GameManager.h"
#include "game/Menus/MenuLists/MenuList.h"
#include "game/Menus/RewardLedger.h"
#include "zandortools/AudioManager/AudioManager.h"
#include "zandortools/Currency/CurrencyAnimator.h"
#include "zandortools/Menus/MenuManager.h"

namespace Menus {

namespace {

MenuList* Screens() {
    auto* manager = ZandorTools::Menus::MenuManager::Instance();
    return manager != nullptr ? manager->MenuList<MenuList>() : nullptr;
}

}  // namespace

void Freecoins::Awake() {
    _btn = Owner().GetComponent<Engine::Button>();
    _currencyAnimator = Owner().GetComponentInChildren<CurrencyAnimator>(true);
    if (Engine::Button* button = _btn.Get(); button != nullptr) {
        button->OnClick().AddListener(this, &Freecoins::Give);
    }
}

void Freecoins::OnDestroy() {
    // Coins still in the air when the offer goes are not lost.
    if (_claimed && !paid_) {
        OnCurrencyAnimComplete();
    }
}

void Freecoins::Give() {
    if (_claimed) {
        return;
    }
    // Set before any feedback, so a further call returns at the top even when there is no button
    // to disable.
    _claimed = true;
    if (auto* audio = ZandorTools::AudioManager::AudioManager::Instance(); audio != nullptr) {
        audio->Play(ZandorTools::AudioManager::SFX::Coins);
    }
    if (Engine::Button* button = _btn.Get(); button != nullptr) {
        button->Interactable(false);
    }
    Engine::Transform& transform = Owner().GetTransform();
    Engine::Tweens::DOPunchScale(transform, glm::vec3(0.2f), PunchSeconds, 4.0f, 0.5f)
        .SetGuard(Owner());
    MenuList* screens = Screens();
    const Currency* balance = screens != nullptr ? screens->Currency() : nullptr;
    CurrencyAnimator* coins = _currencyAnimator.Get();
    // With no animator, balance or target icon the coins have nowhere to fly, so the payout
    // happens at once; otherwise the continue button would not be revealed.
    if (coins == nullptr || balance == nullptr || !balance->currencyIconTranform) {
        OnCurrencyAnimComplete();
        return;
    }
    // The flight may outlast this component, so the callback goes through a Ref; if the offer is
    // gone, OnDestroy has already paid.
    const Engine::Ref<Freecoins> self(this);
    coins->Animate(balance->currencyIconTranform, [self] {
        if (Freecoins* offer = self.Get(); offer != nullptr) {
            offer->OnCurrencyAnimComplete();
        }
    });
}

void Freecoins::OnCurrencyAnimComplete() {
    if (paid_) {
        return;
    }
    paid_ = true;
    // The ledger counts the coins even when no GameManager exists to credit them.
    RewardLedger::Get().freeCoins += amount;
    if (Game::GameManager* game = Game::GameManager::Instance(); game != nullptr) {
        game->AddCurrency(amount);
    } else {
        Engine::Log::Warning("Freecoins: no game flow; the coins are not credited");
    }
    // The screen the offer sits in, else the game's boss reward screen.
    BossReward* screen = Owner().GetComponentInParent<BossReward>();
    if (MenuList* screens = Screens(); screen == nullptr && screens != nullptr) {
        screen = screens->BossReward();
    }
    if (screen != nullptr) {
        screen->ShowContinueBtn();
    }
}

}  // namespace Menus
