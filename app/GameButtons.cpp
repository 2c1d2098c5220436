/*
 * Looks up the buttons that can be pressed right now and taps them through the UI event system.
 * Each lookup starts again from the live singletons and keeps nothing between calls, so a result
 * is good only for the moment it was asked for. Overlays and screens are separate paths:
 * OverlayButton gives the way out of what covers the game, while ShownScreenChoices stays empty as
 * long as OverlayShowing is true. Candidates pass through Usable when they are collected, and Tap
 * checks it again before it sends the pointer.
 */
#include "app/GameButtons.h"

#include "app/RewardScreenChoices.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/pivra/AdvertisementManager.h"
#include "engine/platform/pivra/CrossPromotion.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "game/Game/AttackButton.h"
#include "game/Game/FightInput.h"
#include "game/Menus/BonusGeneratorUI.h"
#include "game/Menus/BonusSlot.h"
#include "game/Menus/HomeScreenMenu.h"
#include "game/Menus/LooseMenu.h"
#include "game/Menus/MenuLists/MenuList.h"
#include "game/Menus/StartMenu.h"
#include "game/Menus/StyleButton.h"
#include "game/Menus/StyleSelector.h"
#include "game/Menus/WinMenu.h"
#include "zandortools/EasyReviews/EasyReview.h"
#include "zandortools/Menus/MenuManager.h"
#include "zandortools/PivraManager/Ads.h"
#include "zandortools/RewardMultiplier/RewardMultiplier.h"
#include "zandortools/RewardMultiplier/RewardedMoneyMultiplierUI.h"

