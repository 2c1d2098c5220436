#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Game {

// Makes its object follow another one: copies the target's world position and world rotation
// (not its scale) at the moment `updateType` chooses, and whenever Copy() is called.
class CopyTransformLocalData : public Engine::Component {
public:
    // When the copy happens.
    enum class UpdateType {
        Update = 0,       // every frame
        LateUpdate = 1,   // every frame, after all per-frame updates
        FixedUpdate = 2,  // every physics step
    };

    // The object whose transform is followed; nothing is copied while it is none or destroyed.
    Engine::Ref<Engine::SceneObject> target;
    UpdateType updateType = UpdateType::FixedUpdate;

    void Copy();

protected:
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
};

}  // namespace Game
