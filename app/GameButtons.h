#pragma once

#include <glm/glm.hpp>

namespace Engine {
class Button;
}
namespace Game {
class AttackButton;
}

namespace App {

// The buttons a player moves the game on with, found in the running game scene, and taps on
// them made the way a finger makes them: through the UI event system at the centre of the
// button's screen rectangle, so the button shows its press and whatever lies on top takes it.
// The bot and the window's keys both go through here, so both press exactly what a player can.
class GameButtons {
public:
    GameButtons() = delete;

    // The button that moves the shown screen on: the victory screen's continue, the defeat
    // screen's retry, the world screen's go, the start screen's tap-to-start prompt. Null while
    // none of those screens is fully shown with its button usable, and while a screen
    // transition blocks input.
    static Engine::Button* ShownScreenKeyButton();
    // The fight input's attack button `index` (0 .. FightInput::ButtonCount − 1), or null where
    // the fight has fewer (or none yet).
    static Game::AttackButton* AttackButtonAt(int index);
    // The attack button's own button when it can be tapped now, else null.
    static Engine::Button* TappableAttack(int index);

    // Active in the hierarchy and interactable.
    static bool Usable(const Engine::Button* button);
    // The centre of the button's rectangle, screen pixels (origin bottom-left). False for a
    // button without a rectangle.
    static bool Centre(const Engine::Button& button, glm::vec2& centre);
    // Presses and releases pointer `pointerId` at the button's centre when it is usable. Returns
    // whether the tap hit a raycast target.
    static bool Tap(Engine::Button* button, int pointerId);
};

}  // namespace App
