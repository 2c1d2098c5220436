#pragma once

#include <functional>
#include <string>

// Ad requests for code that must also run where no Advertisement exists (tests, tools): without
// one they behave as "no ads". Main thread only.
namespace ZandorTools::PivraManager::Ads {

// False without an Advertisement.
bool RewardedVideoAvailable();
// Without an Advertisement: callback(false) before returning.
void ShowRewardedVideo(const std::string& placement, std::function<void(bool)> callback);
// Without an Advertisement: callback() before returning.
void ShowInterstitial(std::function<void()> callback);
// Without an Advertisement: nothing.
void ProposeRewardedVideo(const std::string& placement);

}  // namespace ZandorTools::PivraManager::Ads
