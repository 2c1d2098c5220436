#pragma once

#include <cstdint>

#include "app/GameBotStyleMemory.h"
#include "app/GameButtons.h"
#include "app/ShopBot.h"
#include "engine/math/Random.h"

namespace Engine {
class Button;
class Selectable;
}  // namespace Engine

namespace App {

// Plays the game through its own screens, as a player would: it taps the real buttons through
// the UI event system at their screen positions (see GameButtons) — first the way out of what
// covers the game (an ad once its countdown ends, a promotion, the review dialog), then one of
// the shown screen's choices (a style, a bonus card, the reward panel's video or decline, the
// world screen's go, the tap-to-start prompt), and during a fight the attack buttons that are
// ready, at a human pace (a reaction delay between taps), mostly the strongest ready one. It
// keeps the style it has been winning with when the start screen offers others, and tries
// another once it has been losing (GameBotStyleMemory). Its other choices come from its own
// seeded random source, so a seed replays a run.
class GameBot {
public:
    // Seconds between two attack taps, drawn in this range.
    static constexpr float MinTapInterval = 0.45f;
    static constexpr float MaxTapInterval = 1.1f;
    // How often the bot taps the ready attack that deals the most rather than any ready one.
    static constexpr float StrongAttackChance = 0.6f;
    // Seconds a screen's button must have been on screen before the bot taps it.
    static constexpr float ScreenReadSeconds = 0.6f;
    // The UI pointer the bot taps with: the last one, clear of the mouse (0), the fingers and
    // the keys.
    static constexpr int PointerId = 15;

    explicit GameBot(uint64_t seed);

    // Call once per frame, after the engine's frame.
    void Tick();

    int Taps() const { return taps_; }
    // The fights it has played, per style.
    const GameBotStyleMemory& Styles() const { return styles_; }

    // Whether each tap also goes to the engine's input as a finger (down, then up the next
    // frame) at the same point, so the touch layer hears the bot as it hears a player. For runs
    // where nothing else feeds the engine's input and the UI does not read it (headless), or the
    // button would be tapped twice. Default false.
    void FeedTouches(bool value) { feedTouches_ = value; }
    // The engine input's pointer id of those fingers.
    static constexpr int TouchPointerId = 1015;

private:
    bool TapMenus();
    // One of the shown screen's choices: the style or card the bot's record points to, else any.
    Engine::Selectable* Choose(const GameButtons::Choices& choices);
    void WatchFight();
    void TapAttacks();
    void Tap(Engine::Selectable* button);

    Engine::RandomSource random_;
    ShopBot shop_;
    GameBotStyleMemory styles_;
    bool inFight_ = false;
    float nextAttack_ = 0.0f;
    float menuWait_ = 0.0f;
    int taps_ = 0;
    bool feedTouches_ = false;
};

}  // namespace App
