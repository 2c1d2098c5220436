#pragma once

#include <array>
#include <string>

#include "app/SandboxAttack.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace App {

class FightFraming;
class SandboxFighter;
class SandboxHud;
struct HitReport;

// Runs the sandbox's sparring match: the opponent attacks on a random timer, the player's
// fighter attacks when its buttons are clicked (by a pointer, a key or the gamepad), and an
// autopilot taps a ready button through the UI event system whenever nobody has for a while,
// so the scene always moves (headless runs are all autopilot). It keeps the attack cooldowns,
// the HUD's health and cooldown bars and blow log, the slow-motion toggle, the zoom slider, the
// sky drop-down and the name field in step, and shakes the camera on heavy blows.
//
// Every random choice comes from the engine's seeded source, so a seed replays the match.
class SparringDirector : public Engine::Component {
public:
    Engine::Ref<SandboxFighter> player;
    Engine::Ref<SandboxFighter> opponent;
    Engine::Ref<SandboxHud> hud;
    Engine::Ref<FightFraming> framing;
    // Seconds without a human press before the autopilot takes over again (default 4).
    float autopilotDelay = 4.0f;

    // The player's attack button `index` was clicked.
    void PressAttack(int index);
    // A person pressed something: the autopilot rests.
    void NoteHumanInput();

    int PlayerPresses() const { return playerPresses_; }
    int AutopilotTaps() const { return autopilotTaps_; }
    int KnockOuts() const { return knockOuts_; }
    float CooldownLeft(int index) const;

    // Shows sky `choice` of the drop-down: 0 day, 1 dusk, 2 night.
    static void ApplySkyChoice(int choice);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnPlayerHit(const HitReport& report);
    void OnOpponentHit(const HitReport& report);
    void Report(const std::string& who, const HitReport& report);
    void RunOpponent(float deltaTime);
    void RunAutopilot(float unscaledDeltaTime);

    std::array<float, SandboxAttack::Count> cooldowns_{};
    float opponentTimer_ = 1.2f;
    float autopilotTimer_ = 0.6f;
    float humanIdle_ = 1e9f;
    bool autopilotPressing_ = false;
    int playerPresses_ = 0;
    int autopilotTaps_ = 0;
    int knockOuts_ = 0;
};

}  // namespace App
