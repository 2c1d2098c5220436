#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/Color.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace Engine {

class AnimationCurve;
class Object;

// The operations shared by the tween handles Tween and Sequence (CRTP: the fluent setters return
// the concrete handle, so `Tweens::Sequence().SetLoops(-1).Append(...)` chains).
//
// A handle is a small value (slot + serial in the TweenManager's pool of the running
// Application). It may be copied and kept anywhere, for any time: once its tween has ended or
// been killed every call does nothing and the queries answer "inactive" (IsActive false, times
// 0, Target null). A default-constructed handle is such an empty one. Main thread only.
//
// Settings apply best before the tween starts (its first update, one frame after creation);
// they may be changed later but a tween never re-reads its start value. A tween placed in a
// Sequence is driven by it: its own delay and loops count inside the sequence, its update
// clock and pause state are the sequence's, and Kill/Complete/Pause/Play/Restart/Goto on it are
// refused with a warning; configure it before adding it.
template <class Self>
class TweenHandle {
public:
    TweenId Id() const { return id_; }

    // --- Settings (fluent) ---
    // Easing of the progress within each loop. Default: Tweens::DefaultEase() for tweens
    // (OutQuad unless changed), Linear for sequences, punches and shakes.
    Self& SetEase(Ease ease);
    // Back family with its overshoot (default 1.70158); for Elastic the amplitude.
    Self& SetEase(Ease ease, float overshootOrAmplitude);
    // Elastic family with amplitude and period (progress units; 0 = default).
    Self& SetEase(Ease ease, float amplitude, float period);
    // Eases by a curve evaluated at progress 0..1 (copied into the tween).
    Self& SetEase(const AnimationCurve& curve);
    // Seconds before the first loop starts (default 0). Counted on the tween's own clock.
    Self& SetDelay(float seconds);
    // `loops` plays (default 1); -1 (any negative) plays forever; 0 means 1.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: advances by real (unscaled) time, unaffected by the time scale; false (default):
    // by scaled game time, frozen at time scale 0.
    Self& SetUpdate(bool isIndependentUpdate);
    // The end value is an offset from the start value captured when the tween starts (for
    // rotations: applied after the start rotation). Default false.
    Self& SetRelative(bool relative = true);
    // Whether the tween is killed when it completes (default true). A tween kept alive after
    // completion can be restarted or moved with Goto; kill it yourself when done.
    Self& SetAutoKill(bool autoKill);
    // The identity Tweens::Kill / Complete / IsTweening(target) match against (any pointer; the
    // transform for the transform tweens). Never dereferenced.
    Self& SetTarget(const void* target);
    // The tween dies silently (no callback, no further get or set) once `object` is destroyed or
    // waits for destruction. The transform tweens guard with the transform's scene object.
    Self& SetGuard(const Object& object);

    // Plays from the end value back to the current one: the current value becomes the end and
    // the given end (offset from the current one if `relative`) is applied at once as the start.
    Self& From(bool relative = false);
    // Plays from `value` to the end value; `value` is applied at once. For the vector and colour
    // kinds a float sets every component. Quaternion tweens take a glm::quat only.
    Self& From(float value, bool relative = false);
    Self& From(glm::vec2 value, bool relative = false);
    Self& From(glm::vec3 value, bool relative = false);
    Self& From(glm::vec4 value, bool relative = false);
    Self& From(Color value, bool relative = false);
    Self& From(glm::quat value, bool relative = false);

    // Callbacks replace any earlier one of the same kind; an empty function clears it.
    // OnStart: once, when the delay has passed and the start value is taken.
    Self& OnStart(TweenCallback callback);
    // After every update that moved the tween (also once at completion).
    Self& OnUpdate(TweenCallback callback);
    // At the end of every loop, the last one included.
    Self& OnStepComplete(TweenCallback callback);
    // Once, when the last loop ends (or on Complete()).
    Self& OnComplete(TweenCallback callback);
    // Once, when the tween is killed, by Kill, by auto-kill after completion or by kill-by-target;
    // not when its guard object dies nor at application shutdown.
    Self& OnKill(TweenCallback callback);

    // --- Control ---
    // Kills the tween; with `complete` it first jumps to its end (OnComplete runs).
    void Kill(bool complete = false);
    // Jumps to the end and completes (callbacks run; auto-kill applies). An endless tween ends
    // at the end of its current loop.
    void Complete();
    void Pause();
    void Play();
    void TogglePause();
    // Back to the start values and playing again from the beginning (with its delay unless
    // `includeDelay` is false). The start value taken at the first start is kept.
    void Restart(bool includeDelay = true);
    // Moves to `seconds` of play time (delay excluded, loops included) and pauses there, or plays
    // on from there with `andPlay`.
    void Goto(float seconds, bool andPlay = false);

    // --- Queries ---
    // Alive: not killed and not auto-killed after completion.
    bool IsActive() const;
    // Active, not paused and not complete (a tween still in its delay is playing).
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played, delay excluded; with includeLoops false only within the current loop.
    float Elapsed(bool includeLoops = true) const;
    // Seconds of one loop, or of all loops (infinity for an endless tween). Delay excluded.
    float Duration(bool includeLoops = true) const;
    float Delay() const;
    int Loops() const;
    int CompletedLoops() const;
    const void* Target() const;
    // True when the tween is part of a Sequence.
    bool IsNested() const;

protected:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : id_(id) {}

    Self& Me() { return static_cast<Self&>(*this); }

    TweenId id_{};
};

}  // namespace Engine
