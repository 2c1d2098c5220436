/*
 * Implements the operations shared by the handles as a thin layer over the TweenManager's pool.
 * Each call resolves the stored id afresh, so on an ended tween it finds nothing and falls through
 * to the inactive answer. Settings mostly write straight into the TweenData, while controls first
 * check that no sequence drives the tween and then set the pause flag or go through the manager,
 * which may run user callbacks.
 */
#include "engine/tween/TweenHandle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenData.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

using Detail::kNoSlot;
using Detail::TweenData;

namespace {

// The pointer is meant for the current call only: slots are recycled, and the serial check in Find
// is what tells a reused slot from the tween this handle was made for.
TweenData* Resolve(TweenId id) {
    TweenManager* manager = TweenManager::Current();
    return manager != nullptr ? manager->Find(id) : nullptr;
}

// The controls belong to the sequence that drives a nested tween.
bool Refused(const TweenData& d, const char* operation) {
    // A tween without a parent leaves here, before any message string is built.
    if (d.parent == kNoSlot) {
        return false;
    }
    Log::Warning(std::string("Tween.") + operation +
                 ": a tween inside a sequence is controlled by its sequence");
    return true;
}

// An infinite delay would keep a tween waiting forever, so non-finite values become 0 just as
// negative ones do.
float Seconds(float value) {
    return std::isfinite(value) ? std::max(0.0f, value) : 0.0f;
}

// For a Float tween 2 becomes (2, 0, 0, 0), for other kinds (2, 2, 2, 2). Rotations must be turned
// away beforehand, as From(float) does.
glm::vec4 Broadcast(const TweenData& d, float value) {
    return d.valueKind == TweenValueKind::Float ? glm::vec4(value, 0.0f, 0.0f, 0.0f)
                                                : glm::vec4(value);
}

// Current() is used unchecked because a non-null d can only have come from a live manager; the
// control methods below rely on the same reasoning.
void ApplyFromValue(TweenData* d, const glm::vec4& value, bool hasValue, bool relative) {
    if (d != nullptr) {
        TweenManager::Current()->ApplyFrom(*d, hasValue, value, relative);
    }
}

void SetCallback(TweenData* d, TweenCallback TweenData::*member, TweenCallback callback) {
    if (d != nullptr) {
        d->*member = std::move(callback);
        // Tells TweenManager::Fire, which may be running the moved-out old function right now, not
        // to put that function back over the new one.
        ++d->callbackEdits;
    }
}

}  // namespace

