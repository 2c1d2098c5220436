/*
 * Looks the scaling component up anew each frame, so one added later is picked up without further
 * setup.
 */
#include "game/Game/Scaler.h"

#include "engine/anim/MuscleGroupScaling.h"
#include "engine/core/SceneObject.h"

namespace Game {

void Scaler::Update() {
    Engine::MuscleGroupScaling* scaling = Owner().GetComponent<Engine::MuscleGroupScaling>();
    if (scaling != nullptr && scaling->EntryCount() > 0) {
        scaling->SetScale(0, scale);
    }
}

}  // namespace Game
