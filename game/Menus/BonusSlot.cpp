/*
 * Takes one slot through a roll. AffectBonus loads the result and resets the view,
 * AnimateCasinoRollChoice disables the button and spins the reel, and the reel's end event runs
 * EndOfRoll, which swaps the reel for the card and enables the button. A tap goes through
 * OnClickBonus to Pick, with a rewarded video in between when the purchase panel is shown, and
 * Pick raises onClick for the generator. AffectBonus has to run before the spin, because the reel
 * is filled from the style it stores.
 */
#include "game/Menus/BonusSlot.h"

#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "game/Menus/BonusCard.h"
#include "game/Menus/BonusGeneratorUI.h"
#include "game/Menus/BonusSlotData.h"
#include "game/Menus/CasinoRoll.h"
#include "game/Menus/StyleButton.h"
#include "zandortools/AudioManager/AudioManager.h"
#include "zandortools/PivraManager/Ads.h"

namespace Menus {

namespace {

constexpr const char* UnlockPlacement = "BonusUnlock";

}  // namespace

void BonusSlot::Awake() {
    // Keeps the button that got the listener, so OnDestroy detaches from the same one even if the
    // button field is changed later.
    listenedButton_ = button;
    if (Engine::Button* tapped = listenedButton_.Get(); tapped != nullptr) {
        tapped->OnClick().AddListener(this, &BonusSlot::OnClickBonus);
    }
}

void BonusSlot::OnEnable() {
    ZandorTools::PivraManager::Ads::ProposeRewardedVideo(UnlockPlacement);
    Engine::Ref<BonusSlot> self = this;
    availability_.Follow([self](bool available) {
        if (BonusSlot* slot = self.Get(); slot != nullptr) {
            if (Engine::SceneObject* mark = slot->unavailableImg.Get(); mark != nullptr) {
                mark->SetActive(!available);
            }
        }
    });
}

void BonusSlot::OnDisable() {
    availability_.Unfollow();
}

void BonusSlot::OnDestroy() {
    StopListeningToReelEnd();
    if (Engine::Button* tapped = listenedButton_.Get(); tapped != nullptr) {
        tapped->OnClick().RemoveListener(this, &BonusSlot::OnClickBonus);
    }
}

void BonusSlot::AffectBonus(const BonusSlotData& data) {
    currentBonus_ = data.chosenBonus;
    if (BonusCard* card = innerCard.Get(); card != nullptr) {
        card->Setup(currentBonus_);
        card->Show(false);
    }
    PrepareCasinoRoll(data.others);
    ShowRvPurchasePanel(false);
    // Ends the endless pulse of the last roll; otherwise EndOfRoll would start a second one beside
    // it.
    StopAllRoutines();
}

void BonusSlot::OnClickBonus() {
    // The generator's lock and its single-pick rule are checked here; a slot with no generator
    // accepts the tap.
    if (const BonusGeneratorUI* generator = parentBonusGeneratorUI.Get();
        generator != nullptr && (generator->Rerolling() || generator->SelectionCount() > 0)) {
        return;
    }
    ZandorTools::AudioManager::AudioManager::PlayIfRunning(audioData);
    const Engine::SceneObject* panel = rvPurchasePanel.Get();
    // The panel's own active flag decides whether a video is needed, so a slot without a panel is
    // picked directly.
    if (panel == nullptr || !panel->ActiveSelf()) {
        Pick(true);
        return;
    }
    Engine::Ref<BonusSlot> self = this;
    // A failed video reaches Pick with false, which changes nothing, so the button stays enabled
    // for another try.
    ZandorTools::PivraManager::Ads::ShowRewardedVideo(UnlockPlacement, [self](bool success) {
        if (BonusSlot* slot = self.Get(); slot != nullptr) {
            slot->Pick(success);
        }
    });
}

void BonusSlot::Lock(bool) {}

void BonusSlot::PrepareCasinoRoll(const std::vector<const Game::FightingStyle*>& bonuses) {
    CasinoRoll* reel = casinoRoll.Get();
    if (reel == nullptr) {
        return;
    }
    std::vector<const Game::FightingStyle*> strip;
    strip.reserve(bonuses.size() + 1);
    // With 19 filler entries the strip has 20, the chosen style at index 0. After a draw from an
    // empty pool it holds a single null.
    strip.push_back(currentBonus_);
    strip.insert(strip.end(), bonuses.begin(), bonuses.end());
    reel->FillRoll(strip);
}

void BonusSlot::AnimateCasinoRollChoice(float delay) {
    Enable(false);
    CasinoRoll* reel = casinoRoll.Get();
    if (reel == nullptr) {
        // With no reel to wait for, the end steps run at once and the delay is not used.
        EndOfRoll();
        return;
    }
    reel->Show(true);
    // Subscribed before the scroll starts, so an end raised immediately is not missed.
    ListenToReelEnd();
    reel->AnimateScroll(1.0f, reel->defaultDuration, 0.0f, delay);
}

void BonusSlot::ListenToReelEnd() {
    // Removes a listener left by a roll that never reached its end, so EndOfRoll does not run
    // twice for one stop.
    StopListeningToReelEnd();
    listenedReel_ = casinoRoll;
    Engine::Ref<BonusSlot> self = this;
    // casinoRoll must be set here; AnimateCasinoRollChoice checks it before calling. The token
    // belongs to this reel, which is why listenedReel_ is stored with it.
    reelEndToken_ = casinoRoll->onAnimationEnd.AddListener([self] {
        if (BonusSlot* slot = self.Get(); slot != nullptr) {
            // Once per roll: the next roll listens again.
            slot->StopListeningToReelEnd();
            slot->EndOfRoll();
        }
    });
}

void BonusSlot::StopListeningToReelEnd() {
    if (CasinoRoll* reel = listenedReel_.Get(); reel != nullptr && !reelEndToken_.IsNone()) {
        reel->onAnimationEnd.RemoveListener(reelEndToken_);
    }
    reelEndToken_ = {};
    listenedReel_.Reset();
}

void BonusSlot::EndOfRoll() {
    ++rollEndCount_;
    // A reel may stop while its screen is away; the pulse needs a live slot.
    if (Owner().ActiveInHierarchy()) {
        StartRoutine(Bump());
    }
    StyleButton::Kick(GetTransform());
    if (Engine::ParticleSystem* fx = endRollFx.Get(); fx != nullptr) {
        fx->Play(true);
    }
    ZandorTools::AudioManager::AudioManager::PlayIfRunning(endRollAudio);
    if (BonusCard* card = innerCard.Get(); card != nullptr) {
        card->Show(true);
    }
    if (CasinoRoll* reel = casinoRoll.Get(); reel != nullptr) {
        reel->Show(false);
    }
    // The button works again from here, but OnClickBonus still ignores taps until the generator's
    // timer has lifted its lock.
    Enable(true);
}

Engine::Routine BonusSlot::Bump() {
    return StyleButton::Pulse(Owner(), 0.0f);
}

void BonusSlot::Pick(bool success) {
    if (!success) {
        return;
    }
    // Disabled before the event is raised, so the card cannot be tapped again while listeners
    // handle the pick.
    Enable(false);
    onClick.Invoke(*this);
}

void BonusSlot::Show(bool value) {
    if (auto* group = Owner().GetComponent<Engine::AlphaGroup>(); group != nullptr) {
        group->Alpha(value ? 1.0f : 0.0f);
    }
}

void BonusSlot::Enable(bool value) {
    if (Engine::Button* tapped = button.Get(); tapped != nullptr) {
        tapped->Interactable(value);
    }
}

void BonusSlot::ShowRvPurchasePanel(bool value) {
    if (Engine::SceneObject* panel = rvPurchasePanel.Get(); panel != nullptr) {
        panel->SetActive(value);
    }
}

}  // namespace Menus
