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

// The gift screen's picture of a gifted style: its icon, name and colour.
class GiftStyleButton : public Engine::Component {
public:
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Text> styleName;
    Engine::Ref<Engine::Image> colorBG;

    void Initialize(const Game::FightingStyle& style);
};

}  // namespace Menus
