#pragma once

#include "engine/camera/StateDrivenCamera.h"
#include "zandortools/CameraManager/ManagedCamera.h"

namespace ZandorTools::CameraManager {

// A managed camera on a state-driven camera (a child camera per animation state).
class ManagedStateDrivenCamera : public ManagedCamera {
public:
    // This object's virtual camera as that kind, or null when it is another kind (or gone).
    Engine::StateDrivenCamera* StateDrivenCamera() const {
        return dynamic_cast<Engine::StateDrivenCamera*>(virtualCamera.Get());
    }
};

}  // namespace ZandorTools::CameraManager
