#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/platform/pivra/AdKind.h"
#include "engine/platform/pivra/PublisherSdkSettings.h"

namespace Engine {
class Button;
}

namespace Engine::Pivra {

class AdvertisementSimulation;

// Totals since the SDK was created, for reports and tests.
struct AdvertisementCounters {
    int interstitialsShown = 0;      // displayed on screen
    int interstitialsCompleted = 0;  // closed by the player
    int interstitialsRefused = 0;    // not displayed: too soon, not loaded or failed
    int rewardedShown = 0;
    int rewardedCompleted = 0;  // closed after the countdown ended (rewarded)
    int rewardedCancelled = 0;  // closed early, not loaded or failed
    int bannerRequests = 0;
    int rewardedOpportunities = 0;
};

// The publisher SDK's advertisements as they run on the desktop: interstitials, rewarded videos
// and the banner are shown as our own house-ad overlays (a canvas above every other canvas) with
// a countdown and a close button.
//
// Lifetime: one per Application, created by the first Instance() and destroyed with the
// Application. Loading starts at creation; see PublisherSdkSettings for the timing.
// Completion callbacks always run on the main thread on a later frame, never inside the call
// that asked for the ad. Main thread only.
class AdvertisementManager {
public:
    // The running Application's SDK (an Application must exist).
    static AdvertisementManager& Instance();

    AdvertisementManager();
    ~AdvertisementManager();
    AdvertisementManager(const AdvertisementManager&) = delete;
    AdvertisementManager& operator=(const AdvertisementManager&) = delete;

    // Whether an ad of that kind is loaded and could be shown now.
    bool IsInterstitialAvailable() const;
    bool IsRewardedVideoAvailable() const;

    // Shows the bottom strip (when banners are enabled and one loaded); `onDone`, if given, runs
    // on a later frame once the request has been handled.
    void ShowBanner(std::function<void()> onDone = {});
    void HideBanner();
    // `onDone(shown)` runs exactly once on a later frame: after the player closed the ad (true),
    // or when it could not be shown (false: not loaded, failed, or too soon after the last one).
    void ShowInterstitial(const std::string& placementName, std::function<void(bool)> onDone);
    // `rewardedFinished(rewarded)` runs exactly once on a later frame: true only when the player
    // closed the video after its countdown ended.
    void ShowRewardedVideo(const std::string& placementName,
                           std::function<void(bool)> rewardedFinished);
    // Counted only; the desktop SDK does nothing else with it.
    void NotifyRewardedOpportunity(const std::string& placementName);
    // Minimum real seconds between two interstitials (negative is taken as 0).
    void SetInterstitialDelay(int delaySeconds);
    // Opens the mediation test screen: each ad kind with its state, and a close button.
    void ShowTestSuite();

    // --- Desktop extras for tests, the headless bot and reports. ---

    // Replaces the settings; a load already under way keeps its old timing.
    void Configure(const PublisherSdkSettings& settings);
    const PublisherSdkSettings& Settings() const;

    // The full-screen ad on screen (interstitial or rewarded video), if any.
    bool IsAdShowing() const;
    AdKind ShowingAdKind() const;  // None when no ad shows
    std::string ShowingPlacement() const;
    // Whole seconds left on the shown ad's countdown (0 when none shows).
    int SecondsLeft() const;
    // Whether the shown ad's close button answers a tap now.
    bool CanCloseAd() const;
    // The shown ad's close button (empty when no ad shows). Tap it through the UI event system
    // at its screen position, or Press() it.
    Ref<Button> AdCloseButton() const;

    bool IsBannerShowing() const;
    bool IsTestSuiteShowing() const;
    Ref<Button> TestSuiteCloseButton() const;

    const AdvertisementCounters& Counters() const;
    // Real seconds of the clock the SDK runs on (starts at 0 when the SDK is created).
    double Now() const;

private:
    friend class PublisherSdk;
    // Once per frame, by the PublisherSdk system.
    void Tick();

    std::shared_ptr<AdvertisementSimulation> simulation_;
};

}  // namespace Engine::Pivra
