/*
 * Tests sequences, which place tweens, pauses and callbacks on one timeline and play them as a
 * single tween. The fixture's callbacks write the frame number and a label into a shared event
 * list, and the tests advance simulated time by whole frames of 1/60 s, so order and timing can be
 * compared exactly. A sequence is put together first and played by the frames that follow; once it
 * has started, or is nested in another, additions are refused. Its parts are then controlled
 * through it, not through their own handles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace {

using Engine::Ease;
using Engine::LoopType;
using Engine::Sequence;
using Engine::Tween;
using Engine::Tweens;
using TweenTesting::TweenTest;

class SequenceTest : public TweenTest {
protected:
    // A callback that notes `what` with the frame it ran in.
    auto At(std::string what) {
        // The label is moved into the closure because the callback runs long after At has
        // returned. The closure also holds the fixture pointer, so the callback must not run after
        // the test object is gone.
        return [this, what = std::move(what)] {
            events.push_back(std::to_string(Engine::Time::FrameCount()) + " " + what);
        };
    }
    // The tween's value is ignored; such a part exists to report when it starts and ends.
    Tween Part(float duration, const std::string& name) {
        return Tweens::Float(0.0f, 1.0f, duration, [](float) {})
            .OnStart(At(name + " start"))
            .OnComplete(At(name + " end"));
    }
};

TEST_F(SequenceTest, AppendJoinInsertIntervalsAndCallbacksRunInTimelineOrder) {
    Sequence s = Tweens::Sequence();
    s.Append(Part(1.0f, "A"))             // 0 .. 1
        .Join(Part(0.5f, "B"))            // 0 .. 0.5
        .AppendInterval(0.5f)             // length 1.5
        .AppendCallback(At("callback"))   // at 1.5
        .Insert(0.25f, Part(0.25f, "C"))  // 0.25 .. 0.5
        .InsertCallback(0.0f, At("first"))
        .PrependInterval(0.5f)  // everything 0.5 s later, length 2
        .OnStart(At("sequence start"))
        .OnComplete(At("sequence end"));
    // The length is 1 for A, 0.5 for the appended pause and 0.5 for the prepended one. B and C lie
    // within A's span and add nothing.
    EXPECT_EQ(s.Duration(), 2.0f);
    // 150 frames are 2.5 s, half a second past the end, so an event that comes late or twice would
    // show in the list.
    Frames(150);
    // Frames are 1/60 s: 0.5 s is frame 30, 0.75 s frame 45, 1 s frame 60, 2 s frame 120.
    // Items at equal times run in the order they were added.
    EXPECT_EQ(events, (std::vector<std::string>{"1 sequence start", "30 A start", "30 B start",
                                                "30 first", "45 C start", "60 B end", "60 C end",
                                                "90 A end", "120 callback", "120 sequence end"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, PartsOnOneValueChainAndLoopTheSameWayEveryTime) {
    // A badge that grows and shrinks back, with a wiggle in parallel, then rests; forever.
    Engine::Transform& badge = NewTransform("badge");
    Sequence s = Tweens::Sequence();
    // One pass is 0.2 + 0.2 + 0.8 = 1.2 s, or 72 frames. The second scale tween has to start from
    // the 1.5 that the first one reaches, in later passes as well as the first.
    s.Append(Tweens::DOScale(badge, 1.5f, 0.2f).SetEase(Ease::Linear))
        .Append(Tweens::DOScale(badge, 1.0f, 0.2f).SetEase(Ease::Linear))
        .Insert(0.0f, Tweens::DOLocalRotate(badge, {0.0f, 0.0f, 15.0f}, 0.2f).SetEase(Ease::Linear))
        .Insert(0.2f, Tweens::DOLocalRotate(badge, {0.0f, 0.0f, 0.0f}, 0.2f).SetEase(Ease::Linear))
        .AppendInterval(0.8f)
        .SetLoops(-1);
    // Passing false asks for the length of one pass, which is finite even though the loops are
    // endless.
    EXPECT_NEAR(s.Duration(false), 1.2f, 1e-6f);
    struct Expect {
        int frame;  // absolute frame count
        float scale;
        float angle;
    };
    // Frame 6 is 0.1 s, halfway up: scale 1.25 and angle 7.5. Frames 78, 150 and 726 are the same
    // point one, two and ten passes later (726 = 10 * 72 + 6), so drift from pass to pass would
    // show.
    const std::vector<Expect> expected = {
        {6, 1.25f, 7.5f},  {18, 1.25f, 7.5f}, {30, 1.0f, 0.0f},   {60, 1.0f, 0.0f},
        {78, 1.25f, 7.5f}, {90, 1.25f, 7.5f}, {150, 1.25f, 7.5f}, {726, 1.25f, 7.5f},
    };
    int frame = 0;
    for (const Expect& e : expected) {
        // Frames advances by a count, while the table holds absolute frames, hence the difference.
        Frames(e.frame - frame);
        frame = e.frame;
        EXPECT_NEAR(badge.LocalScale().x, e.scale, 1e-3f) << "frame " << frame;
        EXPECT_NEAR(badge.LocalEulerAngles().z, e.angle, 1e-2f) << "frame " << frame;
    }
    EXPECT_EQ(s.CompletedLoops(), 10);
    EXPECT_TRUE(Tweens::IsTweening(&badge));
    // Killing by the target of a part kills the whole sequence.
    EXPECT_EQ(Tweens::Kill(&badge), 1);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 0u);
}

TEST_F(SequenceTest, YoyoPlaysBackwardsAndRunsCallbacksBothWays) {
    float value = -1.0f;
    Sequence s = Tweens::Sequence();
    s.Append(Tweens::Float(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear))
        .InsertCallback(0.5f, At("half"))
        .SetLoops(2, LoopType::Yoyo)
        .OnStepComplete(At("step"));
    Frames(30);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    Frames(45);  // 1.25 s: a quarter into the way back
    // The second pass runs from 1 down to 0, so a quarter of a second into it the value is 0.75.
    EXPECT_NEAR(value, 0.75f, 1e-3f);
    Frames(45);
    EXPECT_EQ(value, 0.0f);
    // The callback at 0.5 s is crossed forwards at frame 30 and backwards at 1.5 s, frame 90.
    EXPECT_EQ(events, (std::vector<std::string>{"30 half", "60 step", "90 half", "120 step"}));
}

TEST_F(SequenceTest, NestedSequencesAndDelayedParts) {
    float a = 0.0f;
    float b = 0.0f;
    Sequence inner = Tweens::Sequence();
    inner.Append(Tweens::Float(0.0f, 1.0f, 0.5f, [&](float v) { a = v; }).SetEase(Ease::Linear))
        .AppendCallback(At("inner done"));
    Sequence outer = Tweens::Sequence();
    outer.AppendInterval(0.25f)
        .Append(inner)
        .Append(Tweens::Float(0.0f, 2.0f, 0.5f, [&](float v) { b = v; })
                    .SetEase(Ease::Linear)
                    .SetDelay(0.25f))
        .OnComplete(At("outer done"));
    EXPECT_TRUE(inner.IsNested());
    // 0.25 pause + 0.5 inner + 0.25 delay + 0.5 tween: a part's delay takes up room on the
    // timeline.
    EXPECT_EQ(outer.Duration(), 1.5f);
    Frames(30);  // 0.5 s: inner half way
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_EQ(b, 0.0f);
    Frames(30);  // 1.0 s: inner done, second part just out of its delay
    // The inner sequence runs from 0.25 s to 0.75 s, so its value must have stayed at the end
    // while the outer one went on.
    EXPECT_EQ(a, 1.0f);
    EXPECT_NEAR(b, 0.0f, 1e-3f);
    Frames(30);  // 1.5 s
    EXPECT_EQ(b, 2.0f);
    // 0.75 s is frame 45 and 1.5 s is frame 90.
    EXPECT_EQ(events, (std::vector<std::string>{"45 inner done", "90 outer done"}));
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, RefusedChangesAreLoggedAndLeaveTheSequenceAsItWas) {
    Engine::LogCapture log;
    Sequence s = Tweens::Sequence();
    Tween part = Part(1.0f, "part");
    s.Append(part);
    s.Append(part);  // already in a sequence
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Warning, "Sequence: the tween is already in a sequence"));
    // Created before the next frame and never added to a sequence, so it starts by itself. The
    // same frame also starts the sequence s, which makes both refusals below possible.
    Tween started = Part(1.0f, "started");
    Frames(1);
    s.Append(Part(1.0f, "late"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "Sequence: cannot add to a sequence that has started or is nested"));
    Sequence other = Tweens::Sequence();
    other.Append(started);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Sequence: the tween has already started"));
    other.Append(other);
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Warning, "Sequence: cannot add a sequence to itself"));
    // A default-constructed handle refers to no tween at all.
    other.Append(Tween{});
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Warning, "Sequence: the tween to add is not active"));
    // An endless part would give the timeline no end, so it is accepted but counted as one pass of
    // 0.5 s.
    other.Append(Tweens::Float(0.0f, 1.0f, 0.5f, [](float) {}).SetLoops(-1));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "Sequence: an endless tween plays once inside a sequence"));
    // Both lengths show that refused additions left nothing behind: 0.5 is the endless tween
    // alone, and 1 is the part that was added first.
    EXPECT_EQ(other.Duration(), 0.5f);
    EXPECT_EQ(s.Duration(), 1.0f);
    // A nested tween is the sequence's to control.
    part.Kill();
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Warning,
                     "Tween.Kill: a tween inside a sequence is controlled by its sequence"));
    EXPECT_TRUE(part.IsActive());
}

TEST_F(SequenceTest, KillAndCompleteActOnTheWholeSequence) {
    Engine::Transform& t = NewTransform();
    Sequence s = Tweens::Sequence();
    s.Append(Tweens::DOMoveX(t, 1.0f, 1.0f))
        .AppendCallback(At("middle"))
        .Append(Tweens::DOMoveX(t, 3.0f, 1.0f))
        .OnComplete(At("complete"));
    Frames(10);
    // The target belongs to the parts, yet the whole sequence completes. It happens inside the
    // call, so both callbacks carry frame 10, and the callback on the timeline is not skipped.
    Tweens::Complete(&t);
    // 3 is the end of the second move, which had not begun when Complete was called.
    EXPECT_EQ(t.Position().x, 3.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"10 middle", "10 complete"}));
    EXPECT_FALSE(s.IsActive());

    Sequence k = Tweens::Sequence();
    Tween part = Tweens::DOMoveY(t, 1.0f, 1.0f);
    k.Append(part).OnKill(At("killed"));
    Frames(10);
    k.Kill();
    // Killing the sequence also ends the part whose handle the test still holds.
    EXPECT_FALSE(part.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(&t));
    EXPECT_EQ(events.back(), "20 killed");
}

TEST_F(SequenceTest, EmptyAndCallbackOnlySequencesComplete) {
    // The returned handle is dropped; the sequence plays anyway because handles do not own it.
    Tweens::Sequence().OnComplete(At("empty done"));
    Tweens::Sequence().AppendCallback(At("only")).SetLoops(3).OnStepComplete(At("step"));
    Frames(2);
    // A pass without length takes no time, so the three loops run within frame 1. The second frame
    // adds nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"1 empty done", "1 only", "1 step", "1 only",
                                                "1 step", "1 only", "1 step"}));
}

}  // namespace
