#pragma once

#include <cstddef>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <utility>

#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/TweenValue.h"

namespace Engine {

class Transform;

// Creating tweens, and controlling them by target.
//
// Every factory creates its tween in the TweenManager of the running Application (without one
// it logs an error and returns an empty handle). A tween starts on its first update (the same
// frame's Tweens stage when created before it): it then takes its start value from the target,
// so a tween created now and another one finishing this frame on the same value chain cleanly.
// Durations and delays are in seconds (negative or NaN count as 0); a zero duration jumps to the
// end on the first update. Angles are in degrees.
//
// The transform tweens take the transform as their target (for Kill / Complete / IsTweening)
// and guard with its scene object: once that object is destroyed the tween dies silently and
// never touches the transform again.
//
// Other modules add their own targets as thin functions over To, e.g. an alpha group fade:
//
//     Tween DOFade(AlphaGroup& group, float endAlpha, float duration) {
//         return Tweens::To([&group] { return group.Alpha(); },
//                           [&group](float a) { group.Alpha(a); }, endAlpha, duration)
//             .SetTarget(&group)
//             .SetGuard(group);
//     }
//
// (capturing the component by reference is safe: the guard stops all access once it dies).
class Tweens {
public:
    Tweens() = delete;

    // --- Any value through a getter and a setter ---
    // T is float, glm::vec2, glm::vec3, glm::vec4, Engine::Color or glm::quat (slerped). The
    // getter is read once, when the tween starts (and at once by From); the setter on every
    // update. No target is set: add SetTarget / SetGuard as needed.
    template <class T, class Getter, class Setter>
    static Tween To(Getter getter, Setter setter, const T& endValue, float duration) {
        using Traits = TweenValueTraits<T>;
        return CreateValue(
            Traits::Kind,
            [get = std::move(getter)]() -> glm::vec4 {
                return Traits::Pack(static_cast<T>(get()));
            },
            [set = std::move(setter)](const glm::vec4& value) { set(Traits::Unpack(value)); },
            Traits::Pack(endValue), duration);
    }
    // A value of its own from `from` to `to`, handed to onUpdate on every update (e.g. to ease
    // the time scale). No target.
    static Tween Float(float from, float to, float duration, std::function<void(float)> onUpdate);

    // --- Transform: position (world, or local relative to the parent) ---
    static Tween DOMove(Transform& transform, glm::vec3 endValue, float duration);
    static Tween DOMoveX(Transform& transform, float endValue, float duration);
    static Tween DOMoveY(Transform& transform, float endValue, float duration);
    static Tween DOMoveZ(Transform& transform, float endValue, float duration);
    static Tween DOLocalMove(Transform& transform, glm::vec3 endValue, float duration);
    static Tween DOLocalMoveX(Transform& transform, float endValue, float duration);
    static Tween DOLocalMoveY(Transform& transform, float endValue, float duration);
    static Tween DOLocalMoveZ(Transform& transform, float endValue, float duration);

    // --- Transform: rotation ---
    // To Euler angles (degrees, the transform's z-x-y order), the way `mode` says.
    static Tween DORotate(Transform& transform, glm::vec3 eulerDegrees, float duration,
                          RotateMode mode = RotateMode::Fast);
    static Tween DOLocalRotate(Transform& transform, glm::vec3 eulerDegrees, float duration,
                               RotateMode mode = RotateMode::Fast);
    // To an orientation, the shortest way.
    static Tween DORotateQuaternion(Transform& transform, glm::quat endValue, float duration);
    static Tween DOLocalRotateQuaternion(Transform& transform, glm::quat endValue, float duration);

    // --- Transform: local scale ---
    static Tween DOScale(Transform& transform, glm::vec3 endValue, float duration);
    static Tween DOScale(Transform& transform, float endValue, float duration);
    static Tween DOScaleX(Transform& transform, float endValue, float duration);
    static Tween DOScaleY(Transform& transform, float endValue, float duration);
    static Tween DOScaleZ(Transform& transform, float endValue, float duration);

    // --- Punches: a kick by `punch` that oscillates back to the start value ---
    // `vibrato`: swings per second (half oscillations; at least one over the whole punch).
    // `elasticity` in [0, 1]: how far the swings go past the start, in the opposite direction,
    // relative to the forward ones (0: never past the start). Local position, local scale, and
    // local rotation (punch in Euler degrees about the object's own axes). Linear ease.
    static Tween DOPunchPosition(Transform& transform, glm::vec3 punch, float duration,
                                 float vibrato = 10.0f, float elasticity = 1.0f);
    static Tween DOPunchScale(Transform& transform, glm::vec3 punch, float duration,
                              float vibrato = 10.0f, float elasticity = 1.0f);
    static Tween DOPunchRotation(Transform& transform, glm::vec3 punch, float duration,
                                 float vibrato = 10.0f, float elasticity = 1.0f);

    // --- Shakes: a wobble of up to `strength` per axis that fades back to the start value ---
    // `vibrato`: oscillations per second, roughly (each axis gets its own frequency and sign,
    // drawn from the engine's random source when the shake is created). Linear ease.
    static Tween DOShakePosition(Transform& transform, float duration, glm::vec3 strength,
                                 float vibrato = 10.0f);
    static Tween DOShakeScale(Transform& transform, float duration, glm::vec3 strength,
                              float vibrato = 10.0f);
    static Tween DOShakeRotation(Transform& transform, float duration, glm::vec3 strength,
                                 float vibrato = 10.0f);

    // --- Sequences and delayed calls ---
    // An empty sequence; fill it before its first update.
    static Engine::Sequence Sequence();
    // Calls `callback` once after `delay` seconds, of real time by default. Kill the handle to
    // cancel it.
    static Tween DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale = true);

    // --- By target (see TweenHandle::SetTarget) ---
    // Kills every tween on `target` (and every sequence with a part on it); with `complete`
    // they jump to their end first. Tweens that their callbacks start meanwhile survive.
    // Returns how many were killed. A null target matches nothing.
    static int Kill(const void* target, bool complete = false);
    // Completes them (see TweenHandle::Complete). Returns how many.
    static int Complete(const void* target);
    // Whether any live tween (paused ones included) is on `target`.
    static bool IsTweening(const void* target);
    // Pause or resume them. Return how many changed.
    static int Pause(const void* target);
    static int Play(const void* target);
    // Every tween of the running Application.
    static int KillAll(bool complete = false);
    // Live tweens, parts of sequences included.
    static size_t ActiveCount();

    // Easing of new tweens (default OutQuad); belongs to the running Application.
    static Ease DefaultEase();
    static void DefaultEase(Ease ease);

private:
    static Tween CreateValue(TweenValueKind kind, std::function<glm::vec4()> getter,
                             std::function<void(const glm::vec4&)> setter,
                             const glm::vec4& endValue, float duration);
};

}  // namespace Engine
