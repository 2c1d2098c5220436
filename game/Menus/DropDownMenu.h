#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class RectTransform;
class SceneObject;
}  // namespace Engine

namespace Menus {

// A drop-down list: a click on its button (wire the button's click to OnClick) turns the arrow
// and slides the items out below each other, `spaceBetweenItems` apart; the next click slides
// them back and hides them. Each animation takes 0.25 s of game time (out-back opening, in-back
// closing); clicks during one are ignored.
//
// The items are the rectangles of the direct children of itemsContainer, in child order,
// collected when the menu is first enabled; it then starts closed. Open means the container is
// active.
class DropDownMenu : public Engine::Component {
public:
    DropDownMenu() = default;

    // The object whose transform turns (the arrow): 0° closed, −30° about z open.
    Engine::Ref<Engine::SceneObject> dropDownBtn;
    // Holds the items; hidden while closed.
    Engine::Ref<Engine::SceneObject> itemsContainer;
    // Canvas units between neighbouring items (item k opens at y = −(k + 1) × this). Default 0.
    float spaceBetweenItems = 0.0f;

    // Opens or closes, unless an animation is running.
    void OnClick();
    // Closed at once: animations stopped, container hidden, arrow at 0°, every item at (0, 0).
    void CloseInstant();

    bool IsOpen() const;
    bool IsAnimating() const;
    const std::vector<Engine::Ref<Engine::RectTransform>>& Items() const { return items_; }

protected:
    void OnEnable() override;

private:
    void CollectItems();

    std::vector<Engine::Ref<Engine::RectTransform>> items_;
    bool enabledOnce_ = false;
};

}  // namespace Menus
