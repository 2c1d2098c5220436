/*
 * Simulates an ad SDK: each kind of ad loads on a timer, may fail by a random roll, and is shown
 * as an overlay. Tick drives everything that depends on time, moving the loads on first and then
 * refreshing the full-screen ad, the banner and the test screen from the result. Show either
 * refuses a request or fills shown_, which lasts until CloseShownAd settles the outcome and starts
 * the next load. Callers get their results through Answer, which posts to MainThreadDispatcher, so
 * no callback runs inside the request itself.
 */
#include "engine/platform/pivra/AdvertisementSimulation.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"

namespace Engine::Pivra {

namespace {

// Bits mixed into the engine's random state to pick the SDK's own stream.
constexpr uint64_t kStreamSalt = 0x61647320736b2121ULL;

// The banner strip is 50 density-independent pixels high on a phone and 90 on a tablet; the
// overlay is told the fraction of the screen that makes.
float BannerHeightFraction() {
    // Density-independent pixels times density gives pixels, and dividing by the height gives the
    // fraction: a phone with density 2 and height 2000 gets 50 * 2 / 2000 = 0.05. A height of at
    // least 1 keeps the division defined.
    const IDeviceInfo& device = Platform::Device();
    const float height = static_cast<float>(std::max(device.ScreenHeight(), 1));
    const float dips = device.IsTablet() ? 90.0f : 50.0f;
    return std::clamp(dips * device.ScreenDensity() / height, 0.0f, 1.0f);
}

}  // namespace

AdvertisementSimulation::ShownAd::ShownAd() = default;

AdvertisementSimulation::AdvertisementSimulation() {
    const RandomState engine = Random::State();
    // Ad rolls draw from random_, not from the engine's generator, so they do not shift the game's
    // own random sequence. The shifted salt has a clear lowest bit, which leaves the lowest bit of
    // the increment as it was.
    random_.Seed(engine.state ^ kStreamSalt, engine.increment ^ (kStreamSalt << 1U));
    // Set before the loads start, because StartLoad computes its end time from Now(), which counts
    // from this origin.
    origin_ = Time::UnscaledTime();
    interstitialDelaySeconds_ = settings_.interstitialMinimumDelaySeconds;
    StartLoad(AdKind::Interstitial);
    StartLoad(AdKind::RewardedVideo);
    StartLoad(AdKind::Banner);
}

double AdvertisementSimulation::Now() const {
    return Time::UnscaledTime() - origin_;
}

void AdvertisementSimulation::Configure(const PublisherSdkSettings& settings) {
    settings_ = settings;
    // This also overrides a delay set earlier through SetInterstitialDelay.
    interstitialDelaySeconds_ = std::max(settings.interstitialMinimumDelaySeconds, 0);
    // A load under way ends no later than the new delay from now, so a test that shortens the
    // delay right after start does not wait for the default one.
    for (AdKind kind : {AdKind::Interstitial, AdKind::RewardedVideo, AdKind::Banner}) {
        Load& load = LoadOf(kind);
        if (!load.available && load.loading) {
            // Taking the minimum means the wait can only get shorter. At time 1 with a load due at
            // 3, a new delay of 0.5 moves the end to 1.5, while a delay of 10 leaves it at 3.
            load.endsAt =
                std::min(load.endsAt,
                         Now() + static_cast<double>(std::max(settings.loadDelaySeconds, 0.0f)));
        }
    }
}

AdvertisementSimulation::Load& AdvertisementSimulation::LoadOf(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return interstitial_;
        case AdKind::RewardedVideo:
            return rewarded_;
        // Every kind other than the two full-screen ones, None included, gets the banner's load;
        // FillOf falls back the same way.
        default:
            return bannerLoad_;
    }
}

const AdvertisementSimulation::Load& AdvertisementSimulation::LoadOf(AdKind kind) const {
    return const_cast<AdvertisementSimulation*>(this)->LoadOf(kind);
}

float AdvertisementSimulation::FillOf(AdKind kind) const {
    switch (kind) {
        case AdKind::Interstitial:
            return settings_.interstitialFill;
        case AdKind::RewardedVideo:
            return settings_.rewardedFill;
        default:
            return settings_.bannerFill;
    }
}

void AdvertisementSimulation::StartLoad(AdKind kind) {
    Load& load = LoadOf(kind);
    // lastAttemptFailed is left alone here, so a retry after a failed load still reports no fill
    // until an attempt succeeds.
    load.available = false;
    load.loading = true;
    load.endsAt = Now() + static_cast<double>(std::max(settings_.loadDelaySeconds, 0.0f));
}