template <class Self>
Self& TweenHandle<Self>::SetEase(Ease ease) {
    if (TweenData* d = Resolve(id_)) {
        d->ease = ease;
        // EaseFactor prefers the curve while this flag is set, so without clearing it the new ease
        // would have no effect.
        d->useCurve = false;
    }
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetEase(Ease ease, float overshootOrAmplitude) {
    if (TweenData* d = Resolve(id_)) {
        d->ease = ease;
        d->useCurve = false;
        // One argument serves both families, so it goes into both fields; period keeps its former
        // value.
        d->overshoot = overshootOrAmplitude;
        d->amplitude = overshootOrAmplitude;
    }
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetEase(Ease ease, float amplitude, float period) {
    if (TweenData* d = Resolve(id_)) {
        d->ease = ease;
        d->useCurve = false;
        d->amplitude = amplitude;
        // A negative period becomes 0, the value that stands for the default period.
        d->period = std::max(0.0f, period);
    }
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetEase(const AnimationCurve& curve) {
    if (TweenData* d = Resolve(id_)) {
        d->curve = curve;
        // ease keeps its old value but is not consulted while the flag is set.
        d->useCurve = true;
    }
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetDelay(float seconds) {
    if (TweenData* d = Resolve(id_)) {
        // A sequence reckons the delay into its length when the tween is added, so a later change
        // does not widen the slot.
        d->delay = static_cast<double>(Seconds(seconds));
    }
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetLoops(int loops, LoopType type) {
    if (TweenData* d = Resolve(id_)) {
        // Normalised so that elsewhere `loops < 0` means endless and a finite count is at least 1:
        // -5 is stored as -1, and 0 as 1.
        d->loops = loops < 0 ? -1 : std::max(1, loops);
        d->loopType = type;
    }
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetUpdate(bool isIndependentUpdate) {
    if (TweenData* d = Resolve(id_)) {
        // Matters for the root alone: Update skips nested tweens before it chooses a clock.
        d->independentUpdate = isIndependentUpdate;
    }
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetRelative(bool relative) {
    if (TweenData* d = Resolve(id_)) {
        // Begin reads the flag when the tween starts. From resolves the offset earlier and clears
        // the flag, and after the start a change has no effect.
        d->relative = relative;
    }
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetAutoKill(bool autoKill) {
    if (TweenData* d = Resolve(id_)) {
        // Finish reads this at the moment of completion, so switching it on for a tween that has
        // already completed does not kill it by itself.
        d->autoKill = autoKill;
    }
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetTarget(const void* target) {
    if (TweenData* d = Resolve(id_)) {
        d->target = target;
    }
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetGuard(const Object& object) {
    if (TweenData* d = Resolve(id_)) {
        // The guard is remembered by id and not by pointer, so it can be checked after the object
        // is gone; an object without an id cannot serve.
        if (object.Id().IsNone()) {
            Log::Warning("Tween.SetGuard: the object is not registered with the engine; ignored");
        } else {
            d->guard = object.Id();
            d->hasGuard = true;
        }
    }
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::From(bool relative) {
    // The zero vector is a mere filler: with hasValue false, ApplyFrom takes the start from the
    // tween's own end value.
    ApplyFromValue(Resolve(id_), glm::vec4(0.0f), false, relative);
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::From(float value, bool relative) {
    TweenData* d = Resolve(id_);
    // Spreading one float over a packed quaternion would give four equal components and not a
    // meaningful angle.
    if (d != nullptr && d->valueKind == TweenValueKind::Quat) {
        Log::Warning("Tween.From: a rotation tween plays from a glm::quat only");
        return Me();
    }
    // For a null d the zero vector goes unused, as ApplyFromValue does nothing then; the test only
    // keeps Broadcast from dereferencing null.
    ApplyFromValue(d, d != nullptr ? Broadcast(*d, value) : glm::vec4(0.0f), true, relative);
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::From(glm::vec2 value, bool relative) {
    ApplyFromValue(Resolve(id_), TweenValueTraits<glm::vec2>::Pack(value), true, relative);
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::From(glm::vec3 value, bool relative) {
    ApplyFromValue(Resolve(id_), TweenValueTraits<glm::vec3>::Pack(value), true, relative);
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::From(glm::vec4 value, bool relative) {
    ApplyFromValue(Resolve(id_), value, true, relative);
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::From(Color value, bool relative) {
    ApplyFromValue(Resolve(id_), TweenValueTraits<Color>::Pack(value), true, relative);
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::From(glm::quat value, bool relative) {
    TweenData* d = Resolve(id_);
    // Without this test the four packed components of the rotation would be taken as an ordinary
    // vector or colour.
    if (d != nullptr && d->valueKind != TweenValueKind::Quat) {
        Log::Warning("Tween.From: a glm::quat start needs a rotation tween");
        return Me();
    }
    ApplyFromValue(d, TweenValueTraits<glm::quat>::Pack(value), true, relative);
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::OnStart(TweenCallback callback) {
    SetCallback(Resolve(id_), &TweenData::onStart, std::move(callback));
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::OnUpdate(TweenCallback callback) {
    SetCallback(Resolve(id_), &TweenData::onUpdate, std::move(callback));
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::OnStepComplete(TweenCallback callback) {
    SetCallback(Resolve(id_), &TweenData::onStepComplete, std::move(callback));
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::OnComplete(TweenCallback callback) {
    SetCallback(Resolve(id_), &TweenData::onComplete, std::move(callback));
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::OnKill(TweenCallback callback) {
    SetCallback(Resolve(id_), &TweenData::onKill, std::move(callback));
    return Me();
}

template <class Self>
void TweenHandle<Self>::Kill(bool complete) {
    // The null test must come first, since Refused dereferences d. The manager may run callbacks,
    // so nothing here touches d after the call.
    if (TweenData* d = Resolve(id_); d != nullptr && !Refused(*d, "Kill")) {
        TweenManager::Current()->Kill(*d, complete);
    }
}

template <class Self>
void TweenHandle<Self>::Complete() {
    if (TweenData* d = Resolve(id_); d != nullptr && !Refused(*d, "Complete")) {
        TweenManager::Current()->Complete(*d);
    }
}

template <class Self>
void TweenHandle<Self>::Pause() {
    if (TweenData* d = Resolve(id_); d != nullptr && !Refused(*d, "Pause")) {
        // tau stays where it is, so Play goes on from the same point.
        d->paused = true;
    }
}

template <class Self>
void TweenHandle<Self>::Play() {
    if (TweenData* d = Resolve(id_); d != nullptr && !Refused(*d, "Play")) {
        // Lifts the pause but does not revive a completed tween: Update skips that one until
        // Restart or Goto clears `completed`.
        d->paused = false;
    }
}

template <class Self>
void TweenHandle<Self>::TogglePause() {
    if (TweenData* d = Resolve(id_); d != nullptr && !Refused(*d, "TogglePause")) {
        d->paused = !d->paused;
    }
}

template <class Self>
void TweenHandle<Self>::Restart(bool includeDelay) {
    if (TweenData* d = Resolve(id_); d != nullptr && !Refused(*d, "Restart")) {
        TweenManager::Current()->Restart(*d, includeDelay);
    }
}

template <class Self>
void TweenHandle<Self>::Goto(float seconds, bool andPlay) {
    if (TweenData* d = Resolve(id_); d != nullptr && !Refused(*d, "Goto")) {
        // Seconds maps infinity to 0 as well, so Goto(infinity) leads to the beginning and not to
        // the end.
        TweenManager::Current()->Goto(*d, static_cast<double>(Seconds(seconds)), andPlay);
    }
}

template <class Self>
bool TweenHandle<Self>::IsActive() const {
    return Resolve(id_) != nullptr;
}

template <class Self>
bool TweenHandle<Self>::IsPlaying() const {
    TweenData* d = Resolve(id_);
    // The pause state that counts is the outermost sequence's, while `completed` is the tween's
    // own: a finished part of a running sequence is not playing.
    return d != nullptr && !d->completed && !TweenManager::Current()->Root(*d).paused;
}

template <class Self>
bool TweenHandle<Self>::IsComplete() const {
    const TweenData* d = Resolve(id_);
    return d != nullptr && d->completed;
}

template <class Self>
float TweenHandle<Self>::Elapsed(bool includeLoops) const {
    const TweenData* d = Resolve(id_);
    if (d == nullptr) {
        return 0.0f;
    }
    // tau includes the delay, so during the delay the result is 0. With a 1 s delay, three 2 s
    // loops and tau 6, played is 5; two loops are complete, which leaves 1 s within the current
    // loop.
    double played = std::max(0.0, d->tau - d->delay);
    if (!includeLoops) {
        // After completion completedLoops includes the last loop and the subtraction would give 0,
        // so a full loop is reported instead.
        played = d->completed
                     ? d->duration
                     : std::clamp(played - static_cast<double>(d->completedLoops) * d->duration,
                                  0.0, d->duration);
    }
    return static_cast<float>(played);
}

template <class Self>
float TweenHandle<Self>::Duration(bool includeLoops) const {
    const TweenData* d = Resolve(id_);
    if (d == nullptr) {
        return 0.0f;
    }
    if (!includeLoops) {
        return static_cast<float>(d->duration);
    }
    // loops is -1 for an endless tween, and multiplying by it would give a negative length.
    return d->loops < 0 ? std::numeric_limits<float>::infinity()
                        : static_cast<float>(d->duration * static_cast<double>(d->loops));
}

template <class Self>
float TweenHandle<Self>::Delay() const {
    const TweenData* d = Resolve(id_);
    return d != nullptr ? static_cast<float>(d->delay) : 0.0f;
}

template <class Self>
int TweenHandle<Self>::Loops() const {
    const TweenData* d = Resolve(id_);
    return d != nullptr ? d->loops : 0;
}

template <class Self>
int TweenHandle<Self>::CompletedLoops() const {
    const TweenData* d = Resolve(id_);
    // The 64-bit count is capped before the cast, so a very long endless tween reports INT32_MAX
    // and not a wrapped number.
    return d != nullptr ? static_cast<int>(std::min<int64_t>(d->completedLoops, INT32_MAX)) : 0;
}

template <class Self>
const void* TweenHandle<Self>::Target() const {
    const TweenData* d = Resolve(id_);
    return d != nullptr ? d->target : nullptr;
}

template <class Self>
bool TweenHandle<Self>::IsNested() const {
    const TweenData* d = Resolve(id_);
    return d != nullptr && d->parent != kNoSlot;
}

// The member bodies are in this source file, so a further handle type needs its own instantiation
// here or its users will not link.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

}  // namespace Engine
