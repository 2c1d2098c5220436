/*
 * Runs the needle of the multiplier panel: a looping tween moves animationTime, and each tween
 * update poses the animator from it and refreshes the live texts. GetMultiplierStatus turns the
 * same animationTime into a multiplier, so pose, texts and frozen bonus agree. OnEnable only
 * follows video availability; the sweep waits for PlayAnimationLoop and ends with
 * StopAnimationLoop, which freezes it, or with disabling, which kills it. Show switches between
 * the choice and the bonus label without touching the sweep.
 */
#include "zandortools/RewardMultiplier/RewardedMoneyMultiplierUI.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "zandortools/Currency/CurrencyAmount.h"

namespace {

void SetShown(const Engine::Ref<Engine::SceneObject>& object, bool shown) {
    if (Engine::SceneObject* target = object.Get(); target != nullptr) {
        target->SetActive(shown);
    }
}

void SetLabel(const Engine::Ref<Engine::Text>& label, const std::string& text) {
    if (Engine::Text* target = label.Get(); target != nullptr) {
        target->SetText(text);
    }
}

}  // namespace

// For example, 2.5 × 5 is 12.5 and gives 12, while 1.5 × 5 is 7.5 and gives 8.
int RewardedMoneyMultiplierUI::MultipliedAmount(float multiplier, int amount) {
    // nearbyint follows the default rounding mode, which rounds halves to even. Computed in
    // double and saturated: a large amount times the multiplier would not fit an int.
    return ZandorTools::Currency::CurrencyAmount::Saturate(
        std::nearbyint(static_cast<double>(multiplier) * static_cast<double>(amount)),
        "RewardMultiplier: a multiplied reward");
}

// lround takes 2.5 to 3, so a zone of 2.5 reads "X3" although MultipliedAmount still computes with
// 2.5.
std::string RewardedMoneyMultiplierUI::WholeNumber(float value) {
    return std::to_string(std::lround(value));
}

void RewardedMoneyMultiplierUI::OnEnable() {
    availability_.Follow([this](bool available) {
        if (available) {
            OnRewardedVideoAvailable();
        } else {
            OnRewardedVideoNotAvailable();
        }
    });
}

void RewardedMoneyMultiplierUI::OnDisable() {
    availability_.Unfollow();
    // A hidden panel does not sweep; the next showing starts a new sweep from 0.
    tween.Kill();
}

void RewardedMoneyMultiplierUI::OnDestroy() {
    availability_.Unfollow();
    tween.Kill();
}

void RewardedMoneyMultiplierUI::Show(bool value) {
    SetShown(rvButton, value);
    SetShown(nothanksButton, value);
    if (Engine::Button* button = minigameButton.Get(); button != nullptr) {
        button->Enabled(value);
    }
    if (Engine::Text* label = finalBonus_txt.Get(); label != nullptr) {
        label->Owner().SetActive(!value);
    }
}

void RewardedMoneyMultiplierUI::PlayAnimationLoop() {
    if (tween.IsActive() && tween.IsPlaying()) {
        return;
    }
    // A frozen sweep is replaced: the new one starts from 0.
    tween.Kill();
    if (Engine::Animator* animator = anim.Get(); animator != nullptr) {
        animator->Enabled(true);
    }
    // Pose and texts are set for position 0 at once, so they are right before the tween's first
    // update.
    animationTime = 0.0f;
    SetAnimationTime(animationTime);
    RefreshTexts();
    // Each loop is one leg, 0 to 1 or back, so with the default duration of 1 the needle returns
    // to its start after 2 seconds; -1 repeats this until the tween is paused or killed.
    tween = Engine::Tweens::To<float>([this] { return animationTime; },
                                      [this](float value) { animationTime = value; }, 1.0f,
                                      animationDuration)
                .SetEase(animEasing)
                .SetLoops(-1, Engine::LoopType::Yoyo)
                .SetTarget(this)
                .SetGuard(*this)
                .OnUpdate([this] {
                    SetAnimationTime(animationTime);
                    RefreshTexts();
                });
}

void RewardedMoneyMultiplierUI::StopAnimationLoop() {
    if (Engine::Animator* animator = anim.Get(); animator != nullptr) {
        animator->SetTrigger(ResetTrigger);
        animator->Enabled(false);
    }
    // Pausing leaves animationTime in place, so GetMultiplierStatus goes on returning the chosen
    // multiplier. A paused tween also fails the IsPlaying test, which lets the next
    // PlayAnimationLoop start over.
    tween.Pause();
    SetAnimationTime(animationTime);
    SetLabel(finalBonus_txt, "BONUS X" + WholeNumber(GetMultiplierStatus()));
}

void RewardedMoneyMultiplierUI::SetAnimationTime(float value) {
    Engine::Animator* animator = anim.Get();
    if (animator != nullptr && animator->Owner().ActiveInHierarchy()) {
        animator->Play(LoopState, 0, value);
    }
}

void RewardedMoneyMultiplierUI::RefreshTexts() {
    const float multiplier = GetMultiplierStatus();
    // The needle crosses a zone boundary a few times per sweep: the texts are rewritten (and
    // laid out again) only then, not on every frame of the sweep.
    if (shownMultiplier_ == multiplier && shownAmount_ == baseMoneyReward_) {
        return;
    }
    // The amount is part of the comparison, so a new baseMoneyReward reaches the texts even while
    // the needle stays in one zone.
    shownMultiplier_ = multiplier;
    shownAmount_ = baseMoneyReward_;
    SetLabel(rvMoneyRewardText, std::to_string(MultipliedAmount(multiplier, baseMoneyReward_)));
    SetLabel(rvMultiplierRewardText, "CLAIM X" + WholeNumber(multiplier));
}

// With zones 0 to 0.2 for 2 and 0.2 to 0.5 for 3, a needle at exactly 0.2 gets 2; in a gap between
// zones it gets 1.
float RewardedMoneyMultiplierUI::GetMultiplierStatus() const {
    for (const MultiplierRange& zone : ranges) {
        if (zone.range.x <= animationTime && animationTime <= zone.range.y) {
            return zone.multiplier;
        }
    }
    return 1.0f;
}

void RewardedMoneyMultiplierUI::OnRewardedVideoAvailable() {
    SetShown(rvButtonUnavailableImg, false);
}

void RewardedMoneyMultiplierUI::OnRewardedVideoNotAvailable() {
    SetShown(rvButtonUnavailableImg, true);
}
