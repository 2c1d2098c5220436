/*
 * Drives the advertisement wrapper against a scripted SDK and checks its banner, its reaction to
 * the build type, its log lines and its class-wide values. A test makes the wrapper, calls it and
 * lets frames or seconds pass, because a change in the SDK reaches the wrapper's getters and
 * events on a later frame, not inside the call. Lines() returns what was logged since it was last
 * called, so a bare call throws away the lines of the setup.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/FixedCalendar.h"
#include "tests/zandortools/PivraManager/AdvertisementTestSupport.h"
#include "zandortools/Core/AppInfo/BuildSetting.h"
#include "zandortools/Menus/SafeArea.h"

namespace {

using AdvertisementTesting::Advertisement;
using AdvertisementTesting::AdvertisementTest;
using AdvertisementTesting::WrapperSetup;
using ZandorTools::Core::AppInfo::BuildSetting;
using ZandorTools::Core::AppInfo::BuildTypes;
using Steps = std::vector<std::string>;

constexpr const char* kPrefix = "[PivraManager.Advertisement] ";

TEST_F(AdvertisementTest, ShowBannerAsksTheSdkOnceWhileItIsShownUnlessForced) {
    Advertisement& ad = Make();
    LoadAll();
    Lines();
    ad.ShowBanner(false);
    EXPECT_FALSE(ad.IsBannerDisplayed()) << "announced on the next frame";
    Frames(1);
    EXPECT_TRUE(ad.IsBannerDisplayed());
    ad.ShowBanner(false);
    EXPECT_EQ(Sdk().Counters().bannerRequests, 1);
    ad.ShowBanner(true);
    EXPECT_EQ(Sdk().Counters().bannerRequests, 2);
    Frames(1);
    // Two Show lines match the two requests that reached the SDK, as the dropped call logs
    // nothing. Shown appears once because the forced request finds the banner already displayed
    // and so changes no state.
    EXPECT_EQ(Lines(), (Steps{std::string(kPrefix) + "[Banner] Show",
                              std::string(kPrefix) + "[Banner] Shown",
                              std::string(kPrefix) + "[Banner] Show"}));
    EXPECT_TRUE(Sdk().IsBannerShowing());

    ad.HideBanner();
    Frames(1);
    EXPECT_FALSE(ad.IsBannerDisplayed());
    EXPECT_FALSE(Sdk().IsBannerShowing());
    EXPECT_EQ(Lines(), (Steps{std::string(kPrefix) + "[Banner] Hide",
                              std::string(kPrefix) + "[Banner] Hidden"}));
}

// The displayed state lags a frame behind the request, so a hide in the frame of the show finds
// nothing displayed and has no effect. A caller has to wait for the announcement before hiding.
TEST_F(AdvertisementTest, HideInTheFrameOfShowHidesNothing) {
    Advertisement& ad = Make();
    LoadAll();
    int hidden = 0;
    ad.OnBannerNotDisplayed.AddListener([&] { ++hidden; });
    ad.ShowBanner(false);
    ad.HideBanner();
    Frames(1);
    EXPECT_TRUE(ad.IsBannerDisplayed());
    EXPECT_TRUE(Sdk().IsBannerShowing());
    EXPECT_EQ(hidden, 0);
}

TEST_F(AdvertisementTest, BannerIsRequestedOnceTheStartDelayHasPassed) {
    WrapperSetup setup;
    setup.showBannerAtStart = true;
    Advertisement& ad = Make(setup);
    // The two waits bracket a start delay of about five seconds: no request by 4.9, one by 5.1.
    // The second wait also runs the frame that announces the banner.
    Seconds(4.9);
    EXPECT_EQ(Sdk().Counters().bannerRequests, 0);
    Seconds(0.2);
    EXPECT_EQ(Sdk().Counters().bannerRequests, 1);
    EXPECT_TRUE(ad.IsBannerDisplayed());
}

struct BannerHeightCase {
    const char* name;
    bool tablet;
    float density;
    // In pixels, a base height times the density: the tablet row is 90 * 2 = 180, the phone rows
    // are 50 * 3 = 150 and 50 * 1 = 50.
    float shownHeight;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct.
void PrintTo(const BannerHeightCase& c, std::ostream* os) {
    *os << c.name;
}

class BannerHeightTest : public AdvertisementTest,
                         public ::testing::WithParamInterface<BannerHeightCase> {};

TEST_P(BannerHeightTest, SafeAreaReceivesTheBannerHeightInPixels) {
    const BannerHeightCase& c = GetParam();
    device.IsTablet(c.tablet);
    device.Dpi(160.0f * c.density);
    Advertisement& ad = Make();
    // A height no banner has, so that any write shows up, even one of zero. A frame without a
    // banner must leave it alone, while hiding a banner does write 0.
    ZandorTools::Menus::SafeArea::AdsHeightChanged(-1.0f);
    Frames(1);
    EXPECT_EQ(ZandorTools::Menus::SafeArea::AdsHeight(), -1.0f) << "only changes are passed on";
    ad.ShowBanner(false);
    Frames(1);
    EXPECT_FLOAT_EQ(ZandorTools::Menus::SafeArea::AdsHeight(), c.shownHeight);
    ad.HideBanner();
    Frames(1);
    EXPECT_FLOAT_EQ(ZandorTools::Menus::SafeArea::AdsHeight(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, BannerHeightTest,
                         ::testing::Values(BannerHeightCase{"TabletDensity2", true, 2.0f, 180.0f},
                                           BannerHeightCase{"PhoneDensity3", false, 3.0f, 150.0f},
                                           BannerHeightCase{"PhoneDensity1", false, 1.0f, 50.0f}),
                         [](const ::testing::TestParamInfo<BannerHeightCase>& param) {
                             return param.param.name;
                         });

struct BuildTypeCase {
    const char* name;
    // Kept as an int so that the table can also pass 7, which the wrapper treats as unknown.
    int buildType;
    bool debugEnableLog;
    bool debugNoAds;
};

void PrintTo(const BuildTypeCase& c, std::ostream* os) {
    *os << c.name;
}

class BuildTypeTest : public AdvertisementTest,
                      public ::testing::WithParamInterface<BuildTypeCase> {};

TEST_P(BuildTypeTest, BuildTypeSetsTheDebugFlagsAtCreation) {
    const BuildTypeCase& c = GetParam();
    BuildSetting& build = app.Assets().Emplace<BuildSetting>();
    build.buildType = static_cast<BuildTypes>(c.buildType);
    build.Initialize();
    Engine::SceneObject& object = Engine::SceneObject::Create("Advertisement");
    // Adding the component to an inactive object holds back its start-up until SetActive(true).
    // That gap lets the flags be preset before the build type is applied; on an active object the
    // preset would overwrite the result.
    object.SetActive(false);
    Advertisement& ad = object.AddComponent<Advertisement>();
    // Values that only an unknown build type leaves in place.
    ad.debugEnableLog = true;
    ad.debugNoAds = true;
    object.SetActive(true);
    EXPECT_EQ(ad.debugEnableLog, c.debugEnableLog);
    EXPECT_EQ(ad.debugNoAds, c.debugNoAds);
    EXPECT_EQ(ad.DebugNoAds(), c.debugNoAds);
}

// Development turns logging on and the no-ads flag off, UA does the reverse, and the two launch
// types clear both. For 7 the wrapper writes neither flag, so the preset values survive.
INSTANTIATE_TEST_SUITE_P(Cases, BuildTypeTest,
                         ::testing::Values(BuildTypeCase{"Development", 0, true, false},
                                           BuildTypeCase{"UA", 1, false, true},
                                           BuildTypeCase{"SoftLaunch", 2, false, false},
                                           BuildTypeCase{"Launch", 3, false, false},
                                           BuildTypeCase{"Unknown", 7, true, true}),
                         [](const ::testing::TestParamInfo<BuildTypeCase>& param) {
                             return param.param.name;
                         });

TEST_F(AdvertisementTest, UaBuildNeverRequestsBannersOrInterstitialsYetPlaysRewardedVideos) {
    BuildSetting& build = app.Assets().Emplace<BuildSetting>();
    build.buildType = BuildTypes::UA;
    build.Initialize();
    Engine::SceneObject& object = Engine::SceneObject::Create("Advertisement");
    Advertisement& ad = object.AddComponent<Advertisement>();
    ASSERT_TRUE(ad.DebugNoAds());
    Seconds(6.0);  // past the banner's start delay
    ad.ShowBanner(true);
    int continued = 0;
    ad.ShowInterstitial([&] { ++continued; });
    EXPECT_EQ(continued, 1);
    Frames(1);
    EXPECT_EQ(Sdk().Counters().bannerRequests, 0);
    EXPECT_FALSE(ad.IsBannerDisplayed());
    // Adding shown and refused proves that the SDK was not even asked, rather than asked and
    // unwilling.
    EXPECT_EQ(Sdk().Counters().interstitialsShown + Sdk().Counters().interstitialsRefused, 0);

    ad.ShowRewardedVideo("Revive", {});
    EXPECT_EQ(Sdk().ShowingAdKind(), Engine::Pivra::AdKind::RewardedVideo);
    EXPECT_TRUE(Lines().empty()) << "a UA build writes no wrapper lines";
}

TEST_F(AdvertisementTest, AvailabilityIsAnnouncedOncePerChange) {
    Advertisement& ad = Make();
    int available = 0;
    int notAvailable = 0;
    ad.OnInterstitialAvailable.AddListener([&] { ++available; });
    ad.OnInterstitialNotAvailable.AddListener([&] { ++notAvailable; });
    LoadAll();
    // Many frames pass here with the interstitial still ready; a count of 1 shows that the event
    // follows the change, not the state.
    Seconds(1.0);
    EXPECT_EQ(available, 1);
    EXPECT_TRUE(ad.IsInterstitialAvailable());
    ad.ShowInterstitial({});
    Frames(1);
    EXPECT_EQ(notAvailable, 1);
    EXPECT_FALSE(ad.IsInterstitialAvailable());
    // Show is written inside the call and Not Available on the next frame, hence their order.
    // ShowInterstitial is given no placement, which the line reports as Undefined.
    EXPECT_EQ(Lines(), (Steps{std::string(kPrefix) + "[Interstitial] Available",
                              std::string(kPrefix) + "[Rewarded] Available",
                              std::string(kPrefix) + "[Interstitial] Show -> PLACEMENT Undefined",
                              std::string(kPrefix) + "[Interstitial] Not Available"}));
}

TEST_F(AdvertisementTest, NoLinesWithoutTheDebugFlag) {
    WrapperSetup setup;
    setup.debugEnableLog = false;
    Advertisement& ad = Make(setup);
    LoadAll();
    ad.ProposeRewardedVideo("Revive");
    ad.ShowBanner(false);
    ad.ShowRewardedVideo("Revive", {});
    Frames(1);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(AdvertisementTest, ProposeLogsAndTellsTheSdkWhateverTheAvailability) {
    Advertisement& ad = Make();
    ad.ProposeRewardedVideo("Shop_UnlockItem");
    EXPECT_EQ(Lines(),
              Steps{std::string(kPrefix) + "[Rewarded] Propose -> PLACEMENT Shop_UnlockItem"});
    EXPECT_EQ(Sdk().Counters().rewardedOpportunities, 1);
}

TEST_F(AdvertisementTest, RemoteConfigUpdateAlwaysLogsAndSetsTheDelayOnlyWhenConfigured) {
    WrapperSetup setup;
    setup.debugEnableLog = false;
    Advertisement& ad = Make(setup);
    LoadAll();
    Advertisement::OnRemoteConfigsUpdatedExample();  // m_interEvery -1: the SDK keeps its own
    EXPECT_EQ(Lines(), Steps{"OnRemoteConfigsUpdatedExample Called"});
    ad.ShowInterstitial({});
    Seconds(5.0);
    CloseSdkAd();
    // One second is enough for the next interstitial to be ready, as the accepted request below
    // shows. The same wait is used once the delay is 60, so the refusal there comes from the delay
    // and not from a lack of ads.
    Seconds(1.0);
    ad.ShowInterstitial({});
    EXPECT_TRUE(Sdk().IsAdShowing()) << "no delay without a remote value";
    Seconds(5.0);
    CloseSdkAd();

    Advertisement::m_interEvery = 60;
    Advertisement::OnRemoteConfigsUpdatedExample();
    EXPECT_EQ(Lines(), Steps{"OnRemoteConfigsUpdatedExample Called"});
    Seconds(1.0);
    ad.ShowInterstitial({});
    EXPECT_FALSE(Sdk().IsAdShowing()) << "too soon after the last one";
}

TEST_F(AdvertisementTest, AdsIntegrationOpensTheSdkTestScreen) {
    Advertisement& ad = Make();
    ad.ShowAdsIntegration();
    EXPECT_TRUE(Sdk().IsTestSuiteShowing());
}

TEST_F(AdvertisementTest, AdsTimeIsUnixSeconds) {
    const TestSupport::FixedCalendar calendar;
    EXPECT_EQ(Advertisement::AdsTime(), TestSupport::FixedCalendar::kUnixSeconds);
}

TEST_F(AdvertisementTest, DelayedCallWaitsScaledGameTime) {
    Advertisement& ad = Make();
    int calls = 0;
    Engine::Time::TimeScale(0.5f);
    ad.DelayedCall(1.0f, [&] { ++calls; });
    // At half speed one game second takes two real ones: 1.9 seconds give 0.95 and no call, 2.1
    // give 1.05 and one. The last five seconds show that the call does not repeat.
    Seconds(1.9);
    EXPECT_EQ(calls, 0);
    Seconds(0.2);
    EXPECT_EQ(calls, 1);
    Seconds(5.0);
    EXPECT_EQ(calls, 1);
}

// A plain TEST, because the application has to end inside the test: leaving the inner block
// destroys it, and that must put the static values back, or they would leak into later tests.
TEST(AdvertisementClassWideTest, ValuesReturnToTheirInitialOnesWithTheApplication) {
    {
        Engine::ApplicationSettings settings;
        settings.clock = std::make_unique<Engine::ManualClock>(1.0 / 60.0);
        Engine::Application app(std::move(settings));
        Advertisement::m_lastAdsAt = 123;
        Advertisement::autoAdsEnable = false;
        Advertisement::autoAdsEvery = 5;
        Advertisement::autoAdsForceNoSleep = false;
        Advertisement::m_interEvery = 9;
    }
    EXPECT_EQ(Advertisement::m_lastAdsAt, 0);
    EXPECT_TRUE(Advertisement::autoAdsEnable);
    EXPECT_EQ(Advertisement::autoAdsEvery, 30);
    EXPECT_TRUE(Advertisement::autoAdsForceNoSleep);
    EXPECT_EQ(Advertisement::m_interEvery, -1);
    EXPECT_FALSE(Advertisement::ScreenSleepPrevented());
}

}  // namespace
