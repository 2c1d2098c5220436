/*
 * Tests the global time scale and what hangs on it: the physics step, change listeners, audio
 * pitch and a demo object. Setting a scale, directly or through an ease, rescales the step from a
 * captured reference and informs the listeners. Eases run on real time, so they finish on schedule
 * even when the game is slowed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"
#include "zandortools/Chronos/Chronos.h"
#include "zandortools/Chronos/ChronosAudioSource.h"
#include "zandortools/Chronos/ChronosDemo.h"

namespace {

using Engine::Time;
using ZandorTools::Chronos::Chronos;

class ChronosTest : public Testing::EngineTest {};

TEST_F(ChronosTest, PhysicsStepFollowsTheTimeScaleFromTheFirstCapturedStep) {
    ASSERT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
    Chronos::SetTimescale(0.1f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.1f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.002f);
    // The reference of 0.02 gives 0.02 * 0.5 = 0.01; scaling the current step would give 0.002 *
    // 0.5 = 0.001 and drift further with each change.
    Chronos::SetTimescale(0.5f);  // scales the reference, not the current step
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.01f);
    Chronos::SetTimescale(1.0f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
    EXPECT_EQ(Chronos::ReferenceFixedDeltaTime(), 0.02f);
}

TEST_F(ChronosTest, EveryChangeIsAnnounced) {
    std::vector<float> seen;
    Chronos::OnTimeScaleChanged().AddListener([&](float scale) { seen.push_back(scale); });
    Chronos::SetTimescale(0.1f);
    // Both ways of setting the scale must reach the listener, in call order.
    Chronos::TimeScale(0.7f);
    EXPECT_EQ(seen, (std::vector<float>{0.1f, 0.7f}));
}

TEST_F(ChronosTest, EaseRunsOnRealTimeEvenInSlowMotion) {
    Chronos::SetTimescale(0.1f);
    Engine::Tween ease = Chronos::DOTimescale(1.0f, 1.0f, Engine::Ease::InOutQuad);
    // On game time the ease would start at a tenth of its speed and would not be done after the
    // 1.1 s run here.
    app.RunFor(0.5);
    EXPECT_GT(Time::TimeScale(), 0.1f);
    EXPECT_LT(Time::TimeScale(), 1.0f);
    app.RunFor(0.6);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
    EXPECT_FALSE(ease.IsActive());
}

TEST_F(ChronosTest, SettingTimeScaleStopsTheEaseButSetTimescaleDoesNot) {
    Chronos::SetTimescale(0.1f);
    Engine::Tween ease = Chronos::DOTimescale(1.0f, 1.0f, Engine::Ease::Linear);
    app.RunFor(0.2);
    // This setter leaves the ease alive, so its value lasts until the ease writes again.
    Chronos::SetTimescale(0.3f);
    EXPECT_TRUE(ease.IsActive());
    app.Frame();  // the ease overwrites the value at its next update
    EXPECT_NE(Time::TimeScale(), 0.3f);

    Chronos::TimeScale(0.25f);
    EXPECT_FALSE(ease.IsActive());
    // Outlasts the one-second ease, which would have ended at 1.0 had it still been running.
    app.RunFor(2.0);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.25f);
}

TEST_F(ChronosTest, ASecondEaseReplacesTheFirst) {
    Engine::Tween first = Chronos::DOTimescale(0.1f, 1.0f, Engine::Ease::Linear);
    Engine::Tween second = Chronos::DOTimescale(0.5f, 0.5f, Engine::Ease::Linear);
    EXPECT_FALSE(first.IsActive());
    // Past the second ease's 0.5 s; the first, still writing, would have pulled the scale towards
    // 0.1.
    app.RunFor(0.6);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
    EXPECT_FALSE(second.IsActive());
}

TEST_F(ChronosTest, AudioSourcePitchFollowsTheTimeScaleWhileEnabled) {
    Engine::SceneObject& object = Engine::SceneObject::Create("voice");
    auto& source = object.AddComponent<Engine::AudioSource>();
    // Set before the follower exists, so the follower has to read the current scale on enable and
    // cannot rely on a change event.
    Chronos::SetTimescale(0.5f);
    auto& follower = object.AddComponent<ZandorTools::Chronos::ChronosAudioSource>();
    EXPECT_EQ(follower.AudioSource(), &source);
    EXPECT_FLOAT_EQ(source.Pitch(), 0.5f);  // set on enable
    Chronos::SetTimescale(0.1f);
    EXPECT_FLOAT_EQ(source.Pitch(), 0.1f);
    follower.Enabled(false);
    Chronos::SetTimescale(1.0f);
    // Disabling stops the updates but does not reset the pitch, which keeps the last value it
    // followed.
    EXPECT_FLOAT_EQ(source.Pitch(), 0.1f);
}

TEST_F(ChronosTest, DemoAppliesItsFieldOnChangeAndBouncesOnGameTime) {
    Engine::SceneObject& item = Engine::SceneObject::Create("item");
    auto& demo =
        Engine::SceneObject::Create("demo").AddComponent<ZandorTools::Chronos::ChronosDemo>();
    demo.bouncyItem = item;
    demo.offset = {1, 0, 0};
    // A plain field write: the demo itself notices the change during its frames and passes the
    // value on.
    demo.timeScale = 0.5f;
    app.RunFor(1.0);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
    // Half a second of game time: |2 sin(pi/2)| = 2 above the offset.
    EXPECT_NEAR(item.GetTransform().Position().y, 2.0f, 0.05f);
    EXPECT_FLOAT_EQ(item.GetTransform().Position().x, 1.0f);
}

}  // namespace
