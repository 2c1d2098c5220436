/*
 * Checks which clock a tween follows. Scaled tweens advance by frame time multiplied by
 * Time::TimeScale, while SetUpdate(true) puts a tween on real time. The parameterised test runs
 * both kinds side by side at three scales, and the last test lets a real-time tween drive the time
 * scale itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace {

using Engine::Ease;
using Engine::Time;
using Engine::Tween;
using Engine::Tweens;
using TweenTesting::TweenTest;

class TweenClocks : public TweenTest, public ::testing::WithParamInterface<float> {};

TEST_P(TweenClocks, ScaledTweensFollowTheTimeScaleAndRealOnesDoNot) {
    const float scale = GetParam();
    Time::TimeScale(scale);
    Engine::Transform& scaled = NewTransform("scaled");
    Engine::Transform& real = NewTransform("real");
    Tweens::DOMoveX(scaled, 10.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::DOMoveX(real, 10.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    std::vector<std::string> calls;
    // DelayedCall runs on real time unless its last argument is false, the reverse of the tweens
    // above.
    Tweens::DelayedCall(0.5f, [&] { calls.push_back("real call"); });
    Tweens::DelayedCall(
        0.5f, [&] { calls.push_back("scaled call"); }, false);

    Frames(30);  // half a second of real time
    // At scale 0.1 half a second brings 0.05 s of scaled time: 10 * 0.05 = 0.5.
    EXPECT_NEAR(scaled.Position().x, 10.0f * 0.5f * scale, 1e-3f);
    EXPECT_NEAR(real.Position().x, 5.0f, 1e-3f);
    Frames(30);
    EXPECT_EQ(real.Position().x, 10.0f);
    EXPECT_NEAR(scaled.Position().x, std::min(10.0f, 10.0f * scale), 1e-3f);
    if (scale == 1.0f) {
        EXPECT_EQ(calls, (std::vector<std::string>{"real call", "scaled call"}));
    } else {
        // At 0.1 the scaled call has seen 0.1 s of its 0.5 s.
        EXPECT_EQ(calls, std::vector<std::string>{"real call"});
    }
    if (scale == 0.0f) {
        // Frozen, not finished: it goes on once time runs again.
        Frames(120);
        EXPECT_EQ(scaled.Position().x, 0.0f);
        Time::TimeScale(1.0f);
        Frames(60);
        EXPECT_EQ(scaled.Position().x, 10.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(TimeScales, TweenClocks, ::testing::Values(0.0f, 0.1f, 1.0f));

using TweenTime = TweenTest;

TEST_F(TweenTime, EasingTheTimeScaleBackOnRealTime) {
    // Slow motion blended back to normal speed: the ease must not be slowed by the slow motion.
    Time::TimeScale(0.1f);
    Tween blend = Tweens::Float(Time::TimeScale(), 1.0f, 1.0f, [](float v) { Time::TimeScale(v); })
                      .SetEase(Ease::InOutQuad)
                      .SetUpdate(true);
    Frames(30);
    // InOutQuad is at 0.5 half way: 0.1 + 0.5 * 0.9 = 0.55.
    EXPECT_NEAR(Time::TimeScale(), 0.55f, 1e-3f);
    Frames(30);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(blend.IsActive());
}

}  // namespace
