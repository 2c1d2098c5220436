/*
 * Checks what the caller of a rewarded video or an interstitial is told, whichever way the request
 * ends. Trace writes the wrapper's events and the caller's callback into one list of steps, so a
 * single comparison fixes both their order and their number. A refused request is answered inside
 * the call; an accepted one shows the cover, if there is one, and is answered on a later frame,
 * after the hide event. Closing the cover by hand brings the answer forward, and the SDK's later
 * report must then not answer again.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/FixedCalendar.h"
#include "tests/zandortools/PivraManager/AdvertisementTestSupport.h"

namespace {

using AdvertisementTesting::Advertisement;
using AdvertisementTesting::AdvertisementTest;
using AdvertisementTesting::LoadingAdsBackground;
using AdvertisementTesting::Trace;
using AdvertisementTesting::WrapperSetup;
using Steps = std::vector<std::string>;

// How the SDK ends a rewarded video in a test.
enum class RewardedEnd { WatchedToTheEnd, ClosedEarly, FailedInTheSdk };

struct RewardedOutcomeCase {
    const char* name;
    RewardedEnd end;
    Steps expectedSteps;
    // The wrapper's lines without their prefix; availability is announced as the ad leaves.
    Steps expectedLines;
};

void PrintTo(const RewardedOutcomeCase& c, std::ostream* os) {
    *os << c.name;
}

Steps Prefixed(const Steps& lines) {
    Steps prefixed;
    for (const std::string& line : lines) {
        prefixed.push_back("[PivraManager.Advertisement] " + line);
    }
    return prefixed;
}

class RewardedOutcomeTest : public AdvertisementTest,
                            public ::testing::WithParamInterface<RewardedOutcomeCase> {};

TEST_P(RewardedOutcomeTest, CallerGetsOneAnswerAfterTheHideEvent) {
    const RewardedOutcomeCase& c = GetParam();
    if (c.end == RewardedEnd::FailedInTheSdk) {
        // A rate of 1 makes the show fail in the SDK. It is set before the wrapper is made and the
        // ads are loaded.
        Engine::Pivra::PublisherSdkSettings settings = AdvertisementTesting::ScriptedSdk();
        settings.showFailureRate = 1.0f;
        Sdk().Configure(settings);
    }
    Advertisement& ad = Make();
    LoadAll();
    Trace trace;
    trace.Follow(ad);
    Lines();
    ad.ShowRewardedVideo("MultiplyTap", trace.Rewarded());
    // The show event fires inside the call, but the answer waits for a later frame, even when the
    // SDK fails the show.
    EXPECT_EQ(trace.steps, Steps{"RewardedShow"});
    LoadingAdsBackground* cover = ad.m_loadingAdsBackground.Get();
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->Owner().ActiveSelf());
    if (c.end != RewardedEnd::FailedInTheSdk) {
        // Fifteen seconds count as watched to the end, three do not; after a failure there is no
        // ad on screen to close.
        Seconds(c.end == RewardedEnd::WatchedToTheEnd ? 15.0 : 3.0);
        CloseSdkAd();
    }
    // Fixing the calendar this late shows that m_lastAdsAt is stamped in the frame of the answer,
    // not when the video was requested.
    const TestSupport::FixedCalendar calendar;
    Frames(1);
    EXPECT_EQ(trace.steps, c.expectedSteps);
    EXPECT_EQ(Advertisement::m_lastAdsAt, TestSupport::FixedCalendar::kUnixSeconds);
    EXPECT_FALSE(cover->Owner().ActiveSelf());
    EXPECT_EQ(Lines(), Prefixed(c.expectedLines));
    Seconds(20.0);
    EXPECT_EQ(trace.steps, c.expectedSteps) << "answered more than once";
}

// The position of Not Available depends on when frames run. In the first two rows the video plays
// for seconds, so the wrapper notices the used-up ad long before the answer. After a failure both
// fall into the single frame that follows the call, where the answer is handled first.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedOutcomeTest,
    ::testing::Values(RewardedOutcomeCase{"WatchedToTheEnd", RewardedEnd::WatchedToTheEnd,
                                          Steps{"RewardedShow", "RewardedHide", "callback(true)"},
                                          Steps{"[Rewarded] Show -> PLACEMENT MultiplyTap",
                                                "[Rewarded] Not Available",
                                                "[Rewarded] Completed -> PLACEMENT MultiplyTap"}},
                      RewardedOutcomeCase{"ClosedEarly", RewardedEnd::ClosedEarly,
                                          Steps{"RewardedShow", "RewardedHide", "callback(false)"},
                                          Steps{"[Rewarded] Show -> PLACEMENT MultiplyTap",
                                                "[Rewarded] Not Available",
                                                "[Rewarded] Cancelled -> PLACEMENT MultiplyTap"}},
                      RewardedOutcomeCase{"FailedInTheSdk", RewardedEnd::FailedInTheSdk,
                                          Steps{"RewardedShow", "RewardedHide", "callback(false)"},
                                          Steps{"[Rewarded] Show -> PLACEMENT MultiplyTap",
                                                "[Rewarded] Cancelled -> PLACEMENT MultiplyTap",
                                                "[Rewarded] Not Available"}}),
    [](const ::testing::TestParamInfo<RewardedOutcomeCase>& param) { return param.param.name; });

// No ads are loaded, so the refusal comes inside the call, with no show or hide event, no line and
// no request to the SDK.
TEST_F(AdvertisementTest, RewardedWithoutAVideoAnswersFalseBeforeReturning) {
    Advertisement& ad = Make();
    Trace trace;
    trace.Follow(ad);
    Lines();
    ad.ShowRewardedVideo("Revive", trace.Rewarded());
    EXPECT_EQ(trace.steps, Steps{"callback(false)"});
    EXPECT_TRUE(Lines().empty()) << "nothing is logged";
    EXPECT_EQ(Sdk().Counters().rewardedShown + Sdk().Counters().rewardedCancelled, 0);
}

TEST_F(AdvertisementTest, CoverClosedFirstAnswersFalseOnceAndTheLateReportStillCounts) {
    Advertisement& ad = Make();
    LoadAll();
    Trace trace;
    trace.Follow(ad);
    ad.ShowRewardedVideo("Revive", trace.Rewarded());
    LoadingAdsBackground* cover = ad.m_loadingAdsBackground.Get();
    ASSERT_NE(cover, nullptr);
    cover->ButtonClose();
    EXPECT_EQ(trace.steps, (Steps{"RewardedShow", "callback(false)"}));
    EXPECT_FALSE(cover->Owner().ActiveSelf());

    // The video goes on in the SDK and ends watched to the end.
    cover->Activate({});  // shown again so the late report's hiding can be seen
    // Cleared so that the time stamp made by the late report can be seen.
    Advertisement::m_lastAdsAt = 0;
    Lines();
    Seconds(15.0);
    CloseSdkAd();
    Frames(1);
    // The late report raises the hide event, stamps the time and logs Completed, yet the callback
    // is not run again: the first false stands although the video was watched to the end.
    EXPECT_EQ(trace.steps, (Steps{"RewardedShow", "callback(false)", "RewardedHide"}));
    EXPECT_EQ(Lines(),
              Prefixed({"[Rewarded] Not Available", "[Rewarded] Completed -> PLACEMENT Revive"}));
    EXPECT_GT(Advertisement::m_lastAdsAt, 0);
    EXPECT_FALSE(cover->Owner().ActiveSelf());
}

// Runs before the wrapper each frame and asks for a rewarded video in the frame the SDK's load
// ends, before the wrapper has announced it.
class Prober : public Engine::Component {
public:
    static constexpr int ExecutionOrder = -5000;
    Engine::Ref<Advertisement> ad;
    std::vector<bool> answers;
    bool sdkReadyBeforeWrapper = false;

    void Update() override {
        Advertisement* wrapper = ad.Get();
        // The two availability checks single out the frame in which the SDK is ready and the
        // wrapper has not caught up. The test on answers keeps this to one request, since the
        // refusal fills the list before ShowRewardedVideo returns.
        if (wrapper != nullptr && answers.empty() &&
            Engine::Pivra::AdvertisementManager::Instance().IsRewardedVideoAvailable() &&
            !wrapper->IsRewardedVideoAvailable()) {
            sdkReadyBeforeWrapper = true;
            wrapper->ShowRewardedVideo("Revive", [this](bool value) { answers.push_back(value); });
        }
    }
};

TEST_F(AdvertisementTest, RewardedIsRefusedOnTheFrameTheSdkBecameReady) {
    Advertisement& ad = Make();
    Prober& prober = Engine::SceneObject::Create("Prober").AddComponent<Prober>();
    prober.ad = ad;
    LoadAll();
    ASSERT_TRUE(prober.sdkReadyBeforeWrapper);
    EXPECT_EQ(prober.answers, std::vector<bool>{false});
    // The wrapper has caught up by the end of LoadAll, and no ad is showing, so the refused
    // request was not kept for later.
    EXPECT_TRUE(ad.IsRewardedVideoAvailable());
    EXPECT_FALSE(Sdk().IsAdShowing());
}

// How an interstitial request goes.
enum class InterstitialCase { Suppressed, NoneAvailable, Closed, FailedInTheSdk, CoverFirst };

struct InterstitialOutcomeCase {
    const char* name;
    InterstitialCase situation;
    // Steps seen right after the call, and once the SDK has answered.
    Steps atOnce;
    Steps atTheEnd;
};

void PrintTo(const InterstitialOutcomeCase& c, std::ostream* os) {
    *os << c.name;
}

class InterstitialOutcomeTest : public AdvertisementTest,
                                public ::testing::WithParamInterface<InterstitialOutcomeCase> {};

TEST_P(InterstitialOutcomeTest, CallerContinuesExactlyOnce) {
    const InterstitialOutcomeCase& c = GetParam();
    if (c.situation == InterstitialCase::FailedInTheSdk) {
        Engine::Pivra::PublisherSdkSettings settings = AdvertisementTesting::ScriptedSdk();
        settings.showFailureRate = 1.0f;
        Sdk().Configure(settings);
    }
    WrapperSetup setup;
    setup.debugNoAds = c.situation == InterstitialCase::Suppressed;
    Advertisement& ad = Make(setup);
    if (c.situation != InterstitialCase::NoneAvailable) {
        LoadAll();
    }
    Trace trace;
    trace.Follow(ad);
    ad.ShowInterstitial(trace.Continue());
    if (c.situation == InterstitialCase::CoverFirst) {
        // Closing the cover answers the caller at once, while the ad carries on in the SDK.
        ad.m_loadingAdsBackground->ButtonClose();
    }
    EXPECT_EQ(trace.steps, c.atOnce);
    Seconds(5.0);
    // Of the five cases, Closed and CoverFirst still have an ad on screen here.
    if (Sdk().IsAdShowing()) {
        CloseSdkAd();
    }
    Seconds(20.0);
    EXPECT_EQ(trace.steps, c.atTheEnd);
    const bool reachedSdk = c.situation != InterstitialCase::Suppressed &&
                            c.situation != InterstitialCase::NoneAvailable;
    // A failed show counts as refused, so the sum is 1 for the three cases that reach the SDK and
    // 0 for the other two.
    EXPECT_EQ(Sdk().Counters().interstitialsShown + Sdk().Counters().interstitialsRefused,
              reachedSdk ? 1 : 0);
}

// Suppressed and NoneAvailable call back without any event. Closed and FailedInTheSdk raise the
// hide event before the callback, and CoverFirst swaps the two, because its callback has already
// run when the SDK reports the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, InterstitialOutcomeTest,
    ::testing::Values(
        InterstitialOutcomeCase{"Suppressed", InterstitialCase::Suppressed, Steps{"callback"},
                                Steps{"callback"}},
        InterstitialOutcomeCase{"NoneAvailable", InterstitialCase::NoneAvailable, Steps{"callback"},
                                Steps{"callback"}},
        InterstitialOutcomeCase{"Closed", InterstitialCase::Closed, Steps{"InterstitialShow"},
                                Steps{"InterstitialShow", "InterstitialHide", "callback"}},
        InterstitialOutcomeCase{"FailedInTheSdk", InterstitialCase::FailedInTheSdk,
                                Steps{"InterstitialShow"},
                                Steps{"InterstitialShow", "InterstitialHide", "callback"}},
        InterstitialOutcomeCase{"CoverFirst", InterstitialCase::CoverFirst,
                                Steps{"InterstitialShow", "callback"},
                                Steps{"InterstitialShow", "callback", "InterstitialHide"}}),
    [](const ::testing::TestParamInfo<InterstitialOutcomeCase>& param) {
        return param.param.name;
    });

TEST_F(AdvertisementTest, RequestsRunWithoutACover) {
    WrapperSetup setup;
    setup.withCover = false;
    Advertisement& ad = Make(setup);
    LoadAll();
    EXPECT_FALSE(ad.m_loadingAdsBackground);
    Trace trace;
    // Trace does not follow the wrapper here, so the callback is the one step recorded.
    ad.ShowRewardedVideo("Revive", trace.Rewarded());
    Seconds(15.0);
    CloseSdkAd();
    Frames(1);
    EXPECT_EQ(trace.steps, Steps{"callback(true)"});
}

TEST_F(AdvertisementTest, AnswerArrivesEvenWhenTheWrapperIsGoneFirst) {
    Advertisement& ad = Make();
    LoadAll();
    Trace trace;
    ad.ShowRewardedVideo("Revive", trace.Rewarded());
    // The pending answer must not depend on the wrapper: its object is destroyed while the video
    // still plays, and the callback still has to arrive with the true result.
    Engine::Destroy(ad.Owner());
    Frames(1);
    Seconds(15.0);
    CloseSdkAd();
    Frames(1);
    EXPECT_EQ(trace.steps, Steps{"callback(true)"});
}

}  // namespace
