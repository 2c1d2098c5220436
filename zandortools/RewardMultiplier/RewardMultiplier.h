#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

class CurrencyAnimator;
class RewardedMoneyMultiplierUI;

namespace Engine {
class ParticleSystem;
class SceneObject;
class Text;
}  // namespace Engine

namespace ZandorTools::RewardMultiplier {

// The reward panel of the victory and offline-earnings screens: it shows a money reward, lets
// the needle (RewardedMoneyMultiplierUI) sweep over the multiplier zones, and offers two ways
// out: a rewarded video that multiplies the reward by the multiplier under the needle at the
// tap, or a decline. Either way coins then fly to the balance display and the screen's next
// step runs, reading the final amount from `baseMoneyReward`.
//
// States: choosing (every enable) → waiting for the video (video tap) → rewarded (video watched)
// or needle frozen (video not watched: tap again or decline) → paying out (decline or continue)
// → the screen's next step. Repeated taps are refused by rvClicked, _noThxClicked and
// _continueClicked.
//
// The toolkit cannot reach the game's screens, so the game sets the class-wide hooks below (in
// its screens' creation hooks). A missing hook logs a warning and the flow goes on. They are
// cleared when the Application is destroyed.
class RewardMultiplier : public Engine::Component {
public:
    static constexpr const char* OfflinePlacement = "MultiplyOffline";
    static constexpr const char* TapPlacement = "MultiplyTap";
    // Real seconds between the video tap and the video request (the needle is seen to stop).
    static constexpr float VideoRequestDelaySeconds = 1.0f;

    // The win screen's next step (isOfflineEarning false).
    static inline std::function<void()> winMenuNext;
    // The offline-earnings screen's next step (isOfflineEarning true).
    static inline std::function<void()> offlineEarningsMenuNext;
    // The balance display's icon, where the coins fly.
    static inline std::function<Engine::Ref<Engine::SceneObject>()> currencyIcon;

    // --- Set in the scene ---
    // True on the offline-earnings screen, false on the win screen.
    bool isOfflineEarning = false;
    Engine::Ref<RewardedMoneyMultiplierUI> rvMultliplier;
    Engine::Ref<Engine::SceneObject> mainPanel;
    // Shown only after a successful video.
    Engine::Ref<Engine::SceneObject> continue_bt;
    // "+" and the amount.
    Engine::Ref<Engine::Text> reward_txt;

    // The amount (default 500); after a successful video it holds the multiplied amount.
    int baseMoneyReward = 500;
    // The amount at the start of the current showing.
    int moneyReward = 0;
    // The multiplier under the needle when the video was asked for (default 1).
    float moneyMultiplier = 1.0f;
    bool _noThxClicked = false;
    bool _continueClicked = false;
    // Found among the children (inactive ones included) on creation; may be empty.
    Engine::Ref<CurrencyAnimator> _currencyAnimator;
    Engine::Ref<Engine::ParticleSystem> _bonusFX;

    // A video has been asked for (and not refused by its answer).
    bool rvClicked() const { return rvClicked_; }

    // Opens the choice for the current baseMoneyReward (also run on every enable).
    void Begin();
    // The player asks for the video: refused without an available video, while one is asked
    // for, or after a decline.
    void ClickRvButton();
    // The video's answer. Answers nobody waits for (a duplicate, or one from before the panel
    // was shown again) are ignored.
    void GetRvReward(bool success);
    // The player declines; refused while a video is asked for.
    void onBtnNoThx();
    // Starts the payout; refused while one runs.
    void ClickToContinue();
    // End of the coin flight: the screen's next step.
    void OnMoneyAnimComplete();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine RequestVideoLater();
    void ShowReward();

    bool rvClicked_ = false;
    // Between the accepted video tap and the video's answer.
    bool awaitingVideo_ = false;
    // Names the current payout; the coin flight of an older one (the panel was hidden during
    // the flight) hands over nothing.
    std::uint64_t payout_ = 0;
};

}  // namespace ZandorTools::RewardMultiplier
