/*
 * Wraps the platform's advertisement SDK for the game: it polls what is available every frame,
 * turns changes into events, and shows banners, interstitials and rewarded videos. The first
 * enable can run Initialize, which hooks up touches, starts the ad clock and may schedule a banner
 * and automatic ads. Each Update then compares fresh state with the state last announced, and the
 * show methods work from the announced state. A full-screen ad can finish through the SDK's report
 * or through the loading cover, and both share one callback slot. Banner changes are passed on to
 * the safe areas as a height in pixels.
 */
#include "zandortools/PivraManager/Advertisement.h"

#include <chrono>
#include <memory>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/CalendarClock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/pivra/AdvertisementManager.h"
#include "engine/routine/Routine.h"
#include "zandortools/Core/AppInfo/BuildSetting.h"
#include "zandortools/Lumet/LumetMembers.h"
#include "zandortools/Menus/SafeArea.h"
#include "zandortools/TouchInput/TouchInputHandler.h"
#include "zandortools/TouchInput/TouchManager.h"

namespace ZandorTools::PivraManager {

namespace {

using ZandorTools::Core::AppInfo::BuildSetting;
using ZandorTools::Core::AppInfo::BuildTypes;

constexpr const char* kLogPrefix = "[PivraManager.Advertisement] ";
constexpr const char* kUndefinedPlacement = "Undefined";

// Banner heights in density-independent pixels.
constexpr float kTabletBannerHeight = 90.0f;
constexpr float kPhoneBannerHeight = 50.0f;

Engine::Pivra::AdvertisementManager& Sdk() {
    return Engine::Pivra::AdvertisementManager::Instance();
}

// The callback is taken by value so that the suspended routine owns it; a reference could dangle
// once the caller has returned.
Engine::Routine WaitThenCall(float seconds, std::function<void()> callback) {
    co_await Engine::WaitForSeconds{seconds};
    if (callback) {
        callback();
    }
}

// The class-wide values belong to one run of the application.
const bool kClassWideResetRegistered = [] {
    Engine::Application::RegisterStaticReset(&Advertisement::ResetClassWideValues);
    return true;
}();

}  // namespace

Advertisement::Advertisement() {
    (void)kClassWideResetRegistered;
}

void Advertisement::ResetClassWideValues() {
    m_lastAdsAt = 0;
    autoAdsEnable = true;
    autoAdsEvery = 30;
    autoAdsForceNoSleep = true;
    m_interEvery = -1;
    screenSleepPrevented = false;
}

void Advertisement::Awake() {
    Singleton<Advertisement>::Awake();
    ApplyBuildType();
}

// Overwrites both debug flags from the build type, so values set on the component survive only
// when there is no BuildSetting or its type is outside the table.
void Advertisement::ApplyBuildType() {
    const BuildSetting* settings = BuildSetting::Instance();
    if (settings == nullptr) {
        return;
    }
    switch (settings->BuildType()) {
        case BuildTypes::Development:
            debugEnableLog = true;
            debugNoAds = false;
            break;
        case BuildTypes::UA:
            debugEnableLog = false;
            debugNoAds = true;
            break;
        case BuildTypes::SoftLaunch:
        case BuildTypes::Launch:
            debugEnableLog = false;
            debugNoAds = false;
            break;
        default:
            // A value outside the table leaves both flags as they were.
            break;
    }
}

// Initializes on the first enable at most: disabling and enabling again must not add another touch
// listener or schedule another banner. With m_autoInitAtStart off, the first enable is still used
// up and Initialize is left to the caller.
void Advertisement::OnEnable() {
    if (!enabledOnce_) {
        enabledOnce_ = true;
        if (m_autoInitAtStart) {
            Initialize();
        }
    }
}

void Advertisement::Initialize() {
    if (m_displayBackgroundForAds) {
        m_loadingAdsBackground =
            Owner().GetComponentInChildren<Advertisements::LoadingAdsBackground>(true);
    }
    // Counted rather than subscribed here, because the touch handler may not exist yet; Update
    // retries until it does.
    ++pendingTouchSubscriptions_;
    SubscribeTouchesWhenReady();
    // Starting the clock now makes the first automatic ad wait a full interval, as if one had just
    // been shown.
    m_lastAdsAt = AdsTime();
    if (m_showBannerAtStart) {
        DelayedCall(m_showBannerAtStartDelay, [this] { ShowBanner(false); });
    }
    if (m_autoAdsEnable) {
        SetAutoAds(true);
    }
}

void Advertisement::OnDestroy() {
    UnsubscribeTouches();
    Singleton<Advertisement>::OnDestroy();
}

void Advertisement::SubscribeTouchesWhenReady() {
    using TouchInput::TouchInputHandler;
    if (pendingTouchSubscriptions_ == 0) {
        return;
    }
    // The touch manager is built once, from the handler registered at that moment: building it
    // before the scene's handler woke would lose the handler's settings, so wait for either.
    if (TouchInputHandler::INSTANCE() == nullptr &&
        TouchInputHandler::ExistingTouchManager() == nullptr) {
        return;
    }
    TouchInput::TouchManager& touches = TouchInputHandler::TOUCH_MANAGER();
    for (; pendingTouchSubscriptions_ > 0; --pendingTouchSubscriptions_) {
        touches.OnTouchDown.AddListener(this, &Advertisement::OnTouchDown);
    }
}

// Works on an existing touch manager only, so tearing down does not build a new one.
void Advertisement::UnsubscribeTouches() {
    if (TouchInput::TouchManager* touches = TouchInput::TouchInputHandler::ExistingTouchManager()) {
        // Initialize may have run more than once.
        while (touches->OnTouchDown.RemoveListener(this, &Advertisement::OnTouchDown)) {
        }
    }
}

void Advertisement::OnTouchDown(const TouchInput::FingerTouch& touch) {
    (void)touch;
    autoAdsLastInteraction = GameTime();
}

void Advertisement::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        autoAdsLastInteraction = GameTime();
    }
}

