#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "zandortools/Core/DesignPatterns/Singleton.h"
#include "zandortools/Core/DesignPatterns/SingletonAttribute.h"
#include "zandortools/PivraManager/LoadingAdsBackground.h"

namespace ZandorTools::TouchInput {
struct FingerTouch;
}

namespace ZandorTools::PivraManager {

// The single place through which the game shows advertisements. It sits between the screens and
// the publisher SDK's AdvertisementManager: it keeps the ad state the screens react to (banner
// shown, interstitial and rewarded video available, announced once per frame), turns the SDK's
// asynchronous completion into exactly one callback per request, shows a cover
// (LoadingAdsBackground) while an ad plays, shows the banner some seconds after start and can
// show an interstitial on its own after the player has been idle ("auto ads").
//
// Lives on the game scene for the whole run; Instance() never creates one and is null when the
// scene has none (use the helpers of Ads.h, which then behave as "no ads"). Class-wide values are
// reset when the Application is destroyed. Main thread only.
class Advertisement : public ZandorTools::Core::DesignPatterns::Singleton<Advertisement> {
public:
    static constexpr ZandorTools::Core::DesignPatterns::SingletonAttribute singletonAttribute{
        ZandorTools::Core::DesignPatterns::DontDestroyOnLoadMode::Enable,
        ZandorTools::Core::DesignPatterns::MultipleInstanceMode::Ignore,
        ZandorTools::Core::DesignPatterns::AutoCreateMode::Disable,
        ZandorTools::Core::DesignPatterns::DestroyMode::Component};

    Advertisement();

    // Finds the cover, follows touches, starts the delayed banner and auto ads. Called by the
    // game manager after the first level loaded, and at the first enable when
    // m_autoInitAtStart; a second call subscribes and schedules again.
    void Initialize();

    // `callback` runs exactly once, when the game may continue: at once when ads are suppressed
    // or none is available, else when the ad or its cover closes, whichever is first.
    void ShowInterstitial(const std::string& placement, std::function<void()> callback);
    void ShowInterstitial(std::function<void()> callback);  // placement "Undefined"
    // `callback(rewarded)` runs at most once: false at once when no video is available or when
    // the cover is closed first; else with the SDK's answer (true only when watched to the end).
    void ShowRewardedVideo(const std::string& placement, std::function<void(bool)> callback);
    void ShowRewardedVideo(std::function<void(bool)> callback);  // placement "Undefined"
    void ProposeRewardedVideo(const std::string& placement);

    // `force` asks the SDK again even while the banner is announced as shown.
    void ShowBanner(bool force);
    void HideBanner();
    void SetAutoAds(bool value);

    // The current UTC time in whole seconds since 1970-01-01 00:00 UTC.
    static int64_t AdsTime();
    // The banner's height on this device, in screen pixels, while one is displayed.
    static float BannerHeight();
    // Runs `callback` once after `delay` seconds of scaled game time, as a routine of this
    // component (dropped if the component goes first).
    void DelayedCall(float delay, std::function<void()> callback);

    // Debug command: opens the SDK's mediation test screen.
    void ShowAdsIntegration();
    // Called by the remote configuration registry after every fetch.
    static void OnRemoteConfigsUpdatedExample();

    bool IsBannerDisplayed() const { return m_isBannerDisplayed; }
    bool IsRewardedVideoAvailable() const { return m_isRewardedVideoAvailable; }
    bool IsInterstitialAvailable() const { return m_isInterstitialAvailable; }
    bool DebugNoAds() const { return debugNoAds; }

    // On the desktop there is no screen sleep: SetAutoAds only records what it would ask for.
    static bool ScreenSleepPrevented() { return screenSleepPrevented; }

    Engine::Event<> OnBannerDisplayed, OnBannerNotDisplayed, OnInterstitialAvailable,
        OnInterstitialNotAvailable, OnInterstitialShow, OnInterstitialHide,
        OnRewardedVideoAvailable, OnRewardedVideoNotAvailable, OnRewardedShow, OnRewardedHide;

    // --- Settings (scene values; these are the values at construction). ---
    bool m_autoInitAtStart = true;
    // Look up a LoadingAdsBackground among the children (inactive ones too) at initialisation.
    bool m_displayBackgroundForAds = true;
    bool m_showBannerAtStart = true;
    float m_showBannerAtStartDelay = 5.0f;  // seconds of game time
    bool m_autoAdsEnable = false;
    std::string m_autoAdsPlacement = "AutoAds";
    // Minimum seconds between the end of the last ad and an auto ad.
    int m_autoAdsEvery = 30;
    bool debugEnableLog = false;
    // Suppresses banners and interstitials (not rewarded videos).
    bool debugNoAds = false;

    // --- Run-time state. ---
    bool m_isBannerDisplayed = false;   // last announced
    bool m_bIsBannerDisplayed = false;  // last requested
    bool m_isInterstitialAvailable = false;
    bool m_isRewardedVideoAvailable = false;
    bool m_bIsInterstitialAvailable = false;  // last polled from the SDK
    bool m_bIsRewardedVideoAvailable = false;
    Engine::Ref<Advertisements::LoadingAdsBackground> m_loadingAdsBackground;
    bool autoAds = false;
    // Game time (seconds) of the last touch-down or return of focus.
    float autoAdsLastInteraction = 0.0f;
    bool autoAdsDisplayed = false;

    // --- Class-wide values. ---
    // Unix seconds of the end of the last ad.
    static inline int64_t m_lastAdsAt = 0;
    static inline bool autoAdsEnable = true;
    // Seconds of idleness before an auto ad.
    static inline int autoAdsEvery = 30;
    static inline bool autoAdsForceNoSleep = true;
    // Remote minimum seconds between interstitials ("InterEvery"); -1 keeps the SDK's setting.
    static inline int m_interEvery = -1;
    // Puts the class-wide values back to the ones above; runs when the Application is destroyed.
    static void ResetClassWideValues();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void OnTouchDown(const ZandorTools::TouchInput::FingerTouch& touch);
    void SubscribeTouchesWhenReady();
    void UnsubscribeTouches();
    void ApplyBuildType();
    void Log(const std::string& message) const;
    // The four steps of the per-frame update, in their order.
    void AnnounceBanner();
    // Announces a changed availability: copies `polled` into `announced`, logs `kind` +
    // " Available" / " Not Available" and raises the matching event.
    void Announce(bool polled, bool& announced, const char* kind, Engine::Event<>& onAvailable,
                  Engine::Event<>& onNotAvailable);
    void PollInterstitial();
    void PollRewarded();
    void RunAutoAds();
    static float GameTime();

    static inline bool screenSleepPrevented = false;

    bool enabledOnce_ = false;
    // Initialize calls whose touch subscription waits for the touch input to exist.
    int pendingTouchSubscriptions_ = 0;
};

}  // namespace ZandorTools::PivraManager
