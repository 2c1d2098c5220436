#pragma once

#include "engine/camera/FreeLookCamera.h"
#include "zandortools/CameraManager/ManagedCamera.h"

namespace ZandorTools::CameraManager {

// A managed camera on a free-look camera (orbits its follow target).
class ManagedFreeLook : public ManagedCamera {
public:
    // This object's virtual camera as that kind, or null when it is another kind (or gone).
    Engine::FreeLookCamera* FreeLook() const {
        return dynamic_cast<Engine::FreeLookCamera*>(virtualCamera.Get());
    }
};

}  // namespace ZandorTools::CameraManager
