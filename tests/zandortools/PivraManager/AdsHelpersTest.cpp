/*
 * Checks the free Ads helpers and the follower that reports whether a rewarded video is available.
 * Both are tried with an Advertisement in the scene and without one, where callers must still get
 * an answer. With one present, Make creates it, LoadAll makes its ads ready, and the test SDK
 * shows what was forwarded.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Objects.h"
#include "tests/zandortools/PivraManager/AdvertisementTestSupport.h"
#include "zandortools/PivraManager/Ads.h"
#include "zandortools/PivraManager/RewardedAvailabilityFollower.h"

namespace {

using AdvertisementTesting::Advertisement;
using AdvertisementTesting::AdvertisementTest;
using ZandorTools::PivraManager::RewardedAvailabilityFollower;
namespace Ads = ZandorTools::PivraManager::Ads;

// The callbacks have run by the time the calls return, with no frame in between: the reward is
// refused and the interstitial's continuation goes on. Empty callbacks are accepted too.
TEST_F(AdvertisementTest, WithoutAnAdvertisementEveryRequestAnswersAtOnce) {
    EXPECT_FALSE(Ads::RewardedVideoAvailable());
    std::optional<bool> rewarded;
    Ads::ShowRewardedVideo("Revive", [&](bool value) { rewarded = value; });
    EXPECT_EQ(rewarded, false);
    int continued = 0;
    Ads::ShowInterstitial([&] { ++continued; });
    EXPECT_EQ(continued, 1);
    Ads::ProposeRewardedVideo("Revive");
    Ads::ShowRewardedVideo("Revive", {});
    Ads::ShowInterstitial({});
    EXPECT_EQ(Sdk().Counters().rewardedOpportunities, 0);
}

TEST_F(AdvertisementTest, HelpersForwardToTheAdvertisement) {
    Make();
    LoadAll();
    EXPECT_TRUE(Ads::RewardedVideoAvailable());
    Ads::ProposeRewardedVideo("Reroll");
    EXPECT_EQ(Sdk().Counters().rewardedOpportunities, 1);
    std::optional<bool> rewarded;
    Ads::ShowRewardedVideo("Reroll", [&](bool value) { rewarded = value; });
    EXPECT_EQ(Sdk().ShowingPlacement(), "Reroll");
    // The reward is granted after 15 s of viewing, and the callback's answer is read one frame
    // after the ad closes.
    Seconds(15.0);
    CloseSdkAd();
    Frames(1);
    EXPECT_EQ(rewarded, true);
}

TEST_F(AdvertisementTest, FollowerAppliesTheCurrentStateThenEveryChangeUntilUnfollowed) {
    Advertisement& ad = Make();
    std::vector<bool> seen;
    RewardedAvailabilityFollower follower;
    follower.Follow([&](bool available) { seen.push_back(available); });
    EXPECT_EQ(seen, std::vector<bool>{false});
    LoadAll();
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    // Showing the video uses it up, so availability falls back to false.
    ad.ShowRewardedVideo("Revive", {});
    Frames(1);
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
    follower.Unfollow();
    EXPECT_FALSE(follower.IsFollowing());
    // Closing the ad and waiting makes a video available again, yet the list stays at three
    // entries because the follower has let go. Following again reports the current true at once.
    CloseSdkAd();
    Seconds(2.0);
    EXPECT_TRUE(ad.IsRewardedVideoAvailable());
    EXPECT_EQ(seen.size(), 3u);

    follower.Follow([&](bool available) { seen.push_back(available); });
    EXPECT_EQ(seen.back(), true);
}

TEST_F(AdvertisementTest, FollowerWithoutAnAdvertisementSeesNoVideo) {
    std::vector<bool> seen;
    RewardedAvailabilityFollower follower;
    follower.Follow([&](bool available) { seen.push_back(available); });
    EXPECT_EQ(seen, std::vector<bool>{false});
    follower.Unfollow();
}

TEST_F(AdvertisementTest, FollowerOutlivingItsAdvertisementUnfollowsSafely) {
    Advertisement& ad = Make();
    std::vector<bool> seen;
    {
        RewardedAvailabilityFollower follower;
        follower.Follow([&](bool available) { seen.push_back(available); });
        // The frame lets the destruction finish, so the follower leaves its block after the
        // Advertisement is gone. The list still holds just the first false.
        Engine::Destroy(ad.Owner());
        Frames(1);
    }
    EXPECT_EQ(seen, std::vector<bool>{false});
}

}  // namespace
