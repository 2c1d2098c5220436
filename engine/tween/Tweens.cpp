/*
 * Turns requests such as moving, rotating or shaking a Transform into tweens held in the manager's
 * pool. The value factories wrap member functions or callbacks as a getter and a setter, store
 * them with the end value and duration in a pool slot, and return a handle holding only the slot's
 * id. Special motions are first built as ordinary tweens and then have their slot data adjusted
 * through that handle. Creating goes through the running Application and logs an error without
 * one, while queries and bulk operations use the current manager if there is one and otherwise
 * report zero or false.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/tween/TweenData.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

using Detail::TweenData;
using Detail::TweenKind;
using Detail::TweenShape;

namespace {

// Used where a manager is needed to store something: new tweens and the default ease. Callers must
// handle nullptr, which they turn into an empty handle or no action.
TweenManager* Manager() {
    Application* app = Application::CurrentOrNull();
    if (app == nullptr) {
        Log::Error("Tweens: no running Application; the tween is not created");
        return nullptr;
    }
    return &app->GetSystem<TweenManager>();
}

// Cleans a duration or delay: NaN, infinities, zero and negatives become 0, so -2 gives 0.0 and
// 0.5 stays 0.5. The tween data therefore never receives a non-finite length from here.
double Seconds(float value) {
    return std::isfinite(value) && value > 0.0f ? static_cast<double>(value) : 0.0;
}

// Resolves a handle to its slot data, for changes made after a factory has returned. The result
// can be nullptr, for instance when creation failed because no Application was running, so test it
// before use.
TweenData* DataOf(const Tween& tween) {
    TweenManager* manager = TweenManager::Current();
    return manager != nullptr ? manager->Find(tween.Id()) : nullptr;
}

// Copies the slot and serial rather than a pointer, so a handle may outlive its tween and simply
// stops resolving.
Tween HandleOf(const TweenData& d) {
    return Tween(TweenId{d.slot, d.serial});
}

// Position, scale and rotation setters that change one axis keep the others as they are at that
// moment, so DOMoveX and DOMoveY can run side by side.
enum class Axis { X = 0, Y = 1, Z = 2 };

using Vec3Get = glm::vec3 (Transform::*)() const;
using Vec3Set = void (Transform::*)(glm::vec3);

// Both lambdas hold a reference to the Transform, so they must not run once it is gone; its owner
// is handed on as the guard. The Transform's address becomes the target, which is what Kill, Pause
// and the other target functions are given.
Tween Vector3(Transform& t, Vec3Get get, Vec3Set set, glm::vec3 end, float duration) {
    return Tweens::To([&t, get] { return (t.*get)(); }, [&t, set](glm::vec3 v) { (t.*set)(v); },
                      end, duration)
        .SetTarget(&t)
        .SetGuard(t.Owner());
}

// Tweens a single float, reading and writing it as one component of the vector property.
Tween OneAxis(Transform& t, Vec3Get get, Vec3Set set, Axis axis, float end, float duration) {
    // Relies on the Axis values matching glm's component indices: X is 0, Y is 1, Z is 2.
    const auto index = static_cast<glm::length_t>(axis);
    return Tweens::To([&t, get, index] { return (t.*get)()[index]; },
                      [&t, get, set, index](float v) {
                          // Reads the vector afresh on each write instead of capturing it. From
                          // (1, 2, 3), an X tween writing 5 gives (5, 2, 3), and a Y tween then
                          // writing 9 gives (5, 9, 3); a captured copy would put X back to 1.
                          glm::vec3 value = (t.*get)();
                          value[index] = v;
                          (t.*set)(value);
                      },
                      end, duration)
        .SetTarget(&t)
        .SetGuard(t.Owner());
}

using QuatGet = glm::quat (Transform::*)() const;
using QuatSet = void (Transform::*)(glm::quat);

Tween QuatTween(Transform& t, QuatGet get, QuatSet set, glm::quat end, float duration) {
    return Tweens::To([&t, get] { return (t.*get)(); }, [&t, set](glm::quat q) { (t.*set)(q); },
                      end, duration)
        .SetTarget(&t)
        .SetGuard(t.Owner());
}

// Picks the world or local accessors, then builds a different kind of tween for each mode:
// quaternion, plain vector, or quaternion with an added-angle shape.
Tween Rotate(Transform& t, bool local, glm::vec3 euler, float duration, RotateMode mode) {
    // The accessor names are overloaded as getter and setter, and auto gives the compiler no type
    // to choose by, so the casts select the overload.
    const auto getRotation = local ? static_cast<QuatGet>(&Transform::LocalRotation)
                                   : static_cast<QuatGet>(&Transform::Rotation);
    const auto setRotation = local ? static_cast<QuatSet>(&Transform::LocalRotation)
                                   : static_cast<QuatSet>(&Transform::Rotation);
    switch (mode) {
        case RotateMode::Fast:
            return QuatTween(t, getRotation, setRotation, Rotation::FromEuler(euler), duration);
        // Treats the angles as an ordinary vec3, so each component runs on its own and a whole
        // turn is not lost in a conversion to a quaternion.
        case RotateMode::FastBeyond360:
            return Vector3(t,
                           local ? static_cast<Vec3Get>(&Transform::LocalEulerAngles)
                                 : static_cast<Vec3Get>(&Transform::EulerAngles),
                           local ? static_cast<Vec3Set>(&Transform::LocalEulerAngles)
                                 : static_cast<Vec3Set>(&Transform::EulerAngles),
                           euler, duration);
        case RotateMode::LocalAxisAdd: {
            // glm's constructor takes w first, so this is the identity rotation. The requested
            // angles are not in the end value; they travel in shapeVector below, unconverted, so
            // 720 degrees stays 720.
            Tween tween = QuatTween(t, getRotation, setRotation, glm::quat(1, 0, 0, 0), duration);
            if (TweenData* d = DataOf(tween)) {
                d->shape = TweenShape::AddEuler;
                d->shapeVector = glm::vec4(euler, 0.0f);
            }
            return tween;
        }
    }
    // Reached only when mode holds a value outside the enum; the caller gets an empty handle.
    return {};
}

// A punch or shake: an offset shape around the start value, linear unless told otherwise.
Tween Wobble(Tween tween, TweenShape shape, glm::vec3 vector, float vibrato, float elasticity) {
    // An empty handle from a failed creation resolves to nullptr here, and is passed back
    // unchanged.
    if (TweenData* d = DataOf(tween)) {
        d->shape = shape;
        d->shapeVector = glm::vec4(vector, 0.0f);
        // Negative or non-finite vibrato becomes 0. Elasticity is held to 0 to 1, so 1.4 becomes
        // 1, and a non-finite one falls back to 1.
        d->vibrato = std::isfinite(vibrato) ? std::max(0.0f, vibrato) : 0.0f;
        d->elasticity = std::isfinite(elasticity) ? std::clamp(elasticity, 0.0f, 1.0f) : 1.0f;
        // Replaces whatever ease the tween was created with. A caller can still choose another on
        // the returned handle, since this runs before it is handed out.
        d->ease = Ease::Linear;
        if (shape == TweenShape::Shake) {
            // Scales vibrato by the already cleaned duration, with a floor of one. Vibrato 10 over
            // 0.5 s gives 5, so each axis draws a frequency between 3.75 and 6.25; over 0.05 s the
            // product 0.5 is raised to 1.
            const float oscillations = std::max(1.0f, d->vibrato * static_cast<float>(d->duration));
            for (glm::length_t axis = 0; axis < 3; ++axis) {
                // Each axis draws its own frequency and sign, so the three do not swing in step.
                // They are drawn once, at creation.
                d->shakeFrequency[axis] = oscillations * Random::Range(0.75f, 1.25f);
                d->shakeSign[axis] = Random::Value() < 0.5f ? -1.0f : 1.0f;
            }
        }
    }
    return tween;
}

}  // namespace

// Common end point of the value factories. The start value is not set here, so callers that know
// it must store it afterwards, as Float does.
Tween Tweens::CreateValue(TweenValueKind kind, std::function<glm::vec4()> getter,
                          std::function<void(const glm::vec4&)> setter, const glm::vec4& endValue,
                          float duration) {
    TweenManager* manager = Manager();
    if (manager == nullptr) {
        return {};
    }
    TweenData& d = manager->Create();
    d.kind = TweenKind::Tweener;
    d.valueKind = kind;
    d.getter = std::move(getter);
    d.setter = std::move(setter);
    d.end = endValue;
    d.duration = Seconds(duration);
    return HandleOf(d);
}

// There is no object to read from, so the getter is null and the start value is supplied directly.
Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> onUpdate) {
    Tween tween = CreateValue(
        TweenValueKind::Float, nullptr,
        [update = std::move(onUpdate)](const glm::vec4& value) {
            // An empty std::function throws when called, so a tween without an update callback
            // just runs its time.
            if (update) {
                update(value.x);
            }
        },
        glm::vec4(to, 0.0f, 0.0f, 0.0f), duration);
    if (TweenData* d = DataOf(tween)) {
        d->start = glm::vec4(from, 0.0f, 0.0f, 0.0f);
        // Marks the stored start as given. It must accompany the null getter, because nothing
        // could be read to find the start.
        d->startFixed = true;
    }
    return tween;
}

Tween Tweens::DOMove(Transform& transform, glm::vec3 endValue, float duration) {
    // The same name is passed twice: the parameter types Vec3Get and Vec3Set select the getter and
    // the setter overload.
    return Vector3(transform, &Transform::Position, &Transform::Position, endValue, duration);
}

Tween Tweens::DOMoveX(Transform& transform, float endValue, float duration) {
    return OneAxis(transform, &Transform::Position, &Transform::Position, Axis::X, endValue,
                   duration);
}

Tween Tweens::DOMoveY(Transform& transform, float endValue, float duration) {
    return OneAxis(transform, &Transform::Position, &Transform::Position, Axis::Y, endValue,
                   duration);
}

Tween Tweens::DOMoveZ(Transform& transform, float endValue, float duration) {
    return OneAxis(transform, &Transform::Position, &Transform::Position, Axis::Z, endValue,
                   duration);
}

Tween Tweens::DOLocalMove(Transform& transform, glm::vec3 endValue, float duration) {
    return Vector3(transform, &Transform::LocalPosition, &Transform::LocalPosition, endValue,
                   duration);
}

Tween Tweens::DOLocalMoveX(Transform& transform, float endValue, float duration) {
    return OneAxis(transform, &Transform::LocalPosition, &Transform::LocalPosition, Axis::X,
                   endValue, duration);
}

Tween Tweens::DOLocalMoveY(Transform& transform, float endValue, float duration) {
    return OneAxis(transform, &Transform::LocalPosition, &Transform::LocalPosition, Axis::Y,
                   endValue, duration);
}

Tween Tweens::DOLocalMoveZ(Transform& transform, float endValue, float duration) {
    return OneAxis(transform, &Transform::LocalPosition, &Transform::LocalPosition, Axis::Z,
                   endValue, duration);
}

Tween Tweens::DORotate(Transform& transform, glm::vec3 eulerDegrees, float duration,
                       RotateMode mode) {
    return Rotate(transform, false, eulerDegrees, duration, mode);
}

Tween Tweens::DOLocalRotate(Transform& transform, glm::vec3 eulerDegrees, float duration,
                            RotateMode mode) {
    return Rotate(transform, true, eulerDegrees, duration, mode);
}

Tween Tweens::DORotateQuaternion(Transform& transform, glm::quat endValue, float duration) {
    return QuatTween(transform, &Transform::Rotation, &Transform::Rotation, endValue, duration);
}

Tween Tweens::DOLocalRotateQuaternion(Transform& transform, glm::quat endValue, float duration) {
    return QuatTween(transform, &Transform::LocalRotation, &Transform::LocalRotation, endValue,
                     duration);
}

Tween Tweens::DOScale(Transform& transform, glm::vec3 endValue, float duration) {
    return Vector3(transform, &Transform::LocalScale, &Transform::LocalScale, endValue, duration);
}

// Uniform scale: 2 becomes the end value (2, 2, 2).
Tween Tweens::DOScale(Transform& transform, float endValue, float duration) {
    return DOScale(transform, glm::vec3(endValue), duration);
}

Tween Tweens::DOScaleX(Transform& transform, float endValue, float duration) {
    return OneAxis(transform, &Transform::LocalScale, &Transform::LocalScale, Axis::X, endValue,
                   duration);
}

Tween Tweens::DOScaleY(Transform& transform, float endValue, float duration) {
    return OneAxis(transform, &Transform::LocalScale, &Transform::LocalScale, Axis::Y, endValue,
                   duration);
}

Tween Tweens::DOScaleZ(Transform& transform, float endValue, float duration) {
    return OneAxis(transform, &Transform::LocalScale, &Transform::LocalScale, Axis::Z, endValue,
                   duration);
}

Tween Tweens::DOPunchPosition(Transform& transform, glm::vec3 punch, float duration, float vibrato,
                              float elasticity) {
    // The zero end value only fills the parameter; the punch itself goes into shapeVector.
    // Building on the local move makes the offset act on the local position.
    return Wobble(DOLocalMove(transform, glm::vec3(0.0f), duration), TweenShape::Punch, punch,
                  vibrato, elasticity);
}

Tween Tweens::DOPunchScale(Transform& transform, glm::vec3 punch, float duration, float vibrato,
                           float elasticity) {
    return Wobble(DOScale(transform, glm::vec3(0.0f), duration), TweenShape::Punch, punch, vibrato,
                  elasticity);
}

Tween Tweens::DOPunchRotation(Transform& transform, glm::vec3 punch, float duration, float vibrato,
                              float elasticity) {
    return Wobble(DOLocalRotateQuaternion(transform, glm::quat(1, 0, 0, 0), duration),
                  TweenShape::Punch, punch, vibrato, elasticity);
}

Tween Tweens::DOShakePosition(Transform& transform, float duration, glm::vec3 strength,
                              float vibrato) {
    // Shakes take no elasticity, so a fixed 1 is passed. Note that duration comes before the
    // vector here, unlike in the punch factories.
    return Wobble(DOLocalMove(transform, glm::vec3(0.0f), duration), TweenShape::Shake, strength,
                  vibrato, 1.0f);
}

Tween Tweens::DOShakeScale(Transform& transform, float duration, glm::vec3 strength,
                           float vibrato) {
    return Wobble(DOScale(transform, glm::vec3(0.0f), duration), TweenShape::Shake, strength,
                  vibrato, 1.0f);
}

Tween Tweens::DOShakeRotation(Transform& transform, float duration, glm::vec3 strength,
                              float vibrato) {
    return Wobble(DOLocalRotateQuaternion(transform, glm::quat(1, 0, 0, 0), duration),
                  TweenShape::Shake, strength, vibrato, 1.0f);
}

// The return type is qualified because inside Tweens the plain name Sequence means this function.
Engine::Sequence Tweens::Sequence() {
    TweenManager* manager = Manager();
    if (manager == nullptr) {
        return {};
    }
    TweenData& d = manager->Create();
    d.kind = TweenKind::Sequence;
    // Linear keeps the sequence's own time even, so the default ease does not bend the timeline
    // its parts are placed on.
    d.ease = Ease::Linear;
    return Engine::Sequence(TweenId{d.slot, d.serial});
}

// A timer made from a tween that drives no value: the delay is its duration and the callback its
// completion. The callback is not invoked from here, even for a zero delay. With ignoreTimeScale
// it advances on the unscaled clock, so it still fires while the time scale is 0.
Tween Tweens::DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale) {
    TweenManager* manager = Manager();
    if (manager == nullptr) {
        return {};
    }
    TweenData& d = manager->Create();
    d.kind = TweenKind::Tweener;
    d.valueKind = TweenValueKind::None;
    d.duration = Seconds(delay);
    d.onComplete = std::move(callback);
    d.independentUpdate = ignoreTimeScale;
    return HandleOf(d);
}

// Uses Current rather than Manager, so calling it before the first tween or without an Application
// is quiet and returns 0.
int Tweens::Kill(const void* target, bool complete) {
    TweenManager* manager = TweenManager::Current();
    return manager != nullptr ? manager->KillTarget(target, complete) : 0;
}

int Tweens::Complete(const void* target) {
    TweenManager* manager = TweenManager::Current();
    return manager != nullptr ? manager->CompleteTarget(target) : 0;
}

bool Tweens::IsTweening(const void* target) {
    TweenManager* manager = TweenManager::Current();
    return manager != nullptr && manager->IsTweening(target);
}

int Tweens::Pause(const void* target) {
    TweenManager* manager = TweenManager::Current();
    return manager != nullptr ? manager->PauseTarget(target, true) : 0;
}

// Shares PauseTarget with Pause; the false flag resumes instead of pausing.
int Tweens::Play(const void* target) {
    TweenManager* manager = TweenManager::Current();
    return manager != nullptr ? manager->PauseTarget(target, false) : 0;
}

int Tweens::KillAll(bool complete) {
    TweenManager* manager = TweenManager::Current();
    return manager != nullptr ? manager->KillAll(complete) : 0;
}

size_t Tweens::ActiveCount() {
    TweenManager* manager = TweenManager::Current();
    return manager != nullptr ? manager->ActiveCount() : 0;
}

Ease Tweens::DefaultEase() {
    TweenManager* manager = TweenManager::Current();
    // The fallback must match the initial value of defaultEase_ in TweenManager, or the answer
    // would change once the first tween is created.
    return manager != nullptr ? manager->DefaultEase() : Ease::OutQuad;
}

void Tweens::DefaultEase(Ease ease) {
    // Goes through Manager, so an ease set before the first tween is kept for later ones. Without
    // an Application the value is dropped.
    if (TweenManager* manager = Manager()) {
        manager->DefaultEase(ease);
    }
}

}  // namespace Engine
