/*
 * Forwards ad requests to the one Advertisement, which is looked up again on each call because it
 * may be missing. Without it, the two show functions answer the caller themselves, so game flow
 * that waits for a callback still continues.
 */
#include "zandortools/PivraManager/Ads.h"

#include <utility>

#include "zandortools/PivraManager/Advertisement.h"

namespace ZandorTools::PivraManager::Ads {

bool RewardedVideoAvailable() {
    const Advertisement* advertisement = Advertisement::Instance();
    return advertisement != nullptr && advertisement->IsRewardedVideoAvailable();
}

void ShowRewardedVideo(const std::string& placement, std::function<void(bool)> callback) {
    if (Advertisement* advertisement = Advertisement::Instance()) {
        // The callback is moved only in this branch, so the other one still owns it.
        advertisement->ShowRewardedVideo(placement, std::move(callback));
    } else if (callback) {
        callback(false);
    }
}

void ShowInterstitial(std::function<void()> callback) {
    if (Advertisement* advertisement = Advertisement::Instance()) {
        advertisement->ShowInterstitial(std::move(callback));
    } else if (callback) {
        callback();
    }
}

void ProposeRewardedVideo(const std::string& placement) {
    if (Advertisement* advertisement = Advertisement::Instance()) {
        advertisement->ProposeRewardedVideo(placement);
    }
}

}  // namespace ZandorTools::PivraManager::Ads
