#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "zandortools/PivraManager/RewardedAvailabilityFollower.h"

namespace ZandorTools::PivraManager::Advertisements::RewardedButtons {

// Raised with whether the video was watched to the end.
using ClickAfterRewardedEvent = Engine::Event<bool>;

// A button that offers a rewarded video at `rewardedPlacement`. While enabled it follows the
// video availability (OnRewardedVideoAvailable / OnRewardedVideoNotAvailable) and each time it
// is enabled it proposes the video once. OnClick (bound to the button's click) raises
// OnClickBeforeRewarded, then, when a video is ready, plays it and raises OnClickAfterRewarded
// with the result. While a video it started is pending, further clicks do nothing.
class RewardedButton : public Engine::Component {
public:
    std::string rewardedPlacement = "Undefined";
    Engine::Event<> OnClickBeforeRewarded;
    ClickAfterRewardedEvent OnClickAfterRewarded;

    virtual void OnClick();
    virtual void OnRewardedVideoAvailable() {}
    virtual void OnRewardedVideoNotAvailable() {}
    void DebugOnRewardedVideoAvailable() { OnRewardedVideoAvailable(); }
    void DebugOnRewardedVideoNotAvailable() { OnRewardedVideoNotAvailable(); }
    // A video this button started has not answered yet.
    bool Pending() const { return pending_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RewardedAvailabilityFollower follower_;
    bool pending_ = false;
};

}  // namespace ZandorTools::PivraManager::Advertisements::RewardedButtons
