#include "game/Game/EquippedItemActivatorsParent.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "game/Game/EquippedItemActivator.h"

namespace Game {

void EquippedItemActivatorsParent::Awake() {
    // Destruction is deferred to the end of the frame, so the pointers hold for this loop even
    // though Init switches objects on and off.
    const std::vector<EquippedItemActivator*> activators =
        Owner().GetComponentsInChildren<EquippedItemActivator>(true);
    for (EquippedItemActivator* activator : activators) {
        activator->Init();
    }
}

}  // namespace Game
