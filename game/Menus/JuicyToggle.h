#pragma once

#include "engine/core/Ref.h"
#include "game/Menus/JuicyButton.h"

namespace Engine {
class Image;
struct Sprite;
}  // namespace Engine

namespace Menus {

// A JuicyButton with two pictures: every click bounces and then flips the picture of the image
// on its object between onSprite and offSprite (before the click's other listeners run).
//
// Sprites are owned by their atlas (they live as long as the Application). Needs an
// Engine::Image on the same object, found when created; without one the pictures stay as they
// are (an error is logged).
class JuicyToggle : public JuicyButton {
public:
    JuicyToggle() = default;

    // The picture for "on" and for "off". Default nullptr (plain colour).
    const Engine::Sprite* onSprite = nullptr;
    const Engine::Sprite* offSprite = nullptr;

    // Bounces, then shows onSprite exactly when the current picture is not onSprite.
    void Animate() override;
    // Shows onSprite when `on`, else offSprite (no bounce, no click).
    void Toggle(bool on);
    // Whether onSprite is showing.
    bool IsOn() const;

protected:
    // Finds the image, then as JuicyButton.
    void Awake() override;

private:
    Engine::Ref<Engine::Image> img_;
};

}  // namespace Menus