float Advertisement::GameTime() {
    return static_cast<float>(Engine::Time::GameTime());
}

void Advertisement::Log(const std::string& message) const {
    if (debugEnableLog) {
        Engine::Log::Info(kLogPrefix + message);
    }
}

// Availability is polled before RunAutoAds, so an automatic ad is decided on this frame's state
// and not on the previous one.
void Advertisement::Update() {
    SubscribeTouchesWhenReady();
    AnnounceBanner();
    PollInterstitial();
    PollRewarded();
    RunAutoAds();
}

// Density times the nominal height gives pixels: a phone with density 3 yields 3 * 50 = 150. This
// is the unit SafeArea expects.
float Advertisement::BannerHeight() {
    const Engine::IDeviceInfo& device = Engine::Platform::Device();
    return device.ScreenDensity() * (device.IsTablet() ? kTabletBannerHeight : kPhoneBannerHeight);
}

// m_bIsBannerDisplayed is what ShowBanner and HideBanner asked for, m_isBannerDisplayed what
// listeners were last told. Listeners run before the safe areas are marked; hiding sends height 0,
// which gives the strip back unless one is reserved.
void Advertisement::AnnounceBanner() {
    if (m_bIsBannerDisplayed == m_isBannerDisplayed) {
        return;
    }
    m_isBannerDisplayed = m_bIsBannerDisplayed;
    float height = 0.0f;
    if (m_isBannerDisplayed) {
        Log("[Banner] Shown");
        OnBannerDisplayed.Invoke();
        height = BannerHeight();
    } else {
        Log("[Banner] Hidden");
        OnBannerNotDisplayed.Invoke();
    }
    Menus::SafeArea::AdsHeightChanged(height);
}

void Advertisement::Announce(bool polled, bool& announced, const char* kind,
                             Engine::Event<>& onAvailable, Engine::Event<>& onNotAvailable) {
    if (polled == announced) {
        return;
    }
    // Stored before the event is raised, so a listener that asks for an ad at once already sees
    // the new state.
    announced = polled;
    Log(std::string(kind) + (announced ? " Available" : " Not Available"));
    (announced ? onAvailable : onNotAvailable).Invoke();
}

void Advertisement::PollInterstitial() {
    m_bIsInterstitialAvailable = Sdk().IsInterstitialAvailable();
    Announce(m_bIsInterstitialAvailable, m_isInterstitialAvailable, "[Interstitial]",
             OnInterstitialAvailable, OnInterstitialNotAvailable);
}

