#pragma once

namespace Engine {

// A part of the platform that the main loop drives at fixed points of every frame (physics,
// tweens, animation, cameras, rendering, input...). Systems are owned by the Application and
// created on first use with Application::GetSystem<T>(); each overrides the stages it needs.
//
// Frame order: Input → [FixedStep → FixedUpdate components → Physics → WaitForFixedUpdate
// routines]* → Update components → routines → Tweens → Animation → LateUpdate components →
// CameraBlend → Render → EndOfFrame (end-of-frame routines, then systems, then deferred
// destruction).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    // Among systems of one stage, lower runs first; systems of equal order run in creation order.
    virtual int StageOrder() const { return 0; }

    virtual void Input() {}
    // One physics step of `step` scaled seconds, after the components' FixedUpdate.
    virtual void Physics(float step) { (void)step; }
    virtual void Tweens() {}
    virtual void Animation() {}
    virtual void CameraBlend() {}
    virtual void Render() {}
    virtual void EndOfFrame() {}
    // The application is shutting down; objects still exist.
    virtual void Shutdown() {}
};

}  // namespace Engine
