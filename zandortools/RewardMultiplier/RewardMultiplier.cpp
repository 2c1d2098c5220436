/*
 * Runs a reward payout from showing to hand-over. Each enable goes through Begin, which passes the
 * amount to the needle panel and starts its sweep; a video tap freezes the needle and takes its
 * multiplier before the video is requested. A successful answer multiplies baseMoneyReward in
 * GetRvReward, and then ClickToContinue, also reached by declining, flies the coins and ends in
 * OnMoneyAnimComplete. The delayed callbacks hold weak references to the panel, and awaitingVideo_
 * and payout_ decide whether they may still act.
 */
#include "zandortools/RewardMultiplier/RewardMultiplier.h"

#include <glm/glm.hpp>
#include <string>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "zandortools/AudioManager/AudioManager.h"
#include "zandortools/Currency/CurrencyAnimator.h"
#include "zandortools/PivraManager/Ads.h"
#include "zandortools/RewardMultiplier/RewardedMoneyMultiplierUI.h"

namespace ZandorTools::RewardMultiplier {

namespace {

// The hooks point into one run's screens.
const bool hooksResetRegistered = [] {
    Engine::Application::RegisterStaticReset([] {
        RewardMultiplier::winMenuNext = nullptr;
        RewardMultiplier::offlineEarningsMenuNext = nullptr;
        RewardMultiplier::currencyIcon = nullptr;
    });
    return true;
}();

// Without an AudioManager the panel stays silent and its flow goes on.
void PlaySound(AudioManager::SFX sound) {
    if (auto* audio = AudioManager::AudioManager::Instance(); audio != nullptr) {
        audio->Play(sound);
    }
}

// The panel's punch on the reward text after a successful video.
constexpr glm::vec3 RewardPunch{0.25f, 0.25f, 0.25f};
constexpr float RewardPunchSeconds = 0.75f;
constexpr float RewardPunchVibrato = 4.0f;
constexpr float RewardPunchElasticity = 0.5f;

}  // namespace

void RewardMultiplier::Awake() {
    (void)hooksResetRegistered;
    _currencyAnimator = Owner().GetComponentInChildren<CurrencyAnimator>(true);
    _bonusFX = Owner().GetComponentInChildren<Engine::ParticleSystem>(true);
}

void RewardMultiplier::OnEnable() {
    Begin();
    if (Engine::Text* label = reward_txt.Get(); label != nullptr) {
        // A punch cut short by the last hiding would otherwise fight the reset.
        Engine::Tweens::Kill(&label->GetTransform());
        label->GetTransform().LocalScale(glm::vec3(1.0f));
    }
}

void RewardMultiplier::OnDisable() {
    // The coin flight of a hidden panel stops with it; the next showing may pay out again, and
    // a late end of this flight hands nothing over.
    if (_continueClicked) {
        // With a flight numbered 1, hiding raises payout_ to 2, so its late end compares 1 with 2
        // and stops; the next payout is number 3.
        _continueClicked = false;
        ++payout_;
    }
}

void RewardMultiplier::Begin() {
    if (Engine::SceneObject* panel = mainPanel.Get(); panel != nullptr) {
        panel->SetActive(true);
    }
    if (Engine::SceneObject* button = continue_bt.Get(); button != nullptr) {
        button->SetActive(false);
    }
    // Snapshot taken before a video can change baseMoneyReward. The needle gets it before
    // PlayAnimationLoop, because that call writes the live texts from the amount.
    moneyReward = baseMoneyReward;
    ShowReward();
    if (RewardedMoneyMultiplierUI* needle = rvMultliplier.Get(); needle != nullptr) {
        needle->baseMoneyReward(moneyReward);
        needle->Show(true);
        needle->PlayAnimationLoop();
    }
    rvClicked_ = false;
    _noThxClicked = false;
    // An answer still on its way belongs to the last showing.
    awaitingVideo_ = false;
}

void RewardMultiplier::ShowReward() {
    if (Engine::Text* label = reward_txt.Get(); label != nullptr) {
        std::string text(1, '+');
        text += std::to_string(baseMoneyReward);
        label->SetText(text);
    }
}

void RewardMultiplier::ClickRvButton() {
    if (!PivraManager::Ads::RewardedVideoAvailable() || rvClicked_ || _noThxClicked) {
        return;
    }
    // Stays set through the delay and the video, refusing further taps and a decline; a failed
    // answer or Begin clears it.
    rvClicked_ = true;
    PlaySound(AudioManager::SFX::Menu_Buttons_1);
    moneyMultiplier = 1.0f;
    if (RewardedMoneyMultiplierUI* needle = rvMultliplier.Get(); needle != nullptr) {
        needle->StopAnimationLoop();
        // Read after the stop, so the payout uses the position where the needle froze. A failed
        // video leaves that position unchanged, so another tap yields the same multiplier.
        moneyMultiplier = needle->GetMultiplierStatus();
    } else {
        Engine::Log::Warning("RewardMultiplier: no needle panel; the reward is not multiplied");
    }
    awaitingVideo_ = true;
    StartRoutine(RequestVideoLater());
}

Engine::Routine RewardMultiplier::RequestVideoLater() {
    co_await Engine::WaitForSecondsRealtime{VideoRequestDelaySeconds};
    // The panel may be destroyed while the video plays, so the callback holds a weak reference and
    // does nothing once it is empty.
    const Engine::Ref<RewardMultiplier> self(this);
    PivraManager::Ads::ShowRewardedVideo(
        isOfflineEarning ? OfflinePlacement : TapPlacement, [self](bool success) {
            if (RewardMultiplier* panel = self.Get(); panel != nullptr) {
                panel->GetRvReward(success);
            }
        });
}

void RewardMultiplier::GetRvReward(bool success) {
    if (!awaitingVideo_) {
        Engine::Log::Warning("RewardMultiplier: a video answer nobody waits for is ignored");
        return;
    }
    // Cleared before the reward is applied, so a duplicate answer cannot multiply twice: 500 at 3
    // becomes 1500, not 4500.
    awaitingVideo_ = false;
    if (!success) {
        // The needle stays frozen and the choice stays open: ask again or decline.
        rvClicked_ = false;
        return;
    }
    if (RewardedMoneyMultiplierUI* needle = rvMultliplier.Get(); needle != nullptr) {
        needle->Show(false);
    }
    if (Engine::SceneObject* button = continue_bt.Get(); button != nullptr) {
        button->SetActive(true);
    }
    baseMoneyReward = RewardedMoneyMultiplierUI::MultipliedAmount(moneyMultiplier, baseMoneyReward);
    ShowReward();
    if (Engine::Text* label = reward_txt.Get(); label != nullptr) {
        Engine::Transform& transform = label->GetTransform();
        Engine::Tweens::Kill(&transform, true);
        Engine::Tweens::DOPunchScale(transform, RewardPunch, RewardPunchSeconds, RewardPunchVibrato,
                                     RewardPunchElasticity);
    }
    if (Engine::ParticleSystem* effect = _bonusFX.Get(); effect != nullptr) {
        effect->Play();
    }
    PlaySound(AudioManager::SFX::Menu_Win);
}

void RewardMultiplier::onBtnNoThx() {
    // After a successful video rvClicked_ stays true, so the decline remains refused and
    // ClickToContinue is the way out; after a failed one declining works again.
    if (rvClicked_) {
        return;
    }
    _noThxClicked = true;
    ClickToContinue();
}

void RewardMultiplier::ClickToContinue() {
    if (_continueClicked) {
        return;
    }
    _continueClicked = true;
    PlaySound(AudioManager::SFX::Coins);
    Engine::Ref<Engine::SceneObject> destination;
    if (currencyIcon) {
        destination = currencyIcon();
    } else {
        Engine::Log::Warning("RewardMultiplier: no balance display to fly the coins to");
    }
    const Engine::Ref<RewardMultiplier> self(this);
    // The number is captured by value when the payout starts. OnMoneyAnimComplete runs only if it
    // is still the current one and _continueClicked is set, so a flight that reports its end twice
    // hands over once.
    auto complete = [self, payout = ++payout_] {
        RewardMultiplier* panel = self.Get();
        if (panel != nullptr && panel->payout_ == payout && panel->_continueClicked) {
            panel->OnMoneyAnimComplete();
        }
    };
    CurrencyAnimator* coins = _currencyAnimator.Get();
    // An inactive animator counts as missing; complete then runs inside this click, so the
    // screen's next step happens before ClickToContinue returns.
    if (coins != nullptr && coins->Owner().ActiveInHierarchy()) {
        coins->Animate(destination, std::move(complete));
    } else {
        Engine::Log::Warning("RewardMultiplier: no coin animation; the payout ends at once");
        complete();
    }
}

void RewardMultiplier::OnMoneyAnimComplete() {
    const std::function<void()>& next = isOfflineEarning ? offlineEarningsMenuNext : winMenuNext;
    if (next) {
        // Copied: the next step may replace the hook (a screen built again).
        const std::function<void()> step = next;
        step();
    } else {
        Engine::Log::Warning(isOfflineEarning
                                 ? "RewardMultiplier: no offline earnings screen to hand over to"
                                 : "RewardMultiplier: no win screen to hand over to");
    }
    // Cleared only after the step, so a tap arriving during it cannot start a second payout. If
    // the step hides the panel, OnDisable may already have cleared the flag.
    _continueClicked = false;
}

}  // namespace ZandorTools::RewardMultiplier
