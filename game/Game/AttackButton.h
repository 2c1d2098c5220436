#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class Image;
class SceneObject;
class Slider;
class Text;
}  // namespace Engine

namespace Game {

class Attack;

// One attack button of the fight: the attack's icon, name and colour, and the cooldown bar. A
// tap raises OnDown (the fight input decides whether the attack starts or waits).
class AttackButton : public Engine::Component {
public:
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Text> attackName;
    Engine::Ref<Engine::Image> colorBG;
    Engine::Ref<Engine::Button> button;
    // The cooldown bar: 1 just after the attack started, 0 when usable again.
    Engine::Ref<Engine::Slider> slider;
    // The tutorial hint over the button.
    Engine::Ref<Engine::SceneObject> tutoUi;
    const Attack* attack = nullptr;
    Engine::Event<> OnDown;
    bool interactable = true;

    void Initialize(const Attack* value, bool tuto);
    void OnTap();

protected:
    void Awake() override;
};

}  // namespace Game
