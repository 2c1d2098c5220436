#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class Graphic;
}  // namespace Engine

namespace Menus {

// Tints the graphics beneath a button with the button's state, so that icons and labels fade
// with it: the normal colour while the button is interactable, the disabled colour while it is
// not (the button's own Colors()). The graphics on this component's object (the button's own
// target) and those in `ignored` are left alone; inactive graphics beneath are tinted too.
//
// Checks every frame and retints only when the interactable state changed since the last tint
// (or on the first frame), so colours set on the children in between stay until the next change.
class ButtonTintChildren : public Engine::Component {
public:
    ButtonTintChildren() = default;

    // Only the alpha of each graphic changes (its colour stays). Default true.
    bool alphaOnly = true;
    // Graphics left alone.
    std::vector<Engine::Ref<Engine::Graphic>> ignored;
    // The button whose state is followed; Button() finds the one on this object when empty.
    Engine::Ref<Engine::Button> button;
    // The interactable state last applied; none until the first tint.
    std::optional<bool> wasButtonInteractable;

    Engine::Button* Button();

protected:
    void Update() override;

private:
    void Retint(const Engine::Button& source, bool interactable);
    bool IsIgnored(const Engine::Graphic& graphic) const;

    // Kept between tints so a retint does not allocate once it has grown.
    std::vector<Engine::Graphic*> graphics_;
};

}  // namespace Menus