void Advertisement::PollRewarded() {
    m_bIsRewardedVideoAvailable = Sdk().IsRewardedVideoAvailable();
    Announce(m_bIsRewardedVideoAvailable, m_isRewardedVideoAvailable, "[Rewarded]",
             OnRewardedVideoAvailable, OnRewardedVideoNotAvailable);
}

// Starts an interstitial when the player has been idle long enough and the last ad is old enough.
// Both the class-wide switch autoAdsEnable and autoAds, set by SetAutoAds, must be on, and no
// automatic ad may still be waiting for its callback.
void Advertisement::RunAutoAds() {
    if (!autoAdsEnable || !autoAds || autoAdsDisplayed || !m_isInterstitialAvailable) {
        return;
    }
    // Idle time runs on the game clock: with the default of 30, a touch at 100 s holds ads back
    // until the clock is past 130 s.
    if (!(GameTime() > autoAdsLastInteraction + static_cast<float>(autoAdsEvery))) {
        return;
    }
    // Time since the last ad runs on the calendar clock in whole seconds, and the comparison is
    // strict: with an interval of 60 and an ad at 1000, 1060 is still too early and 1061 passes.
    if (!(m_lastAdsAt + m_autoAdsEvery < AdsTime())) {
        return;
    }
    // Must be set before the call: with debugNoAds the callback runs before ShowInterstitial
    // returns, and setting the flag afterwards would block automatic ads for good.
    autoAdsDisplayed = true;
    Engine::Ref<Advertisement> self(this);
    ShowInterstitial(m_autoAdsPlacement, [self] {
        if (Advertisement* advertisement = self.Get()) {
            advertisement->autoAdsDisplayed = false;
            advertisement->autoAdsLastInteraction = GameTime();
        }
    });
}

// Calls back immediately when no ad can be shown, so callers can continue their flow from the
// callback in either case. An empty callback is accepted.
void Advertisement::ShowInterstitial(const std::string& placement, std::function<void()> callback) {
    if (debugNoAds || !m_isInterstitialAvailable) {
        if (callback) {
            callback();
        }
        return;
    }
    Log("[Interstitial] Show -> PLACEMENT " + placement);
    // Held until the first of the SDK's report and the cover's close button.
    auto held = std::make_shared<std::function<void()>>(std::move(callback));
    Engine::Ref<Advertisement> self(this);
    Sdk().ShowInterstitial(placement, [self, held, placement](bool shown) {
        (void)shown;
        // The component may be gone by the time the SDK reports. The caller's callback is still
        // run then, while the log, the clock, the event and the cover are skipped.
        Advertisement* advertisement = self.Get();
        if (advertisement != nullptr) {
            advertisement->Log("[Interstitial] Completed -> PLACEMENT " + placement);
            m_lastAdsAt = AdsTime();
            advertisement->OnInterstitialHide.Invoke();
        }
        if (*held) {
            // Emptying the slot before the call makes the callback run once, even if it leads back
            // here or the other path fires later.
            const std::function<void()> call = std::exchange(*held, {});
            call();
        }
        if (advertisement != nullptr) {
            if (auto* cover = advertisement->m_loadingAdsBackground.Get()) {
                cover->Deactivate();
            }
        }
    });
    if (auto* cover = m_loadingAdsBackground.Get()) {
        cover->Activate([held] {
            if (*held) {
                const std::function<void()> call = std::exchange(*held, {});
                call();
            }
        });
    }
    OnInterstitialShow.Invoke();
}

void Advertisement::ShowInterstitial(std::function<void()> callback) {
    ShowInterstitial(kUndefinedPlacement, std::move(callback));
}

