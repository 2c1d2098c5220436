/*
 * Spawns currency coins from an emitter and follows them frame by frame until they land, checking
 * timing, path, alpha and clean-up. A CoinProbe on the test templates records samples into
 * Tracks(), which the tests read after the frames have run. World coins fly to the world origin
 * and interface coins to the icon. Emission runs on real time but flights and AutoDestroy on game
 * time, so some tests lower the time scale to tell the two apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/allocation/AllocationCounter.h"
#include "tests/zandortools/Currency/CurrencyTestSupport.h"
#include "zandortools/Currency/AutoDestroy.h"
#include "zandortools/Currency/CollectAnimation.h"
#include "zandortools/Currency/CollectAnimationElement.h"
#include "zandortools/Currency/CollectAnimationUiElement.h"

namespace {

using CurrencyTest::CoinProbe;
using CurrencyTest::CoinTrack;
using CurrencyTest::Tracks;
using ZandorTools::Currency::AnimationType;
using ZandorTools::Currency::AutoDestroy;
using ZandorTools::Currency::CollectAnimation;
using ZandorTools::Currency::CollectAnimationElement;
using ZandorTools::Currency::CollectAnimationUiElement;

// The interface coin the templates below build, changed by each test before it spawns.
struct UiCoinSettings {
    AnimationType type = AnimationType::Default;
    float twoStepsDuration1 = 0.5f;
    Engine::Color color{1.0f, 0.8f, 0.2f, 1.0f};
};
// Global because the template's builder reads it whenever it makes a coin. A change therefore
// reaches coins spawned later and not those already flying.
UiCoinSettings uiCoin;

// The probe is what fills Tracks(); a coin built without it flies unseen by the helpers below.
const Engine::Template worldCoin("Coin", [](Engine::SceneObject& root) {
    root.AddComponent<CollectAnimationElement>();
    root.AddComponent<CoinProbe>();
});

const Engine::Template uiCoinTemplate("UiCoin", [](Engine::SceneObject& root) {
    auto& rect = root.AddComponent<Engine::RectTransform>();
    // Anchored at the area's lower-left corner, so anchored positions are screen pixels.
    rect.AnchorMin({0.0f, 0.0f});
    rect.AnchorMax({0.0f, 0.0f});
    rect.SizeDelta({60.0f, 60.0f});
    auto& image = root.AddComponent<Engine::Image>();
    image.Color(uiCoin.color);
    auto& coin = root.AddComponent<CollectAnimationUiElement>();
    coin.animationType = uiCoin.type;
    coin.twoStepsDuration1 = uiCoin.twoStepsDuration1;
    // Rises evenly from 0 to 1, and the fade test expects alpha to be one minus this value: 0.75 a
    // quarter of the way, 0 on arrival.
    coin.defaultAlphaCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // The coin points at components on its own object, which is why the image and rectangle are
    // added before it.
    coin.image = &image;
    coin.rectTransform = &rect;
    root.AddComponent<CoinProbe>();
});

class CollectAnimationTest : public CurrencyTest::CurrencySceneTest {
protected:
    // Puts the shared settings back to their defaults, so a style chosen by one test does not
    // carry over into the next.
    CollectAnimationTest() { uiCoin = UiCoinSettings{}; }

    // Builds an emitter with AutoDestroy beside it. Emission starts only once frames run, so
    // callers can still change nbSteps, stepDuration or the start position on the returned
    // reference.
    CollectAnimation& Emitter(const Engine::Template& coin, bool ui, glm::vec3 position = {}) {
        Engine::SceneObject& object = Engine::SceneObject::Create("CollectAnimation");
        object.GetTransform().Position(position);
        auto& emitter = object.AddComponent<CollectAnimation>();
        emitter.elementPrefab = &coin;
        emitter.uiAnimation = ui;
        object.AddComponent<AutoDestroy>();
        return emitter;
    }

    // Runs frames until every tracked coin has been destroyed (at most `limit` frames).
    void RunUntilAllLanded(int limit) {
        // The limit keeps a coin that never lands from hanging the test; the loop then just ends
        // and the caller's own assertions fail.
        for (int i = 0; i < limit; ++i) {
            Frames(1);
            const bool flying =
                std::any_of(Tracks().begin(), Tracks().end(),
                            [](const CoinTrack& t) { return t.destroyedGameTime < 0.0; });
            // Before the first coin appears nothing is flying either, so an empty list must not
            // count as finished. Later coins are not missed, because in these tests the next one
            // is emitted long before the last has landed.
            if (!flying && !Tracks().empty()) {
                return;
            }
        }
    }
};

TEST_F(CollectAnimationTest, ACollectEmitsFiveCoinsATwentiethOfASecondApartInRealTime) {
    const double step = 0.005;
    FrameStep(step);
    // At half speed the clocks part: 0.05 s of real time between coins is only 0.025 s of game
    // time, and a flight of 0.5 s of game time takes 1 s of real time, or 200 frames.
    Engine::Time::TimeScale(0.5f);
    Emitter(worldCoin, false, {10.0f, 2.0f, 0.0f});
    RunUntilAllLanded(1000);

    ASSERT_EQ(Tracks().size(), 5U);
    for (size_t i = 1; i < Tracks().size(); ++i) {
        const double interval = Tracks()[i].createdRealTime - Tracks()[i - 1].createdRealTime;
        // Coins can only appear on a frame, so an interval may be off by one frame of real time.
        EXPECT_NEAR(interval, 0.05, step + 1e-6) << "coin " << i << " (real time, not game time)";
    }
    for (const CoinTrack& coin : Tracks()) {
        // A coin's destroyed time stays negative while it is alive, so this fails for one that
        // never landed.
        ASSERT_GE(coin.destroyedGameTime, 0.0) << "every coin lands and goes";
        // A flight lasts 0.5 s of game time from the coin's first frame.
        EXPECT_NEAR(coin.destroyedGameTime - coin.startGameTime, 0.5, step * 0.5 + 1e-6);
        EXPECT_EQ(coin.destroyedAt, glm::vec3(0.0f)) << "lands on the world target";
        ASSERT_FALSE(coin.samples.empty());
        EXPECT_EQ(coin.samples.front().position, glm::vec3(10.0f, 2.0f, 0.0f))
            << "starts at the emitter";
    }
}

TEST_F(CollectAnimationTest, AWorldCoinFliesInAStraightLineAtEvenSpeed) {
    FrameStep(0.01);
    Emitter(worldCoin, false, {10.0f, 0.0f, 0.0f}).nbSteps = 1;
    RunUntilAllLanded(200);
    ASSERT_EQ(Tracks().size(), 1U);
    const CoinTrack& coin = Tracks()[0];
    for (const CoinTrack::Sample& sample : coin.samples) {
        // Time since the coin's first frame, in game time. Along the way x should be 10 at 0 s, 5
        // at 0.25 s and 0 at 0.5 s, give or take the 0.2 units flown in one 0.01 s frame.
        const double t = sample.gameTime - coin.startGameTime;
        if (t > 0.5) {
            break;
        }
        // The position written this frame is for the time before this frame's step.
        EXPECT_NEAR(sample.position.x, 10.0 * (1.0 - t / 0.5), 10.0 * 0.01 / 0.5 + 1e-3);
        EXPECT_EQ(sample.position.y, 0.0f);
    }
}

TEST_F(CollectAnimationTest, InterfaceCoinsStartUnderThePanelAtTheGivenPosition) {
    CollectAnimation& emitter = Emitter(uiCoinTemplate, true);
    emitter.startAnchoredPosition = {300.0f, 400.0f};
    emitter.nbSteps = 2;
    // Two frames of 1/60 s make about 0.033 s, less than the 0.05 s between steps, so the second
    // coin is not out yet.
    Frames(2);
    ASSERT_EQ(Tracks().size(), 1U) << "one coin per step";
    std::vector<CollectAnimationUiElement*> coins =
        uiPanel->Owner().GetComponentsInChildren<CollectAnimationUiElement>();
    ASSERT_EQ(coins.size(), 1U);
    ASSERT_FALSE(Tracks()[0].samples.empty());
    EXPECT_EQ(Tracks()[0].samples.front().position, glm::vec3(300.0f, 400.0f, 0.0f));
}

TEST_F(CollectAnimationTest, ADefaultStyleCoinFadesOutCompletelyOnTheIcon) {
    // 0.5 s is not a whole number of 0.007 s frames (about 71.4), so the flight ends between two
    // frames and the last step has to be clamped for alpha to reach exactly 0.
    FrameStep(0.007);
    CollectAnimation& emitter = Emitter(uiCoinTemplate, true);
    emitter.startAnchoredPosition = {100.0f, 100.0f};
    emitter.nbSteps = 1;
    RunUntilAllLanded(200);
    ASSERT_EQ(Tracks().size(), 1U);
    const CoinTrack& coin = Tracks()[0];
    ASSERT_GE(coin.destroyedGameTime, 0.0);
    EXPECT_NEAR(coin.destroyedGameTime - coin.startGameTime, 0.5, 0.007);

    ASSERT_GE(coin.samples.size(), 3U);
    EXPECT_FLOAT_EQ(coin.samples.front().alpha, 1.0f);
    // Above any real alpha, so the first sample passes the comparison.
    float previous = 2.0f;
    for (const CoinTrack::Sample& sample : coin.samples) {
        EXPECT_LE(sample.alpha, previous) << "a rising curve only fades";
        previous = sample.alpha;
        const double progress = (sample.gameTime - coin.startGameTime) / 0.5;
        // Samples past the end of the flight are left out, since the straight-line formula would
        // go negative there. The tolerance is the fade of a single frame, 0.014.
        if (progress <= 1.0) {
            EXPECT_NEAR(sample.alpha, 1.0 - progress, 0.007 / 0.5 + 1e-4);
        }
    }
    EXPECT_EQ(coin.destroyedAlpha, 0.0f) << "fully transparent on arrival";
    EXPECT_EQ(coin.destroyedAt, glm::vec3(IconPosition, 0.0f));
}

TEST_F(CollectAnimationTest, TheFirstLegOfATwoStepCoinLastsAtLeastATenthOfASecond) {
    const double step = 0.004;
    FrameStep(step);
    uiCoin.type = AnimationType::TwoSteps;
    // Shorter than the 0.1 s floor on purpose. With the random ±0.2 the drawn length lies between
    // -0.15 and 0.25 s, so the floor has to take over for many coins.
    uiCoin.twoStepsDuration1 = 0.05f;
    CollectAnimation& emitter = Emitter(uiCoinTemplate, true);
    emitter.startAnchoredPosition = {400.0f, 600.0f};
    // Many coins, so that at least one leg is all but certain to hit the floor, which the check on
    // the shortest leg relies on.
    emitter.nbSteps = 24;
    emitter.stepDuration = 0.01f;
    RunUntilAllLanded(2000);
    ASSERT_EQ(Tracks().size(), 24U);

    double shortest = 1.0;
    for (const CoinTrack& coin : Tracks()) {
        ASSERT_GE(coin.destroyedGameTime, 0.0);
        EXPECT_EQ(coin.destroyedAt, glm::vec3(IconPosition, 0.0f)) << "ends exactly on the icon";
        // The first leg ends on the middle point, which then holds for a second frame.
        size_t middle = 0;
        // Looks for the first two samples in a row at the same position; the earlier of the two is
        // where the first leg ended. If there is no such pair, middle stays 0 and the assertion
        // below fails.
        for (size_t i = 1; i < coin.samples.size(); ++i) {
            if (coin.samples[i].position == coin.samples[i - 1].position) {
                middle = i - 1;
                break;
            }
        }
        ASSERT_GT(middle, 0U);
        const double firstLeg = coin.samples[middle].gameTime - coin.startGameTime;
        EXPECT_GE(firstLeg, 0.1 - 1e-6);
        shortest = std::min(shortest, firstLeg);
        const glm::vec3 offset = coin.samples[middle].position - glm::vec3(400.0f, 600.0f, 0.0f);
        // The middle point is chosen at random, at most 300 pixels from the start on either axis.
        EXPECT_LE(std::fabs(offset.x), 300.0f);
        EXPECT_LE(std::fabs(offset.y), 300.0f);
        for (const CoinTrack::Sample& sample : coin.samples) {
            EXPECT_EQ(sample.alpha, 1.0f) << "the two-step coin keeps its colour";
        }
    }
    EXPECT_LE(shortest, 0.1 + 2 * step) << "0.05 ± 0.2 falls below the floor for most coins";
}

TEST_F(CollectAnimationTest, ACoinDisabledInMidFlightStopsAndStays) {
    FrameStep(0.01);
    Emitter(worldCoin, false, {10.0f, 0.0f, 0.0f}).nbSteps = 1;
    // 15 frames of 0.01 s are 0.15 s, about three tenths of the flight, so x should be near 7. The
    // wide bounds below only make sure the coin is neither at its start nor at its target.
    Frames(15);
    std::vector<CollectAnimationElement*> coins =
        Engine::FindObjectsOfType<CollectAnimationElement>();
    ASSERT_EQ(coins.size(), 1U);
    // A Ref and not a plain pointer, so that IsAlive() can be asked even if the coin were
    // destroyed.
    Engine::Ref<Engine::SceneObject> coin = &coins[0]->Owner();
    coin->SetActive(false);
    const glm::vec3 stoppedAt = coin->GetTransform().Position();
    EXPECT_GT(stoppedAt.x, 0.5f);
    EXPECT_LT(stoppedAt.x, 9.5f);
    // One second, twice the length of a whole flight, so a coin that was still moving would have
    // landed by now.
    Frames(100);
    ASSERT_TRUE(coin.IsAlive()) << "not destroyed";
    EXPECT_EQ(coin->GetTransform().Position(), stoppedAt);
    coin->SetActive(true);
    Frames(100);
    ASSERT_TRUE(coin.IsAlive());
    EXPECT_EQ(coin->GetTransform().Position(), stoppedAt) << "the flight does not start again";
}

TEST_F(CollectAnimationTest, ASteadyFlightAllocatesNothing) {
    // Coins without the probe, which records every frame.
    static const Engine::Template bareCoin("Coin", [](Engine::SceneObject& root) {
        // A flight of 2 s outlasts the 60 frames (1 s) run below, so no coin lands while
        // allocations are being counted.
        root.AddComponent<CollectAnimationElement>().duration = 2.0f;
    });
    // Static, so the template outlives the emitters that keep its address.
    static const Engine::Template bareUiCoin("UiCoin", [](Engine::SceneObject& root) {
        root.AddComponent<Engine::RectTransform>();
        auto& image = root.AddComponent<Engine::Image>();
        auto& coin = root.AddComponent<CollectAnimationUiElement>();
        coin.defaultDuration = 2.0f;
        coin.defaultAlphaCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        coin.image = &image;
    });
    Emitter(bareCoin, false, {5.0f, 0.0f, 0.0f});
    Emitter(bareUiCoin, true);
    Frames(30);  // every coin emitted and flying
    // Five coins at 0.05 s apart are all out well before the 0.5 s that have passed, so no
    // spawning falls into the measured frames.
    ASSERT_EQ(Engine::FindObjectsOfType<CollectAnimationElement>().size(), 5U);
    ASSERT_EQ(Engine::FindObjectsOfType<CollectAnimationUiElement>().size(), 5U);
    // Counts only the 30 frames that follow; making the emitters and coins may allocate freely.
    const size_t before = Testing::AllocationCount();
    Frames(30);
    EXPECT_EQ(Testing::AllocationCount() - before, 0U);
}

TEST_F(CollectAnimationTest, TheEmitterRemovesItselfAfterTwoSecondsOfGameTime) {
    FrameStep(0.01);
    Engine::Time::TimeScale(0.5f);
    CollectAnimation& emitter = Emitter(worldCoin, false);
    Engine::Ref<Engine::SceneObject> object = &emitter.Owner();
    Frames(395);  // 3.95 s of real time: 1.975 s of game time
    EXPECT_TRUE(object.IsAlive());
    // 401 frames in all are 4.01 s of real time and 2.005 s of game time, just over the limit.
    Frames(6);
    EXPECT_FALSE(object);
}

TEST_F(CollectAnimationTest, AutoDestroyCountsGameTimeFromItsFirstUpdate) {
    Engine::SceneObject& effect = Engine::SceneObject::Create("Effect");
    auto& timer = effect.AddComponent<AutoDestroy>();
    timer.duration = 0.5f;
    Engine::Ref<Engine::SceneObject> object = &effect;
    // 29 frames of 1/60 s are 0.483 s, just under the duration; the two frames further down bring
    // it to 0.517 s, just over.
    Frames(29);
    EXPECT_TRUE(object.IsAlive());
    EXPECT_NEAR(timer.TimeAlive(), 29.0 / 60.0, 1e-4);
    Frames(2);
    EXPECT_FALSE(object);
}

TEST_F(CollectAnimationTest, AnEmitterWithoutATemplateWarnsAndMakesNothing) {
    Engine::SceneObject& object = Engine::SceneObject::Create("CollectAnimation");
    object.AddComponent<CollectAnimation>();
    Engine::LogCapture log;
    // Ten frames (0.167 s) span several emission steps, so a warning per step would show as more
    // than one.
    Frames(10);
    EXPECT_TRUE(Tracks().empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1U);
}

}  // namespace