void AdvertisementSimulation::AdvanceLoad(AdKind kind) {
    Load& load = LoadOf(kind);
    // The small tolerance keeps rounding in the clock subtraction from holding a load back one
    // more frame. A finished load has loading false and stays untouched until StartLoad runs
    // again.
    if (!load.loading || Now() + 1e-9 < load.endsAt) {
        return;
    }
    load.loading = false;
    // One roll per finished wait, so even a load delay of 0 gives at most one attempt per Tick.
    if (Chance(FillOf(kind))) {
        load.available = true;
        load.lastAttemptFailed = false;
    } else {
        // No fill: try again after another delay.
        load.lastAttemptFailed = true;
        StartLoad(kind);
        load.lastAttemptFailed = true;
    }
}

bool AdvertisementSimulation::Chance(float p) {
    // Written as a negated comparison so that NaN counts as no chance. Rates of 0 and 1 return
    // without drawing a number, so they leave the random sequence where it was.
    if (!(p > 0.0f)) {
        return false;
    }
    if (p >= 1.0f) {
        return true;
    }
    return random_.Value() < p;
}

void AdvertisementSimulation::Tick() {
    AdvanceLoad(AdKind::Interstitial);
    AdvanceLoad(AdKind::RewardedVideo);
    AdvanceLoad(AdKind::Banner);
    UpdateShownAd();
    UpdateBanner();
    UpdateTestSuite();
}

bool AdvertisementSimulation::IsAvailable(AdKind kind) const {
    // The one loaded ad is on screen while it shows, so nothing else of that kind is ready.
    return LoadOf(kind).available && ShowingAdKind() != kind;
}

void AdvertisementSimulation::Answer(std::function<void(bool)> onDone, bool value) {
    if (!onDone) {
        return;
    }
    // The weak pointer ties the posted callback to this object's lifetime. It requires the
    // simulation to be owned by a shared_ptr; otherwise weak_from_this() is empty.
    MainThreadDispatcher::Post(weak_from_this(),
                               [callback = std::move(onDone), value] { callback(value); });
}

void AdvertisementSimulation::Answer(std::function<void()> onDone) {
    if (!onDone) {
        return;
    }
    MainThreadDispatcher::Post(weak_from_this(), std::move(onDone));
}

void AdvertisementSimulation::Refuse(AdKind kind, std::function<void(bool)> onDone) {
    if (kind == AdKind::Interstitial) {
        ++counters_.interstitialsRefused;
    } else {
        ++counters_.rewardedCancelled;
    }
    Answer(std::move(onDone), false);
}

void AdvertisementSimulation::ShowBanner(std::function<void()> onDone) {
    ++counters_.bannerRequests;
    // The wish is remembered, so a banner still loading opens from a later Tick. While banners are
    // disabled the request is counted and answered but not remembered, so enabling them afterwards
    // needs a new ShowBanner.
    bannerWanted_ = settings_.bannerEnabled;
    UpdateBanner();
    Answer(std::move(onDone));
}

void AdvertisementSimulation::HideBanner() {
    // The loaded banner is kept, so a later ShowBanner can open the strip at once.
    bannerWanted_ = false;
    UpdateBanner();
}

void AdvertisementSimulation::UpdateBanner() {
    const bool visible = bannerWanted_ && settings_.bannerEnabled && bannerLoad_.available;
    // The overlay is touched only when visibility changes, which makes this cheap to call every
    // frame and harmless to call twice.
    if (visible == banner_.IsOpen()) {
        return;
    }
    if (!visible) {
        banner_.Close();
        return;
    }
    HouseAdLook look;
    look.objectName = "HouseAdBanner";
    look.title = "Your ad here - banner";
    look.panelColor = Color(0.15f, 0.35f, 0.75f, 1.0f);
    look.sortingOrder = HouseAdOverlay::BannerSortingOrder;
    banner_.OpenStrip(look, BannerHeightFraction());
}

