#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/SandboxAttack.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"

namespace Engine {
class Button;
class Dropdown;
class Image;
class InputField;
class Slider;
class Text;
class Toggle;
}  // namespace Engine

namespace App {

// The sandbox's interface, one of every engine widget, on a canvas of its own (reference
// 946 × 2048, match 0.75): a health bar per fighter (filled images) with the fighter's name,
// the level label and its CJK twin, four attack buttons with atlas icons and cooldown bars at
// the bottom, and a row of settings: a slow-motion toggle, a camera zoom slider, a sky drop-down,
// a name field, a scroll view logging the blows, and a raw image showing the overview camera's
// render texture.
//
// The component sits on the canvas object and keeps weak handles to its widgets.
class SandboxHud : public Engine::Component {
public:
    // A widget the screenshot sidecar reports: its name, kind and rectangle.
    struct Widget {
        std::string name;
        std::string kind;
        Engine::Ref<Engine::RectTransform> rect;
        // The colour it is drawn in (buttons and bars), for checks on the picture.
        Engine::Color color;
    };

    // `overview` is the picture the overview camera renders (shown top right).
    static SandboxHud& Build(const std::array<Engine::Color, 2>& fighterColors,
                             const std::array<std::string, 2>& fighterNames,
                             Engine::TextureHandle overview);

    // Raised when attack button `index` is clicked (by a pointer, a key or the autopilot).
    Engine::Event<int> OnAttackPressed;

    // 0..1 of each fighter's hit points (0 = the player's, 1 = the opponent's).
    void SetHealth(int side, float fraction);
    // 0..1 of the attack's cooldown still to run (0: ready).
    void SetCooldown(int attack, float remaining);
    // Adds a line at the top of the blow log.
    void Log(std::string_view line);

    // The button's centre in screen pixels, for presses from keys and the autopilot.
    bool ButtonCenter(int attack, glm::vec2& center) const;
    const std::vector<Widget>& Widgets() const { return widgets_; }
    Engine::Toggle* SlowMotionToggle() const;
    Engine::Slider* ZoomSlider() const;
    Engine::Dropdown* SkyDropdown() const;
    Engine::InputField* NameField() const;
    Engine::Text* NameLabel(int side) const;

    static constexpr Engine::Color ButtonColor{0.96f, 0.55f, 0.12f, 1.0f};
    static constexpr int LogLines = 10;

private:
    void Register(std::string name, std::string kind, Engine::RectTransform& rect,
                  Engine::Color color);

    std::array<Engine::Ref<Engine::Image>, 2> healthFills_;
    std::array<Engine::Ref<Engine::Text>, 2> nameLabels_;
    std::array<Engine::Ref<Engine::Button>, SandboxAttack::Count> buttons_;
    std::array<Engine::Ref<Engine::Image>, SandboxAttack::Count> cooldownFills_;
    std::array<Engine::Ref<Engine::Image>, SandboxAttack::Count> icons_;
    Engine::Ref<Engine::Toggle> slowMotion_;
    Engine::Ref<Engine::Slider> zoom_;
    Engine::Ref<Engine::Dropdown> sky_;
    Engine::Ref<Engine::InputField> name_;
    std::vector<Engine::Ref<Engine::Text>> logLines_;
    std::vector<std::string> logTexts_;
    std::vector<Widget> widgets_;
};

}  // namespace App
