#pragma once

#include <functional>

#include "engine/core/Event.h"

namespace ZandorTools::PivraManager {

// Keeps a screen's "watch a video" control in step with the rewarded-video availability the
// Advertisement announces. A screen owns one and calls Follow() when it is enabled and
// Unfollow() when it is disabled (the destructor unfollows too).
//
//     follower.Follow([this](bool available) { watchButton->Interactable(available); });
//
// Follow applies the current availability at once (false without an Advertisement), then again
// at every change until Unfollow. Following again replaces the callback. Main thread only.
class RewardedAvailabilityFollower {
public:
    RewardedAvailabilityFollower() = default;
    ~RewardedAvailabilityFollower();
    RewardedAvailabilityFollower(const RewardedAvailabilityFollower&) = delete;
    RewardedAvailabilityFollower& operator=(const RewardedAvailabilityFollower&) = delete;

    void Follow(std::function<void(bool available)> onAvailability);
    void Unfollow();
    bool IsFollowing() const { return following_; }

private:
    std::function<void(bool)> onAvailability_;
    Engine::ListenerToken availableToken_;
    Engine::ListenerToken notAvailableToken_;
    // Id of the Advertisement subscribed to, so Unfollow never touches a replaced or dead one.
    Engine::ObjectId subscribedTo_{};
    bool following_ = false;
};

}  // namespace ZandorTools::PivraManager
