#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <limits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/TweenValue.h"

namespace Engine::Detail {

// Internal state of one pooled tween; only the tween module reads or writes it.

enum class TweenKind : uint8_t { Tweener, Sequence };

// How a tweener turns the eased factor into a value.
enum class TweenShape : uint8_t {
    // Interpolate start → end (slerp for quaternions).
    Lerp,
    // start ⊕ shapeVector × factor, ⊕ being + for vectors and "then rotate by these Euler
    // degrees" for quaternions (RotateMode::LocalAxisAdd).
    AddEuler,
    // start ⊕ shapeVector × a decaying oscillation that ends at 0.
    Punch,
    // start ⊕ shapeVector × a decaying pseudo-random wobble that ends at 0.
    Shake,
};

constexpr uint32_t kNoSlot = std::numeric_limits<uint32_t>::max();

struct SequenceItem {
    double start = 0.0;
    TweenId child{};  // none for a callback
    TweenCallback callback;
};

struct TweenData {
    // Identity; serial 0 marks a free slot.
    uint64_t serial = 0;
    uint32_t slot = 0;
    uint32_t parent = kNoSlot;  // the sequence driving this tween
    // Bumped whenever the tween is moved, so a step interrupted by a callback that moved the
    // tween itself (Goto, Restart, Complete) knows to stop.
    uint32_t version = 0;
    // Bumped whenever a callback is replaced through a handle (see TweenManager::Fire).
    uint32_t callbackEdits = 0;

    TweenKind kind = TweenKind::Tweener;
    TweenValueKind valueKind = TweenValueKind::None;
    TweenShape shape = TweenShape::Lerp;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;

    bool killed = false;
    bool paused = false;
    bool started = false;
    bool completed = false;
    bool independentUpdate = false;
    bool autoKill = true;
    bool relative = false;
    bool startFixed = false;  // start value given (From, Float): not read at start
    bool useCurve = false;
    bool hasGuard = false;

    const void* target = nullptr;
    ObjectId guard{};

    // Timing, in seconds. `tau` is the time since the first update, delay included, clamped
    // to delay + duration × loops.
    double delay = 0.0;
    double duration = 0.0;
    int loops = 1;  // < 0: endless
    double tau = 0.0;
    int64_t completedLoops = 0;

    float overshoot = Easing::DefaultOvershoot;
    float amplitude = Easing::DefaultAmplitude;
    float period = 0.0f;
    AnimationCurve curve;

    // Values, packed (see TweenValueKind).
    glm::vec4 start{0.0f};
    glm::vec4 end{0.0f};
    glm::vec4 shapeVector{0.0f};
    glm::vec3 shakeFrequency{1.0f};  // per-axis oscillation counts of a shake
    glm::vec3 shakeSign{1.0f};
    float vibrato = 10.0f;
    float elasticity = 1.0f;
    std::function<glm::vec4()> getter;
    std::function<void(const glm::vec4&)> setter;

    TweenCallback onStart;
    TweenCallback onUpdate;
    TweenCallback onStepComplete;
    TweenCallback onComplete;
    TweenCallback onKill;

    // Sequence timeline: items sorted by start time (stable), total length, start of the last
    // tween added (for Join), and the play state: local time last reached (−1 before a loop's
    // beginning, so items at 0 run) and the loop it belongs to.
    std::vector<SequenceItem> items;
    double sequenceDuration = 0.0;
    double lastInsertStart = 0.0;
    double sequenceLocal = -1.0;
    int64_t sequenceLoop = 0;
};

}  // namespace Engine::Detail
