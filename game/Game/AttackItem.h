#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Game {

class Attack;

// One attack slot of the style pop-ups: the attack's icon, name and colour.
class AttackItem : public Engine::Component {
public:
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Text> attackName;
    Engine::Ref<Engine::Image> colorBG;

    void Initialize(const Attack* attack);

    // Shows `attack` on a view's parts (any may be null): icon, name and background colour.
    static void Present(const Attack& attack, Engine::Image* icon, Engine::Text* name,
                        Engine::Image* background);
};

}  // namespace Game
