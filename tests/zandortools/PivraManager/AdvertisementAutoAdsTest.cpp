/*
 * Checks when an Advertisement shows an interstitial by itself to an idle player. Two clocks
 * decide: idle time, which is game time since the last interaction, and the wall-clock time since
 * the last ad. Both switches, the class-wide and the per-instance one, must be on as well. Most
 * tests push the last ad into the past with LastAdLongAgo and then step game time around the 30 s
 * limit.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "tests/zandortools/PivraManager/AdvertisementTestSupport.h"

namespace {

using AdvertisementTesting::Advertisement;
using AdvertisementTesting::AdvertisementTest;
using Engine::Pivra::AdKind;

class AutoAdsTest : public AdvertisementTest {
protected:
    // The wall clock does not move in a test: the last ad is put far enough in the past that only
    // the idle time decides.
    static void LastAdLongAgo() { Advertisement::m_lastAdsAt = Advertisement::AdsTime() - 3600; }

    // The placement name tells an automatic interstitial from one that was requested by a caller.
    bool AutoAdShowing() const {
        return Sdk().ShowingAdKind() == AdKind::Interstitial &&
               Sdk().ShowingPlacement() == "AutoAds";
    }
};

TEST_F(AutoAdsTest, TouchesEvery29SecondsKeepAutoAdsAway) {
    Advertisement& ad = Make();
    ad.SetAutoAds(true);
    LastAdLongAgo();
    // Six rounds make 174 s in total, far beyond the limit, but each touch restarts the idle time
    // one second before it is reached.
    for (int i = 0; i < 6; ++i) {
        Seconds(29.0);
        TouchDown();
    }
    EXPECT_FALSE(Sdk().IsAdShowing());
    EXPECT_EQ(Sdk().Counters().interstitialsShown, 0);
}

TEST_F(AutoAdsTest, IdlePlayerGetsOneAutoAdAndTheNextNeedsAnother30IdleSeconds) {
    Advertisement& ad = Make();
    ad.SetAutoAds(true);
    LastAdLongAgo();
    // 29.9 s is still short of the limit and 30.1 s is past it.
    Seconds(29.9);
    EXPECT_FALSE(Sdk().IsAdShowing());
    Seconds(0.2);
    ASSERT_TRUE(AutoAdShowing());
    EXPECT_TRUE(ad.autoAdsDisplayed);
    Seconds(5.0);
    EXPECT_EQ(Sdk().Counters().interstitialsShown, 1) << "one auto ad at a time";
    CloseSdkAd();
    Frames(1);
    EXPECT_FALSE(ad.autoAdsDisplayed);

    // Moves the last ad back again, so that idle time alone decides. The 5 s the ad was on screen
    // do not count towards the new wait: 29.5 s after closing nothing shows, and at 30.5 s the
    // second ad does.
    LastAdLongAgo();
    Seconds(29.5);
    EXPECT_FALSE(Sdk().IsAdShowing());
    Seconds(1.0);
    EXPECT_TRUE(AutoAdShowing());
    EXPECT_EQ(Sdk().Counters().interstitialsShown, 2);
}

TEST_F(AutoAdsTest, NoAutoAdSoonAfterTheLastAdEnded) {
    Advertisement& ad = Make();
    ad.SetAutoAds(true);
    // Initialize stamped m_lastAdsAt with now: the wall clock has not run 30 s since.
    Seconds(120.0);
    EXPECT_FALSE(Sdk().IsAdShowing());
}

struct AutoAdsSwitchCase {
    const char* name;
    bool classWide;
    bool perInstance;
    bool expected;
};

// GoogleTest finds this by argument type and prints the case name in failure messages instead of
// the raw bytes.
void PrintTo(const AutoAdsSwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class AutoAdsSwitchTest : public AutoAdsTest,
                          public ::testing::WithParamInterface<AutoAdsSwitchCase> {};

TEST_P(AutoAdsSwitchTest, BothSwitchesMustBeOn) {
    const AutoAdsSwitchCase& c = GetParam();
    Advertisement& ad = Make();
    Advertisement::autoAdsEnable = c.classWide;
    ad.SetAutoAds(c.perInstance);
    LastAdLongAgo();
    Seconds(31.0);
    EXPECT_EQ(AutoAdShowing(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, AutoAdsSwitchTest,
                         ::testing::Values(AutoAdsSwitchCase{"BothOn", true, true, true},
                                           AutoAdsSwitchCase{"ClassWideOff", false, true, false},
                                           AutoAdsSwitchCase{"InstanceOff", true, false, false}),
                         [](const ::testing::TestParamInfo<AutoAdsSwitchCase>& param) {
                             // The name becomes part of the test's name, so it must be unique and
                             // hold no spaces or punctuation.
                             return param.param.name;
                         });

TEST_F(AutoAdsTest, AutoAdsSwitchedOnAtInitialisationWhenTheSettingAsksForIt) {
    Engine::SceneObject& object = Engine::SceneObject::Create("Advertisement");
    // The object stays inactive while the component is added and its fields are set, because
    // initialization runs on activation and reads m_autoAdsEnable then. Auto ads also keep the
    // screen awake, and switching them off gives that up.
    object.SetActive(false);
    Advertisement& ad = object.AddComponent<Advertisement>();
    ad.m_autoAdsEnable = true;
    ad.m_showBannerAtStart = false;
    object.SetActive(true);
    EXPECT_TRUE(ad.autoAds);
    EXPECT_TRUE(Advertisement::ScreenSleepPrevented());
    ad.SetAutoAds(false);
    EXPECT_FALSE(Advertisement::ScreenSleepPrevented());
}

TEST_F(AutoAdsTest, ReturnOfFocusCountsAsAnInteraction) {
    Advertisement& ad = Make();
    ad.SetAutoAds(true);
    LastAdLongAgo();
    Seconds(20.0);
    // Without the focus change the player would have been idle for 40 s at the next check. Since
    // the return restarts the count, that check sees 20 s and the last one 31 s.
    app.Focus(false);
    app.Focus(true);
    Seconds(20.0);
    EXPECT_FALSE(Sdk().IsAdShowing());
    Seconds(11.0);
    EXPECT_TRUE(AutoAdShowing());
}

TEST_F(AutoAdsTest, IdleTimeIsGameTime) {
    Advertisement& ad = Make();
    ad.SetAutoAds(true);
    LastAdLongAgo();
    // At half speed 40 s give 20 s of idle time, and 62 s give 31 s, which passes the limit.
    Engine::Time::TimeScale(0.5f);
    Seconds(40.0);  // 20 s of game time
    EXPECT_FALSE(Sdk().IsAdShowing());
    Seconds(22.0);
    EXPECT_TRUE(AutoAdShowing());
}

}  // namespace

namespace {

// The Advertisement starts before any touch handler exists and must not cause the touch manager to
// be built. Once the handler is in the scene, a few frames are enough for it to start following
// touches.
TEST(AdvertisementTouchOrderTest, WrapperWaitsForTheSceneTouchInputBeforeFollowingTouches) {
    Engine::ApplicationSettings settings;
    settings.clock = std::make_unique<Engine::ManualClock>(1.0 / 60.0);
    Engine::Application app(std::move(settings));
    using ZandorTools::TouchInput::TouchInputHandler;
    Engine::SceneObject& object = Engine::SceneObject::Create("Advertisement");
    object.SetActive(false);
    auto& ad = object.AddComponent<AdvertisementTesting::Advertisement>();
    ad.m_showBannerAtStart = false;
    object.SetActive(true);
    EXPECT_EQ(TouchInputHandler::ExistingTouchManager(), nullptr)
        << "built before the scene's handler, the manager would miss its settings";

    Engine::SceneObject::Create("TouchInput").AddComponent<TouchInputHandler>();
    app.RunFrames(10);
    // A value that game time cannot have, so the comparison below passes only if the touch really
    // wrote the current time.
    ad.autoAdsLastInteraction = -100.0f;
    TouchInputHandler::TOUCH_MANAGER().OnTouchDown.Invoke(ZandorTools::TouchInput::FingerTouch{});
    EXPECT_FLOAT_EQ(ad.autoAdsLastInteraction, static_cast<float>(Engine::Time::GameTime()));
}

}  // namespace
