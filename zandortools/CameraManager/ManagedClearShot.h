#pragma once

#include "engine/camera/ClearShotCamera.h"
#include "zandortools/CameraManager/ManagedCamera.h"

namespace ZandorTools::CameraManager {

// A managed camera on a clear-shot camera (shows the child with the best view).
class ManagedClearShot : public ManagedCamera {
public:
    // This object's virtual camera as that kind, or null when it is another kind (or gone).
    Engine::ClearShotCamera* ClearShot() const {
        return dynamic_cast<Engine::ClearShotCamera*>(virtualCamera.Get());
    }
};

}  // namespace ZandorTools::CameraManager
