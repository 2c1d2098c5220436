#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace Engine {
class Button;
class Image;
class SceneObject;
class Text;
struct Sprite;
}  // namespace Engine

namespace ZandorTools::Shop {

// One tab of the shop's tab row. Clicking an unselected tab raises OnClicked (the switcher then
// selects it); a selected tab stands taller, in its selected colours, and does not take clicks.
// `notif` is the tab's badge.
class UIShopTab : public Engine::Component {
public:
    using ClickEvent = Engine::Event<UIShopTab&>;

    // Found on the same object on first use when not set.
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Image> background;
    // Upper anchor of the background while unselected (selected: 1). Default 0.8.
    float unselectedHeightRatio = 0.8f;
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Text> title;
    Engine::Ref<Engine::SceneObject> notif;
    Engine::Color backgroundSelectedColor = Engine::Color::White();
    Engine::Color backgroundUnselectedColor = Engine::Color::White();
    Engine::Color contentSelectedColor = Engine::Color::White();
    Engine::Color contentUnselectedColor = Engine::Color::White();

    ClickEvent& OnClicked() { return onClicked_; }
    bool Selected() const { return selected_; }

    void Setup(const Engine::Sprite* iconSprite, const std::string& titleText);
    // The button's click: raises OnClicked unless the tab is already selected.
    void Select();
    // Over `animDuration` seconds (0: at once): height, colours and interactivity.
    void SetSelected(bool selected, float animDuration);
    void Select(float animDuration) { SetSelected(true, animDuration); }
    void Unselect(float animDuration) { SetSelected(false, animDuration); }
    void ShowNotification();
    void HideNotification();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Button* Button();

    ClickEvent onClicked_;
    bool selected_ = false;
    bool listening_ = false;
};

}  // namespace ZandorTools::Shop
