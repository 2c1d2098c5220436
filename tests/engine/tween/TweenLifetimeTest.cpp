/*
 * Tests what happens to tweens when things end at awkward moments: a target is destroyed, a
 * callback kills, completes or creates tweens during the update, a handle outlives its tween, or
 * the manager shuts down. Handles are light references made of a slot and further identity, so the
 * tests keep them past the end of a tween and ask whether it is still active. Event notes and
 * counters show which callbacks ran. Frames last 1/60 s, so 30 frames are half a second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace {

using Engine::Ease;
using Engine::SceneObject;
using Engine::Sequence;
using Engine::Tween;
using Engine::Tweens;
using TweenTesting::TweenTest;

class Gauge : public Engine::Component {
public:
    float level = 0.0f;
};

using TweenLifetime = TweenTest;

TEST_F(TweenLifetime, ATweenOnADestroyedTargetDiesSilentlyAndNeverTouchesIt) {
    SceneObject& box = SceneObject::Create("Box");
    Engine::Transform& transform = box.GetTransform();
    Gauge& gauge = box.AddComponent<Gauge>();
    // Setter calls are counted outside the gauge, because the gauge cannot be read once it has
    // been freed.
    int sets = 0;
    Tween move = Tweens::DOMove(transform, {5.0f, 0.0f, 0.0f}, 1.0f)
                     .OnComplete(Note("move complete"))
                     .OnKill(Note("move kill"));
    // The library cannot see what these lambdas capture by reference. Naming the gauge as target
    // and guard is what ties the tween to the component's lifetime.
    Tween fill = Tweens::To([&gauge] { return gauge.level; },
                            [&gauge, &sets](float v) {
                                gauge.level = v;
                                ++sets;
                            },
                            1.0f, 1.0f)
                     .SetTarget(&gauge)
                     .SetGuard(gauge);
    // A paused tween does not advance, so its end has to come from the destroyed target and not
    // from an attempt to write to it.
    Tween paused = Tweens::DOScale(transform, 2.0f, 1.0f);
    paused.Pause();
    Sequence sequence = Tweens::Sequence();
    sequence.AppendInterval(0.5f)
        .Append(Tweens::DOMoveY(transform, 3.0f, 1.0f))
        .OnComplete(Note("sequence complete"));
    // Starts later, after the object is gone.
    Tween late = Tweens::DOLocalMoveZ(transform, 1.0f, 1.0f).SetDelay(2.0f);

    // After 10 frames the sequence is still in its 0.5 s pause, so the move inside it has not
    // started when the box is destroyed.
    Frames(10);
    const int setsBefore = sets;
    EXPECT_GT(setsBefore, 0);
    Engine::Destroy(box);
    Frames(1);  // the object waits for destruction: already no more updates
    EXPECT_EQ(sets, setsBefore);
    // The total is now 131 frames, past the 120 at which the delayed tween would have started on
    // the freed transform.
    Frames(120);  // destroyed and freed: any access would be a use after free
    EXPECT_EQ(sets, setsBefore);
    // Neither completion nor kill callbacks run, since they might use the object that is gone.
    EXPECT_TRUE(events.empty());
    for (const Tween& t : {move, fill, paused, Tween(sequence), late}) {
        EXPECT_FALSE(t.IsActive());
    }
    EXPECT_FALSE(Tweens::IsTweening(&transform));
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenLifetime, OnCompleteStartsTheNextTweenOnTheSameTarget) {
    Engine::Transform& t = NewTransform();
    // Declared outside the callback, which assigns it, so that the test can follow the tween
    // started there.
    Tween second;
    Tweens::DOMoveX(t, 5.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        // The owner kills whatever runs on its target before starting another tween on it.
        Tweens::Kill(&t);
        second = Tweens::DOMoveX(t, 0.0f, 0.5f).SetEase(Ease::Linear);
    });
    Frames(30);
    // The first tween's end value must be in place before its callback runs, and the kill in the
    // callback must not disturb it.
    EXPECT_EQ(t.Position().x, 5.0f);
    EXPECT_TRUE(second.IsActive());
    EXPECT_TRUE(Tweens::IsTweening(&t));
    Frames(1);  // born during the last pass, it moves from the next one on
    // The way back covers 5 units in 30 frames, so one frame moves it by 5 / 30.
    EXPECT_NEAR(t.Position().x, 5.0f - 5.0f / 30.0f, 1e-3f);
    Frames(29);
    EXPECT_EQ(t.Position().x, 0.0f);
    EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenLifetime, CompletingByTargetDoesNotCompleteTweensItsCallbacksStart) {
    Engine::Transform& t = NewTransform();
    int started = 0;
    // A std::function can refer to itself by reference, which a plain lambda cannot do by name. It
    // must therefore outlive the tweens that hold copies of it.
    std::function<void()> again;
    again = [&] {
        ++started;
        Tweens::DOMoveX(t, static_cast<float>(started), 1.0f).OnComplete(again);
    };
    Tweens::DOMoveX(t, 0.5f, 1.0f).OnComplete(again);
    // The call counts and completes the one tween that existed when it began. If it also took the
    // tween started by the callback, it would never finish, as each completion starts another.
    EXPECT_EQ(Tweens::Complete(&t), 1);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(Tweens::IsTweening(&t));
    // With true, the tween is completed before it is killed, so the callback runs again and its
    // new tween survives this call too.
    EXPECT_EQ(Tweens::Kill(&t, true), 1);
    EXPECT_EQ(started, 2);
    EXPECT_TRUE(Tweens::IsTweening(&t));
    Tweens::KillAll();
    EXPECT_FALSE(Tweens::IsTweening(&t));
}

TEST_F(TweenLifetime, CallbacksMayKillOtherTweensAndThemselves) {
    float before = 0.0f;
    float after = 0.0f;
    float self = 0.0f;
    // One tween is created before the killer and one after it, so tweens on both sides of the
    // running one are killed during an update.
    Tween early = Tweens::Float(0.0f, 1.0f, 1.0f, [&](float v) { before = v; })
                      .OnComplete(Note("early complete"))
                      .OnKill(Note("early kill"));
    Tween killer;
    Tween late;
    // The handle is declared first and assigned here because the callback needs it to kill its own
    // tween.
    killer = Tweens::Float(0.0f, 1.0f, 1.0f, [&](float v) { self = v; }).OnUpdate([&] {
        if (self > 0.2f) {
            early.Kill();
            late.Kill();
            killer.Kill();
        }
    });
    killer.OnKill(Note("killer kill"));
    late = Tweens::Float(0.0f, 1.0f, 1.0f, [&](float v) { after = v; }).OnKill(Note("late kill"));
    // 120 frames are twice the tweens' duration, so without the kills each value would have
    // reached 1.
    Frames(120);
    EXPECT_FALSE(early.IsActive());
    EXPECT_FALSE(killer.IsActive());
    EXPECT_FALSE(late.IsActive());
    EXPECT_EQ(events, (std::vector<std::string>{"early kill", "late kill", "killer kill"}));
    EXPECT_LT(before, 1.0f);
    EXPECT_LT(after, 1.0f);
    EXPECT_LT(self, 1.0f);
}

TEST_F(TweenLifetime, CallbacksThatCompleteReplaceOrMultiplyTweens) {
    // Completing itself from its own update.
    Tween selfComplete;
    // The duration of 10 s rules out a natural end in the first frame; the completion noted below
    // can only come from the callback.
    selfComplete = Tweens::Float(0.0f, 1.0f, 10.0f, [](float) {
                   }).OnUpdate([&] {
                         selfComplete.Complete();
                     }).OnComplete(Note("self complete"));
    // Replacing its own step callback while it runs.
    int firstSteps = 0;
    int secondSteps = 0;
    Tween loops;
    loops = Tweens::Float(0.0f, 1.0f, 0.1f, [](float) {}).SetLoops(4).OnStepComplete([&] {
        ++firstSteps;
        // The assignment replaces the very callable that is running, so it must stay alive until
        // it returns. The first loop counts in firstSteps and the other three in secondSteps.
        loops.OnStepComplete([&] { ++secondSteps; });
    });
    // Spawning many tweens from a callback grows the pool during the pass.
    std::vector<Tween> spawned;
    Tween spawner;
    spawner = Tweens::DelayedCall(0.0f, [&] {
        for (int i = 0; i < 200; ++i) {
            // With 200 new tweens the pool's storage may move, so a reference into it taken before
            // a callback must not be used afterwards.
            spawned.push_back(Tweens::Float(0.0f, 1.0f, 0.05f, [](float) {}));
        }
    });
    // Killing everything from a callback.
    Tweens::DelayedCall(
        0.5f, [] { Tweens::KillAll(); }, false);

    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"self complete"});
    EXPECT_FALSE(selfComplete.IsActive());
    EXPECT_EQ(spawned.size(), 200u);
    EXPECT_TRUE(spawned.front().IsActive());
    // The spawned tweens last 0.05 s, or 3 frames, so 4 more are enough to finish them.
    Frames(4);
    EXPECT_FALSE(spawned.back().IsActive());
    // This brings the total to 30 frames, or 0.5 s, when the delayed KillAll runs inside the
    // update.
    Frames(25);
    EXPECT_EQ(firstSteps, 1);
    EXPECT_EQ(secondSteps, 3);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenLifetime, PartsMayCompleteOrKillTheirOwnSequence) {
    float a = 0.0f;
    float b = 0.0f;
    Sequence completed = Tweens::Sequence();
    completed
        .Append(Tweens::Float(0.0f, 1.0f, 0.5f, [&](float v) { a = v; }).OnComplete([&] {
            // Runs while the sequence is in the middle of updating this very part.
            completed.Complete();
        }))
        .Append(Tweens::Float(0.0f, 2.0f, 0.5f, [&](float v) { b = v; }))
        .OnComplete(Note("sequence complete"));
    float c = 0.0f;
    Sequence killed = Tweens::Sequence();
    killed
        .Append(Tweens::Float(0.0f, 1.0f, 1.0f, [&](float v) { c = v; })
                    .SetEase(Ease::Linear)
                    .OnUpdate([&] {
                        if (c > 0.5f) {
                            killed.Kill();
                        }
                    }))
        .AppendCallback(Note("never"))
        .OnKill(Note("sequence killed"));
    // Frame 30 is the end of the first part. Completing from there takes b straight to 2, which
    // normal play would reach only at 1 s.
    Frames(30);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 2.0f);
    EXPECT_FALSE(completed.IsActive());
    Frames(60);
    EXPECT_FALSE(killed.IsActive());
    EXPECT_GT(c, 0.5f);
    // Killed just past the middle, c never reaches 1, and the callback at 1 s does not run
    // although 90 frames go by.
    EXPECT_LT(c, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"sequence complete", "sequence killed"}));
}

TEST_F(TweenLifetime, SlotsAreReusedAndStaleHandlesStayDead) {
    Tween first = Tweens::Float(0.0f, 1.0f, 1.0f, [](float) {});
    first.Kill();
    Frames(1);  // recycles the slot
    Tween second = Tweens::Float(0.0f, 1.0f, 1.0f, [](float) {});
    // The slot number is the same, so a stale handle can be told from the new one only by the rest
    // of its id.
    EXPECT_EQ(second.Id().slot, first.Id().slot);
    EXPECT_FALSE(first.IsActive());
    first.Kill();
    first.Complete();
    // Setters on a dead handle still return something that can be chained, but they must not reach
    // the tween that now lives in the slot.
    first.SetDelay(3.0f).SetLoops(5);
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(second.Delay(), 0.0f);
    EXPECT_EQ(second.Loops(), 1);
    // A steady stream of short tweens does not grow the pool.
    for (int i = 0; i < 20; ++i) {
        // A tween of zero length ends in its first frame and gives its slot back, so the 20 rounds
        // share a few slots.
        Tweens::Float(0.0f, 1.0f, 0.0f, [](float) {});
        Frames(1);
    }
    EXPECT_LE(Manager().PoolSize(), 3u);
}

TEST_F(TweenLifetime, ShutdownKillsEverySilently) {
    int kills = 0;
    {
        Tweens::Float(0.0f, 1.0f, 1.0f, [](float) {}).OnKill([&] { ++kills; });
        Frames(1);
        Manager().Shutdown();
    }
    // Shutdown is the exception to the usual kill: OnKill is skipped, so a callback cannot run
    // into parts of the program that are already gone.
    EXPECT_EQ(kills, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

}  // namespace
