#include "app/GameBot.h"

#include <array>

#include "app/GameButtons.h"
#include "engine/core/Time.h"
#include "engine/platform/InputFeed.h"
#include "engine/ui/Button.h"
#include "game/Game/Attack.h"
#include "game/Game/AttackButton.h"
#include "game/Game/FightInput.h"
#include "game/Game/GameManager.h"

namespace App {

GameBot::GameBot(uint64_t seed) : random_(seed) {}

bool GameBot::TapMenus() {
    // What covers the game first: nothing below it answers until it is closed.
    Engine::Selectable* target = GameButtons::OverlayButton();
    if (target == nullptr && GameButtons::OverlayShowing()) {
        menuWait_ = 0.0f;
        return true;  // an ad counting down: the player watches it
    }
    if (target == nullptr) {
        // Shopping first: the shop's own buttons, or the start screen's way into the shop.
        target = shop_.Choice(random_);
    }
    if (target == nullptr) {
        // A free choice where the screen offers one: a style, a card, the video or not.
        const GameButtons::Choices choices = GameButtons::ShownScreenChoices();
        target = choices.count > 0
                     ? choices.buttons[static_cast<size_t>(random_.Range(0, choices.count))]
                     : nullptr;
    }
    if (target == nullptr) {
        menuWait_ = 0.0f;
        return false;
    }
    // A player reads the screen before tapping.
    menuWait_ += Engine::Time::UnscaledDeltaTime();
    if (menuWait_ < ScreenReadSeconds) {
        return true;
    }
    menuWait_ = 0.0f;
    Tap(target);
    shop_.Tapped(target);
    ++taps_;
    return true;
}

void GameBot::TapAttacks() {
    const Game::GameManager* game = Game::GameManager::Instance();
    const Game::FightInput* input = Game::FightInput::Instance();
    if (game == nullptr || input == nullptr) {
        return;
    }
    nextAttack_ -= Engine::Time::DeltaTime();
    if (nextAttack_ > 0.0f) {
        return;
    }
    // The tutorial starts on the first tap, before the fight runs.
    if (!game->Running() && !input->tuto) {
        return;
    }
    std::array<Engine::Button*, Game::FightInput::ButtonCount> ready{};
    int count = 0;
    Engine::Button* strongest = nullptr;
    float strongestDamage = 0.0f;
    for (int i = 0; i < Game::FightInput::ButtonCount; ++i) {
        const Game::AttackButton* attack = GameButtons::AttackButtonAt(i);
        Engine::Button* button = GameButtons::TappableAttack(i);
        if (attack != nullptr && attack->interactable && button != nullptr) {
            ready[static_cast<size_t>(count++)] = button;
            const float damage = attack->attack != nullptr ? attack->attack->damageFactor : 0.0f;
            if (strongest == nullptr || damage > strongestDamage) {
                strongest = button;
                strongestDamage = damage;
            }
        }
    }
    if (count == 0) {
        return;
    }
    // A player who knows the style mostly reaches for its strongest ready blow, not always.
    Engine::Button* target = random_.Value() < StrongAttackChance
                                 ? strongest
                                 : ready[static_cast<size_t>(random_.Range(0, count))];
    Tap(target);
    ++taps_;
    nextAttack_ = random_.Range(MinTapInterval, MaxTapInterval);
}

void GameBot::Tap(Engine::Selectable* button) {
    glm::vec2 at{0.0f};
    // Where the finger goes, before the tap may hide the button.
    const bool placed = feedTouches_ && button != nullptr && GameButtons::Centre(*button, at);
    GameButtons::Tap(button, PointerId);
    if (placed) {
        Engine::InputFeed::PointerDown(TouchPointerId, at);
        Engine::InputFeed::PointerUp(TouchPointerId, at);
    }
}

void GameBot::Tick() {
    if (TapMenus()) {
        return;
    }
    TapAttacks();
}

}  // namespace App
