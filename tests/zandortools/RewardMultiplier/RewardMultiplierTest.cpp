/*
 * Plays the reward panel from start to hand-over: a needle sweeps over multiplier zones, a tap on
 * the video button fixes the multiplier, and a watched video multiplies the reward before coins
 * fly and the next screen is called. Tests that need videos call SetUpAds before Build, act
 * through Flow() and Needle(), and then read the amounts, the texts, the SDK's counters and the
 * hand-over counts. The awkward orders are covered as well: repeated taps, declines during a
 * video, cancelled or failed videos, and hiding the panel halfway. The rounding and the cap are
 * checked on the static MultipliedAmount, without a panel.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/AnimationCurve.h"
#include "engine/platform/pivra/AdvertisementManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "zandortools/Currency/CurrencyAmount.h"
#include "zandortools/Currency/CurrencyAnimator.h"
#include "zandortools/PivraManager/Ads.h"
#include "zandortools/PivraManager/Advertisement.h"
#include "zandortools/RewardMultiplier/RewardMultiplier.h"
#include "zandortools/RewardMultiplier/RewardedMoneyMultiplierUI.h"

namespace {

using Range = RewardedMoneyMultiplierUI::MultiplierRange;
using ZandorTools::RewardMultiplier::RewardMultiplier;

Engine::Pivra::AdvertisementManager& Sdk() {
    return Engine::Pivra::AdvertisementManager::Instance();
}

// The panel as a screen holds it: the flow on the root, the needle panel with its buttons and
// texts, the continue button, the coin burst (with its coin image) and the bonus effect, all on
// an advertisement wrapper over the desktop SDK whose videos load in 0.25 s and last 1 s.
class RewardMultiplierTest : public UiTesting::UiTest {
protected:
    RewardMultiplierTest() : canvas(Engine::UiFactory::CreateCanvas()) {}

    // A fill of 1 always loads a video and 0 never does; a failure rate of 1 makes each show fail.
    // Interstitials and the banner are off, so an ad on screen is a rewarded one. The settings go
    // in before the wrapper exists, so its first load already follows them. The 30 frames are 0.5
    // s, twice the load delay.
    void SetUpAds(float rewardedFill = 1.0f, float showFailureRate = 0.0f) {
        Engine::Pivra::PublisherSdkSettings settings;
        settings.rewardedFill = rewardedFill;
        settings.interstitialFill = 0.0f;
        settings.bannerEnabled = false;
        settings.loadDelaySeconds = 0.25f;
        settings.rewardedLengthSeconds = 1.0f;
        settings.showFailureRate = showFailureRate;
        Sdk().Configure(settings);
        Engine::SceneObject& ads = Engine::SceneObject::Create("Ads");
        ads.AddComponent<ZandorTools::PivraManager::Advertisement>();
        // Loading and the wrapper's announcement of it.
        Frames(30);
    }

    // Builds the whole panel inactive, links its parts and hooks, and activates the root last.
    // Activation starts the flow: afterwards the reward text is filled and the needle sweeps
    // without a call to Begin. Anything the start relies on therefore has to be set above that
    // line, while tests may still replace `ranges` later. No zones at all is a valid setup and
    // means a multiplier of 1.
    void Build(std::vector<Range> ranges, bool offline = false) {
        Engine::SceneObject& root =
            Engine::SceneObject::Create("RewardPanel", &canvas.GetTransform());
        root.AddComponent<Engine::RectTransform>();
        root.SetActive(false);
        Engine::Transform& parent = root.GetTransform();

        Engine::Text& reward = Engine::UiFactory::CreateText("RewardText", parent, "");
        Engine::SceneObject& needleObject = Engine::SceneObject::Create("Needle", &parent);
        needleObject.AddComponent<Engine::RectTransform>();
        RewardedMoneyMultiplierUI& ui = needleObject.AddComponent<RewardedMoneyMultiplierUI>();
        Engine::Button& minigame =
            Engine::UiFactory::CreateButton("NeedleArea", needleObject.GetTransform());
        Engine::Button& video = Engine::UiFactory::CreateButton("ClaimButton", parent);
        Engine::Image& unavailable =
            Engine::UiFactory::CreateImage("Unavailable", video.GetTransform());
        Engine::Button& noThanks = Engine::UiFactory::CreateButton("NoThanksButton", parent);
        Engine::Button& next = Engine::UiFactory::CreateButton("ContinueButton", parent);
        // The needle area is linked as a Button component, the video and decline buttons as
        // objects. That is why a closed choice shows as Enabled() being false on the first and
        // ActiveSelf() being false on the others.
        ui.minigameButton = minigame;
        ui.rvButton = video.Owner();
        ui.nothanksButton = noThanks.Owner();
        ui.rvButtonUnavailableImg = unavailable.Owner();
        ui.finalBonus_txt = Engine::UiFactory::CreateText("Bonus", parent, "");
        ui.rvMoneyRewardText = Engine::UiFactory::CreateText("Amount", video.GetTransform(), "");
        ui.rvMultiplierRewardText =
            Engine::UiFactory::CreateText("Claim", video.GetTransform(), "");
        ui.ranges = std::move(ranges);

        Engine::SceneObject& coins = Engine::SceneObject::Create("Coins", &parent);
        coins.AddComponent<Engine::RectTransform>();
        CurrencyAnimator& animator = coins.AddComponent<CurrencyAnimator>();
        // The tests on double taps expect exactly this many coin images in flight.
        animator.currencyImgCount = 4;
        Engine::UiFactory::CreateImage("Coin", coins.GetTransform());
        Engine::SceneObject& fx = Engine::SceneObject::Create("BonusFX", &parent);
        fx.AddComponent<Engine::ParticleSystem>();

        // A child of the canvas, not of the panel, so hiding the panel does not hide the place the
        // coins fly to.
        destination = &Engine::UiFactory::CreateRect("Balance", canvas.GetTransform()).Owner();

        RewardMultiplier& flow = root.AddComponent<RewardMultiplier>();
        // Selects both the ad placement and which of the two hand-over hooks is called.
        flow.isOfflineEarning = offline;
        flow.rvMultliplier = ui;
        flow.mainPanel = root;
        flow.continue_bt = next.Owner();
        flow.reward_txt = reward;
        panel = flow;
        needle = ui;
        coinBurst = animator;
        bonus = fx.GetComponent<Engine::ParticleSystem>();

        // The hooks are static and capture this fixture. They are cleared when the application
        // ends, which the last test checks, so no later test starts with a hook into this one.
        RewardMultiplier::winMenuNext = [this] { ++winHandOvers; };
        RewardMultiplier::offlineEarningsMenuNext = [this] { ++offlineHandOvers; };
        RewardMultiplier::currencyIcon = [this] {
            return Engine::Ref<Engine::SceneObject>(destination);
        };
        root.SetActive(true);
    }

    // Frames of `step` seconds each (exact binary fractions keep the sweep exact).
    void StepFrames(int count, double step) {
        // The step stays set after this call, so later frames run at it too.
        Clock().FrameStep(step);
        Frames(count);
    }

    RewardMultiplier& Flow() { return *panel; }
    RewardedMoneyMultiplierUI& Needle() { return *needle; }
    bool Active(const Engine::Ref<Engine::SceneObject>& object) { return object->ActiveSelf(); }
    std::string Text(const Engine::Ref<Engine::Text>& label) { return label->GetText(); }

    // Runs until `done` holds or `seconds` of clock time have passed; true when it held.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        // Counts 1/60 s for each frame instead of reading the clock: a limit of 2.0 is about 120
        // frames, whatever step StepFrames has set.
        for (double t = 0.0; t < seconds; t += 1.0 / 60.0) {
            if (done()) {
                return true;
            }
            Frames(1);
        }
        // One more look after the last frame, so a condition met by that frame still counts.
        return done();
    }

    // Waits for the requested video, lets its countdown end and closes it.
    void WatchVideo() {
        // The video comes up about one second after the tap, so two seconds are enough to see it.
        // A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_TRUE(RunUntil([] { return Sdk().IsAdShowing(); }, 2.0));
        // At zero the close button ends a completed video. Pressed earlier it would cancel, as
        // SkipVideo does.
        ASSERT_TRUE(RunUntil([] { return Sdk().SecondsLeft() == 0; }, 3.0));
        Sdk().AdCloseButton()->Press();
        Frames(3);
    }

    // Closes the requested video before its countdown ends.
    void SkipVideo() {
        ASSERT_TRUE(RunUntil([] { return Sdk().IsAdShowing(); }, 2.0));
        Frames(10);
        // Ten frames are a sixth of the one-second video. This makes sure that time is left, as
        // otherwise the press would count as a completed view.
        ASSERT_GT(Sdk().SecondsLeft(), 0);
        Sdk().AdCloseButton()->Press();
        Frames(3);
    }

    // Taps the video button with the needle at `position`.
    void TapVideoAt(float position) {
        // No frame runs between placing the needle and the tap, so the sweep cannot move it: 0.5
        // on ExampleRanges is exactly the x5 zone.
        Needle().animationTime = position;
        Flow().ClickRvButton();
    }

    Engine::Canvas& canvas;
    Engine::Ref<RewardMultiplier> panel;
    Engine::Ref<RewardedMoneyMultiplierUI> needle;
    Engine::Ref<CurrencyAnimator> coinBurst;
    Engine::Ref<Engine::ParticleSystem> bonus;
    Engine::SceneObject* destination = nullptr;
    int winHandOvers = 0;
    int offlineHandOvers = 0;
};

// The zones mirror each other around 0.5 and cover 0 to 1 without a gap, so the needle is over
// some zone wherever it stops.
const std::vector<Range> ExampleRanges = {{2.0f, {0.0f, 0.2f}},
                                          {3.0f, {0.2f, 0.45f}},
                                          {5.0f, {0.45f, 0.55f}},
                                          {3.0f, {0.55f, 0.8f}},
                                          {2.0f, {0.8f, 1.0f}}};

TEST_F(RewardMultiplierTest, AVideoWatchedWithTheNeedleOnTheFiveZonePaysFiveTimesTheReward) {
    SetUpAds();
    Build(ExampleRanges);
    EXPECT_EQ(Text(Flow().reward_txt), "+500");
    EXPECT_EQ(Flow().moneyReward, 500);
    EXPECT_EQ(Needle().baseMoneyReward(), 500);

    Needle().animationTime = 0.5f;
    // Brings the texts up to date without a frame, which would have moved the needle off 0.5.
    Needle().RefreshTexts();
    EXPECT_EQ(Text(Needle().rvMoneyRewardText), "2500");
    EXPECT_EQ(Text(Needle().rvMultiplierRewardText), "CLAIM X5");

    Flow().ClickRvButton();
    EXPECT_TRUE(Flow().rvClicked());
    // The multiplier is fixed at the tap, before the video has even been requested.
    EXPECT_FLOAT_EQ(Flow().moneyMultiplier, 5.0f);
    EXPECT_EQ(Text(Needle().finalBonus_txt), "BONUS X5");
    WatchVideo();

    EXPECT_EQ(Text(Flow().reward_txt), "+2500");
    // The field itself is overwritten with 5 x 500, so a later reader gets the multiplied amount
    // and must not multiply it again.
    EXPECT_EQ(Flow().baseMoneyReward, 2500);
    EXPECT_EQ(Text(Needle().finalBonus_txt), "BONUS X5");
    // The choice is closed; the continue button leads on.
    EXPECT_FALSE(Active(Needle().rvButton));
    EXPECT_FALSE(Active(Needle().nothanksButton));
    EXPECT_FALSE(Needle().minigameButton->Enabled());
    EXPECT_TRUE(Needle().finalBonus_txt->Owner().ActiveSelf());
    EXPECT_TRUE(Active(Flow().continue_bt));
    EXPECT_TRUE(bonus->IsPlaying());
    EXPECT_EQ(Sdk().Counters().rewardedCompleted, 1);

    Flow().ClickToContinue();
    ASSERT_TRUE(RunUntil([&] { return winHandOvers > 0; }, 5.0));
    EXPECT_EQ(winHandOvers, 1);
    // The guard against double continues is released once the hand-over is done.
    EXPECT_FALSE(Flow()._continueClicked);
    // The multiplied amount is where the next step reads it.
    EXPECT_EQ(Flow().baseMoneyReward, 2500);
}

TEST_F(RewardMultiplierTest, TheVideoIsAskedForAfterOneSecondOfRealTimeWithThePanelsPlacement) {
    SetUpAds();
    Build(ExampleRanges);
    // Scaled time stands still, so the wait before the video can only end if it runs on real time.
    Engine::Time::TimeScale(0.0f);
    TapVideoAt(0.5f);
    // 57 frames are 0.95 s, and the five below bring it to about 1.03 s, which brackets the
    // one-second wait from both sides.
    Frames(57);
    EXPECT_FALSE(Sdk().IsAdShowing());
    Frames(5);
    ASSERT_TRUE(Sdk().IsAdShowing());
    EXPECT_EQ(Sdk().ShowingPlacement(), "MultiplyTap");
}

TEST_F(RewardMultiplierTest, TheOfflineEarningsPanelUsesItsPlacementAndHandsOverToItsScreen) {
    SetUpAds();
    Build(ExampleRanges, true);
    // 0.1 lies in the first zone, x2, which gives the 1000 expected below.
    TapVideoAt(0.1f);
    ASSERT_TRUE(RunUntil([] { return Sdk().IsAdShowing(); }, 2.0));
    EXPECT_EQ(Sdk().ShowingPlacement(), "MultiplyOffline");
    WatchVideo();
    EXPECT_EQ(Flow().baseMoneyReward, 1000);
    Flow().ClickToContinue();
    ASSERT_TRUE(RunUntil([&] { return offlineHandOvers > 0; }, 5.0));
    // Exactly one of the two screens may take over; the win screen must not be called as well.
    EXPECT_EQ(winHandOvers, 0);
}

TEST_F(RewardMultiplierTest, TheMultiplierIsTheFirstZoneHoldingTheNeedleBoundsIncluded) {
    struct Case {
        std::vector<Range> ranges;
        float needle;
        float expected;
    };
    // With no zone under the needle the multiplier is 1: for an empty list, and for 0.56, just
    // past a zone that ends at 0.55.
    const std::vector<Case> cases = {
        {{}, 0.5f, 1.0f},
        {{{5.0f, {0.45f, 0.55f}}}, 0.45f, 5.0f},
        {{{5.0f, {0.45f, 0.55f}}}, 0.55f, 5.0f},
        {{{5.0f, {0.45f, 0.55f}}}, 0.56f, 1.0f},
        // A bound two zones share, and zones that overlap: the earlier zone wins.
        {ExampleRanges, 0.45f, 3.0f},
        {ExampleRanges, 0.55f, 5.0f},
        {{{2.0f, {0.0f, 1.0f}}, {7.0f, {0.4f, 0.6f}}}, 0.5f, 2.0f},
        {ExampleRanges, 0.0f, 2.0f},
        {ExampleRanges, 1.0f, 2.0f},
    };
    // One panel serves all cases: GetMultiplierStatus works from the current zones and position,
    // and no frame runs in between to move the needle.
    Build({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.needle);
        Needle().ranges = c.ranges;
        Needle().animationTime = c.needle;
        EXPECT_FLOAT_EQ(Needle().GetMultiplierStatus(), c.expected);
    }
}

// The products are 2.5, 1.5, 4.5, 7.5 and 12.5, which become 2, 2, 4, 8 and 12. These multipliers
// are exact in binary, so the products are true halves and the rule for ties is really what
// decides.
TEST_F(RewardMultiplierTest, AmountsRoundToTheNearestIntegerHalvesToEven) {
    EXPECT_EQ(RewardedMoneyMultiplierUI::MultipliedAmount(2.5f, 1), 2);
    EXPECT_EQ(RewardedMoneyMultiplierUI::MultipliedAmount(1.5f, 1), 2);
    EXPECT_EQ(RewardedMoneyMultiplierUI::MultipliedAmount(1.5f, 3), 4);
    EXPECT_EQ(RewardedMoneyMultiplierUI::MultipliedAmount(1.5f, 5), 8);
    EXPECT_EQ(RewardedMoneyMultiplierUI::MultipliedAmount(1.25f, 10), 12);
    EXPECT_EQ(RewardedMoneyMultiplierUI::MultipliedAmount(3.0f, 500), 1500);
    EXPECT_EQ(RewardedMoneyMultiplierUI::WholeNumber(5.0f), "5");
    EXPECT_EQ(RewardedMoneyMultiplierUI::WholeNumber(1.0f), "1");
}

struct SaturationCase {
    const char* name;
    float multiplier;
    int amount;
    int expected;
    // One warning is expected when the amount is cut to the cap or the multiplier is not a number.
    // A negative result becomes 0 without one.
    size_t warnings;
};

// Needs no engine fixture, because MultipliedAmount is static and works on its two arguments.
class RewardSaturationTest : public ::testing::TestWithParam<SaturationCase> {};

// A multiplied reward never leaves [0, the cap]: five times 976562500 (what ten x5 videos in a
// row once made of 500) is held at the cap instead of wrapping to a negative amount.
TEST_P(RewardSaturationTest, AMultipliedRewardIsHeldInsideTheCap) {
    const SaturationCase& c = GetParam();
    Engine::LogCapture log;
    EXPECT_EQ(RewardedMoneyMultiplierUI::MultipliedAmount(c.multiplier, c.amount), c.expected);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), c.warnings);
}

// Taken from the currency code so that both sides share one limit. It has to stay at or above
// 976562500 for the first case to remain under it.
constexpr int RewardCap = ZandorTools::Currency::CurrencyAmount::Max;

// PastTheCap multiplies out to 4882812500, more than a 32-bit int can hold, so the limit has to be
// applied before the conversion to int. The lambda turns each name into part of the test's name,
// so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Amounts, RewardSaturationTest,
    ::testing::Values(SaturationCase{"UnderTheCap", 5.0f, 195312500, 976562500, 0},
                      SaturationCase{"PastTheCap", 5.0f, 976562500, RewardCap, 1},
                      SaturationCase{"PastTheIntRange", 5.0f, INT_MAX, RewardCap, 1},
                      SaturationCase{"NegativeMultiplier", -2.0f, 500, 0, 0},
                      SaturationCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 500, 0,
                                     1}),
    [](const auto& amount) { return std::string(amount.param.name); });

TEST_F(RewardMultiplierTest, WithoutZonesTheVideoPaysTheRewardUnchanged) {
    SetUpAds();
    Build({});
    // Lets the sweep refresh the texts. Where the needle stands does not matter, since without
    // zones the answer is 1 everywhere.
    Frames(10);
    EXPECT_EQ(Text(Needle().rvMultiplierRewardText), "CLAIM X1");
    EXPECT_EQ(Text(Needle().rvMoneyRewardText), "500");
    Flow().ClickRvButton();
    WatchVideo();
    EXPECT_EQ(Flow().baseMoneyReward, 500);
    EXPECT_EQ(Text(Flow().reward_txt), "+500");
    EXPECT_EQ(Text(Needle().finalBonus_txt), "BONUS X1");
}

TEST_F(RewardMultiplierTest, ADeclineWhileAVideoIsPendingIsRefused) {
    SetUpAds();
    Build(ExampleRanges);
    TapVideoAt(0.5f);
    // Comes in the same frame as the tap, while the video is still waiting to be requested: the
    // tap alone already blocks the decline.
    Flow().onBtnNoThx();
    EXPECT_FALSE(Flow()._noThxClicked);
    EXPECT_FALSE(Flow()._continueClicked);
    EXPECT_EQ(coinBurst->LiveImageCount(), 0u);
    WatchVideo();
    EXPECT_EQ(Flow().baseMoneyReward, 2500);
    // The watched video must not hand over by itself; that takes the continue button.
    EXPECT_EQ(winHandOvers, 0);
}

TEST_F(RewardMultiplierTest, AVideoTapAfterADeclineIsRefusedAndTheNeedleKeepsSweeping) {
    SetUpAds();
    Build(ExampleRanges);
    Flow().onBtnNoThx();
    EXPECT_TRUE(Flow()._noThxClicked);
    // A decline also sets the continue flag, because it goes straight on to the payout.
    EXPECT_TRUE(Flow()._continueClicked);
    Flow().ClickRvButton();
    EXPECT_FALSE(Flow().rvClicked());
    // A tap that is refused must not stop the needle, as an accepted one does.
    EXPECT_TRUE(Needle().tween.IsPlaying());
    ASSERT_TRUE(RunUntil([&] { return winHandOvers > 0; }, 5.0));
    EXPECT_EQ(Sdk().Counters().rewardedShown, 0);
    EXPECT_EQ(Flow().baseMoneyReward, 500);
}

TEST_F(RewardMultiplierTest, TwoQuickContinuesStartOneCoinFlightAndOneHandOver) {
    SetUpAds();
    Build(ExampleRanges);
    Flow().onBtnNoThx();
    // Gives the burst a frame to create its images before they are counted.
    Frames(1);
    const size_t coinsInFlight = coinBurst->LiveImageCount();
    EXPECT_EQ(coinsInFlight, 4u);
    // Both ways into the payout are tried again while the first one is running.
    Flow().ClickToContinue();
    Flow().onBtnNoThx();
    Frames(1);
    EXPECT_EQ(coinBurst->LiveImageCount(), coinsInFlight);
    ASSERT_TRUE(RunUntil([&] { return winHandOvers > 0; }, 5.0));
    // Two more seconds, so that a second hand-over started by the extra taps would have time to
    // show up.
    Frames(120);
    EXPECT_EQ(winHandOvers, 1);
    EXPECT_FALSE(Flow()._continueClicked);
}

TEST_F(RewardMultiplierTest, TheNeedleSweepsOneEndToTheOtherPerSecondAndBack) {
    Build(ExampleRanges);
    // A frame of zero length lets the sweep begin without moving, which gives a fixed starting
    // point to measure from.
    StepFrames(1, 0.0);
    const float start = Needle().animationTime;
    // Half a second moves the needle by 0.5. After 1.5 s in all it has turned at 1 and is back at
    // 0.5, and after 1.75 s it is at 0.25.
    StepFrames(2, 0.25);
    EXPECT_NEAR(Needle().animationTime - start, 0.5f, 1e-4f);
    StepFrames(4, 0.25);
    // One second further it has been to the end and is back where it was.
    EXPECT_NEAR(Needle().animationTime - start, 0.5f, 1e-4f);
    StepFrames(1, 0.25);
    EXPECT_NEAR(Needle().animationTime - start, 0.25f, 1e-4f);
}

TEST_F(RewardMultiplierTest, ASecondPlayWhileTheNeedleSweepsChangesNothing) {
    Build(ExampleRanges);
    StepFrames(3, 0.125);
    const float position = Needle().animationTime;
    // The id tells a sweep that went on from one that was replaced by a new tween at the same
    // position.
    const Engine::TweenId sweep = Needle().tween.Id();
    ASSERT_GT(position, 0.0f);
    Needle().PlayAnimationLoop();
    EXPECT_EQ(Needle().tween.Id(), sweep);
    EXPECT_FLOAT_EQ(Needle().animationTime, position);
    EXPECT_TRUE(Needle().tween.IsPlaying());
}

TEST_F(RewardMultiplierTest, ANewBeginAfterTheNeedleStoppedSweepsAgainFromZero) {
    Build(ExampleRanges);
    StepFrames(3, 0.125);
    Needle().StopAnimationLoop();
    // Three frames of 0.125 s put this at about 0.375.
    const float frozen = Needle().animationTime;
    StepFrames(3, 0.125);
    EXPECT_FLOAT_EQ(Needle().animationTime, frozen);
    Flow().Begin();
    EXPECT_FLOAT_EQ(Needle().animationTime, 0.0f);
    EXPECT_TRUE(Needle().tween.IsPlaying());
    StepFrames(2, 0.125);
    EXPECT_GT(Needle().animationTime, 0.0f);
    // Two frames after a restart the needle is near 0.25, below the old position. Had the sweep
    // resumed from there, it would be past it.
    EXPECT_LT(Needle().animationTime, frozen + 0.01f);
}

TEST_F(RewardMultiplierTest, TheAnimatorShowsTheNeedleWhereItIsAndFreezesWithIt) {
    // One sweep of the pose value from 0 to 1 in state "loop", and the trigger back to it.
    Engine::AnimationClip clip("Sweep", 1.0f, false);
    // The curve's value equals the time in the clip, so the pose can be compared directly with
    // animationTime.
    clip.SetCurve("pose", Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    Engine::AnimatorController controller("Needle");
    controller.AddTrigger(RewardedMoneyMultiplierUI::ResetTrigger);
    Engine::AnimatorControllerLayer& layer = controller.BaseLayer();
    layer.ikPass = false;
    layer.defaultState = RewardedMoneyMultiplierUI::LoopState;
    layer.AddState(RewardedMoneyMultiplierUI::LoopState, &clip);
    // "loop" is the only state, so the reset has to lead from it to itself, which
    // canTransitionToSelf permits. With a duration of 0 it jumps to the start instead of blending
    // there.
    Engine::AnimatorStateTransition& reset =
        layer.AddAnyStateTransition(RewardedMoneyMultiplierUI::LoopState);
    reset.duration = 0.0f;
    reset.canTransitionToSelf = true;
    reset.AddCondition(Engine::AnimatorConditionMode::If, RewardedMoneyMultiplierUI::ResetTrigger);

    Build(ExampleRanges);
    // Outside the curve's range of 0 to 1, so a pose that was never written cannot pass for a real
    // one.
    float pose = -1.0f;
    Engine::Animator& animator = Needle().Owner().AddComponent<Engine::Animator>();
    animator.Controller(&controller);
    animator.BindCurve("pose", [&pose](float value) { pose = value; });
    Needle().anim = animator;
    // The showing started by Build had no animator linked yet, so the flow is begun again with
    // one.
    Flow().Begin();
    StepFrames(1, 0.0);
    StepFrames(3, 0.125);
    EXPECT_NEAR(pose, Needle().animationTime, 1e-4f);
    // The needle is near 0.375 here. This rules out that the two values agree merely because
    // neither has moved.
    EXPECT_GT(pose, 0.3f);

    Needle().StopAnimationLoop();
    EXPECT_FALSE(animator.Enabled());
    const float frozen = pose;
    StepFrames(4, 0.125);
    EXPECT_FLOAT_EQ(pose, frozen);

    // The next showing sweeps from the left end again.
    Flow().Begin();
    EXPECT_TRUE(animator.Enabled());
    StepFrames(1, 0.0);
    EXPECT_NEAR(pose, 0.0f, 1e-4f);
    StepFrames(1, 0.125);
    EXPECT_NEAR(pose, Needle().animationTime, 1e-4f);
    // The clip, the controller and `pose` are locals, while the panel lives until the fixture
    // ends. The animator is unlinked and destroyed, and one frame carries the destruction out,
    // before they go out of scope.
    Needle().anim = {};
    Engine::Destroy(animator);
    Frames(1);
}

TEST_F(RewardMultiplierTest, AVideoClosedEarlyLeavesTheChoiceOpenWithTheNeedleFrozen) {
    SetUpAds();
    Build(ExampleRanges);
    TapVideoAt(0.5f);
    SkipVideo();
    EXPECT_EQ(Sdk().Counters().rewardedCancelled, 1);
    // Cleared by the cancelled video; while it was set, a decline would be refused.
    EXPECT_FALSE(Flow().rvClicked());
    EXPECT_EQ(Flow().baseMoneyReward, 500);
    EXPECT_EQ(Text(Flow().reward_txt), "+500");
    EXPECT_TRUE(Active(Needle().rvButton));
    EXPECT_TRUE(Active(Needle().nothanksButton));
    EXPECT_FALSE(Active(Flow().continue_bt));
    // The needle stays where the tap stopped it, so a second try cannot be used to wait for a
    // better zone.
    EXPECT_FLOAT_EQ(Needle().animationTime, 0.5f);
    EXPECT_FALSE(Needle().tween.IsPlaying());

    // Asking again works, this time to the end, at the multiplier of the frozen needle.
    ASSERT_TRUE(
        RunUntil([] { return ZandorTools::PivraManager::Ads::RewardedVideoAvailable(); }, 2.0));
    Flow().ClickRvButton();
    EXPECT_TRUE(Flow().rvClicked());
    WatchVideo();
    EXPECT_EQ(Flow().baseMoneyReward, 2500);
}

TEST_F(RewardMultiplierTest, AVideoThatFailsToShowLeavesThePanelUsable) {
    // Videos load, but each attempt to show one fails. The SDK counts that as a cancelled video,
    // which is what the wait below looks for.
    SetUpAds(1.0f, 1.0f);
    Build(ExampleRanges);
    TapVideoAt(0.5f);
    ASSERT_TRUE(RunUntil([] { return Sdk().Counters().rewardedCancelled > 0; }, 3.0));
    Frames(2);
    // As after an early close, the pending tap is cleared. Otherwise the decline that follows
    // would be refused and the panel would be stuck.
    EXPECT_FALSE(Flow().rvClicked());
    EXPECT_TRUE(Active(Needle().nothanksButton));
    Flow().onBtnNoThx();
    ASSERT_TRUE(RunUntil([&] { return winHandOvers > 0; }, 5.0));
    EXPECT_EQ(Flow().baseMoneyReward, 500);
}

TEST_F(RewardMultiplierTest, WithoutAVideoTheUnavailableMarkShowsAndOnlyTheDeclineWorks) {
    SetUpAds(0.0f);
    Build(ExampleRanges);
    Frames(1);
    EXPECT_TRUE(Active(Needle().rvButtonUnavailableImg));
    // Refused at once because no video is loaded: nothing becomes pending and the needle sweeps
    // on.
    Flow().ClickRvButton();
    EXPECT_FALSE(Flow().rvClicked());
    EXPECT_TRUE(Needle().tween.IsPlaying());
    Flow().onBtnNoThx();
    ASSERT_TRUE(RunUntil([&] { return winHandOvers > 0; }, 5.0));
    EXPECT_EQ(Flow().baseMoneyReward, 500);
}

TEST_F(RewardMultiplierTest, TheUnavailableMarkFollowsTheVideoComingAndGoing) {
    SetUpAds(0.0f);
    Build(ExampleRanges);
    Frames(1);
    EXPECT_TRUE(Active(Needle().rvButtonUnavailableImg));
    // Starts from the current settings, so that just the fill changes and the load delay stays as
    // it was.
    Engine::Pivra::PublisherSdkSettings settings = Sdk().Settings();
    settings.rewardedFill = 1.0f;
    Sdk().Configure(settings);
    ASSERT_TRUE(RunUntil([&] { return !Active(Needle().rvButtonUnavailableImg); }, 3.0));
    EXPECT_TRUE(ZandorTools::PivraManager::Ads::RewardedVideoAvailable());
    // A hidden panel stops following; the next showing reads the state afresh.
    panel->Owner().SetActive(false);
    // Delivered by hand while the panel is hidden, although a video is in fact loaded. The next
    // activation has to go by the real state and not by this call.
    Needle().OnRewardedVideoNotAvailable();
    panel->Owner().SetActive(true);
    EXPECT_FALSE(Active(Needle().rvButtonUnavailableImg));
}

TEST_F(RewardMultiplierTest, HidingThePanelDuringTheCoinFlightLetsTheNextShowingPayOut) {
    SetUpAds();
    Build(ExampleRanges);
    Flow().onBtnNoThx();
    Frames(2);
    panel->Owner().SetActive(false);
    // Two seconds hidden: the interrupted payout must neither hand over now nor catch up later.
    Frames(120);
    EXPECT_EQ(winHandOvers, 0);
    panel->Owner().SetActive(true);
    // Activation clears the flags of the abandoned payout, without which the next decline would be
    // refused.
    EXPECT_FALSE(Flow()._noThxClicked);
    Flow().onBtnNoThx();
    ASSERT_TRUE(RunUntil([&] { return winHandOvers > 0; }, 5.0));
    Frames(120);
    EXPECT_EQ(winHandOvers, 1);
}

TEST_F(RewardMultiplierTest, AVideoAnswerNobodyWaitsForChangesNothing) {
    SetUpAds();
    Build(ExampleRanges);
    Engine::LogCapture log;
    // No video was asked for, so even a positive answer must neither pay nor close the choice.
    Flow().GetRvReward(true);
    EXPECT_EQ(Flow().baseMoneyReward, 500);
    EXPECT_TRUE(Active(Needle().rvButton));
    TapVideoAt(0.5f);
    WatchVideo();
    EXPECT_EQ(Flow().baseMoneyReward, 2500);
    // A second answer to the same video does not multiply again.
    Flow().GetRvReward(true);
    EXPECT_EQ(Flow().baseMoneyReward, 2500);
}

TEST_F(RewardMultiplierTest, WithoutHooksThePayoutLogsAndEnds) {
    Build(ExampleRanges);
    // Removed after Build, which installs them. No ads are set up either, since a decline needs
    // none.
    RewardMultiplier::winMenuNext = nullptr;
    RewardMultiplier::currencyIcon = nullptr;
    Engine::LogCapture log;
    Flow().onBtnNoThx();
    // With no hand-over to count, the end of the payout is recognised by the released continue
    // flag.
    ASSERT_TRUE(RunUntil([&] { return !Flow()._continueClicked; }, 5.0));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "RewardMultiplier: no balance display to fly the coins to"));
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Warning, "RewardMultiplier: no win screen to hand over to"));
}

// Uses no fixture because it needs two applications one after the other: the first ends with the
// inner scope, and the hooks must be empty once the second has started.
TEST(RewardMultiplierLifetime, TheHooksAreClearedWithTheApplication) {
    {
        Engine::Application first;
        RewardMultiplier::winMenuNext = [] {};
        RewardMultiplier::offlineEarningsMenuNext = [] {};
        RewardMultiplier::currencyIcon = [] { return Engine::Ref<Engine::SceneObject>(); };
    }
    // They pointed into the first run's screens: the next run starts without them.
    Engine::Application next;
    EXPECT_FALSE(RewardMultiplier::winMenuNext);
    EXPECT_FALSE(RewardMultiplier::offlineEarningsMenuNext);
    EXPECT_FALSE(RewardMultiplier::currencyIcon);
}

}  // namespace
