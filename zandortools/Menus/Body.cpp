/*
 * Serves both component references lazily: the lookup runs whenever the stored one reads null, so
 * a failed search is repeated on each call, not remembered.
 */
#include "zandortools/Menus/Body.h"

#include "engine/core/SceneObject.h"

namespace ZandorTools::Menus {

Engine::RectTransform* Body::RectTransform() {
    if (rectTransform.Get() == nullptr) {
        rectTransform = Owner().GetComponent<Engine::RectTransform>();
    }
    return rectTransform.Get();
}

Engine::AlphaGroup* Body::CanvasGroup() {
    if (canvasGroup.Get() == nullptr) {
        canvasGroup = Owner().GetComponent<Engine::AlphaGroup>();
    }
    return canvasGroup.Get();
}

}  // namespace ZandorTools::Menus
