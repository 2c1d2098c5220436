/*
 * On start, tells the Fighter beside it to take the key; without one, nothing happens.
 */
#include "content/scene/KeyCarrier.h"

#include "engine/core/SceneObject.h"
#include "game/Game/Fighter.h"

namespace Content {

void KeyCarrier::Start() {
    if (Game::Fighter* fighter = Owner().GetComponent<Game::Fighter>(); fighter != nullptr) {
        fighter->GetKey();
    }
}

}  // namespace Content
