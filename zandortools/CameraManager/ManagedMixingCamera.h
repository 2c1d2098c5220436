#pragma once

#include "engine/camera/MixingCamera.h"
#include "zandortools/CameraManager/ManagedCamera.h"

namespace ZandorTools::CameraManager {

// A managed camera on a mixing camera (weighted child cameras).
class ManagedMixingCamera : public ManagedCamera {
public:
    // This object's virtual camera as that kind, or null when it is another kind (or gone).
    Engine::MixingCamera* MixingCamera() const {
        return dynamic_cast<Engine::MixingCamera*>(virtualCamera.Get());
    }
};

}  // namespace ZandorTools::CameraManager
