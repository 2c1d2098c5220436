#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "zandortools/PivraManager/RewardedButton.h"

namespace Engine {
class AlphaGroup;
}

namespace ZandorTools::PivraManager::Advertisements::RewardedButtons {

// A "watch" button paired with a "no" button that appears only `noButtonDelay` seconds of real
// time after the pair is shown (fading in over 0.25 s), so the offer is seen before it can be
// declined.
class ButtonYesNoRewarded : public Engine::Component {
public:
    static constexpr float NoButtonFadeSeconds = 0.25f;

    Engine::Ref<Engine::AlphaGroup> noButtonCanvasGroup;
    // Seconds of real time. Default 1.
    float noButtonDelay = 1.0f;
    Engine::Event<> OnNo;
    Engine::Event<> OnYesBeforeRewarded;
    ClickAfterRewardedEvent OnYesAfterRewarded;

    void OnClickNo() { OnNo.Invoke(); }
    void OnClickYesBeforeRewarded() { OnYesBeforeRewarded.Invoke(); }
    void OnClickYesAfterRewarded(bool value) { OnYesAfterRewarded.Invoke(value); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Tween reveal_;
};

}  // namespace ZandorTools::PivraManager::Advertisements::RewardedButtons
