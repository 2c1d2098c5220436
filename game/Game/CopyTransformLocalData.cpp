/*
 * Copies the target's world pose onto this object. The three engine callbacks all run each time,
 * but only the one matching updateType calls Copy, so a change of updateType takes effect at the
 * next callback.
 */
#include "game/Game/CopyTransformLocalData.h"

namespace Game {

void CopyTransformLocalData::Copy() {
    Engine::SceneObject* followed = target.Get();
    if (followed == nullptr) {
        return;
    }
    const Engine::Transform& from = followed->GetTransform();
    GetTransform().SetPositionAndRotation(from.Position(), from.Rotation());
}

void CopyTransformLocalData::Update() {
    if (updateType == UpdateType::Update) {
        Copy();
    }
}

void CopyTransformLocalData::LateUpdate() {
    if (updateType == UpdateType::LateUpdate) {
        Copy();
    }
}

void CopyTransformLocalData::FixedUpdate() {
    if (updateType == UpdateType::FixedUpdate) {
        Copy();
    }
}

}  // namespace Game
