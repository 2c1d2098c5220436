#pragma once

#include "engine/camera/BlendListCamera.h"
#include "zandortools/CameraManager/ManagedCamera.h"

namespace ZandorTools::CameraManager {

// A managed camera on a blend-list camera (a sequence of child cameras).
class ManagedBlendListCamera : public ManagedCamera {
public:
    // This object's virtual camera as that kind, or null when it is another kind (or gone).
    Engine::BlendListCamera* BlendListCamera() const {
        return dynamic_cast<Engine::BlendListCamera*>(virtualCamera.Get());
    }
};

}  // namespace ZandorTools::CameraManager
