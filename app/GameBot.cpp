/*
 * Plays the game by picking buttons and tapping them, one step per Tick. Each step first notes
 * whether a fight began or ended, then offers the turn to the menus, and only when those have
 * nothing to tap does it try an attack. Menu waits run on real time and attack gaps on game time.
 * The choices draw on one seeded generator, so an added or dropped draw shifts the ones after it.
 */
#include "app/GameBot.h"

#include <array>
#include <span>

#include "app/GameButtons.h"
#include "engine/core/Time.h"
#include "engine/platform/InputFeed.h"
#include "engine/ui/Button.h"
#include "game/Game/Attack.h"
#include "game/Game/AttackButton.h"
#include "game/Game/FightInput.h"
#include "game/Game/Fighter.h"
#include "game/Game/FightingStyle.h"
#include "game/Game/GameManager.h"
#include "game/Menus/BonusGeneratorUI.h"
#include "game/Menus/BonusSlot.h"
#include "game/Menus/MenuLists/MenuList.h"
#include "game/Menus/StartMenu.h"
#include "game/Menus/StyleButton.h"
#include "game/Menus/StyleSelector.h"
#include "zandortools/Menus/MenuManager.h"

namespace App {

namespace {

// The style a start-screen button stands for: a style button's, or a bonus card's (`card` set);
// null for any other button.
const Game::FightingStyle* StyleOn(const Engine::Selectable* button, bool& card) {
    const auto* manager = ZandorTools::Menus::MenuManager::Instance();
    const Menus::MenuList* screens =
        manager != nullptr ? manager->MenuList<Menus::MenuList>() : nullptr;
    const Menus::StartMenu* start = screens != nullptr ? screens->StartMenu() : nullptr;
    if (start == nullptr || button == nullptr) {
        return nullptr;
    }
    if (const Menus::StyleSelector* row = start->styleSelector.Get(); row != nullptr) {
        for (const Engine::Ref<Menus::StyleButton>& style : row->styleButtons) {
            if (style && GameButtons::ButtonOn(&style->Owner()) == button) {
                return style->style;
            }
        }
    }
    if (const Menus::BonusGeneratorUI* roll = start->bonusGenerator.Get(); roll != nullptr) {
        for (const Engine::Ref<Menus::BonusSlot>& slot : roll->bonusSlots) {
            if (slot && slot->button.Get() == button) {
                // Only ever set, never cleared: one card among the buttons makes the caller treat
                // the whole set as cards.
                card = true;
                return slot->CurrentBonus();
            }
        }
    }
    return nullptr;
}

}  // namespace

GameBot::GameBot(uint64_t seed) : random_(seed) {}

Engine::Selectable* GameBot::Choose(const GameButtons::Choices& choices) {
    std::array<const Game::FightingStyle*, GameButtons::Choices::Capacity> offered{};
    bool styles = false;
    bool cards = false;
    for (int i = 0; i < choices.count; ++i) {
        // Each style keeps the index of its button, so the index that the style memory answers
        // with also picks the button. Buttons without a style stay null.
        offered[static_cast<size_t>(i)] = StyleOn(choices.buttons[static_cast<size_t>(i)], cards);
        styles = styles || offered[static_cast<size_t>(i)] != nullptr;
    }
    // Covers only the filled part of the array.
    const std::span<const Game::FightingStyle* const> shown(offered.data(),
                                                            static_cast<size_t>(choices.count));
    const GameBotStyleMemory::Choice choice = !styles ? GameBotStyleMemory::Choice{}
                                              : cards ? styles_.ChooseCard(shown)
                                                      : styles_.ChooseStyle(shown);
    if (choice.take >= 0) {
        return choices.buttons[static_cast<size_t>(choice.take)];
    }
    if (choice.avoid >= 0 && choices.count > 1) {
        // Draws from one fewer and steps over the avoided index: with 4 buttons and 1 to avoid,
        // the draws 0, 1, 2 become 0, 2, 3. A lone button cannot be avoided and goes to the plain
        // draw below.
        int drawn = random_.Range(0, choices.count - 1);
        drawn += drawn >= choice.avoid ? 1 : 0;
        return choices.buttons[static_cast<size_t>(drawn)];
    }
    return choices.buttons[static_cast<size_t>(random_.Range(0, choices.count))];
}

// True means the menus own this frame, even if nothing was tapped yet, and that keeps Tick from
// attacking. An overlay comes before the shop, and the shop before the shown screen's choices.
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
        // Chosen anew on each frame of the reading wait; only the choice of the frame in which the
        // wait ends is tapped.
        target = choices.count > 0 ? Choose(choices) : nullptr;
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
    // Told of each menu tap, including those on buttons the shop did not pick.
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
    // Game time, so slow motion stretches the gap between blows. The count keeps falling while no
    // button is ready, and the first one to become ready is then tapped at once.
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
            // The null test lets a blow without damage data, counted as 0, still be the strongest,
            // so `strongest` is set whenever `count` is above zero. On equal damage the earlier
            // button stays.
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
    // The button is tapped in any case; the touch is fed only when that is switched on and the
    // button's centre was found. Down and up share one point, so it reads as a tap and not a drag.
    if (placed) {
        Engine::InputFeed::PointerDown(TouchPointerId, at);
        Engine::InputFeed::PointerUp(TouchPointerId, at);
    }
}

void GameBot::WatchFight() {
    const Game::GameManager* game = Game::GameManager::Instance();
    const Game::FightInput* input = Game::FightInput::Instance();
    const bool running = game != nullptr && game->Running();
    // Acts on changes only, so each start is followed by one end. The result is read on the first
    // frame that is no longer running, and a missing player counts as a loss.
    if (running && !inFight_) {
        inFight_ = true;
        styles_.FightStarted(input != nullptr ? input->currentStyle : nullptr);
    } else if (!running && inFight_) {
        inFight_ = false;
        const Game::Fighter* player = input != nullptr ? input->playerFighter.Get() : nullptr;
        styles_.FightEnded(player != nullptr && player->hp > 0.0f);
    }
}

void GameBot::Tick() {
    // Must come before the menus: they can take the whole step, and a fight that ends under a menu
    // would otherwise go unnoticed until the menu had closed.
    WatchFight();
    if (TapMenus()) {
        return;
    }
    TapAttacks();
}

}  // namespace App
