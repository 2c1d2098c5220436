/*
 * Drives the rewarded-video button and the delayed "no" button through the frames of a manual
 * clock. The video tests first build the advertisement wrapper, then a button whose listeners
 * record taps and results in `before` and `after`; scripted SDK timing decides when a video is
 * ready or over. The last test needs no wrapper, since it only watches a group fade in on real
 * time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/zandortools/PivraManager/AdvertisementTestSupport.h"
#include "zandortools/PivraManager/ButtonYesNoRewarded.h"
#include "zandortools/PivraManager/RewardedButtonSwitchSprite.h"

namespace {

using AdvertisementTesting::Advertisement;
using ZandorTools::PivraManager::Advertisements::RewardedButtons::ButtonYesNoRewarded;
using ZandorTools::PivraManager::Advertisements::RewardedButtons::RewardedButtonSwitchSprite;

class RewardedButtonsTest : public AdvertisementTesting::AdvertisementTest {
protected:
    // A video button with its icon, enabled now.
    RewardedButtonSwitchSprite& MakeButton(bool spin) {
        Engine::SceneObject& object = Engine::SceneObject::Create("VideoButton");
        // Kept inactive while components are added and fields linked, so that the component is
        // first enabled with its button, icon and placement already set.
        object.SetActive(false);
        object.AddComponent<Engine::RectTransform>();
        Engine::Button& button = object.AddComponent<Engine::Button>();
        Engine::SceneObject& iconObject =
            Engine::SceneObject::Create("Icon", &object.GetTransform());
        iconObject.AddComponent<Engine::RectTransform>();
        Engine::Image& icon = iconObject.AddComponent<Engine::Image>();
        auto& rewarded = object.AddComponent<RewardedButtonSwitchSprite>();
        rewarded.rewardedPlacement = "Shop_UnlockRandom";
        rewarded.button = button;
        rewarded.image = icon;
        rewarded.rotateVideoNotAvailable = spin;
        rewarded.OnClickBeforeRewarded.AddListener([this] { ++before; });
        rewarded.OnClickAfterRewarded.AddListener(
            [this](bool watched) { after.push_back(watched); });
        object.SetActive(true);
        return rewarded;
    }
    // Turn about the z axis, signed and within 180 degrees either way. A caller that does not care
    // about the direction takes the absolute value.
    static float IconDegrees(const RewardedButtonSwitchSprite& button) {
        const glm::quat rotation = button.image->GetTransform().LocalRotation();
        return glm::degrees(glm::roll(rotation));
    }

    int before = 0;
    std::vector<bool> after;
};

TEST_F(RewardedButtonsTest, ATapWithoutAVideoOnlyAnnouncesTheTap) {
    Make();
    RewardedButtonSwitchSprite& button = MakeButton(false);
    ASSERT_FALSE(Advertisement::Instance()->IsRewardedVideoAvailable());
    EXPECT_FALSE(button.button->Interactable());
    // Called directly, because the button is not interactable and the point is how the component
    // itself answers.
    button.OnClick();
    // Longer than the 0.5 s load: a video that arrives after the tap must not be played for it.
    Seconds(1.0);
    EXPECT_EQ(before, 1);
    EXPECT_TRUE(after.empty());
}

TEST_F(RewardedButtonsTest, AWatchedVideoIsReportedOnceAndTapsWhileItPlaysAreIgnored) {
    Make();
    RewardedButtonSwitchSprite& button = MakeButton(false);
    LoadAll();
    ASSERT_TRUE(button.button->Interactable());
    button.OnClick();
    // Still in the same frame as the first tap. `before` must stay at 1, so the second one is
    // dropped before it is announced.
    button.OnClick();
    EXPECT_TRUE(button.Pending());
    // Outlasts the 15 s video, so the close button ends a watched video, not a cancelled one.
    Seconds(16.0);
    CloseSdkAd();
    Seconds(0.5);
    EXPECT_EQ(before, 1);
    // Stops the test here if no result came, since the next line indexes the vector.
    ASSERT_EQ(after.size(), 1u);
    EXPECT_TRUE(after[0]);
    EXPECT_FALSE(button.Pending());
}

TEST_F(RewardedButtonsTest, TheIconTicksRoundInEighthsUntilAVideoIsReady) {
    Make();
    RewardedButtonSwitchSprite& button = MakeButton(true);
    Frames(1);
    // 0.3 s into a one-second turn: two whole steps of 45 degrees.
    Seconds(0.3);
    // About 0.3 s is 2.4 to 2.5 eighths of a turn, well away from the next step, so a frame more
    // or less does not change the 90 degrees.
    EXPECT_NEAR(std::abs(IconDegrees(button)), 90.0f, 0.5f);
    LoadAll();
    ASSERT_TRUE(Advertisement::Instance()->IsRewardedVideoAvailable());
    // Once a video is ready the icon must be upright again, not left at the step it had reached.
    EXPECT_NEAR(IconDegrees(button), 0.0f, 0.01f);
    EXPECT_TRUE(button.button->Interactable());
}

TEST_F(RewardedButtonsTest, TheNoButtonAppearsAfterOneRealSecondEvenInSlowMotion) {
    // At a tenth of normal speed the 79 frames below are about 0.13 s of scaled time, so a timer
    // on scaled time would never show the button.
    Engine::Time::TimeScale(0.1f);
    Engine::SceneObject& object = Engine::SceneObject::Create("YesNo");
    object.SetActive(false);
    Engine::SceneObject& no = Engine::SceneObject::Create("No", &object.GetTransform());
    Engine::AlphaGroup& group = no.AddComponent<Engine::AlphaGroup>();
    auto& pair = object.AddComponent<ButtonYesNoRewarded>();
    pair.noButtonCanvasGroup = group;
    object.SetActive(true);
    Frames(1);
    EXPECT_EQ(group.Alpha(), 0.0f);
    EXPECT_FALSE(group.Interactable());
    // With the frame before, this makes 55 frames or about 0.92 s: just short of the second.
    Seconds(0.9);
    EXPECT_FALSE(group.Interactable());
    // Now 79 frames or about 1.32 s, which leaves room for the fade to reach full alpha.
    Seconds(0.4);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
    EXPECT_TRUE(group.Interactable());
    EXPECT_TRUE(group.BlocksRaycasts());
}

}  // namespace
