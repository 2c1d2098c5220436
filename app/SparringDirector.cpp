/*
 * Wires the match together in Start, then advances it once per Update: cooldowns first, then the
 * opponent's turn, then the autopilot's, then the health bars. Every attack by the player's
 * fighter goes through PressAttack, whether a person clicked or the autopilot tapped the button on
 * screen. The flag autopilotPressing_ tells the two apart, which works only for a click delivered
 * before Tap returns. Blows come back through the fighters' OnHit events and end in the log, the
 * knock-out count and the camera shake.
 */
#include "app/SparringDirector.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "app/FightFraming.h"
#include "app/SandboxFighter.h"
#include "app/SandboxHud.h"
#include "engine/anim/RagdollController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEventSystem.h"
#include "zandortools/CameraManager/CameraManager.h"
#include "zandortools/Chronos/Chronos.h"

namespace App {

namespace {

// The autopilot taps with a pointer of its own, away from the mouse (0) and the fingers.
constexpr int kAutopilotPointer = 15;
// Time scale while the toggle is on; Start's listener eases to it, and back to 1, over 0.4 s.
constexpr float kSlowMotion = 0.35f;

Engine::Skybox SkyPreset(int choice) {
    switch (choice) {
        case 1:
            return {"Dusk",
                    {0.22f, 0.20f, 0.42f, 1.0f},
                    {0.98f, 0.62f, 0.42f, 1.0f},
                    {0.26f, 0.20f, 0.22f, 1.0f}};
        case 2:
            return {"Night",
                    {0.02f, 0.03f, 0.09f, 1.0f},
                    {0.14f, 0.18f, 0.32f, 1.0f},
                    {0.05f, 0.05f, 0.07f, 1.0f}};
        // Choice 0 and any number without a case of its own end here, so an unexpected index still
        // gives a complete sky.
        default:
            return {"Day",
                    {0.26f, 0.48f, 0.86f, 1.0f},
                    {0.84f, 0.90f, 0.96f, 1.0f},
                    {0.36f, 0.34f, 0.31f, 1.0f}};
    }
}

}  // namespace

void SparringDirector::Start() {
    // Each hit subscription made here needs its twin in OnDestroy. An unset fighter is skipped,
    // and the rest is still wired.
    if (SandboxFighter* fighter = player.Get(); fighter != nullptr) {
        fighter->OnHit.AddListener(this, &SparringDirector::OnPlayerHit);
    }
    if (SandboxFighter* fighter = opponent.Get(); fighter != nullptr) {
        fighter->OnHit.AddListener(this, &SparringDirector::OnOpponentHit);
    }
    // Without a HUD nothing below can be wired, but the hit listeners above stay active, so
    // knock-outs are still counted.
    SandboxHud* view = hud.Get();
    if (view == nullptr) {
        return;
    }
    view->OnAttackPressed.AddListener(this, &SparringDirector::PressAttack);
    if (Engine::Toggle* toggle = view->SlowMotionToggle(); toggle != nullptr) {
        toggle->OnValueChanged().AddListener([](bool on) {
            ZandorTools::Chronos::Chronos::DOTimescale(on ? kSlowMotion : 1.0f, 0.4f,
                                                       Engine::Ease::InOutQuad);
        });
    }
    if (Engine::Slider* slider = view->ZoomSlider(); slider != nullptr) {
        // The listener copies the reference instead of capturing `this`, because OnDestroy does
        // not remove it. It looks the camera up on each change, so a camera that has gone is
        // skipped.
        Engine::Ref<FightFraming> camera = framing;
        slider->OnValueChanged().AddListener([camera](float value) {
            if (FightFraming* frame = camera.Get(); frame != nullptr) {
                frame->zoom = value;
            }
        });
    }
    if (Engine::Dropdown* dropdown = view->SkyDropdown(); dropdown != nullptr) {
        dropdown->OnValueChanged().AddListener([](int choice) { ApplySkyChoice(choice); });
    }
    if (Engine::InputField* field = view->NameField(); field != nullptr) {
        Engine::Ref<SandboxHud> labels = hud;
        field->OnEndEdit().AddListener([labels](const std::string& name) {
            if (SandboxHud* shown = labels.Get(); shown != nullptr) {
                if (Engine::Text* label = shown->NameLabel(0); label != nullptr) {
                    // An empty entry falls back to the default name. Only the label changes:
                    // Report keeps writing RED in the log whatever is typed here.
                    label->SetText(name.empty() ? "RED" : name);
                }
            }
        });
    }
}

void SparringDirector::ApplySkyChoice(int choice) {
    Engine::RenderSettings::Get().Sky(SkyPreset(choice));
}

// Removes just the listeners bound to `this`. The lambdas added to the HUD's controls hold no
// pointer to the director, so they may stay.
void SparringDirector::OnDestroy() {
    if (SandboxFighter* fighter = player.Get(); fighter != nullptr) {
        fighter->OnHit.RemoveListener(this, &SparringDirector::OnPlayerHit);
    }
    if (SandboxFighter* fighter = opponent.Get(); fighter != nullptr) {
        fighter->OnHit.RemoveListener(this, &SparringDirector::OnOpponentHit);
    }
    if (SandboxHud* view = hud.Get(); view != nullptr) {
        view->OnAttackPressed.RemoveListener(this, &SparringDirector::PressAttack);
    }
}

// An index out of range gives 0, the same answer as a move that is ready.
float SparringDirector::CooldownLeft(int index) const {
    return index >= 0 && index < SandboxAttack::Count ? cooldowns_[static_cast<size_t>(index)]
                                                      : 0.0f;
}

void SparringDirector::NoteHumanInput() {
    humanIdle_ = 0.0f;
}

void SparringDirector::PressAttack(int index) {
    if (index < 0 || index >= SandboxAttack::Count) {
        return;
    }
    // A person's press counts even when the move is still cooling down or refused, since it shows
    // that someone is there. The autopilot's own taps must not get here, or each one would reset
    // humanIdle_ and silence it for autopilotDelay seconds.
    if (!autopilotPressing_) {
        NoteHumanInput();
        ++playerPresses_;
    }
    const auto slot = static_cast<size_t>(index);
    SandboxFighter* fighter = player.Get();
    // StartAttack comes last because it acts: it must not be tried while the slot is cooling down.
    // A refused start returns before the cooldown is set, so it costs the player nothing.
    if (cooldowns_[slot] > 0.0f || fighter == nullptr || !fighter->StartAttack(index)) {
        return;
    }
    cooldowns_[slot] = SandboxAttack::All()[slot].cooldown;
}

void SparringDirector::Update() {
    const float deltaTime = Engine::Time::DeltaTime();
    SandboxHud* view = hud.Get();
    for (int i = 0; i < SandboxAttack::Count; ++i) {
        float& left = cooldowns_[static_cast<size_t>(i)];
        // Stopping at zero keeps the bar's share from going negative.
        left = std::max(0.0f, left - deltaTime);
        if (view != nullptr) {
            // The share left, from 1 just after an attack down to 0: 0.5 s left of a 2 s cooldown
            // gives 0.25. The division needs every attack in the table to have a cooldown above
            // zero.
            view->SetCooldown(i, left / SandboxAttack::All()[static_cast<size_t>(i)].cooldown);
        }
    }
    RunOpponent(deltaTime);
    // Runs after the cooldowns have been lowered, so a move that becomes ready in this frame can
    // be tapped in it. It takes unscaled time, so slow motion does not stretch the autopilot's
    // waits.
    RunAutopilot(Engine::Time::UnscaledDeltaTime());
    if (view != nullptr) {
        if (const SandboxFighter* fighter = player.Get(); fighter != nullptr) {
            view->SetHealth(0, fighter->Health() / SandboxFighter::MaxHealth);
        }
        if (const SandboxFighter* fighter = opponent.Get(); fighter != nullptr) {
            view->SetHealth(1, fighter->Health() / SandboxFighter::MaxHealth);
        }
    }
}

void SparringDirector::RunOpponent(float deltaTime) {
    SandboxFighter* fighter = opponent.Get();
    const SandboxFighter* target = player.Get();
    // The timer stands still while the player is down or a fighter is missing, and goes on from
    // the same value afterwards.
    if (fighter == nullptr || target == nullptr || target->IsDown()) {
        return;
    }
    opponentTimer_ -= deltaTime;
    if (opponentTimer_ > 0.0f) {
        return;
    }
    // Mostly quick moves; the beam now and then.
    const float roll = Engine::Random::Value();
    // The gaps between the thresholds are the odds: 40%, 28%, 20% and 12% for attacks 0 to 3. A
    // roll of 0.70 passes 0.68 but not 0.88, so it picks attack 2.
    const int attack = roll < 0.40f ? 0 : roll < 0.68f ? 1 : roll < 0.88f ? 2 : 3;
    if (fighter->StartAttack(attack)) {
        opponentTimer_ = Engine::Random::Range(1.1f, 2.3f);
    } else {
        // A refused attack is tried again soon, with a fresh roll, instead of after a full pause.
        opponentTimer_ = 0.2f;
    }
}

void SparringDirector::RunAutopilot(float unscaledDeltaTime) {
    // humanIdle_ starts at a huge value, so the autopilot plays from the beginning until the first
    // human press sets it to zero.
    humanIdle_ += unscaledDeltaTime;
    if (humanIdle_ < autopilotDelay) {
        return;
    }
    autopilotTimer_ -= unscaledDeltaTime;
    const SandboxFighter* fighter = player.Get();
    const SandboxHud* view = hud.Get();
    // The timer keeps falling below zero while the fighter is busy, so the tap comes in the first
    // frame that allows it.
    if (autopilotTimer_ > 0.0f || fighter == nullptr || view == nullptr || fighter->IsAttacking() ||
        fighter->IsDown()) {
        return;
    }
    const SandboxFighter* target = opponent.Get();
    if (target == nullptr || target->IsDown()) {
        return;
    }
    // A ready move, drawn at random among the ready ones.
    std::array<int, SandboxAttack::Count> ready{};
    int count = 0;
    for (int i = 0; i < SandboxAttack::Count; ++i) {
        if (cooldowns_[static_cast<size_t>(i)] <= 0.0f) {
            // Packs the ready indices at the front: with only move 1 cooling down, the array
            // begins 0, 2, 3 and count is 3.
            ready[static_cast<size_t>(count++)] = i;
        }
    }
    if (count == 0) {
        return;
    }
    // The draw has to stay below count, as the slots from there on hold no ready move.
    const int choice = ready[static_cast<size_t>(Engine::Random::Range(0, count))];
    glm::vec2 center;
    // Leaving before the timer is set means the next Update tries again at once.
    if (!view->ButtonCenter(choice, center)) {
        return;
    }
    autopilotTimer_ = Engine::Random::Range(0.6f, 1.5f);
    // Through the event system, like a finger: the button shows its press and clicks.
    autopilotPressing_ = true;
    Engine::UiEventSystem::Get().Tap(center, kAutopilotPointer);
    autopilotPressing_ = false;
    ++autopilotTaps_;
}

void SparringDirector::OnPlayerHit(const HitReport& report) {
    Report("RED", report);
}

void SparringDirector::OnOpponentHit(const HitReport& report) {
    Report("BLUE", report);
}

void SparringDirector::Report(const std::string& who, const HitReport& report) {
    // The attack number is used as an index unchecked, so a report must carry a valid one.
    const SandboxAttack& attack = SandboxAttack::All()[static_cast<size_t>(report.attack)];
    if (SandboxHud* view = hud.Get(); view != nullptr) {
        // The cast drops the fraction: damage of 12.9 is logged as 12.
        view->Log(who + " " + attack.name + " -" + std::to_string(static_cast<int>(report.damage)) +
                  (report.knockOut ? "  K.O.!" : ""));
    }
    if (report.knockOut) {
        ++knockOuts_;
    }
    if (report.knockOut || report.damage >= 12.0f) {
        if (auto* cameras = ZandorTools::CameraManager::CameraManager::Instance();
            cameras != nullptr) {
            // A knock-out shakes at full strength for 0.6 s; a heavy blow halves both, so 0.06
            // becomes 0.03 for 0.3 s.
            const float strength = report.knockOut ? 1.0f : 0.5f;
            cameras->ShakePlay(ZandorTools::CameraManager::Shake::SmoothTypes::EaseOut,
                               ZandorTools::CameraManager::Shake::NoiseTypes::Perlin,
                               glm::vec3(0.06f, 0.05f, 0.0f) * strength,
                               glm::vec3(0.8f, 0.6f, 0.4f) * strength, 18.0f,
                               report.knockOut ? 0.6f : 0.3f);
        }
    }
}

}  // namespace App
