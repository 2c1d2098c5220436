#pragma once

#include <array>
#include <glm/glm.hpp>

// Complete: callers pass buttons where the operations take any selectable.
#include "engine/ui/Button.h"

namespace Engine {
class SceneObject;
}
namespace Game {
class AttackButton;
}
namespace ZandorTools::RewardMultiplier {
class RewardMultiplier;
}

namespace App {

// The buttons a player moves the game on with, found in the running game scene, and taps on
// them made the way a finger makes them: through the UI event system at the centre of the
// button's screen rectangle, so the button shows its press and whatever lies on top takes it.
// The bot and the window's keys both go through here, so both press exactly what a player can.
class GameButtons {
public:
    // The buttons a player may take to move on from what is on screen now, the usual one first.
    struct Choices {
        static constexpr int Capacity = 12;
        // Buttons, and the toggles some screens offer (a style on sale).
        std::array<Engine::Selectable*, Capacity> buttons{};
        int count = 0;

        void Add(Engine::Selectable* button);
        Engine::Selectable* First() const { return count > 0 ? buttons[0] : nullptr; }
    };

    GameButtons() = delete;

    // The way out of what lies over the game: the publisher SDK's ad (once it may be closed),
    // its test screen, its promotion and consent screens, and the review dialog. Null when
    // nothing covers the game.
    static Engine::Button* OverlayButton();
    // Whether something the player must close covers the game (the buttons of the screens
    // below do not answer then).
    static bool OverlayShowing();

    // The buttons that move the shown screen on, the usual one first: on the victory screen the
    // reward panel's decline and video buttons, or its continue once a video has paid; on the
    // defeat screen retry and revive; the world screen's go; on the start screen the style
    // pop-up's claim, the bonus cards once they may be picked, the style buttons, or the
    // tap-to-start prompt; on the reward screens their buttons (RewardScreenChoices). None while no
    // such screen is fully shown, while a screen transition blocks input, and while something
    // covers the game (OverlayShowing).
    static Choices ShownScreenChoices();
    // ShownScreenChoices().First(): the button the window's Enter key presses.
    static Engine::Selectable* ShownScreenKeyButton();
    // A reward panel's ways on: its continue once a video has paid, else its decline and (when a
    // video is ready) its video button.
    static void AddRewardPanel(const ZandorTools::RewardMultiplier::RewardMultiplier* panel,
                               Choices& choices);
    // The fight input's attack button `index` (0 .. FightInput::ButtonCount − 1), or null where
    // the fight has fewer (or none yet).
    static Game::AttackButton* AttackButtonAt(int index);
    // The attack button's own button when it can be tapped now, else null.
    static Engine::Button* TappableAttack(int index);

    // The button a screen part carries on its own object, or beneath it (active ones); null
    // without one.
    static Engine::Button* ButtonOn(const Engine::SceneObject* object);
    // Active in the hierarchy and interactable (a button, a toggle).
    static bool Usable(const Engine::Selectable* button);
    // The centre of the button's rectangle, screen pixels (origin bottom-left). False for a
    // button without a rectangle.
    static bool Centre(const Engine::Selectable& button, glm::vec2& centre);
    // Presses and releases pointer `pointerId` at the button's centre when it is usable. Returns
    // whether the tap hit a raycast target.
    static bool Tap(Engine::Selectable* button, int pointerId);
};

}  // namespace App