void AdvertisementSimulation::Show(AdKind kind, const std::string& placement,
                                   std::function<void(bool)> onDone) {
    // The order of the checks matters: the failure roll comes last, so a request refused for any
    // earlier reason neither draws a random number nor uses up a loaded ad.
    if (shown_) {
        Log::Warning("Publisher SDK: an ad is already on screen; " + placement + " is not shown");
        Refuse(kind, std::move(onDone));
        return;
    }
    Load& load = LoadOf(kind);
    if (!load.available) {
        Refuse(kind, std::move(onDone));
        return;
    }
    // The delay runs from the moment the last interstitial was closed, not shown. With a delay of
    // 30 and a close at 100, a request at 129 is refused and one at 130 goes on. Before the first
    // close there is no end time, so nothing is held back.
    if (kind == AdKind::Interstitial && interstitialDelaySeconds_ > 0 && lastInterstitialEndedAt_ &&
        Now() - *lastInterstitialEndedAt_ < static_cast<double>(interstitialDelaySeconds_)) {
        // Too soon after the last interstitial: the loaded one stays for later.
        Refuse(kind, std::move(onDone));
        return;
    }
    if (Chance(settings_.showFailureRate)) {
        // A failed show uses the loaded ad up; the next one loads from scratch.
        StartLoad(kind);
        Refuse(kind, std::move(onDone));
        return;
    }

    const bool interstitial = kind == AdKind::Interstitial;
    // The load stays marked available while the ad is up; IsAvailable and LoadStateCode therefore
    // look at the shown ad too, and CloseShownAd starts the replacement.
    ShownAd& ad = shown_.emplace();
    ad.kind = kind;
    ad.placement = placement;
    ad.startedAt = Now();
    ad.length = static_cast<double>(std::max(
        interstitial ? settings_.interstitialLengthSeconds : settings_.rewardedLengthSeconds,
        0.0f));
    const float closable =
        interstitial ? std::clamp(settings_.interstitialClosableAfter, 0.0f, 1.0f) : 0.0f;
    // An interstitial started at 10 with length 5 and a fraction of 0.6 can be closed from 13. A
    // rewarded video can be closed at once, but closing it early forfeits the reward.
    ad.closableAt = ad.startedAt + ad.length * static_cast<double>(closable);
    ad.onDone = std::move(onDone);

    HouseAdLook look;
    look.objectName = interstitial ? "HouseAdInterstitial" : "HouseAdRewardedVideo";
    look.title = interstitial ? "Sponsored" : "Rewarded video";
    look.message = interstitial ? "A word from our sponsors. The game goes on in a moment."
                                : "Watch to the end to earn your reward.";
    look.panelColor =
        interstitial ? Color(0.55f, 0.20f, 0.60f, 1.0f) : Color(0.10f, 0.55f, 0.35f, 1.0f);
    look.sortingOrder = HouseAdOverlay::AdSortingOrder;
    ad.overlay.OpenFullScreen(look);
    if (Button* button = ad.overlay.GetButton().Get()) {
        ad.closeToken = button->OnClick().AddListener([this] { CloseShownAd(); });
    }
    if (interstitial) {
        ++counters_.interstitialsShown;
    } else {
        ++counters_.rewardedShown;
    }
    // SecondsLeft never returns a negative number, so -1 forces the countdown text to be written
    // for the new ad, even if the previous one ended on the same second.
    lastShownSeconds_ = -1;
    UpdateShownAd();
}

int AdvertisementSimulation::SecondsLeft() const {
    if (!shown_) {
        return 0;
    }
    const double left = shown_->startedAt + shown_->length - Now();
    // Rounds up, so 4.2 seconds left reads 5 and 0 appears only when the time is over. The
    // tolerance matches the one in CanCloseAd and stops a remainder just above 3 from reading 4.
    return left > 0.0 ? static_cast<int>(std::ceil(left - 1e-9)) : 0;
}

bool AdvertisementSimulation::CanCloseAd() const {
    return shown_ && Now() + 1e-9 >= shown_->closableAt;
}

Ref<Button> AdvertisementSimulation::AdCloseButton() const {
    return shown_ ? shown_->overlay.GetButton() : Ref<Button>();
}

void AdvertisementSimulation::UpdateShownAd() {
    if (!shown_) {
        return;
    }
    shown_->overlay.ButtonUsable(CanCloseAd());
    const int seconds = SecondsLeft();
    if (seconds == lastShownSeconds_) {
        return;
    }
    lastShownSeconds_ = seconds;
    if (shown_->kind == AdKind::Interstitial) {
        shown_->overlay.Countdown(seconds > 0 ? "Ad ends in " + std::to_string(seconds) + " s"
                                              : "Tap Close to continue");
    } else {
        shown_->overlay.Countdown(seconds > 0 ? "Reward in " + std::to_string(seconds) + " s"
                                              : "Reward earned - tap Close");
    }
}

