/*
 * Relays the Advertisement's two availability events to a single callback as true or false. Follow
 * first drops any earlier subscription, then subscribes and reports the current state; Unfollow
 * finds the Advertisement again by its id and removes both listeners.
 */
#include "zandortools/PivraManager/RewardedAvailabilityFollower.h"

#include <utility>

#include "engine/core/ObjectRegistry.h"
#include "zandortools/PivraManager/Advertisement.h"

namespace ZandorTools::PivraManager {

RewardedAvailabilityFollower::~RewardedAvailabilityFollower() {
    Unfollow();
}

void RewardedAvailabilityFollower::Follow(std::function<void(bool available)> onAvailability) {
    Unfollow();
    onAvailability_ = std::move(onAvailability);
    // Set even without an Advertisement, so the next Unfollow still drops the callback.
    following_ = true;
    Advertisement* advertisement = Advertisement::Instance();
    if (advertisement != nullptr) {
        subscribedTo_ = advertisement->Id();
        // Both listeners capture this, so they must be removed before the follower goes; the
        // destructor does so.
        availableToken_ = advertisement->OnRewardedVideoAvailable.AddListener([this] {
            if (onAvailability_) {
                onAvailability_(true);
            }
        });
        notAvailableToken_ = advertisement->OnRewardedVideoNotAvailable.AddListener([this] {
            if (onAvailability_) {
                onAvailability_(false);
            }
        });
    }
    if (onAvailability_) {
        onAvailability_(advertisement != nullptr && advertisement->IsRewardedVideoAvailable());
    }
}

void RewardedAvailabilityFollower::Unfollow() {
    // Makes repeated calls harmless: a disable followed by destruction unsubscribes once.
    if (!following_) {
        return;
    }
    following_ = false;
    // The Advertisement followed, if it still lives (its events die with it otherwise).
    if (Engine::Object* object = Engine::ObjectRegistry::Instance().Resolve(subscribedTo_)) {
        auto* advertisement = static_cast<Advertisement*>(object);
        advertisement->OnRewardedVideoAvailable.RemoveListener(availableToken_);
        advertisement->OnRewardedVideoNotAvailable.RemoveListener(notAvailableToken_);
    }
    subscribedTo_ = {};
    availableToken_ = {};
    notAvailableToken_ = {};
    onAvailability_ = {};
}

}  // namespace ZandorTools::PivraManager