namespace App {

namespace {

// A screen counts once its show transition has ended: before that its button is still sliding
// in and a tap could land beside it.
bool Shown(const ZandorTools::Menus::Menu* menu) {
    return menu != nullptr && menu->State() == ZandorTools::Menus::Menu::States::Shown;
}

}  // namespace

// Null, unusable and surplus buttons are dropped silently, so callers may offer whatever a screen
// holds without checking it. First() is therefore the first usable button offered: with retry
// inactive on the defeat screen, revive takes its place.
void GameButtons::Choices::Add(Engine::Selectable* button) {
    if (count < Capacity && Usable(button)) {
        buttons[static_cast<size_t>(count++)] = button;
    }
}

// This can be true while OverlayButton returns null, as during an ad's countdown, so a null button
// there doesn't mean the game is uncovered.
bool GameButtons::OverlayShowing() {
    const auto& ads = Engine::Pivra::AdvertisementManager::Instance();
    const auto& promotion = Engine::Pivra::CrossPromotion::Instance();
    const auto* review = ZandorTools::EasyReviews::EasyReview::Instance();
    return ads.IsAdShowing() || ads.IsTestSuiteShowing() || promotion.IsInterstitialShowing() ||
           promotion.IsGdprShowing() || (review != nullptr && review->IsLaunching());
}

namespace {

// The overlays' ways out are buttons; Choices keeps any selectable.
struct OverlayChoice {
    Engine::Button* button = nullptr;
    void Add(Engine::Button* candidate) {
        if (button == nullptr && GameButtons::Usable(candidate)) {
            button = candidate;
        }
    }
    Engine::Button* First() const { return button; }
};

}  // namespace

Engine::Button* GameButtons::OverlayButton() {
    const auto& ads = Engine::Pivra::AdvertisementManager::Instance();
    const auto& promotion = Engine::Pivra::CrossPromotion::Instance();
    OverlayChoice choice;
    if (ads.IsAdShowing()) {
        // A player who watches an ad waits for its countdown: a rewarded video closed before
        // its end pays nothing.
        const bool countdownOver = ads.SecondsLeft() == 0;
        // With 5 seconds left on an ad that may already be closed, a rewarded video yields no
        // button, while another kind yields its close button.
        if (ads.CanCloseAd() &&
            (ads.ShowingAdKind() != Engine::Pivra::AdKind::RewardedVideo || countdownOver)) {
            choice.Add(ads.AdCloseButton().Get());
        }
        // Returns even without a button, so that nothing else is offered while an ad is up.
        return choice.First();
    }
    // One overlay is handled per call. If its button isn't usable the result is null, not the
    // button of the next overlay in the chain; consent comes before the promotion when both are
    // up.
    if (ads.IsTestSuiteShowing()) {
        choice.Add(ads.TestSuiteCloseButton().Get());
    } else if (promotion.IsGdprShowing()) {
        choice.Add(promotion.GdprAcceptButton().Get());
    } else if (promotion.IsInterstitialShowing()) {
        choice.Add(promotion.InterstitialCloseButton().Get());
    } else if (const auto* review = ZandorTools::EasyReviews::EasyReview::Instance();
               review != nullptr && review->IsLaunching()) {
        choice.Add(review->DebugCloseButton().Get());
    }
    return choice.First();
}

// The object's own button wins over those beneath it. Whether it can be pressed isn't checked
// here; Choices::Add does that for the callers in this file.
Engine::Button* GameButtons::ButtonOn(const Engine::SceneObject* object) {
    if (object == nullptr) {
        return nullptr;
    }
    if (auto* button = object->GetComponent<Engine::Button>(); button != nullptr) {
        return button;
    }
    return object->GetComponentInChildren<Engine::Button>(false);
}

namespace {

bool Active(const Engine::SceneObject* object) {
    return object != nullptr && object->ActiveInHierarchy();
}

}  // namespace

void GameButtons::AddRewardPanel(const ZandorTools::RewardMultiplier::RewardMultiplier* panel,
                                 Choices& choices) {
    if (panel == nullptr) {
        return;
    }
    // An active continue button ends the search, so decline and video are not offered beside it,
    // even when continue itself can't be pressed yet.
    if (Active(panel->continue_bt.Get())) {
        choices.Add(GameButtons::ButtonOn(panel->continue_bt.Get()));
        return;
    }
    if (const auto* needle = panel->rvMultliplier.Get(); needle != nullptr) {
        // Decline goes in before the video, which makes it First() and so what the Enter key
        // presses whenever it is usable.
        choices.Add(GameButtons::ButtonOn(needle->nothanksButton.Get()));
        if (ZandorTools::PivraManager::Ads::RewardedVideoAvailable()) {
            choices.Add(GameButtons::ButtonOn(needle->rvButton.Get()));
        }
    }
}

namespace {

void AddStartScreen(const Menus::StartMenu& start, GameButtons::Choices& choices) {
    // The layers are tested from the pop-up down to the tap-to-start prompt, and an active one
    // returns even if it added nothing. While the cards are rerolling, for example, the list stays
    // empty and the prompt is not offered in their place.
    if (Active(start.popupStyle.Get())) {
        choices.Add(start.claimButton.Get());
        return;
    }
    if (Active(start.styleCasinoUI.Get())) {
        const Menus::BonusGeneratorUI* generator = start.bonusGenerator.Get();
        // Cards are offered only until one is selected; after that the list is empty for as long
        // as the card screen is active.
        if (generator != nullptr && !generator->Rerolling() && generator->SelectionCount() == 0) {
            for (const Engine::Ref<Menus::BonusSlot>& slot : generator->bonusSlots) {
                choices.Add(slot ? slot->button.Get() : nullptr);
            }
        }
        return;
    }
    if (Active(start.styleSelection.Get()) && start.styleSelector) {
        for (const Engine::Ref<Menus::StyleButton>& style : start.styleSelector->styleButtons) {
            choices.Add(style ? GameButtons::ButtonOn(&style->Owner()) : nullptr);
        }
        return;
    }
    choices.Add(start.tapToStart.Get());
}

}  // namespace

GameButtons::Choices GameButtons::ShownScreenChoices() {
    Choices choices;
    auto* manager = ZandorTools::Menus::MenuManager::Instance();
    const Menus::MenuList* screens =
        manager != nullptr ? manager->MenuList<Menus::MenuList>() : nullptr;
    // The null test must come first: without a manager, screens is null too, and the short circuit
    // keeps IsBlocked from being called on a null pointer.
    if (screens == nullptr || manager->IsBlocked() || OverlayShowing()) {
        return choices;
    }
    // The later screens of a level first: a victory screen may open over the fight's.
    if (RewardScreenChoices::Add(*screens, choices)) {
        return choices;
    }
    // At most one screen contributes, the first in this order that is fully shown, even if none of
    // its buttons turn out to be usable.
    if (Shown(screens->WinMenu())) {
        AddRewardPanel(screens->WinMenu()->moneyMultiplierUI.Get(), choices);
    } else if (Shown(screens->LooseMenu())) {
        choices.Add(screens->LooseMenu()->retryBtn.Get());
        choices.Add(screens->LooseMenu()->reviveBtn.Get());
    } else if (Shown(screens->HomeScreenMenu())) {
        choices.Add(screens->HomeScreenMenu()->goButton.Get());
    } else if (Shown(screens->StartMenu())) {
        AddStartScreen(*screens->StartMenu(), choices);
    }
    return choices;
}

Engine::Selectable* GameButtons::ShownScreenKeyButton() {
    return ShownScreenChoices().First();
}

Game::AttackButton* GameButtons::AttackButtonAt(int index) {
    Game::FightInput* input = Game::FightInput::Instance();
    // The bound is the list's current size, so a fight with fewer buttons gives null. An entry
    // within range can be null as well, so callers check the result either way.
    if (input == nullptr || index < 0 ||
        static_cast<size_t>(index) >= input->attackButtons.size()) {
        return nullptr;
    }
    return input->attackButtons[static_cast<size_t>(index)].Get();
}

Engine::Button* GameButtons::TappableAttack(int index) {
    Game::AttackButton* attack = AttackButtonAt(index);
    if (attack == nullptr) {
        return nullptr;
    }
    Engine::Button* button = attack->button.Get();
    // A button that is present but not interactable gives null here, whereas AttackButtonAt still
    // returns its attack.
    return Usable(button) ? button : nullptr;
}

bool GameButtons::Usable(const Engine::Selectable* button) {
    return button != nullptr && button->Owner().ActiveInHierarchy() && button->IsInteractable();
}

// On false, `centre` is left as it was, so callers must not read it then.
bool GameButtons::Centre(const Engine::Selectable& button, glm::vec2& centre) {
    const Engine::RectTransform* rect = button.GetRectTransform();
    if (rect == nullptr) {
        return false;
    }
    centre = rect->ScreenRect().Center();
    return true;
}

bool GameButtons::Tap(Engine::Selectable* button, int pointerId) {
    glm::vec2 centre;
    // Usable has to run before Centre because it rejects null, which the dereference relies on. It
    // also makes Tap(nullptr, ...) a harmless false, so callers can pass on a lookup's result
    // directly.
    if (!Usable(button) || !Centre(*button, centre)) {
        return false;
    }
    // A hit means that something at that point took the tap; it may be an element lying over the
    // button and not the button itself.
    return Engine::UiEventSystem::Get().Tap(centre, pointerId).IsHit();
}

}  // namespace App
