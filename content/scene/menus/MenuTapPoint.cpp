/*
 * Finds the screen point of a menu button, tests whether a tap there would reach it, and sends
 * that tap, each step building on the one before.
 */
#include "content/scene/menus/MenuTapPoint.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"

namespace Content {

std::optional<glm::vec2> MenuTapPoint::Of(const Engine::Ref<Engine::Button>& button) {
    const Engine::Button* target = button.Get();
    if (target == nullptr || target->IsPendingDestroy() || !target->Owner().ActiveInHierarchy()) {
        return std::nullopt;
    }
    const Engine::RectTransform* rect = target->GetRectTransform();
    if (rect == nullptr) {
        return std::nullopt;
    }
    // Must precede the read below, or a pending layout change would give an outdated rectangle.
    Engine::Canvas::ForceUpdateCanvases();
    return rect->ScreenRect().Center();
}

bool MenuTapPoint::IsTappable(const Engine::Ref<Engine::Button>& button) {
    const std::optional<glm::vec2> point = Of(button);
    // A point exists only for a live button, so the dereference after the `||` never meets null.
    if (!point.has_value() || !button->IsInteractable()) {
        return false;
    }
    const Engine::UiRaycastResult hit = Engine::UiEventSystem::Get().HitTest(*point);
    const Engine::SceneObject* object = hit.object.Get();
    return object != nullptr && object->GetTransform().IsChildOf(button->Owner().GetTransform());
}

bool MenuTapPoint::Tap(const Engine::Ref<Engine::Button>& button) {
    if (!IsTappable(button)) {
        return false;
    }
    // IsTappable has just obtained a point, so this optional holds a value.
    Engine::UiEventSystem::Get().Tap(*Of(button));
    return true;
}

}  // namespace Content
