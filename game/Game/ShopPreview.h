#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/Game/SkinTypes.h"

namespace Engine {
class Camera;
}

namespace Game {

class FighterSkinPreview;

// One item picture of the shop: a dressed display-only fighter and the camera that renders it
// into a render texture. The preview's object is shown only for the frame of a snapshot; its
// camera is aimed by the slot's placement (a local pose) before it renders.
class ShopPreview : public Engine::Component {
public:
    // A camera pose, local to the camera's parent.
    struct Placement {
        glm::vec3 localPosition{0.0f};
        glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    Engine::Ref<FighterSkinPreview> fighter;
    Engine::Ref<Engine::Camera> camera;
    std::optional<Placement> shirtPlacement;
    std::optional<Placement> pantsPlacement;
    std::optional<Placement> shoesPlacement;
    std::optional<Placement> hatPlacement;
    std::optional<Placement> glovesPlacement;
    std::optional<Placement> beltPlacement;

    // Shows the preview and aims the camera for the slot; with `snapshot`, the camera renders
    // this frame and the preview hides again at its end.
    void SwitchCamera(SkinTypes type, bool snapshot);
    Engine::Routine Snapshot();
    // Snapshots taken (headless runs count them too).
    int Snapshots() const { return snapshots_; }

private:
    const std::optional<Placement>& PlacementOf(SkinTypes type) const;

    int snapshots_ = 0;
};

}  // namespace Game
