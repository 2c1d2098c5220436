#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace Engine {

class CameraBlendController;
class VirtualCamera;

// Drives the virtual cameras and blend controllers of the running Application in the main
// loop's CameraBlend stage (after LateUpdate, before Render): first every live virtual camera
// updates its pose (plain cameras before the cameras that drive children, so those read their
// children's poses of this frame), then every live blend controller picks its camera, advances
// its blend by the frame's real (unscaled) time and writes the result to its camera.
//
// Components register themselves while live; the lists hold no ownership and are kept without
// allocation once they have grown. Created on first use, destroyed with the Application.
class CameraBlendSystem final : public EngineSystem {
public:
    // The system of the running Application, created when missing.
    static CameraBlendSystem& Get();
    // The system of the running Application, or null when none exists yet (or no Application).
    static CameraBlendSystem* Current();

    void CameraBlend() override;
    // One camera stage with an explicit real-time step (seconds).
    void Step(float unscaledDeltaTime);

    void Register(VirtualCamera& camera);
    void Unregister(VirtualCamera& camera);
    void Register(CameraBlendController& controller);
    void Unregister(CameraBlendController& controller);

    // Live virtual cameras, in the order they became live. Valid until a camera is enabled or
    // disabled.
    const std::vector<VirtualCamera*>& LiveCameras() const { return cameras_; }
    uint64_t NextActivationSerial() { return ++activationSerial_; }

private:
    std::vector<VirtualCamera*> cameras_;
    std::vector<CameraBlendController*> controllers_;
    uint64_t activationSerial_ = 0;
};

}  // namespace Engine
