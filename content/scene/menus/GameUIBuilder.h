#pragma once

#include <string>

#include "engine/math/Color.h"

namespace Engine {
class AssetRegistry;
class Slider;
class Transform;
}  // namespace Engine
namespace Menus {
class GameUI;
}

namespace Content {

class MenuTransitions;

// The fight overlay (Menus::GameUI), inside the safe area:
//   top     the player's health bar (left, green) and the opponent's (right, red), the level
//           label centred above them, the opponent's name under the opponent's bar, and under
//           it the small round restart button (hidden until the game flow shows it);
//   middle  the combo counter, large and bold, right of centre, animated by ComboAnimator;
//   bottom  `inputs`, holding `fightInputs`: a row of four equal slots (about 200 × 220
//           canvas units each, 70 units above the safe area's bottom) that the fight input
//           fills with attack buttons; the "new style" badge above its left end (hidden);
//   tutoBG  a dim veil behind the buttons with a hand pointing down at the first slot and the
//           hint "点击攻击!" (hidden; touches pass through it to the buttons).
// Both ways instant: the overlay must be there the moment a fight begins.
class GameUIBuilder {
public:
    GameUIBuilder() = delete;

    // The screen under `canvas`; the returned reference is valid for the current call.
    static Menus::GameUI& Build(Engine::Transform& canvas, const MenuTransitions& transitions,
                                Engine::AssetRegistry& assets);

private:
    static Engine::Slider& BuildHealthBar(std::string name, Engine::Transform& parent,
                                          bool leftSide, Engine::Color fillColor);
    static void BuildTutorial(Engine::Transform& parent, Menus::GameUI& screen);
};

}  // namespace Content
