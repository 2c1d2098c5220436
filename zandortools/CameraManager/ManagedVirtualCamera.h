#pragma once

#include "engine/camera/VirtualCamera.h"
#include "zandortools/CameraManager/ManagedCamera.h"

namespace ZandorTools::CameraManager {

// A managed camera on a plain virtual camera.
class ManagedVirtualCamera : public ManagedCamera {
public:
    // This object's virtual camera as that kind, or null when it is another kind (or gone).
    Engine::VirtualCamera* VirtualCamera() const {
        return dynamic_cast<Engine::VirtualCamera*>(virtualCamera.Get());
    }
};

}  // namespace ZandorTools::CameraManager
