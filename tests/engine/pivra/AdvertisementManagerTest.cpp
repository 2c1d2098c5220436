/*
 * Drives a simulated advertising SDK through loading, showing and closing its ads, and checks what
 * it reports at each stage. Scripted settings fix the load delay and the ad lengths, and the
 * fixture's clock moves time on, so availability can be checked just before and just after a
 * limit. A show request is answered through a callback on a later frame, so the tests look once
 * straight after the call and again after a frame. The last tests create their own applications to
 * check that the SDK's state ends with its application and that its random fills depend on the
 * seed.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Random.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/platform/pivra/HouseAdOverlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "tests/engine/pivra/PivraTestSupport.h"

namespace {

using Engine::Pivra::AdKind;
using PivraTesting::Answer;
using PivraTesting::PivraTest;

class AdvertisementManagerTest : public PivraTest {
protected:
    // Lets the scripted 0.5 s loads finish.
    void LoadAll() { Seconds(0.6); }

    // The text of the overlay label `name` beside `button` on its panel.
    static std::string OverlayText(const Engine::Ref<Engine::Button>& button, const char* name) {
        // The labels are siblings of the button, so the search goes through the children of its
        // parent. It compares exact names and gives an empty string when none matches; a match
        // must carry a Text component.
        Engine::Transform* root = button->GetTransform().Parent();
        for (Engine::Transform* child : root->Children()) {
            if (child->Owner().Name() == name) {
                return child->Owner().GetComponent<Engine::Text>()->GetText();
            }
        }
        return {};
    }
};

TEST_F(AdvertisementManagerTest, AdsBecomeAvailableOnlyAfterTheLoadDelay) {
    Seconds(0.45);
    EXPECT_FALSE(Sdk().IsInterstitialAvailable());
    EXPECT_FALSE(Sdk().IsRewardedVideoAvailable());
    // 0.45 s is just short of the 0.5 s load and 0.55 s just past it, so the two readings enclose
    // the delay.
    Seconds(0.1);
    EXPECT_TRUE(Sdk().IsInterstitialAvailable());
    EXPECT_TRUE(Sdk().IsRewardedVideoAvailable());
}

TEST_F(AdvertisementManagerTest, NoFillNeverMakesAnAdAvailable) {
    Engine::Pivra::PublisherSdkSettings settings = PivraTesting::ScriptedSettings();
    settings.interstitialFill = 0.0f;
    settings.rewardedFill = 0.0f;
    Sdk().Configure(settings);
    // Long enough for many loads of 0.5 s, so repeated attempts must not make an ad appear either.
    Seconds(60.0);
    EXPECT_FALSE(Sdk().IsInterstitialAvailable());
    EXPECT_FALSE(Sdk().IsRewardedVideoAvailable());
    Answer answer;
    Sdk().ShowRewardedVideo("Revive", answer.Callback());
    Frames(1);
    // Without an ad the request is still answered, with false, so a caller waiting for its
    // callback is not left hanging.
    EXPECT_EQ(answer.value, false);
    EXPECT_FALSE(Sdk().IsAdShowing());
}

TEST_F(AdvertisementManagerTest, PartialFillDrawsFromItsOwnStreamAndLeavesTheGameSequenceAlone) {
    Engine::Pivra::PublisherSdkSettings settings = PivraTesting::ScriptedSettings();
    settings.interstitialFill = 0.5f;
    settings.rewardedFill = 0.5f;
    Sdk().Configure(settings);
    // Taken after Configure, so the comparison covers the draws made while ads load during the 30
    // seconds.
    const Engine::RandomState before = Engine::Random::State();
    Seconds(30.0);
    EXPECT_EQ(Engine::Random::State(), before);
}

// Every request is answered once, on a later frame, never inside the call.
struct RefusalCase {
    const char* name;
    AdKind kind;
    // A rate of 1 makes a loaded ad fail when it is shown; a fill of 0 means that there is no ad
    // to show in the first place.
    float failureRate;
    float fill;
};

// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedShowTest : public AdvertisementManagerTest,
                        public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedShowTest, AnswersFalseOnALaterFrameAndShowsNothing) {
    const RefusalCase& c = GetParam();
    Engine::Pivra::PublisherSdkSettings settings = PivraTesting::ScriptedSettings();
    settings.showFailureRate = c.failureRate;
    settings.interstitialFill = c.fill;
    settings.rewardedFill = c.fill;
    // Configured before the load wait, so the ads that load, or fail to, do so under this case's
    // rates.
    Sdk().Configure(settings);
    LoadAll();
    Answer answer;
    if (c.kind == AdKind::Interstitial) {
        Sdk().ShowInterstitial("Undefined", answer.Callback());
    } else {
        Sdk().ShowRewardedVideo("Revive", answer.Callback());
    }
    EXPECT_EQ(answer.calls, 0) << "answered inside the call";
    EXPECT_FALSE(Sdk().IsAdShowing());
    Frames(1);
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.value, false);
    // Longer than either scripted ad, 5 s and 15 s, so a second answer sent at the end of a
    // countdown would be noticed.
    Seconds(20.0);
    EXPECT_EQ(answer.calls, 1);
}

// Both kinds are refused for both reasons: loaded but failing to show, and not loaded at all. The
// caller sees the same answer either way.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedShowTest,
    ::testing::Values(RefusalCase{"InterstitialFails", AdKind::Interstitial, 1.0f, 1.0f},
                      RefusalCase{"RewardedFails", AdKind::RewardedVideo, 1.0f, 1.0f},
                      RefusalCase{"InterstitialNotLoaded", AdKind::Interstitial, 0.0f, 0.0f},
                      RefusalCase{"RewardedNotLoaded", AdKind::RewardedVideo, 0.0f, 0.0f}),
    [](const ::testing::TestParamInfo<RefusalCase>& param) { return param.param.name; });

TEST_F(AdvertisementManagerTest, InterstitialCloseWorksOnlyWhenTheCountdownEnds) {
    LoadAll();
    Answer answer;
    Sdk().ShowInterstitial("Undefined", answer.Callback());
    ASSERT_TRUE(Sdk().IsAdShowing());
    EXPECT_EQ(Sdk().ShowingAdKind(), AdKind::Interstitial);
    EXPECT_EQ(Sdk().ShowingPlacement(), "Undefined");
    EXPECT_FALSE(Sdk().IsInterstitialAvailable()) << "the loaded ad is on screen";
    Seconds(2.0);
    // The scripted interstitial counts down from 5 s, so 3 s are left after 2.
    EXPECT_EQ(Sdk().SecondsLeft(), 3);
    EXPECT_EQ(OverlayText(Sdk().AdCloseButton(), "Countdown"), "Ad ends in 3 s");
    EXPECT_FALSE(Sdk().CanCloseAd());
    // The result is ignored on purpose of the check that follows: whatever the tap hits, the ad
    // has to stay.
    Tap(Sdk().AdCloseButton());
    Frames(2);
    EXPECT_TRUE(Sdk().IsAdShowing()) << "closed before the countdown ended";
    EXPECT_EQ(answer.calls, 0);

    Seconds(3.0);
    EXPECT_EQ(Sdk().SecondsLeft(), 0);
    EXPECT_TRUE(Sdk().CanCloseAd());
    ASSERT_TRUE(Tap(Sdk().AdCloseButton()));
    EXPECT_FALSE(Sdk().IsAdShowing());
    EXPECT_EQ(answer.calls, 0) << "answered inside the tap";
    // Closing takes the ad off the screen at once, but the answer waits for this frame.
    Frames(1);
    EXPECT_EQ(answer.value, true);
    EXPECT_EQ(Sdk().Counters().interstitialsShown, 1);
    EXPECT_EQ(Sdk().Counters().interstitialsCompleted, 1);
}

TEST_F(AdvertisementManagerTest, InterstitialMayBeClosableAfterPartOfItsCountdown) {
    Engine::Pivra::PublisherSdkSettings settings = PivraTesting::ScriptedSettings();
    settings.interstitialClosableAfter = 0.4f;  // 2 of 5 seconds
    Sdk().Configure(settings);
    LoadAll();
    Answer answer;
    Sdk().ShowInterstitial("Undefined", answer.Callback());
    // The limit is 0.4 × 5 = 2 s: closing is refused at 1.9 s and works at 2.1 s.
    Seconds(1.9);
    EXPECT_FALSE(Sdk().CanCloseAd());
    Seconds(0.2);
    ASSERT_TRUE(Tap(Sdk().AdCloseButton()));
    Frames(1);
    // Closing as soon as it is allowed still counts as a success, even with part of the countdown
    // left.
    EXPECT_EQ(answer.value, true);
}

// How long a video is watched before it is closed, and whether that earns the reward.
struct RewardedCloseCase {
    const char* name;
    double watchedSeconds;
    bool rewarded;
};

void PrintTo(const RewardedCloseCase& c, std::ostream* os) {
    *os << c.name;
}

class RewardedCloseTest : public AdvertisementManagerTest,
                          public ::testing::WithParamInterface<RewardedCloseCase> {};

TEST_P(RewardedCloseTest, RewardsOnlyAVideoWatchedToTheEnd) {
    const RewardedCloseCase& c = GetParam();
    LoadAll();
    Answer answer;
    Sdk().ShowRewardedVideo("MultiplyTap", answer.Callback());
    ASSERT_EQ(Sdk().ShowingAdKind(), AdKind::RewardedVideo);
    Seconds(c.watchedSeconds);
    EXPECT_TRUE(Sdk().CanCloseAd()) << "a rewarded video closes at any time";
    ASSERT_TRUE(Tap(Sdk().AdCloseButton()));
    EXPECT_EQ(answer.calls, 0);
    Frames(1);
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.value, c.rewarded);
    // One close moves exactly one of the two counters, so completed and cancelled never overlap.
    EXPECT_EQ(Sdk().Counters().rewardedCompleted, c.rewarded ? 1 : 0);
    EXPECT_EQ(Sdk().Counters().rewardedCancelled, c.rewarded ? 0 : 1);
}

// The scripted video lasts 15 s, so 14 falls short and 15 is just enough. The 40 s case shows that
// a finished video stays open until it is closed and still pays once.
INSTANTIATE_TEST_SUITE_P(Cases, RewardedCloseTest,
                         ::testing::Values(RewardedCloseCase{"ClosedAtOnce", 0.0, false},
                                           RewardedCloseCase{"ClosedEarly", 14.0, false},
                                           RewardedCloseCase{"WatchedToTheEnd", 15.0, true},
                                           RewardedCloseCase{"LeftOpenLonger", 40.0, true}),
                         [](const ::testing::TestParamInfo<RewardedCloseCase>& param) {
                             return param.param.name;
                         });

TEST_F(AdvertisementManagerTest, AnAdIsAvailableAgainOnlyALoadDelayAfterItsShow) {
    LoadAll();
    Answer answer;
    Sdk().ShowRewardedVideo("Revive", answer.Callback());
    Seconds(15.0);
    Tap(Sdk().AdCloseButton());
    Frames(1);
    // The next load starts only when the shown ad is over; the 15 s on screen do not count towards
    // it. After 0.4 s more it is still loading, and after 0.6 s it is done.
    EXPECT_FALSE(Sdk().IsRewardedVideoAvailable());
    Seconds(0.4);
    EXPECT_FALSE(Sdk().IsRewardedVideoAvailable());
    Seconds(0.2);
    EXPECT_TRUE(Sdk().IsRewardedVideoAvailable());
}

TEST_F(AdvertisementManagerTest, TooSoonInterstitialIsNotShownButStillAnswered) {
    Sdk().SetInterstitialDelay(10);
    LoadAll();
    Answer first;
    Sdk().ShowInterstitial("Undefined", first.Callback());
    Seconds(5.0);
    ASSERT_TRUE(Tap(Sdk().AdCloseButton()));
    Seconds(2.0);
    // Two seconds after the close the next ad has long been loaded, so the refusal below can only
    // come from the delay of 10 s.
    ASSERT_TRUE(Sdk().IsInterstitialAvailable());

    Answer tooSoon;
    Sdk().ShowInterstitial("Undefined", tooSoon.Callback());
    EXPECT_FALSE(Sdk().IsAdShowing());
    EXPECT_EQ(tooSoon.calls, 0);
    Frames(1);
    EXPECT_EQ(tooSoon.value, false);
    EXPECT_TRUE(Sdk().IsInterstitialAvailable()) << "the loaded ad waits for later";

    // Now 10 s have passed since the first ad closed and 15 s since it was shown, so the delay is
    // over by either count.
    Seconds(8.0);
    Answer later;
    Sdk().ShowInterstitial("Undefined", later.Callback());
    EXPECT_TRUE(Sdk().IsAdShowing());
    // Only the request that came too soon counts as refused; the later one was shown.
    EXPECT_EQ(Sdk().Counters().interstitialsRefused, 1);
}

TEST_F(AdvertisementManagerTest, ShownAdCoversTheMenuInputBlocker) {
    // A full-screen image on a canvas with a very high sorting order. The tap on the close button
    // gets through only if the ad is drawn above it.
    Engine::Canvas& game = Engine::UiFactory::CreateCanvas("Blocker", 999999);
    Engine::Image& blocker = Engine::UiFactory::CreateImage("BlockerImage", game.GetTransform());
    Engine::UiFactory::Stretch(*blocker.GetRectTransform());
    LoadAll();
    Answer answer;
    Sdk().ShowRewardedVideo("Revive", answer.Callback());
    Frames(1);
    EXPECT_TRUE(Tap(Sdk().AdCloseButton()));
}

TEST_F(AdvertisementManagerTest, SecondAdWhileOneIsOnScreenIsRefused) {
    LoadAll();
    Answer first;
    Answer second;
    Sdk().ShowRewardedVideo("Revive", first.Callback());
    Sdk().ShowInterstitial("Undefined", second.Callback());
    Frames(1);
    EXPECT_EQ(second.value, false);
    EXPECT_EQ(Sdk().ShowingAdKind(), AdKind::RewardedVideo);
    // The refused request must neither close the running video nor trigger its callback.
    EXPECT_EQ(first.calls, 0);
}

TEST_F(AdvertisementManagerTest, BannerShowsAStripAtTheBottomUntilHidden) {
    Frames(1);
    int done = 0;
    // The callback reports that the request was taken, not that a banner is visible: it arrives on
    // the next frame, while the banner is still loading.
    Sdk().ShowBanner([&] { ++done; });
    EXPECT_EQ(done, 0);
    Frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Sdk().IsBannerShowing()) << "not loaded yet";
    // The earlier request stays in force, so the strip appears by itself once the banner has
    // loaded.
    LoadAll();
    EXPECT_TRUE(Sdk().IsBannerShowing());
    Sdk().HideBanner();
    Frames(1);
    EXPECT_FALSE(Sdk().IsBannerShowing());
    EXPECT_EQ(Sdk().Counters().bannerRequests, 1);
}

TEST_F(AdvertisementManagerTest, SwitchedOffBannerNeverShows) {
    Engine::Pivra::PublisherSdkSettings settings = PivraTesting::ScriptedSettings();
    settings.bannerEnabled = false;
    Sdk().Configure(settings);
    Sdk().ShowBanner();
    Seconds(5.0);
    EXPECT_FALSE(Sdk().IsBannerShowing());
}

TEST_F(AdvertisementManagerTest, TestSuiteListsEveryKindAndCloses) {
    LoadAll();
    Sdk().ShowTestSuite();
    ASSERT_TRUE(Sdk().IsTestSuiteShowing());
    Frames(1);
    // The status text is a sibling of the close button, so the same label search finds it.
    const std::string text = OverlayText(Sdk().TestSuiteCloseButton(), "Message");
    EXPECT_NE(text.find("Interstitial: ready"), std::string::npos) << text;
    EXPECT_NE(text.find("Rewarded video: ready"), std::string::npos) << text;
    EXPECT_NE(text.find("Banner: ready"), std::string::npos) << text;
    ASSERT_TRUE(Tap(Sdk().TestSuiteCloseButton()));
    EXPECT_FALSE(Sdk().IsTestSuiteShowing());
}

Engine::ApplicationSettings ManualClockSettings() {
    Engine::ApplicationSettings settings;
    // The clock is held by a unique_ptr, so these settings can be moved but not copied, and each
    // application needs its own.
    settings.clock = std::make_unique<Engine::ManualClock>(1.0 / 60.0);
    return settings;
}

TEST(AdvertisementManagerLifetimeTest, EachApplicationStartsAFreshSdk) {
    {
        Engine::Application app(ManualClockSettings());
        Engine::Pivra::AdvertisementManager::Instance().Configure(PivraTesting::ScriptedSettings());
        app.RunFrames(60);
        // Left on the screen when the scope ends, so the first application is torn down with an ad
        // still open. The empty callback shows that a request needs no listener.
        Engine::Pivra::AdvertisementManager::Instance().ShowRewardedVideo("Revive", {});
        EXPECT_EQ(Engine::Pivra::AdvertisementManager::Instance().Counters().rewardedShown, 1);
    }
    Engine::Application app(ManualClockSettings());
    // Same Instance call, but a different application behind it: no counter, open ad or loaded
    // video may carry over.
    EXPECT_EQ(Engine::Pivra::AdvertisementManager::Instance().Counters().rewardedShown, 0);
    EXPECT_FALSE(Engine::Pivra::AdvertisementManager::Instance().IsAdShowing());
    EXPECT_FALSE(Engine::Pivra::AdvertisementManager::Instance().IsRewardedVideoAvailable());
}

// The moments (in frames) at which the rewarded video turns available over a minute of
// half-filled loads, in a fresh Application seeded with `seed`.
std::vector<int> AvailabilityTimeline(uint64_t seed) {
    Engine::ApplicationSettings settings = ManualClockSettings();
    settings.randomSeed = seed;
    Engine::Application app(std::move(settings));
    Engine::Pivra::AdvertisementManager& sdk = Engine::Pivra::AdvertisementManager::Instance();
    Engine::Pivra::PublisherSdkSettings scripted = PivraTesting::ScriptedSettings();
    scripted.rewardedFill = 0.5f;
    // With a length of 0 the video is over as soon as it starts, so watching time does not blur
    // the timeline.
    scripted.rewardedLengthSeconds = 0.0f;
    sdk.Configure(scripted);
    std::vector<int> timeline;
    // 3600 frames at 1/60 s make the minute.
    for (int frame = 0; frame < 3600; ++frame) {
        app.RunFrames(1);
        if (sdk.IsRewardedVideoAvailable()) {
            timeline.push_back(frame);
            // Shown and closed in the same frame to use up the ad, so the next load begins and
            // each entry marks a newly filled one.
            sdk.ShowRewardedVideo("Revive", {});
            sdk.AdCloseButton()->Press();
        }
    }
    return timeline;
}

TEST(AdvertisementManagerDeterminismTest, SameSeedGivesTheSameAdsAndAnotherSeedOthers) {
    const std::vector<int> first = AvailabilityTimeline(7);
    // Guards the comparison below, which two empty timelines would pass as well.
    EXPECT_GT(first.size(), 5u);
    EXPECT_EQ(AvailabilityTimeline(7), first);
    EXPECT_NE(AvailabilityTimeline(8), first);
}

}  // namespace
