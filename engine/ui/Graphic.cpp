/*
 * Supplies the shared behaviour of drawn UI elements: reporting raycast changes to the UI system,
 * combining colour with tint, finding the canvas and emitting a plain quad.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

void Graphic::RaycastTarget(bool value) {
    // An unchanged value must not mark the structure as changed.
    if (raycastTarget_ == value) {
        return;
    }
    raycastTarget_ = value;
    // The canvases keep the flag beside their hit-test lists.
    UiSystem::MarkStructureChanged();
}

Engine::Color Graphic::DrawColor() const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

Canvas* Graphic::GetCanvas() const {
    return Owner().GetComponentInParent<Canvas>();
}

void Graphic::PopulateDraw(UiDrawBuilder& builder) const {
    builder.AddQuad(builder.Context().rect, Engine::Rect{0.0f, 0.0f, 1.0f, 1.0f}, DrawColor(),
                    TextureHandle{});
}

}  // namespace Engine
