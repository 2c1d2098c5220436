/*
 * Owns the tween pool and moves the tweens. Update advances each running root tween on its clock;
 * Step clamps the time, begins the tween once its delay is over, and goes on to StepTweener, which
 * writes a value, or StepSequence, which steps the parts through Step again. User code may run at
 * many points, so these functions return false when their tween was killed or, where they hold a
 * version, moved; the caller must then stop working on it. Killing only sets a flag, and Compact
 * frees the slots outside the pass, so references stay valid meanwhile.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <glm/ext/quaternion_exponential.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/tween/TweenData.h"

namespace Engine {

using Detail::kNoSlot;
using Detail::SequenceItem;
using Detail::TweenData;
using Detail::TweenKind;
using Detail::TweenShape;

namespace {

// Frame times arrive as floats and are summed in doubles; a tween that is this close to its end
// is at its end, so a 1 s tween on 60 frames of 1/60 s ends on the 60th frame whatever the
// rounding.
constexpr double kTimeEpsilon = 1e-5;
// A loop far shorter than a frame would otherwise run its step callbacks millions of times.
constexpr int64_t kMaxLoopsPerStep = 1000;
constexpr float kPi = 3.14159265358979323846f;

// Does not own the manager, which registers itself on construction; null means there is none.
TweenManager* g_current = nullptr;
// Process-wide so that a handle kept from an earlier Application never matches a new tween.
uint64_t g_nextSerial = 1;

using Quat = TweenValueTraits<glm::quat>;

bool Endless(const TweenData& d) {
    return d.loops < 0;
}

// Delay excluded. Infinity lets a caller such as SequenceGoto clamp with std::min without a case
// for endless tweens.
double PlayLength(const TweenData& d) {
    return Endless(d) ? std::numeric_limits<double>::infinity()
                      : d.duration * static_cast<double>(d.loops);
}

double FullLength(const TweenData& d) {
    return d.delay + PlayLength(d);
}

// The end of the last loop is given as that loop at progress 1 with `done` set, not as the next
// loop at progress 0.
struct LoopPosition {
    int64_t loop = 0;
    double progress = 0.0;  // within the loop, 0..1
    bool done = false;
};

LoopPosition Locate(const TweenData& d, double played) {
    // With three loops of 2 s, played 5 gives loop 2 at progress 0.5, and played 6 gives loop 2 at
    // progress 1, done. An inner boundary such as 4 belongs to the later loop, here loop 2 at
    // progress 0.
    if (!Endless(d) && played >= PlayLength(d) - kTimeEpsilon) {
        return {std::max(0, d.loops - 1), 1.0, true};
    }
    // Keeps a zero length out of the division below; the negated form catches NaN as well.
    if (!(d.duration > 0.0)) {
        return {0, 1.0, true};
    }
    const double index = std::floor(played / d.duration);
    const double position = played - index * d.duration;
    return {static_cast<int64_t>(index), std::clamp(position / d.duration, 0.0, 1.0), false};
}

// The result is not clamped here, so an ease or curve that leaves 0..1 carries the value beyond
// start or end.
float EaseFactor(const TweenData& d, double progress) {
    const auto p = static_cast<float>(progress);
    return d.useCurve ? d.curve.Evaluate(p)
                      : Easing::Evaluate(d.ease, p, d.overshoot, d.amplitude, d.period);
}

// start ⊕ offset: a vector sum, or for rotations the start turned by Euler degrees about its own
// axes. A zero offset returns the start exactly.
glm::vec4 Offset(const TweenData& d, const glm::vec4& offset) {
    if (d.valueKind == TweenValueKind::Quat) {
        return Quat::Pack(Quat::Unpack(d.start) * Rotation::FromEuler(glm::vec3(offset)));
    }
    return d.start + offset;
}

// An oscillation that starts and ends at 0 and fades linearly; negative swings are scaled by
// the elasticity. vibrato × duration half-swings, at least one.
float PunchFactor(const TweenData& d, float t) {
    // A vibrato of 10 over 0.5 s gives 5 half-swings. At t = 0.1 the first one peaks: the sine is
    // 1 and the fade leaves 0.9.
    const float swings = std::max(1.0f, d.vibrato * static_cast<float>(d.duration));
    float wave = std::sin(kPi * swings * t);
    if (wave < 0.0f) {
        wave *= d.elasticity;
    }
    return wave * (1.0f - t);
}

// Depends on t and stored values alone, so replaying or moving backward retraces the same path. w
// stays 0.
glm::vec4 ShakeOffset(const TweenData& d, float t) {
    const float fade = 1.0f - t;
    glm::vec4 offset(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        offset[axis] = d.shapeVector[axis] * d.shakeSign[axis] * fade *
                       std::sin(2.0f * kPi * d.shakeFrequency[axis] * t);
    }
    return offset;
}

// Computed from the loop and factor without any running state, so each moment can be reached
// directly. An incremental tween from 0 to 10 is shifted by 20 in loop 2 and runs from 20 to 30.
glm::vec4 ValueAt(const TweenData& d, int64_t loop, float eased) {
    const bool incremental = d.loopType == LoopType::Incremental && loop > 0;
    switch (d.shape) {
        case TweenShape::Lerp: {
            if (d.valueKind == TweenValueKind::Quat) {
                glm::quat a = Quat::Unpack(d.start);
                glm::quat b = Quat::Unpack(d.end);
                if (incremental) {
                    // The turn from start to end, repeated once per finished loop: for 0 to 30
                    // degrees, loop 2 is turned on by 60 and runs from 60 to 90.
                    const glm::quat step = glm::pow(b * glm::inverse(a), static_cast<float>(loop));
                    a = step * a;
                    b = step * b;
                }
                // The ends bypass slerp so that its rounding cannot leave the rotation slightly
                // off the given start or end.
                if (eased == 0.0f) {
                    return Quat::Pack(a);
                }
                if (eased == 1.0f) {
                    return Quat::Pack(b);
                }
                return Quat::Pack(glm::slerp(a, b, eased));
            }
            glm::vec4 a = d.start;
            glm::vec4 b = d.end;
            if (incremental) {
                const glm::vec4 shift = (d.end - d.start) * static_cast<float>(loop);
                a += shift;
                b += shift;
            }
            // This form returns a and b exactly at 0 and 1.
            return a * (1.0f - eased) + b * eased;
        }
        case TweenShape::AddEuler:
            // Finished loops count as whole factors: loop 2 at 0.5 turns by 2.5 times shapeVector.
            return Offset(
                d, d.shapeVector * (eased + (incremental ? static_cast<float>(loop) : 0.0f)));
        // The loop number plays no part in a punch or shake, whose offset is back at 0 when the
        // factor reaches 1.
        case TweenShape::Punch:
            return Offset(d, d.shapeVector * PunchFactor(d, eased));
        case TweenShape::Shake:
            return Offset(d, ShakeOffset(d, eased));
    }
    return d.start;
}

// Quaternion products depend on order: with the offset on the right, it turns about the base's own
// axes.
glm::vec4 Combine(TweenValueKind kind, const glm::vec4& base, const glm::vec4& offset) {
    if (kind == TweenValueKind::Quat) {
        return Quat::Pack(Quat::Unpack(base) * Quat::Unpack(offset));
    }
    return base + offset;
}

}  // namespace

TweenManager::TweenManager() {
    g_current = this;
}

TweenManager::~TweenManager() {
    // A newer manager may have registered since, and destroying the older one must not remove it.
    if (g_current == this) {
        g_current = nullptr;
    }
}

TweenManager* TweenManager::Current() {
    return g_current;
}

void TweenManager::Tweens() {
    Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

void TweenManager::Shutdown() {
    // Marking without notification runs no user callback, so active_ cannot change during this
    // loop.
    for (uint32_t slot : active_) {
        MarkKilled(*pool_[slot], false);
    }
}

void TweenManager::Update(float scaledDeltaTime, float unscaledDeltaTime) {
    // A callback that calls Update would step tweens a second time within the pass, so the inner
    // call is dropped.
    if (updating_) {
        return;
    }
    updating_ = true;
    // Removes what was killed since the last pass before the count is taken.
    Compact();
    // Tweens created by callbacks during the pass are appended past `count`: they wait for the
    // next pass, so a tween started from OnComplete does not jump ahead in the frame it was born.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        // Callbacks may create tweens and so grow the pool; the reference holds because the pool
        // keeps each TweenData behind its own pointer.
        TweenData& d = *pool_[active_[i]];
        if (d.killed) {
            continue;
        }
        // Nested tweens are checked here too, although they are not stepped: a lost guard on one
        // part ends the whole sequence without callbacks.
        if (!GuardAlive(d)) {
            MarkKilled(Root(d), false);
            continue;
        }
        if (d.parent != kNoSlot || d.paused || d.completed) {
            continue;
        }
        const float delta = d.independentUpdate ? unscaledDeltaTime : scaledDeltaTime;
        Step(d, d.tau + static_cast<double>(delta));
    }
    updating_ = false;
    Compact();
}

size_t TweenManager::ActiveCount() const {
    size_t count = 0;
    for (uint32_t slot : active_) {
        // Killed tweens stay in the list until Compact, so its size alone would count too many.
        count += pool_[slot]->killed ? 0U : 1U;
    }
    return count;
}

TweenData& TweenManager::Create() {
    uint32_t slot = 0;
    if (!free_.empty() && !recycling_) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(pool_.size());
        pool_.push_back(std::make_unique<TweenData>());
        // Both lists hold each slot at most once, so with this capacity the passes never grow
        // them.
        free_.reserve(pool_.size());
        active_.reserve(pool_.size());
    }
    TweenData& d = *pool_[slot];
    // The fresh serial makes handles of the slot's former tween miss in Find. The remaining fields
    // are at their defaults, as the slot is new or was reset by Compact.
    d.serial = g_nextSerial++;
    d.slot = slot;
    d.ease = defaultEase_;
    active_.push_back(slot);
    return d;
}

TweenData* TweenManager::Find(TweenId id) {
    if (id.serial == 0 || id.slot >= pool_.size()) {
        return nullptr;
    }
    TweenData& d = *pool_[id.slot];
    // A killed tween counts as missing even before its slot is recycled, so its handles turn
    // inactive at once.
    return d.serial == id.serial && !d.killed ? &d : nullptr;
}

// A tween without a parent is its own root. The walk ends because Insert links only two different
// roots, which cannot form a cycle.
TweenData& TweenManager::Root(TweenData& data) {
    TweenData* d = &data;
    while (d->parent != kNoSlot) {
        d = pool_[d->parent].get();
    }
    return *d;
}

bool TweenManager::GuardAlive(const TweenData& data) const {
    if (!data.hasGuard) {
        return true;
    }
    const Object* object = ObjectRegistry::Instance().Resolve(data.guard);
    return object != nullptr && !object->IsPendingDestroy();
}

// --- Moving a tween ---

bool TweenManager::Step(TweenData& d, double tau) {
    // An outer step of the same tween that is still on the stack sees the changed number when
    // control returns, and stops.
    const uint32_t version = ++d.version;
    // The negated form turns NaN into 0 along with negative times.
    if (!(tau > 0.0)) {
        tau = 0.0;
    }
    if (!Endless(d) && tau >= FullLength(d) - kTimeEpsilon) {
        // Snapping to the exact end makes tau equal to the target that SequenceGoto compares it
        // with.
        tau = FullLength(d);
    }
    d.tau = tau;
    if (!d.started) {
        // Still waiting: the time is recorded, but the start value is not read and onStart does
        // not run.
        if (tau + kTimeEpsilon < d.delay) {
            return true;
        }
        if (!Begin(d, version)) {
            return false;
        }
    }
    // A started tween moved back into its delay is played at 0 and so shows its start value.
    const double played = std::max(0.0, d.tau - d.delay);
    return d.kind == TweenKind::Sequence ? StepSequence(d, played, version)
                                         : StepTweener(d, played, version);
}

bool TweenManager::Begin(TweenData& d, uint32_t version) {
    // Set before any user code runs, so a getter or callback that moves this tween does not begin
    // it a second time.
    d.started = true;
    // No amount of time would complete such a tween, so it plays once.
    if (!(d.duration > 0.0) && Endless(d)) {
        d.loops = 1;
    }
    if (d.kind == TweenKind::Tweener && d.valueKind != TweenValueKind::None) {
        if (!GuardAlive(d)) {
            MarkKilled(Root(d), false);
            return false;
        }
        if (!d.startFixed && d.getter) {
            d.start = d.getter();
            // The getter is user code and may have killed this tween.
            if (d.killed) {
                return false;
            }
        }
        if (d.relative && d.shape == TweenShape::Lerp) {
            // The end becomes absolute here, once. Restart leaves `started` set, so the offset is
            // not added again.
            d.end = Combine(d.valueKind, d.start, d.end);
        }
    }
    return Fire(d, d.onStart, version);
}

bool TweenManager::StepTweener(TweenData& d, double played, uint32_t version) {
    const LoopPosition at = Locate(d, played);
    // Limits the callbacks of a huge jump: going from loop 0 to loop 5000 sets the count to 4000
    // and runs the last 1000 loop ends.
    d.completedLoops = std::max(d.completedLoops, at.loop - kMaxLoopsPerStep);
    while (d.completedLoops < at.loop) {
        // Each loop passed over is first brought to its exact end value, so its callback does not
        // see a value from mid-loop.
        if (!Apply(d, d.completedLoops, 1.0)) {
            return false;
        }
        ++d.completedLoops;
        if (!Fire(d, d.onStepComplete, version)) {
            return false;
        }
    }
    // Moving back lowers the count without running callbacks; the loop ends run theirs again when
    // they are passed again.
    d.completedLoops = std::min(d.completedLoops, at.loop);
    d.completed = false;
    if (!Apply(d, at.loop, at.progress)) {
        return false;
    }
    if (!Fire(d, d.onUpdate, version)) {
        return false;
    }
    return at.done ? Finish(d, version) : true;
}

bool TweenManager::StepSequence(TweenData& d, double played, uint32_t version) {
    const LoopPosition at = Locate(d, played);
    if (at.loop < d.sequenceLoop) {
        // Moved back across a loop boundary: replay the timeline from its beginning.
        if (!RewindParts(d)) {
            return false;
        }
        // The loop below then plays the earlier loops anew up to the target, with the same limit
        // on their number.
        d.sequenceLoop = 0;
        d.sequenceLocal = -1.0;
        d.completedLoops = 0;
    }
    d.sequenceLoop = std::max(d.sequenceLoop, at.loop - kMaxLoopsPerStep);
    while (d.sequenceLoop < at.loop) {
        const bool backward = d.loopType == LoopType::Yoyo && (d.sequenceLoop & 1) != 0;
        // Plays the rest of the loop to its end first, so a long frame does not skip parts or
        // callbacks there. Odd Yoyo loops end at 0.
        if (!SequenceGoto(d, backward ? 0.0 : d.duration, version)) {
            return false;
        }
        ++d.sequenceLoop;
        d.completedLoops = d.sequenceLoop;
        if (!Fire(d, d.onStepComplete, version)) {
            return false;
        }
        // The next loop starts at 0 again, so the parts go back to their start values. A Yoyo
        // sequence just turns round where it stands.
        if (d.loopType != LoopType::Yoyo) {
            if (!RewindParts(d)) {
                return false;
            }
            d.sequenceLocal = -1.0;
        }
    }
    double progress = at.progress;
    // Mirrored before easing, so the way back retraces the way out: progress 0.25 of an odd loop
    // is eased as 0.75.
    if (d.loopType == LoopType::Yoyo && (at.loop & 1) != 0) {
        progress = 1.0 - progress;
    }
    const double local = static_cast<double>(EaseFactor(d, progress)) * d.duration;
    if (!SequenceGoto(d, local, version)) {
        return false;
    }
    d.completed = false;
    if (!Fire(d, d.onUpdate, version)) {
        return false;
    }
    return at.done ? Finish(d, version) : true;
}

bool TweenManager::Finish(TweenData& d, uint32_t version) {
    // State is final before the callbacks run, so they see a completed tween, and a Restart made
    // from one of them is not overwritten afterwards.
    d.completedLoops = std::max(d.loops, 1);
    d.completed = true;
    if (!Fire(d, d.onStepComplete, version)) {
        return false;
    }
    if (!Fire(d, d.onComplete, version)) {
        return false;
    }
    // A completed part stays alive, since its sequence may still move back or loop and need it
    // again.
    if (d.autoKill && d.parent == kNoSlot) {
        MarkKilled(d, true);
    }
    return true;
}

bool TweenManager::SequenceGoto(TweenData& d, double local, uint32_t version) {
    const double from = d.sequenceLocal;
    // Recorded before anything runs, so a callback that moves the sequence continues from the new
    // position.
    d.sequenceLocal = local;
    // The items vector is frozen once the sequence has started, and killed tweens keep their
    // state until the next pass, so the references below survive any callback.
    if (local >= from) {
        for (size_t i = 0; i < d.items.size(); ++i) {
            SequenceItem& item = d.items[i];
            if (item.child.IsNone()) {
                // Forward, the window leaves out `from` and includes `local`: a move from 1 to 2
                // runs a callback at 2, while the one at 1 ran on arrival there.
                if (item.start > from && item.start <= local && item.callback) {
                    item.callback();
                    if (d.killed || d.version != version) {
                        return false;
                    }
                }
                continue;
            }
            TweenData* part = Find(item.child);
            const double offset = local - item.start;
            // Parts whose start is still ahead wait, and completed ones are left alone so that
            // their callbacks do not repeat.
            if (part == nullptr || offset < 0.0 || part->completed) {
                continue;
            }
            const double target = std::min(offset, FullLength(*part));
            // tau alone would not do: a part that has never run also has tau 0 and must still
            // begin when the offset is 0.
            if (part->started && part->tau == target) {
                continue;
            }
            // The result concerns the part alone; whether to go on depends on this sequence, which
            // the part's callbacks may have killed or moved.
            Step(*part, target);
            if (d.killed || d.version != version) {
                return false;
            }
        }
        return true;
    }
    // Backward, items are taken latest first, so where parts share a value the earliest one has
    // the last word.
    for (size_t i = d.items.size(); i-- > 0;) {
        SequenceItem& item = d.items[i];
        if (item.child.IsNone()) {
            // The window is mirrored as well: a move from 2 to 1 runs a callback at 1 but not the
            // one at 2.
            if (item.start >= local && item.start < from && item.callback) {
                item.callback();
                if (d.killed || d.version != version) {
                    return false;
                }
            }
            continue;
        }
        TweenData* part = Find(item.child);
        if (part == nullptr || !part->started) {
            continue;
        }
        // A part whose start lies ahead again is clamped to 0 and so returns to its start value.
        const double target = std::clamp(local - item.start, 0.0, FullLength(*part));
        if (part->tau == target) {
            continue;
        }
        Step(*part, target);
        if (d.killed || d.version != version) {
            return false;
        }
    }
    return true;
}

bool TweenManager::Apply(TweenData& d, int64_t loop, double progress) {
    // Nothing to write for a sequence or a tween without a value, which counts as success.
    if (d.kind == TweenKind::Sequence || d.valueKind == TweenValueKind::None) {
        return true;
    }
    // Checked right before the write, because a callback earlier in the same step may have
    // destroyed the object the setter works on.
    if (!GuardAlive(d)) {
        MarkKilled(Root(d), false);
        return false;
    }
    if (d.loopType == LoopType::Yoyo && (loop & 1) != 0) {
        progress = 1.0 - progress;
    }
    const glm::vec4 value = ValueAt(d, loop, EaseFactor(d, progress));
    if (d.setter) {
        d.setter(value);
    }
    // The setter is user code too and may have killed the tween.
    return !d.killed;
}

bool TweenManager::RewindParts(TweenData& d) {
    // Latest parts first, so that of two parts driving one value the earliest one's start value
    // is what remains.
    for (size_t i = d.items.size(); i-- > 0;) {
        TweenData* part = Find(d.items[i].child);
        if (part != nullptr && part->started && !Rewind(*part)) {
            return false;
        }
    }
    return !d.killed;
}

// Puts values and play state back without running the tween's callbacks, unlike a Step to 0.
// `started` stays set, so the start value is not read again.
bool TweenManager::Rewind(TweenData& d) {
    ++d.version;
    if (d.kind == TweenKind::Sequence) {
        if (!RewindParts(d)) {
            return false;
        }
        d.sequenceLocal = -1.0;
        d.sequenceLoop = 0;
    } else if (!Apply(d, 0, 0.0)) {
        return false;
    }
    d.tau = 0.0;
    d.completed = false;
    d.completedLoops = 0;
    return true;
}

bool TweenManager::Fire(TweenData& d, TweenCallback& callback, uint32_t version) {
    if (callback) {
        // Run a moved-out copy: the callback may replace itself through a handle, which must not
        // destroy the function while it runs. Moving a std::function does not allocate.
        const uint32_t edits = d.callbackEdits;
        TweenCallback running = std::move(callback);
        callback = nullptr;
        running();
        if (d.callbackEdits == edits) {
            callback = std::move(running);
        }
    }
    // Tells the caller whether its move still holds; a kill or a newer Step, Rewind or Restart
    // makes it false, also when there was no callback to run.
    return !d.killed && d.version == version;
}

void TweenManager::MarkKilled(TweenData& d, bool notify) {
    if (d.killed) {
        return;
    }
    // Set before onKill runs, so a kill requested from inside it returns at once and onKill is not
    // run twice.
    d.killed = true;
    for (const SequenceItem& item : d.items) {
        if (!item.child.IsNone() && item.child.slot < pool_.size()) {
            TweenData& part = *pool_[item.child.slot];
            // Slots are reused, so the serial confirms that this is still the part and not a later
            // tween.
            if (part.serial == item.child.serial) {
                // Parts die without their own onKill; the notification is for the tween that was
                // killed directly.
                MarkKilled(part, false);
            }
        }
    }
    if (notify) {
        Fire(d, d.onKill, d.version);
    }
}

void TweenManager::Compact() {
    // Entries below this index were reset earlier and stay untouched.
    const size_t firstFreed = free_.size();
    // All dead slots leave active_ before the first one is reset, so a destructor running user
    // code meets consistent lists.
    std::erase_if(active_, [this](uint32_t slot) {
        if (!pool_[slot]->killed) {
            return false;
        }
        free_.push_back(slot);
        return true;
    });
    // Resetting destroys whatever the callbacks captured; should a destructor create a tween,
    // Create must not hand out a slot that is still being reset.
    recycling_ = true;
    // Walks by index because a tween created by a destructor may make Create reallocate free_.
    for (size_t i = firstFreed; i < free_.size(); ++i) {
        *pool_[free_[i]] = TweenData{};
    }
    recycling_ = false;
}

// --- Control from handles and factories ---

void TweenManager::Kill(TweenData& d, bool complete) {
    if (d.killed) {
        return;
    }
    if (complete && !d.completed) {
        Complete(d);
        // With autoKill, completing has already killed the tween and run onKill, so a second kill
        // must not follow.
        if (d.killed) {
            return;
        }
    }
    MarkKilled(d, true);
}

void TweenManager::Complete(TweenData& d) {
    if (d.killed || d.completed) {
        return;
    }
    // An endless tween has no end to jump to, so its count is cut to the current loop: with two
    // loops finished, loops becomes 3. The change lasts, and a later Restart plays three loops.
    if (Endless(d)) {
        const int64_t current =
            !d.started ? 0 : (d.kind == TweenKind::Sequence ? d.sequenceLoop : d.completedLoops);
        d.loops = static_cast<int>(std::min<int64_t>(current + 1, INT_MAX));
    }
    // An ordinary step: a tween that has not started yet begins here, and the callbacks on the way
    // run.
    Step(d, FullLength(d));
}

void TweenManager::Restart(TweenData& d, bool includeDelay) {
    ++d.version;
    // Before the start no value has been read or written, so there is nothing to put back.
    if (d.started) {
        if (d.kind == TweenKind::Sequence) {
            if (!RewindParts(d)) {
                return;
            }
            d.sequenceLocal = -1.0;
            d.sequenceLoop = 0;
        } else if (!Apply(d, 0, 0.0)) {
            return;
        }
    }
    // Starting at tau = delay skips the wait. No step is made here; the tween moves on with the
    // next Update.
    d.tau = includeDelay ? 0.0 : d.delay;
    d.completed = false;
    d.completedLoops = 0;
    d.paused = false;
}

void TweenManager::Goto(TweenData& d, double seconds, bool andPlay) {
    // `seconds` leaves out the delay, so it is added back. Reaching the end completes the tween
    // and may auto-kill it, hence the test before the pause flag is touched.
    Step(d, d.delay + std::max(0.0, seconds));
    if (!d.killed) {
        d.paused = !andPlay;
    }
}

void TweenManager::ApplyFrom(TweenData& d, bool hasValue, const glm::vec4& value, bool relative) {
    // After the start the end may already be combined with the start value, and punches, shakes
    // and AddEuler do not use `end`.
    if (d.kind != TweenKind::Tweener || d.valueKind == TweenValueKind::None ||
        d.shape != TweenShape::Lerp || d.started) {
        Log::Warning("Tween.From: only a value tween that has not started can play from a value");
        return;
    }
    if (!GuardAlive(d)) {
        MarkKilled(Root(d), false);
        return;
    }
    const glm::vec4 current = d.getter ? d.getter() : d.start;
    if (d.killed) {
        return;
    }
    glm::vec4 from;
    // With current 5 and end 10, From(2) plays 2 to 10 and a relative From(2) plays 7 to 10. On a
    // relative tween the end is itself an offset and becomes 15.
    if (hasValue) {
        from = relative ? Combine(d.valueKind, current, value) : value;
        d.end = d.relative ? Combine(d.valueKind, current, d.end) : d.end;
    } else {
        // With the same numbers, From() plays 10 to 5, and 15 to 5 if either flag asks for an
        // offset.
        from = relative || d.relative ? Combine(d.valueKind, current, d.end) : d.end;
        d.end = current;
    }
    // Both ends are absolute now; with the flag left set, Begin would add the start once more.
    d.relative = false;
    d.start = from;
    // Begin then keeps this start even if something else changes the value during the delay.
    d.startFixed = true;
    if (d.setter) {
        d.setter(from);
    }
}

bool TweenManager::Insert(TweenData& sequence, double time, TweenId child) {
    // A running timeline must keep its items in place, and the length of a nested one is already
    // reckoned into its parent.
    if (sequence.started || sequence.parent != kNoSlot) {
        Log::Warning("Sequence: cannot add to a sequence that has started or is nested");
        return false;
    }
    TweenData* part = Find(child);
    if (part == nullptr) {
        Log::Warning("Sequence: the tween to add is not active");
        return false;
    }
    if (part == &sequence) {
        Log::Warning("Sequence: cannot add a sequence to itself");
        return false;
    }
    if (part->parent != kNoSlot) {
        Log::Warning("Sequence: the tween is already in a sequence");
        return false;
    }
    if (part->started) {
        Log::Warning("Sequence: the tween has already started");
        return false;
    }
    if (Endless(*part)) {
        Log::Warning("Sequence: an endless tween plays once inside a sequence");
        // Left endless, the part would give the sequence an infinite length.
        part->loops = 1;
    }
    // From here on Update no longer steps the part and its handle refuses the control calls.
    part->parent = sequence.slot;
    part->paused = false;
    const double at = std::max(0.0, time);
    SequenceItem item;
    item.start = at;
    item.child = child;
    // upper_bound lands behind equal starts: with items at 0, 1 and 1, a new one at 1 goes last,
    // which keeps the order of adding.
    const auto position =
        std::upper_bound(sequence.items.begin(), sequence.items.end(), at,
                         [](double t, const SequenceItem& other) { return t < other.start; });
    sequence.items.insert(position, std::move(item));
    sequence.lastInsertStart = at;
    // A part at 3 with a 0.5 s delay and two 1 s loops ends at 5.5; one that ends before the
    // current length leaves it unchanged.
    sequence.sequenceDuration = std::max(sequence.sequenceDuration, at + FullLength(*part));
    // PlayLength and Locate read `duration` for every kind of tween, so it must follow each change
    // of the timeline's length.
    sequence.duration = sequence.sequenceDuration;
    return true;
}

bool TweenManager::InsertCallback(TweenData& sequence, double time, TweenCallback callback) {
    if (sequence.started || sequence.parent != kNoSlot) {
        Log::Warning("Sequence: cannot add to a sequence that has started or is nested");
        return false;
    }
    const double at = std::max(0.0, time);
    SequenceItem item;
    item.start = at;
    item.callback = std::move(callback);
    const auto position =
        std::upper_bound(sequence.items.begin(), sequence.items.end(), at,
                         [](double t, const SequenceItem& other) { return t < other.start; });
    sequence.items.insert(position, std::move(item));
    // A callback takes no time but can still lengthen the timeline: placed at 4 in a 3 s sequence,
    // it makes it 4 s.
    sequence.sequenceDuration = std::max(sequence.sequenceDuration, at);
    sequence.duration = sequence.sequenceDuration;
    return true;
}

bool TweenManager::AddInterval(TweenData& sequence, double seconds, bool prepend) {
    if (sequence.started || sequence.parent != kNoSlot) {
        Log::Warning("Sequence: cannot add to a sequence that has started or is nested");
        return false;
    }
    const double length = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
    if (prepend) {
        for (SequenceItem& item : sequence.items) {
            // Shifting all items by the same amount keeps them sorted.
            item.start += length;
        }
        // Join must follow the tween it pairs with to its new start.
        sequence.lastInsertStart += length;
    }
    // An interval is not an item of its own: the greater length is what moves the next Append
    // further along.
    sequence.sequenceDuration += length;
    sequence.duration = sequence.sequenceDuration;
    return true;
}

// --- By target ---

int TweenManager::KillTarget(const void* target, bool complete) {
    // Tweens without a target carry null, so matching it would hit all of those.
    if (target == nullptr) {
        return 0;
    }
    int count = 0;
    // Tweens that callbacks create meanwhile are not matched: completing one may start another
    // on the same target, which must survive (and must not be completed in turn, forever).
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenData& d = *pool_[active_[i]];
        if (d.killed || d.target != target) {
            continue;
        }
        // A match on a part acts on its whole sequence. Killing that marks the other parts as
        // well, so a sequence with several matching parts is counted once.
        TweenData& root = Root(d);
        if (!root.killed) {
            Kill(root, complete);
            ++count;
        }
    }
    return count;
}

int TweenManager::CompleteTarget(const void* target) {
    if (target == nullptr) {
        return 0;
    }
    int count = 0;
    // As in KillTarget, tweens created by callbacks during the loop lie beyond this count and are
    // left out.
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenData& d = *pool_[active_[i]];
        if (d.killed || d.target != target) {
            continue;
        }
        TweenData& root = Root(d);
        // A sequence kept alive after completion can be met again through another part; this test
        // keeps it from being counted twice.
        if (!root.killed && !root.completed) {
            Complete(root);
            ++count;
        }
    }
    return count;
}

int TweenManager::PauseTarget(const void* target, bool pause) {
    if (target == nullptr) {
        return 0;
    }
    int count = 0;
    // No user code runs in this loop, so the list can be walked directly.
    for (uint32_t slot : active_) {
        TweenData& d = *pool_[slot];
        if (d.killed || d.target != target) {
            continue;
        }
        TweenData& root = Root(d);
        // Counts changes, not matches: a second part of the same sequence finds the flag already
        // set.
        if (root.paused != pause) {
            root.paused = pause;
            ++count;
        }
    }
    return count;
}

bool TweenManager::IsTweening(const void* target) const {
    if (target == nullptr) {
        return false;
    }
    // Parts are in active_ as well, so a sequence is found through them. Paused tweens and
    // completed ones kept alive also count.
    return std::any_of(active_.begin(), active_.end(), [&](uint32_t slot) {
        const TweenData& d = *pool_[slot];
        return !d.killed && d.target == target;
    });
}

int TweenManager::KillAll(bool complete) {
    int count = 0;
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenData& d = *pool_[active_[i]];
        // Roots suffice, since killing a sequence marks its parts; killing parts on their own
        // would bypass the sequence that drives them.
        if (!d.killed && d.parent == kNoSlot) {
            Kill(d, complete);
            ++count;
        }
    }
    return count;
}

}  // namespace Engine
