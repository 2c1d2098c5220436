/*
 * Forwards the public advertisement calls to one AdvertisementSimulation, which holds the loads,
 * overlays, counters and clock. The manager itself keeps nothing but the shared pointer to it.
 * Tick has to run every frame, because loads finish and countdowns move only there. Show calls
 * hand their callbacks on, and the simulation posts them for a later frame.
 */
#include "engine/platform/pivra/AdvertisementManager.h"

#include <utility>

#include "engine/platform/pivra/AdvertisementSimulation.h"
#include "engine/platform/pivra/PublisherSdk.h"
#include "engine/ui/Button.h"

namespace Engine::Pivra {

AdvertisementManager& AdvertisementManager::Instance() {
    // Asked anew on each call rather than cached, since the manager lives only as long as its
    // Application.
    return PublisherSdk::Current().Advertisements();
}

// The simulation must be owned by a shared_ptr: it calls weak_from_this() when it posts answers,
// and without such an owner that reference would be empty. Its constructor also starts the first
// loads.
AdvertisementManager::AdvertisementManager()
    : simulation_(std::make_shared<AdvertisementSimulation>()) {}

AdvertisementManager::~AdvertisementManager() = default;

void AdvertisementManager::Tick() {
    simulation_->Tick();
}

bool AdvertisementManager::IsInterstitialAvailable() const {
    return simulation_->IsAvailable(AdKind::Interstitial);
}

bool AdvertisementManager::IsRewardedVideoAvailable() const {
    return simulation_->IsAvailable(AdKind::RewardedVideo);
}

// onDone tells that the request was handled, not that a strip is visible.
void AdvertisementManager::ShowBanner(std::function<void()> onDone) {
    simulation_->ShowBanner(std::move(onDone));
}

void AdvertisementManager::HideBanner() {
    simulation_->HideBanner();
}

void AdvertisementManager::ShowInterstitial(const std::string& placementName,
                                            std::function<void(bool)> onDone) {
    simulation_->Show(AdKind::Interstitial, placementName, std::move(onDone));
}

// The flag means rewarded, not shown: a video closed early gives false although it was on screen.
void AdvertisementManager::ShowRewardedVideo(const std::string& placementName,
                                             std::function<void(bool)> rewardedFinished) {
    simulation_->Show(AdKind::RewardedVideo, placementName, std::move(rewardedFinished));
}

// The simulation keeps one total for all placements, so the name is dropped.
void AdvertisementManager::NotifyRewardedOpportunity(const std::string& placementName) {
    (void)placementName;
    simulation_->NotifyRewardedOpportunity();
}

// Holds until the next Configure, which puts the delay from its settings in force.
void AdvertisementManager::SetInterstitialDelay(int delaySeconds) {
    simulation_->SetInterstitialDelay(delaySeconds);
}

void AdvertisementManager::ShowTestSuite() {
    simulation_->ShowTestSuite();
}

void AdvertisementManager::Configure(const PublisherSdkSettings& settings) {
    simulation_->Configure(settings);
}

const PublisherSdkSettings& AdvertisementManager::Settings() const {
    return simulation_->Settings();
}

bool AdvertisementManager::IsAdShowing() const {
    return simulation_->IsAdShowing();
}
AdKind AdvertisementManager::ShowingAdKind() const {
    return simulation_->ShowingAdKind();
}
std::string AdvertisementManager::ShowingPlacement() const {
    return simulation_->ShowingPlacement();
}
int AdvertisementManager::SecondsLeft() const {
    return simulation_->SecondsLeft();
}
bool AdvertisementManager::CanCloseAd() const {
    return simulation_->CanCloseAd();
}
Ref<Button> AdvertisementManager::AdCloseButton() const {
    return simulation_->AdCloseButton();
}
bool AdvertisementManager::IsBannerShowing() const {
    return simulation_->IsBannerShowing();
}
bool AdvertisementManager::IsTestSuiteShowing() const {
    return simulation_->IsTestSuiteShowing();
}
Ref<Button> AdvertisementManager::TestSuiteCloseButton() const {
    return simulation_->TestSuiteCloseButton();
}
const AdvertisementCounters& AdvertisementManager::Counters() const {
    return simulation_->Counters();
}
double AdvertisementManager::Now() const {
    return simulation_->Now();
}

}  // namespace Engine::Pivra