// Follows the same path as ShowInterstitial, with a result: false when no video is available or
// the cover ends the wait first, otherwise what the SDK reports. The first answer empties the
// slot, so a later one does not reach the caller.
void Advertisement::ShowRewardedVideo(const std::string& placement,
                                      std::function<void(bool)> callback) {
    if (!m_isRewardedVideoAvailable) {
        if (callback) {
            callback(false);
        }
        return;
    }
    Log("[Rewarded] Show -> PLACEMENT " + placement);
    auto held = std::make_shared<std::function<void(bool)>>(std::move(callback));
    Engine::Ref<Advertisement> self(this);
    Sdk().ShowRewardedVideo(placement, [self, held, placement](bool rewarded) {
        Advertisement* advertisement = self.Get();
        if (advertisement != nullptr) {
            advertisement->Log((rewarded ? "[Rewarded] Completed -> PLACEMENT "
                                         : "[Rewarded] Cancelled -> PLACEMENT ") +
                               placement);
            // Rewarded videos move the same clock as interstitials, so watching one also postpones
            // the next automatic ad.
            m_lastAdsAt = AdsTime();
            advertisement->OnRewardedHide.Invoke();
        }
        if (*held) {
            const std::function<void(bool)> call = std::exchange(*held, {});
            call(rewarded);
        }
        if (advertisement != nullptr) {
            if (auto* cover = advertisement->m_loadingAdsBackground.Get()) {
                cover->Deactivate();
            }
        }
    });
    if (auto* cover = m_loadingAdsBackground.Get()) {
        cover->Activate([held] {
            if (*held) {
                const std::function<void(bool)> call = std::exchange(*held, {});
                call(false);
            }
        });
    }
    OnRewardedShow.Invoke();
}

void Advertisement::ShowRewardedVideo(std::function<void(bool)> callback) {
    ShowRewardedVideo(kUndefinedPlacement, std::move(callback));
}

void Advertisement::ProposeRewardedVideo(const std::string& placement) {
    Log("[Rewarded] Propose -> PLACEMENT " + placement);
    Sdk().NotifyRewardedOpportunity(placement);
}

// Records the request and leaves the event and the safe area height to the next Update. With
// force, a banner already displayed is requested from the SDK again, but no second event follows
// because the flag does not change.
void Advertisement::ShowBanner(bool force) {
    if (debugNoAds || (m_isBannerDisplayed && !force)) {
        return;
    }
    Log("[Banner] Show");
    Sdk().ShowBanner();
    m_bIsBannerDisplayed = true;
}

void Advertisement::HideBanner() {
    if (debugNoAds || !m_isBannerDisplayed) {
        return;
    }
    Log("[Banner] Hide");
    Sdk().HideBanner();
    m_bIsBannerDisplayed = false;
}

// Turning automatic ads on restarts the idle wait, so no ad appears right after the call. Turning
// them off always releases the sleep flag, whatever autoAdsForceNoSleep says.
void Advertisement::SetAutoAds(bool value) {
    autoAds = value;
    if (!value) {
        screenSleepPrevented = false;
        return;
    }
    autoAdsLastInteraction = GameTime();
    if (autoAdsForceNoSleep) {
        screenSleepPrevented = true;
    }
}

// Calendar seconds rather than game time, so the spacing between ads does not depend on the time
// scale.
int64_t Advertisement::AdsTime() {
    const auto sinceEpoch = Engine::CalendarClock::Now().time_since_epoch();
    return static_cast<int64_t>(
        std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count());
}

void Advertisement::DelayedCall(float delay, std::function<void()> callback) {
    StartRoutine(WaitThenCall(delay, std::move(callback)));
}

void Advertisement::ShowAdsIntegration() {
    Sdk().ShowTestSuite();
}

void Advertisement::OnRemoteConfigsUpdatedExample() {
    Engine::Log::Info("OnRemoteConfigsUpdatedExample Called");
    // A negative m_interEvery, the reset value being -1, means no delay was configured and the SDK
    // keeps its own; 0 is passed on.
    if (m_interEvery >= 0 && Engine::Application::CurrentOrNull() != nullptr) {
        Sdk().SetInterstitialDelay(m_interEvery);
    }
}

}  // namespace ZandorTools::PivraManager

namespace {

// What the debug inspector shows of the advertisement wrapper.
const ZandorTools::Lumet::LumetMarks<ZandorTools::PivraManager::Advertisement> lumetMarks(
    [](auto& marks) {
        marks.Method("ShowAdsIntegration",
                     &ZandorTools::PivraManager::Advertisement::ShowAdsIntegration);
    });

}  // namespace
