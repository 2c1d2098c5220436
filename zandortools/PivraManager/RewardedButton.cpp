/*
 * Connects a button to the Advertisement singleton: availability changes arrive through the
 * follower and reach subclasses as virtual calls, while a click requests the video and passes its
 * result to the listeners. pending_ links the two halves of a click, from request to answer.
 */
#include "zandortools/PivraManager/RewardedButton.h"

#include "engine/core/Ref.h"
#include "zandortools/PivraManager/Advertisement.h"

namespace ZandorTools::PivraManager::Advertisements::RewardedButtons {

void RewardedButton::OnEnable() {
    follower_.Follow([this](bool available) {
        if (available) {
            OnRewardedVideoAvailable();
        } else {
            OnRewardedVideoNotAvailable();
        }
    });
    if (Advertisement* ads = Advertisement::Instance(); ads != nullptr) {
        ads->ProposeRewardedVideo(rewardedPlacement);
    }
}

void RewardedButton::OnDisable() {
    follower_.Unfollow();
}

void RewardedButton::OnClick() {
    if (pending_) {
        return;
    }
    // Listeners hear of the click even when no video can be played; availability is read only
    // after they return.
    OnClickBeforeRewarded.Invoke();
    Advertisement* ads = Advertisement::Instance();
    if (ads == nullptr || !ads->IsRewardedVideoAvailable()) {
        return;
    }
    // Set before the request because the callback may run inside ShowRewardedVideo; set
    // afterwards, it would stay true and block later clicks.
    pending_ = true;
    Engine::Ref<RewardedButton> self = this;
    ads->ShowRewardedVideo(rewardedPlacement, [self](bool watched) {
        // The button may be gone by the time the video closes: then nobody is told.
        if (RewardedButton* button = self.Get(); button != nullptr) {
            // Cleared before the event so that a listener can start another video at once.
            button->pending_ = false;
            button->OnClickAfterRewarded.Invoke(watched);
        }
    });
}

}  // namespace ZandorTools::PivraManager::Advertisements::RewardedButtons
