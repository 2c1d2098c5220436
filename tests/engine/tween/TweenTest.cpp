/*
 * Drives the tween factories through an engine on a manual clock: a test creates tweens, advances
 * time with Frames at 60 frames to the second, then checks the driven value, the callbacks and
 * what the handle reports. The TEST_F cases get a new fixture object for each test, and callbacks
 * built with Note append to its events list, so the content of that list is the order in which
 * callbacks ran. Frame counts are chosen to land just before, on or after a boundary, so changing
 * a duration means recounting them. The last two tests use plain TEST because they decide for
 * themselves whether an Application exists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Rotation.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace {

using Engine::AnimationCurve;
using Engine::Ease;
using Engine::LoopType;
using Engine::RotateMode;
using Engine::Tween;
using Engine::Tweens;
using TweenTesting::TweenTest;

using TweenBasics = TweenTest;

// The transform normalises rotations it is given, which may move the last bit.
void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negation describe the same rotation, so the sign of the dot product is
    // dropped. For unit quaternions the result is the cosine of half the angle between them, and a
    // margin of 1e-6 allows about 0.16 degrees.
    EXPECT_GT(std::abs(glm::dot(a, b)), 1.0f - 1e-6f) << "rotations differ";
}

TEST_F(TweenBasics, MoveReachesItsEndExactlyAtTheDurationAndCompletesOnce) {
    Engine::Transform& t = NewTransform();
    t.Position({1.0f, 2.0f, 3.0f});
    int completes = 0;
    // Neither -2.1 nor 0.3 has an exact binary form, so an end computed as start plus difference
    // could miss by a bit. The exact comparison below therefore asks for the end value itself to
    // be written.
    const glm::vec3 end(4.25f, -2.1f, 0.3f);
    Tween tween = Tweens::DOMove(t, end, 1.0f).OnComplete([&] { ++completes; });
    EXPECT_EQ(tween.Target(), &t);

    // 59 frames are 59/60 s, one step short of the duration, so the next single frame must be the
    // one that completes the tween.
    Frames(59);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_NE(t.Position(), end);
    EXPECT_EQ(completes, 0);

    Frames(1);
    EXPECT_EQ(t.Position(), end);  // exactly, not approximately
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tween.IsActive());

    // Running on past the end shows that a finished tween neither calls back again nor writes to
    // its target.
    Frames(30);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(t.Position(), end);
}

TEST_F(TweenBasics, EaseShapesTheWay) {
    Engine::Transform& t = NewTransform();
    Tweens::DOLocalMoveX(t, 10.0f, 1.0f).SetEase(Ease::InQuad);
    Frames(30);
    // InQuad squares the progress: half way gives 0.5 * 0.5 = 0.25, and a quarter of 10 is 2.5.
    EXPECT_NEAR(t.LocalPosition().x, 2.5f, 1e-3f);
    Frames(30);
    EXPECT_EQ(t.LocalPosition().x, 10.0f);

    // The default ease is OutQuad: three quarters of the way at half time.
    Engine::Transform& u = NewTransform();
    Tweens::DOLocalMoveY(u, 8.0f, 1.0f);
    Frames(30);
    // 1 - 0.5 * 0.5 = 0.75, and 0.75 * 8 = 6.
    EXPECT_NEAR(u.LocalPosition().y, 6.0f, 1e-3f);
}

TEST_F(TweenBasics, EaseByCurve) {
    float value = 0.0f;
    Tweens::Float(0.0f, 10.0f, 1.0f, [&](float v) {
        value = v;
    }).SetEase(AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f));
    Frames(15);
    // The curve between two flat ends is 3t² - 2t³. At t = 0.25 that is 0.1875 - 0.03125 =
    // 0.15625.
    EXPECT_NEAR(value, 10.0f * 0.15625f, 1e-3f);
    Frames(15);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    // A curve above 1 carries the value past its end.
    Tweens::Float(0.0f, 10.0f, 1.0f, [&](float v) {
        value = v;
    }).SetEase(AnimationCurve({{0.0f, 0.0f}, {0.5f, 1.5f}, {1.0f, 1.0f}}));
    // The first tween still has half a second to run and writes the same variable. The 15 expected
    // here is seen because the tween created later is also updated later in the frame; with the
    // order reversed, value would hold the 10 of the first one.
    Frames(30);
    EXPECT_NEAR(value, 15.0f, 1e-3f);
    Frames(30);
    // The curve returns to 1 at its last key, so the overshoot leaves no trace in the final value.
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenBasics, DelayWaitsBeforeStartAndTakesTheStartValueLate) {
    Engine::Transform& t = NewTransform();
    Tween tween =
        Tweens::DOMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart(Note("start"));
    // 20 frames are a third of a second, inside the delay. A waiting tween already counts as
    // playing, but its elapsed time stays 0 because the delay is not part of it.
    Frames(20);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_EQ(tween.Elapsed(), 0.0f);
    // Someone else moves the target during the delay: the tween starts from there.
    t.Position({4.0f, 0.0f, 0.0f});
    // 20 + 9 = 29 frames are just under 0.5 s; the 30th ends the delay and fires OnStart.
    Frames(9);
    EXPECT_TRUE(events.empty());
    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    Frames(30);
    // Half way from 4 to 10 is 7. A start value taken when the tween was created would give 5
    // instead.
    EXPECT_NEAR(t.Position().x, 7.0f, 1e-3f);
    Frames(30);
    EXPECT_EQ(t.Position().x, 10.0f);
    EXPECT_EQ(events, std::vector<std::string>{"start"});
}

TEST_F(TweenBasics, ZeroDurationJumpsOnTheFirstUpdate) {
    Engine::Transform& t = NewTransform();
    Tweens::DOScale(t, 3.0f, 0.0f).OnComplete(Note("done"));
    // Even a tween without length writes nothing when it is created, which leaves the caller time
    // to chain settings and callbacks onto it.
    EXPECT_EQ(t.LocalScale(), glm::vec3(1.0f));
    Frames(1);
    EXPECT_EQ(t.LocalScale(), glm::vec3(3.0f));
    EXPECT_EQ(events, std::vector<std::string>{"done"});
}

// One row of the loop table, for a linear tween from 0 to 1 whose single loop lasts one second.
// Yoyo runs its second loop backwards, so 1.25 s gives 1 - 0.25 = 0.75, while Incremental adds the
// loops already done and gives 1 + 0.25 = 1.25. A row with two loops is over after 2 s, so its
// value at 2.5 s is already the final one.
struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    // value at 1.25 s, 2.5 s, and at the end (after 4 s)
    float at125;
    float at250;
    // Compared for finite rows; the endless row has no end, and its entry is not read.
    float atEnd;
};

TEST_F(TweenBasics, EveryLoopType) {
    const std::vector<LoopCase> cases = {
        {"restart", LoopType::Restart, 3, 0.25f, 0.5f, 1.0f},
        {"yoyo odd", LoopType::Yoyo, 3, 0.75f, 0.5f, 1.0f},
        {"yoyo even", LoopType::Yoyo, 2, 0.75f, 0.0f, 0.0f},
        {"incremental", LoopType::Incremental, 3, 1.25f, 2.5f, 3.0f},
        {"endless", LoopType::Restart, -1, 0.25f, 0.5f, 0.0f},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        // -1 lies outside the tweened range, so a tween that never writes cannot pass for one that
        // wrote 0.
        float value = -1.0f;
        int steps = 0;
        int completes = 0;
        Tween tween = Tweens::Float(0.0f, 1.0f, 1.0f, [&](float v) { value = v; })
                          .SetEase(Ease::Linear)
                          .SetLoops(c.loops, c.type)
                          .OnStepComplete([&] { ++steps; })
                          .OnComplete([&] { ++completes; });
        // 75 frames are 1.25 s, which crosses one loop boundary.
        Frames(75);
        EXPECT_NEAR(value, c.at125, 1e-3f);
        EXPECT_EQ(steps, 1);
        EXPECT_EQ(tween.CompletedLoops(), 1);
        Frames(75);
        EXPECT_NEAR(value, c.at250, 1e-3f);
        // The total is now 75 + 75 + 90 = 240 frames, or 4 s, enough for the longest finite row of
        // 3 s.
        Frames(90);
        if (c.loops > 0) {
            EXPECT_EQ(value, c.atEnd);
            // The last loop counts as a step too, so a finite tween reports as many steps as it
            // has loops.
            EXPECT_EQ(steps, c.loops);
            EXPECT_EQ(completes, 1);
            EXPECT_FALSE(tween.IsActive());
        } else {
            EXPECT_TRUE(tween.IsActive());
            // The 240th frame falls right on the fourth boundary, and reaching a boundary already
            // counts as finishing that loop.
            EXPECT_EQ(steps, 4);
            EXPECT_EQ(completes, 0);
            // Duration covers all loops together, so it is infinite for a tween without a last
            // loop.
            EXPECT_TRUE(std::isinf(tween.Duration()));
            // The callbacks hold references to variables of this iteration. Left alive, the
            // endless tween would go on writing to them after they are gone.
            tween.Kill();
        }
    }
}

TEST_F(TweenBasics, FromAndRelative) {
    Engine::Transform& t = NewTransform();
    t.Position({2.0f, 0.0f, 0.0f});
    // SetRelative turns the 3 from a destination into an offset: 2 + 3 = 5.
    Tweens::DOMoveX(t, 3.0f, 1.0f).SetRelative();
    Frames(60);
    EXPECT_EQ(t.Position().x, 5.0f);

    // From(): the end value is applied at once and the tween comes back to the current value.
    Tweens::DOMoveX(t, 10.0f, 1.0f).From();
    // No frame has run yet: From itself moves the target, so it does not show its old place for
    // one frame.
    EXPECT_EQ(t.Position().x, 10.0f);
    Frames(60);
    EXPECT_EQ(t.Position().x, 5.0f);

    // From(value) on a uniform scale.
    Tweens::DOScale(t, 1.0f, 0.25f).From(0.75f);
    EXPECT_EQ(t.LocalScale(), glm::vec3(0.75f));
    Frames(15);
    EXPECT_EQ(t.LocalScale(), glm::vec3(1.0f));

    // A relative From: from current + offset back to current.
    Tweens::DOMoveX(t, -1.0f, 0.5f).From(true);
    // The offset is added to the current value: 5 + (-1) = 4, and the tween then leads back to 5.
    EXPECT_EQ(t.Position().x, 4.0f);
    Frames(30);
    EXPECT_EQ(t.Position().x, 5.0f);

    // From is for value tweens that have not started.
    Engine::LogCapture log;
    // One frame is enough for this tween to count as started, so the later From must be refused
    // with a warning.
    Tween running = Tweens::DOMoveY(t, 1.0f, 1.0f);
    Frames(1);
    running.From(0.0f);
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Warning,
                     "Tween.From: only a value tween that has not started can play from a value"));
}

TEST_F(TweenBasics, ColourAndVectorTweensThroughGetterAndSetter) {
    // Both tweens read their start through the getter and hand each new value to the setter.
    // Lambdas name no object, so SetTarget supplies the address by which IsTweening finds the
    // colour tween.
    Engine::Color color = Engine::Color::White();
    Tweens::To([&] { return color; }, [&](Engine::Color c) { color = c; },
               Engine::Color(0.0f, 0.5f, 1.0f, 0.0f), 0.5f)
        .SetEase(Ease::Linear)
        .SetTarget(&color);
    glm::vec2 anchor(0.0f);
    Tweens::To([&] { return anchor; }, [&](glm::vec2 v) { anchor = v; }, glm::vec2(100.0f, -50.0f),
               1.0f)
        .SetEase(Ease::Linear);
    // 15 frames are half of the colour tween but a quarter of the anchor tween. Green goes from 1
    // to 0.5 and stands at 0.75; anchor.x stands at 25 of 100.
    Frames(15);
    EXPECT_TRUE(Tweens::IsTweening(&color));
    EXPECT_NEAR(color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(color.g, 0.75f, 1e-3f);
    EXPECT_NEAR(color.a, 0.5f, 1e-3f);
    EXPECT_NEAR(anchor.x, 25.0f, 1e-2f);
    Frames(45);
    EXPECT_EQ(color, Engine::Color(0.0f, 0.5f, 1.0f, 0.0f));
    EXPECT_EQ(anchor, glm::vec2(100.0f, -50.0f));
    // A completed tween no longer counts for its target.
    EXPECT_FALSE(Tweens::IsTweening(&color));
}

// Compares how the rotate modes read the same kind of angles. The default mode heads for the final
// orientation, so 360 degrees is no movement, FastBeyond360 travels the whole angle, and
// LocalAxisAdd turns about the object's own axes from where it stands.
TEST_F(TweenBasics, RotationModes) {
    Engine::Transform& fast = NewTransform("fast");
    Tweens::DORotate(fast, {0.0f, 90.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    // Beyond 360: a whole turn about z.
    Engine::Transform& spin = NewTransform("spin");
    Tweens::DOLocalRotate(spin, {0.0f, 0.0f, 360.0f}, 1.0f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear);
    // Local-axis add, looping forever: a spinner.
    Engine::Transform& spinner = NewTransform("spinner");
    spinner.LocalRotation(Engine::Rotation::FromEuler({90.0f, 0.0f, 0.0f}));
    const glm::quat spinnerStart = spinner.LocalRotation();
    Tweens::DOLocalRotate(spinner, {0.0f, 0.0f, 360.0f}, 2.0f, RotateMode::LocalAxisAdd)
        .SetEase(Ease::Linear)
        .SetLoops(-1);
    // The same target the fast way is no turn at all.
    Engine::Transform& still = NewTransform("still");
    Tweens::DORotate(still, {0.0f, 0.0f, 360.0f}, 1.0f).SetEase(Ease::Linear);

    Frames(30);
    EXPECT_NEAR(Engine::Rotation::Angle(fast.Rotation(), glm::quat(1, 0, 0, 0)), 45.0f, 0.1f);
    // The final orientation equals the first, so the half-way point is what proves that the full
    // turn is really travelled.
    EXPECT_NEAR(Engine::Rotation::Angle(spin.LocalRotation(), glm::quat(1, 0, 0, 0)), 180.0f, 0.1f);
    // 360 degrees in 2 s are 180 degrees per second, hence 90 after half a second.
    EXPECT_NEAR(Engine::Rotation::Angle(spinner.LocalRotation(), spinnerStart), 90.0f, 0.1f);
    EXPECT_NEAR(Engine::Rotation::Angle(still.Rotation(), glm::quat(1, 0, 0, 0)), 0.0f, 0.1f);
    Frames(30);
    ExpectSameRotation(fast.Rotation(), Engine::Rotation::FromEuler({0.0f, 90.0f, 0.0f}));
    EXPECT_NEAR(Engine::Rotation::Angle(spin.LocalRotation(), glm::quat(1, 0, 0, 0)), 0.0f, 0.1f);
    EXPECT_NEAR(Engine::Rotation::Angle(spinner.LocalRotation(), spinnerStart), 180.0f, 0.1f);
    Frames(150);  // 3.5 s in: a quarter past the second turn's half
    // The second loop is 1.5 s old and has turned 270 degrees; Angle measures the shorter way
    // round, which is 90.
    EXPECT_NEAR(Engine::Rotation::Angle(spinner.LocalRotation(), spinnerStart), 90.0f, 0.1f);
    // The spin stays about the object's own z axis.
    const glm::vec3 axis = spinner.LocalRotation() * glm::vec3(0, 0, 1);
    // A turn about the object's own z leaves that axis where it was. Had the turn been applied
    // about the parent's z, the tilted start of 90 degrees about x would make the axis swing
    // round.
    const glm::vec3 startAxis = spinnerStart * glm::vec3(0, 0, 1);
    EXPECT_NEAR(glm::length(axis - startAxis), 0.0f, 1e-4f);
}

TEST_F(TweenBasics, PunchOscillatesAndEndsExactlyAtTheStart) {
    Engine::Transform& t = NewTransform();
    t.LocalScale({2.0f, 2.0f, 2.0f});
    Tween punch = Tweens::DOPunchScale(t, glm::vec3(0.2f), 0.5f, 4.0f, 0.5f);
    float high = 2.0f;
    float low = 2.0f;
    // 29 frames stop one short of the 0.5 s duration, so the extremes are gathered while the punch
    // is still swinging.
    for (int i = 0; i < 29; ++i) {
        Frames(1);
        high = std::max(high, t.LocalScale().x);
        low = std::min(low, t.LocalScale().x);
    }
    // The peak has to exceed half of the 0.2 punch, which shows movement, without passing start
    // plus punch, 2.2.
    EXPECT_GT(high, 2.1f);
    EXPECT_LE(high, 2.2f);
    EXPECT_LT(low, 2.0f);         // swings back past the start...
    EXPECT_GE(low, 2.0f - 0.1f);  // ...by at most half the punch (elasticity 0.5)
    Frames(1);
    EXPECT_EQ(t.LocalScale(), glm::vec3(2.0f));
    EXPECT_FALSE(punch.IsActive());

    Engine::Transform& r = NewTransform("r");
    const glm::quat start = Engine::Rotation::FromEuler({10.0f, 20.0f, 30.0f});
    r.LocalRotation(start);
    Tweens::DOPunchRotation(r, {0.0f, 0.0f, 15.0f}, 0.5f);
    Engine::Transform& p = NewTransform("p");
    Tweens::DOPunchPosition(p, {0.0f, 1.0f, 0.0f}, 0.5f, 10.0f, 0.0f);
    float lowest = 0.0f;
    // All 30 frames run here, so both punches finish inside the loop and the checks below see
    // their final state.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        lowest = std::min(lowest, p.LocalPosition().y);
    }
    ExpectSameRotation(r.LocalRotation(), start);
    EXPECT_EQ(p.LocalPosition(), glm::vec3(0.0f));
    EXPECT_GE(lowest, 0.0f);  // elasticity 0: never past the start
}

TEST_F(TweenBasics, ShakeStaysWithinStrengthAndReturns) {
    Engine::Transform& t = NewTransform();
    t.LocalPosition({1.0f, 1.0f, 1.0f});
    Tweens::DOShakePosition(t, 0.5f, {0.5f, 0.25f, 0.0f});
    glm::vec3 extent(0.0f);
    for (int i = 0; i < 29; ++i) {
        Frames(1);
        // Keeps the largest distance from the start for each axis separately, because the strength
        // differs per axis.
        extent = glm::max(extent, glm::abs(t.LocalPosition() - glm::vec3(1.0f)));
    }
    // The lower bound shows that the shake moves at all; a target standing still would satisfy the
    // upper limits.
    EXPECT_GT(extent.x, 0.05f);
    EXPECT_LE(extent.x, 0.5f);
    EXPECT_LE(extent.y, 0.25f);
    // An axis with strength 0 must not move by even a rounding error.
    EXPECT_EQ(extent.z, 0.0f);
    Frames(1);
    EXPECT_EQ(t.LocalPosition(), glm::vec3(1.0f));
}

TEST_F(TweenBasics, DelayedCallRunsOnceAndCanBeCancelled) {
    Tween call = Tweens::DelayedCall(0.5f, Note("called"));
    Tween cancelled = Tweens::DelayedCall(0.25f, Note("cancelled"));
    // 10 frames are about 0.17 s, so the 0.25 s call is killed while still waiting. It would have
    // run during the 19 frames that follow, which end one frame before the other call is due.
    Frames(10);
    cancelled.Kill();
    Frames(19);
    EXPECT_TRUE(events.empty());
    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"called"});
    EXPECT_FALSE(call.IsActive());
    Frames(60);
    EXPECT_EQ(events, std::vector<std::string>{"called"});
}

TEST_F(TweenBasics, KillWithAndWithoutCompleting) {
    Engine::Transform& a = NewTransform("a");
    Engine::Transform& b = NewTransform("b");
    Tween keep =
        Tweens::DOMoveX(a, 10.0f, 1.0f).OnComplete(Note("a complete")).OnKill(Note("a kill"));
    Tween finish =
        Tweens::DOMoveX(b, 10.0f, 1.0f).OnComplete(Note("b complete")).OnKill(Note("b kill"));
    Frames(30);
    const float stoppedAt = a.Position().x;
    keep.Kill();
    // Completing first moves the target to its end and fires OnComplete, then OnKill. A plain Kill
    // leaves the target where it is and fires OnKill alone.
    finish.Kill(true);
    EXPECT_EQ(b.Position().x, 10.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"a kill", "b complete", "b kill"}));
    Frames(60);
    EXPECT_EQ(a.Position().x, stoppedAt);
    EXPECT_FALSE(keep.IsActive());
    EXPECT_FALSE(finish.IsActive());
    // Handles of dead tweens do nothing.
    keep.Kill(true);
    finish.Complete();
    keep.Pause();
    // Still the three events from above: calls through a dead handle fire no callback, and its
    // getters return 0 and null.
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(keep.Elapsed(), 0.0f);
    EXPECT_EQ(keep.Target(), nullptr);
}

TEST_F(TweenBasics, CompleteJumpsToTheEnd) {
    Engine::Transform& t = NewTransform();
    // Still in its delay: Complete starts it and ends it.
    Tween delayed = Tweens::DOMoveX(t, 3.0f, 1.0f)
                        .SetDelay(5.0f)
                        .OnStart(Note("start"))
                        .OnComplete(Note("complete"));
    // Starting is not skipped: OnStart fires before OnComplete although the delay had 5 s left.
    delayed.Complete();
    EXPECT_EQ(t.Position().x, 3.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete"}));
    EXPECT_FALSE(delayed.IsActive());

    // Endless: ends at the end of its current loop.
    float value = 0.0f;
    Tween endless = Tweens::Float(0.0f, 1.0f, 1.0f, [&](float v) { value = v; })
                        .SetLoops(-1, LoopType::Yoyo)
                        .OnComplete(Note("endless complete"));
    Frames(90);  // in the backward loop
    endless.Complete();
    // 90 frames are 1.5 s, half way through the second Yoyo loop. That loop runs from 1 back to 0,
    // so its end is 0 rather than the tween's end value 1.
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(events.back(), "endless complete");
    EXPECT_FALSE(endless.IsActive());
}

TEST_F(TweenBasics, KillCompleteAndIsTweeningByTarget) {
    Engine::Transform& a = NewTransform("a");
    Engine::Transform& b = NewTransform("b");
    Tweens::DOMoveX(a, 5.0f, 1.0f);
    Tweens::DOScale(a, 2.0f, 1.0f).OnKill(Note("a scale killed"));
    Tween bMove = Tweens::DOMoveX(b, 5.0f, 1.0f);
    Tweens::DOScale(b, 2.0f, 2.0f).OnComplete(Note("b scale complete"));
    EXPECT_TRUE(Tweens::IsTweening(&a));
    // Null matches no tween, so it is not a way to address tweens without a target.
    EXPECT_FALSE(Tweens::IsTweening(nullptr));
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
    Frames(10);

    const glm::vec3 aScale = a.LocalScale();
    // The return value counts the tweens affected: the move and the scale of a. One event follows
    // because the move has no OnKill.
    EXPECT_EQ(Tweens::Kill(&a), 2);
    EXPECT_FALSE(Tweens::IsTweening(&a));
    EXPECT_EQ(events, std::vector<std::string>{"a scale killed"});
    EXPECT_TRUE(Tweens::IsTweening(&b));

    // The two tweens differ in length, 1 s and 2 s, yet both jump to their own end in the same
    // call.
    EXPECT_EQ(Tweens::Complete(&b), 2);
    EXPECT_EQ(b.Position().x, 5.0f);
    EXPECT_EQ(b.LocalScale(), glm::vec3(2.0f));
    EXPECT_EQ(events.back(), "b scale complete");
    EXPECT_FALSE(bMove.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(&b));

    // Time has to pass after the kill to show that nothing writes to a any more.
    Frames(10);
    EXPECT_EQ(a.LocalScale(), aScale);

    // Kill with complete, and pause by target.
    Tweens::DOMoveY(a, 7.0f, 1.0f);
    Tweens::DOMoveZ(a, 8.0f, 1.0f);
    EXPECT_EQ(Tweens::Pause(&a), 2);
    Frames(10);
    EXPECT_EQ(a.Position().y, 0.0f);
    EXPECT_TRUE(Tweens::IsTweening(&a));  // paused tweens count
    EXPECT_EQ(Tweens::Play(&a), 2);
    // Neither tween has advanced at all, being paused since its creation, and completing still
    // brings both to their ends.
    EXPECT_EQ(Tweens::Kill(&a, true), 2);
    EXPECT_EQ(a.Position().y, 7.0f);
    EXPECT_EQ(a.Position().z, 8.0f);
}

// Walks one kept tween through its states. SetAutoKill(false) is what allows Goto and Restart
// after completion; with auto-kill on, the handle would be dead by then.
TEST_F(TweenBasics, PausePlayRestartGotoAndKeepingACompletedTween) {
    float value = 0.0f;
    Tween tween = Tweens::Float(0.0f, 1.0f, 1.0f, [&](float v) { value = v; })
                      .SetEase(Ease::Linear)
                      .SetAutoKill(false)
                      .OnComplete(Note("complete"));
    Frames(15);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    const float paused = value;
    Frames(30);
    EXPECT_EQ(value, paused);
    tween.Play();
    // 15 + 45 = 60 frames of playing; the 30 paused ones do not count.
    Frames(45);
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(tween.IsActive());  // auto-kill off
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(events, std::vector<std::string>{"complete"});

    // Goto writes the value at once and takes back the completed state, but it does not set the
    // tween playing.
    tween.Goto(0.25f);
    EXPECT_NEAR(value, 0.25f, 1e-6f);
    EXPECT_FALSE(tween.IsComplete());
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_NEAR(tween.Elapsed(), 0.25f, 1e-6f);

    // Restart also writes at once, the start value, and in contrast to Goto it plays on from
    // there.
    tween.Restart();
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(tween.IsPlaying());
    Frames(30);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    Frames(30);
    // OnComplete belongs to each run, so the second pass reports again.
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "complete"}));
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenBasics, FloatTweenDrivesItsCallback) {
    std::vector<float> seen;
    Tweens::Float(2.0f, 4.0f, 0.05f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    Frames(5);
    // 0.05 s are three frames, and the two extra frames add no call. ASSERT stops the test here,
    // since the indexing below needs the elements. The first frame is a third of the way: 2 + 2/3.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0], 2.0f + 2.0f / 3.0f, 1e-3f);
    EXPECT_EQ(seen.back(), 4.0f);
}

// Without the fixture there is no Application to own a tween. The factory logs an error and hands
// back an empty handle, and the static queries answer false or 0 instead of failing.
TEST(TweensWithoutApplication, FactoriesLogAndReturnEmptyHandles) {
    Engine::LogCapture log;
    Tween tween = Tweens::Float(0.0f, 1.0f, 1.0f, [](float) {});
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(tween.Id().IsNone());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "Tweens: no running Application; the tween is not created"));
    EXPECT_FALSE(Tweens::IsTweening(&log));
    EXPECT_EQ(Tweens::KillAll(), 0);
}

// The first Application ends with its scope while the handle outlives it. The new tween gets the
// same slot number, so the slot alone cannot tell the two apart; the old handle must still count
// as dead, and killing through it must leave the new tween running.
TEST(TweensAcrossApplications, AHandleFromAnEarlierApplicationNeverReachesANewTween) {
    Tween old;
    {
        Engine::Application first;
        old = Tweens::Float(0.0f, 1.0f, 1.0f, [](float) {});
        EXPECT_TRUE(old.IsActive());
    }
    Engine::Application second;
    Tween fresh = Tweens::Float(0.0f, 1.0f, 1.0f, [](float) {});
    EXPECT_EQ(fresh.Id().slot, old.Id().slot);
    EXPECT_FALSE(old.IsActive());
    old.Kill();
    EXPECT_TRUE(fresh.IsActive());
}

}  // namespace
