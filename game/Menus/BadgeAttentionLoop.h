#pragma once

#include "engine/tween/Sequence.h"

namespace Engine {
class SceneObject;
}

namespace Menus {

// The endless attention loop of a notification badge: grow to `peakScale` in 0.2 s (in-sine)
// and settle to `restScale` in 0.2 s (out-sine) while turning to 15 degrees and back, then rest
// 0.8 s; one cycle every 1.2 s. The loop dies with the badge.
class BadgeAttentionLoop {
public:
    BadgeAttentionLoop() = delete;

    static Engine::Sequence Start(Engine::SceneObject& badge, float peakScale, float restScale);
};

}  // namespace Menus
