/*
 * Reports each enable and disable to UiSystem before running the subclass hook, and finds the
 * object's RectTransform on demand.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

RectTransform* UIBehaviour::GetRectTransform() const {
    if (RectTransform* cached = cachedRect_.Get(); cached != nullptr) {
        return cached;
    }
    RectTransform* found = Owner().GetComponent<RectTransform>();
    // A failed lookup leaves the cache null, so the next call searches again.
    cachedRect_ = found;
    return found;
}

void UIBehaviour::OnEnable() {
    UiSystem::MarkStructureChanged();
    OnUiEnable();
}

void UIBehaviour::OnDisable() {
    UiSystem::MarkStructureChanged();
    OnUiDisable();
}

}  // namespace Engine