void AdvertisementSimulation::CloseShownAd() {
    // Checked again here, so a press that comes too early has no effect whatever state the button
    // is in.
    if (!shown_ || !CanCloseAd()) {
        return;
    }
    const AdKind kind = shown_->kind;
    // Must be read before shown_ is reset, since SecondsLeft returns 0 without an ad and every
    // video would then count as watched. A 15 second video closed after 14.2 seconds still has 1
    // on the countdown and is cancelled.
    const bool watchedToTheEnd = SecondsLeft() == 0;
    std::function<void(bool)> onDone = std::move(shown_->onDone);
    // The listener that runs this is owned by the button: the overlay is only scheduled for
    // destruction, so the button outlives this call.
    shown_.reset();
    if (kind == AdKind::Interstitial) {
        ++counters_.interstitialsCompleted;
        lastInterstitialEndedAt_ = Now();
        Answer(std::move(onDone), true);
    } else if (watchedToTheEnd) {
        ++counters_.rewardedCompleted;
        Answer(std::move(onDone), true);
    } else {
        ++counters_.rewardedCancelled;
        Answer(std::move(onDone), false);
    }
    StartLoad(kind);
}

void AdvertisementSimulation::NotifyRewardedOpportunity() {
    ++counters_.rewardedOpportunities;
}

void AdvertisementSimulation::SetInterstitialDelay(int seconds) {
    interstitialDelaySeconds_ = std::max(seconds, 0);
}

AdvertisementSimulation::LoadState AdvertisementSimulation::LoadStateCode(AdKind kind) const {
    if (kind == AdKind::Banner && !settings_.bannerEnabled) {
        return LoadState::SwitchedOff;
    }
    // Tested before availability, because an ad on screen still has its load marked available and
    // would otherwise read as ready.
    if (ShowingAdKind() == kind || (kind == AdKind::Banner && banner_.IsOpen())) {
        return LoadState::OnScreen;
    }
    const Load& load = LoadOf(kind);
    if (load.available) {
        return LoadState::Ready;
    }
    return load.lastAttemptFailed ? LoadState::NoFill : LoadState::Loading;
}

const char* AdvertisementSimulation::LoadStateText(AdKind kind) const {
    switch (LoadStateCode(kind)) {
        case LoadState::SwitchedOff:
            return "switched off";
        case LoadState::OnScreen:
            return "on screen";
        case LoadState::Ready:
            return "ready";
        case LoadState::NoFill:
            return "no fill, retrying";
        case LoadState::Loading:
            break;
    }
    return "loading";
}

void AdvertisementSimulation::ShowTestSuite() {
    if (testSuite_.IsOpen()) {
        return;
    }
    HouseAdLook look;
    look.objectName = "AdTestScreen";
    look.title = "Ad test screen";
    look.panelColor = Color(0.20f, 0.22f, 0.26f, 1.0f);
    look.sortingOrder = HouseAdOverlay::SystemSortingOrder;
    testSuite_.OpenFullScreen(look);
    // The newly opened overlay has no message yet. Without forgetting the old snapshot, an
    // unchanged state would make UpdateTestSuite skip writing the text.
    testSuiteShown_.reset();
    if (Button* button = testSuite_.GetButton().Get()) {
        testSuiteCloseToken_ = button->OnClick().AddListener([this] { testSuite_.Close(); });
    }
    UpdateTestSuite();
}

void AdvertisementSimulation::UpdateTestSuite() {
    if (!testSuite_.IsOpen()) {
        return;
    }
    // Rewritten only when something it lists has changed.
    const TestSuiteSnapshot snapshot{
        LoadStateCode(AdKind::Interstitial), LoadStateCode(AdKind::RewardedVideo),
        LoadStateCode(AdKind::Banner), counters_.interstitialsShown, counters_.rewardedShown};
    if (testSuiteShown_ && *testSuiteShown_ == snapshot) {
        return;
    }
    testSuiteShown_ = snapshot;
    std::string text;
    for (AdKind kind : {AdKind::Interstitial, AdKind::RewardedVideo, AdKind::Banner}) {
        text += AdKindName(kind);
        text += ": ";
        text += LoadStateText(kind);
        text += '\n';
    }
    text += "Interstitials shown: " + std::to_string(counters_.interstitialsShown) +
            ", rewarded videos shown: " + std::to_string(counters_.rewardedShown);
    testSuite_.Message(text);
}

}  // namespace Engine::Pivra
