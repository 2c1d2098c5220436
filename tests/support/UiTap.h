#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"

namespace Testing {

// Taps `button` through the UI event system at the centre of its screen rectangle, as the
// headless bot does. False when the tap hit something else (or nothing). For tests of modules
// that link the UI (header only: the shared test support does not).
inline bool TapAtCentre(const Engine::Ref<Engine::Button>& button) {
    Engine::Button* target = button.Get();
    if (target == nullptr) {
        return false;
    }
    Engine::Canvas::ForceUpdateCanvases();
    const glm::vec2 point = target->GetRectTransform()->ScreenRect().Center();
    const Engine::UiRaycastResult hit = Engine::UiEventSystem::Get().Tap(point);
    return hit.IsHit() && hit.object.Get() == &target->Owner();
}

}  // namespace Testing
