#include "game/Menus/ButtonTintChildren.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace Menus {

Engine::Button* ButtonTintChildren::Button() {
    if (!button) {
        button = Owner().GetComponent<Engine::Button>();
    }
    return button.Get();
}

void ButtonTintChildren::Update() {
    // This code only ever runs in the live game (there is no edit mode to follow), so the tint
    // is applied on a change of state alone.
    const Engine::Button* source = Button();
    if (source == nullptr) {
        return;
    }
    // What the button shows: interactable and not blocked by an alpha group above it.
    const bool interactable = source->IsInteractable();
    if (wasButtonInteractable == interactable) {
        return;
    }
    Retint(*source, interactable);
}

void ButtonTintChildren::Retint(const Engine::Button& source, bool interactable) {
    wasButtonInteractable = interactable;
    const Engine::Color tint =
        interactable ? source.Colors().normalColor : source.Colors().disabledColor;
    graphics_.clear();
    Owner().GetComponentsInChildren(graphics_, true);
    for (Engine::Graphic* graphic : graphics_) {
        if (&graphic->Owner() == &Owner() || IsIgnored(*graphic)) {
            continue;
        }
        if (alphaOnly) {
            Engine::Color color = graphic->Color();
            color.a = tint.a;
            graphic->Color(color);
        } else {
            graphic->Color(tint);
        }
    }
    graphics_.clear();
}

bool ButtonTintChildren::IsIgnored(const Engine::Graphic& graphic) const {
    return std::any_of(
        ignored.begin(), ignored.end(),
        [&graphic](const Engine::Ref<Engine::Graphic>& entry) { return entry.Get() == &graphic; });
}

}  // namespace Menus
