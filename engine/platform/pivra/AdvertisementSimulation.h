#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/math/Random.h"
#include "engine/platform/pivra/AdKind.h"
#include "engine/platform/pivra/AdvertisementManager.h"
#include "engine/platform/pivra/HouseAdOverlay.h"
#include "engine/platform/pivra/PublisherSdkSettings.h"

namespace Engine::Pivra {

// The state behind AdvertisementManager: per ad kind a load that ends after the load delay and
// succeeds with the kind's fill, the ad on screen with its countdown, the banner strip and the
// mediation test screen.
//
// Time is real (unscaled) engine time, read in Tick() once per frame. Random draws come from a
// stream of its own, seeded from the engine's random source when the SDK is created without
// drawing from it, so ads never shift the game's random sequence. Every completion callback is
// posted to the MainThreadDispatcher (guarded by this object's lifetime), so it runs on a later
// frame. Main thread only.
class AdvertisementSimulation : public std::enable_shared_from_this<AdvertisementSimulation> {
public:
    AdvertisementSimulation();

    // Once per frame, before the UI handles this frame's taps.
    void Tick();

    void Configure(const PublisherSdkSettings& settings);
    const PublisherSdkSettings& Settings() const { return settings_; }

    bool IsAvailable(AdKind kind) const;
    void ShowBanner(std::function<void()> onDone);
    void HideBanner();
    void Show(AdKind kind, const std::string& placement, std::function<void(bool)> onDone);
    void NotifyRewardedOpportunity();
    void SetInterstitialDelay(int seconds);
    void ShowTestSuite();

    bool IsAdShowing() const { return shown_.has_value(); }
    AdKind ShowingAdKind() const { return shown_ ? shown_->kind : AdKind::None; }
    std::string ShowingPlacement() const { return shown_ ? shown_->placement : std::string(); }
    int SecondsLeft() const;
    bool CanCloseAd() const;
    Ref<Button> AdCloseButton() const;
    bool IsBannerShowing() const { return banner_.IsOpen(); }
    bool IsTestSuiteShowing() const { return testSuite_.IsOpen(); }
    Ref<Button> TestSuiteCloseButton() const { return testSuite_.GetButton(); }
    const AdvertisementCounters& Counters() const { return counters_; }
    double Now() const;

private:
    struct Load {
        bool available = false;
        bool loading = false;
        bool lastAttemptFailed = false;
        double endsAt = 0.0;
    };
    struct ShownAd {
        // Declared, so that std::optional sees it default-constructible while the enclosing
        // class is still incomplete (clang checks it there).
        ShownAd();
        AdKind kind = AdKind::None;
        std::string placement;
        double startedAt = 0.0;
        double length = 0.0;
        double closableAt = 0.0;
        std::function<void(bool)> onDone;
        HouseAdOverlay overlay;
        ListenerToken closeToken;
    };

    Load& LoadOf(AdKind kind);
    const Load& LoadOf(AdKind kind) const;
    float FillOf(AdKind kind) const;
    void StartLoad(AdKind kind);
    void AdvanceLoad(AdKind kind);
    // True with probability `p` (no draw for 0 or 1).
    bool Chance(float p);
    void Answer(std::function<void(bool)> onDone, bool value);
    void Answer(std::function<void()> onDone);
    void Refuse(AdKind kind, std::function<void(bool)> onDone);
    void UpdateShownAd();
    void CloseShownAd();
    void UpdateBanner();
    void UpdateTestSuite();
    enum class LoadState { Loading, Ready, NoFill, OnScreen, SwitchedOff };
    LoadState LoadStateCode(AdKind kind) const;
    // What the test screen lists, to rewrite it only when something changed.
    struct TestSuiteSnapshot {
        LoadState interstitial = LoadState::Loading;
        LoadState rewarded = LoadState::Loading;
        LoadState banner = LoadState::Loading;
        int interstitialsShown = 0;
        int rewardedShown = 0;
        bool operator==(const TestSuiteSnapshot&) const = default;
    };
    const char* LoadStateText(AdKind kind) const;

    PublisherSdkSettings settings_;
    RandomSource random_;
    double origin_ = 0.0;
    Load interstitial_;
    Load rewarded_;
    Load bannerLoad_;
    int interstitialDelaySeconds_ = 0;
    std::optional<double> lastInterstitialEndedAt_;
    std::optional<ShownAd> shown_;
    bool bannerWanted_ = false;
    HouseAdOverlay banner_;
    HouseAdOverlay testSuite_;
    ListenerToken testSuiteCloseToken_;
    std::optional<TestSuiteSnapshot> testSuiteShown_;
    AdvertisementCounters counters_;
    int lastShownSeconds_ = -1;
};

}  // namespace Engine::Pivra
