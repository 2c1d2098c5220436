#pragma once

#include <cstdint>
#include <functional>

#include "engine/camera/CameraBlendDefinition.h"
#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/routine/Routine.h"

namespace ZandorTools::CameraManager {

class ManagedCamera;

// How the view moves to a managed camera: a blend of the virtual-camera system (duration, style
// and, for the custom style, a curve) plus the completion callback of one switch.
//
// Authored transitions are data assets that are never played themselves: CameraManager plays a
// copy per switch (the copy constructor), which then holds the switch's run-time state (the
// cameras, the callback, the end-of-blend routine and its progression). Copies never share a
// running routine, and destroying a copy stops its routine.
class Transition : public Engine::Asset {
public:
    using BlendStyle = Engine::CameraBlendDefinition::Style;

    // How UpdateDuration treats the new duration.
    enum class UpdateDurationTypes : int32_t {
        Both = 0,     // always applied
        Shorter = 1,  // applied only when it does not lengthen what is left of the blend
        Longer = 2,   // applied only when it does not shorten what is left of the blend
    };

    Transition() = default;
    explicit Transition(std::string name) : Engine::Asset(std::move(name)) {}

    // Seconds of the blend (real time), default 0.5.
    float duration = 0.5f;
    // Blend style, default ease in-out (1).
    BlendStyle style = BlendStyle::EaseInOut;
    // The blend weight over progress 0..1 for the custom style (7).
    Engine::AnimationCurve curve;

    float Duration() const { return duration; }
    void Duration(float seconds) { duration = seconds; }
    BlendStyle Style() const { return style; }
    void Style(BlendStyle value) { style = value; }
    const Engine::AnimationCurve& Curve() const { return curve; }
    void Curve(Engine::AnimationCurve value) { curve = std::move(value); }

    // A new, unnamed transition of that duration and style.
    static Transition Create(float duration, BlendStyle style);
    // A new, unnamed transition of that duration with the custom style and this curve.
    static Transition Create(float duration, Engine::AnimationCurve curve);

    // Runs the switch from `out` to `in` (either may be null): sets the blend controller's
    // default blend to this transition, deactivates `out` (priority −1) and activates `in`
    // (priority 1). With both cameras the end-of-blend routine then runs on the manager over
    // `duration` seconds of real time and calls `callback` at its end; otherwise the callback
    // is called at once.
    void Play(ManagedCamera* out, ManagedCamera* in, std::function<void()> callback);
    // While the switch has not finished: stops the end-of-blend routine and, when `callback`,
    // calls the stored callback. No effect afterwards.
    void Kill(bool callback);
    // Changes the duration of the blend now running on the blend controller, keeping its
    // progress fraction; see UpdateDurationTypes. No effect without a running blend.
    void UpdateDuration(float newDuration, UpdateDurationTypes type);

    // 0 while the blend runs (elapsed / duration), 1 once it has finished (or for an instant
    // switch).
    float Progression() const { return progression_; }
    bool IsKilled() const { return isKilled_; }
    ManagedCamera* ManagedCameraOut() const { return managedCameraOut_.Get(); }
    ManagedCamera* ManagedCameraIn() const { return managedCameraIn_.Get(); }
    // Whether the end-of-blend routine is still running.
    bool IsRunning() const;

private:
    // The handle of the end-of-blend routine. Copies start empty, so a copied transition never
    // owns its original's routine; destruction stops the routine.
    class RoutineSlot {
    public:
        RoutineSlot() = default;
        RoutineSlot(const RoutineSlot&) {}
        RoutineSlot& operator=(const RoutineSlot& other);
        ~RoutineSlot() { Stop(); }
        void Stop();
        Engine::RoutineHandle handle;
    };

    static Engine::Routine EndOfBlend(Transition* self);
    void Finish();

    Engine::Ref<ManagedCamera> managedCameraOut_;
    Engine::Ref<ManagedCamera> managedCameraIn_;
    std::function<void()> callback_;
    RoutineSlot routine_;
    float progression_ = 0.0f;
    bool isKilled_ = false;
};

}  // namespace ZandorTools::CameraManager
