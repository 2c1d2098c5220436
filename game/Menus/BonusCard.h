#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine
namespace Game {
class FightingStyle;
}

namespace Menus {

// One face of the bonus-card roll: a style's icon, name, kind and colours. Used both as the
// card a slot lands on and as the cards of a reel.
class BonusCard : public Engine::Component {
public:
    // Text of bonusType for a style without attacks, and for one with attacks.
    static constexpr const char* PowerUpTypeText = "力量提升";
    static constexpr const char* StyleTypeText = "战斗风格";

    Engine::Ref<Engine::Image> iconImage;
    Engine::Ref<Engine::Text> title;
    Engine::Ref<Engine::Text> bonusType;
    // Authored text; never set by code.
    Engine::Ref<Engine::Text> description;
    Engine::Ref<Engine::Image> titleBkg;
    Engine::Ref<Engine::Image> bkg;

    // Shows `style` (a null style is refused with a warning and changes nothing).
    void Setup(const Game::FightingStyle* style);
    // Alpha 1 or 0 on this object's AlphaGroup; nothing without one.
    void Show(bool value);
};

}  // namespace Menus
