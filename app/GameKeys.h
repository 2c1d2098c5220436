#pragma once

#include <array>
#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "game/Game/FightInput.h"

namespace App {

// The window's keyboard (and the gamepad, whose face buttons, Start and Back the window maps
// onto these keys) on the game's own buttons, through the UI event system like a finger:
//   1 … 4   press the fight's four attack buttons at their rectangles' centres, each with a
//           pointer of its own held while the key is, so the button shows its press and clicks
//           on release (a cooling button takes the press as a queued tap, as under a finger);
//   Enter   closes what covers the game (an ad once it may close, a promotion, the review
//           dialog: GameButtons::OverlayButton), else taps the shown screen's key button (see
//           GameButtons::ShownScreenKeyButton);
//   ` or F1 shows or hides the debug inspector (LumetGUI::Toggle);
//   Escape  quits.
// While a text field has the focus, keys are typing and do nothing here.
//
// An engine system of the Input stage, after the UI event system has taken this frame's
// pointers, so a key acts in the frame it goes down. Install with
// `app.GetSystem<App::GameKeys>()`; the Application owns it.
class GameKeys final : public Engine::EngineSystem {
public:
    // UI pointer ids of the four attack keys and of Enter (clear of the mouse, the fingers and
    // the bot's).
    static constexpr int FirstAttackPointer = 11;
    static constexpr int EnterPointer = 10;

    int StageOrder() const override { return -400; }
    void Input() override;

private:
    struct HeldKey {
        bool held = false;
        // Where the press went down (the release goes there too, even if the button moved).
        glm::vec2 at{0.0f};
    };

    std::array<HeldKey, Game::FightInput::ButtonCount> attacks_{};
};

}  // namespace App
