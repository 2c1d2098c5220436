#include "app/GameButtons.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "game/Game/AttackButton.h"
#include "game/Game/FightInput.h"
#include "game/Menus/MenuLists/MenuList.h"
#include "zandortools/Menus/MenuManager.h"

namespace App {

namespace {

// A screen counts once its show transition has ended: before that its button is still sliding
// in and a tap could land beside it.
bool Shown(const ZandorTools::Menus::Menu* menu) {
    return menu != nullptr && menu->State() == ZandorTools::Menus::Menu::States::Shown;
}

}  // namespace

Engine::Button* GameButtons::ShownScreenKeyButton() {
    auto* manager = ZandorTools::Menus::MenuManager::Instance();
    const Menus::MenuList* screens =
        manager != nullptr ? manager->MenuList<Menus::MenuList>() : nullptr;
    if (screens == nullptr || manager->IsBlocked()) {
        return nullptr;
    }
    // The later screens of a level first: a victory screen may open over the fight's.
    Engine::Button* target = nullptr;
    if (Shown(screens->WinMenu())) {
        target = screens->WinMenu()->nextButton.Get();
    } else if (Shown(screens->LooseMenu())) {
        target = screens->LooseMenu()->retryBtn.Get();
    } else if (Shown(screens->HomeScreenMenu())) {
        target = screens->HomeScreenMenu()->goButton.Get();
    } else if (Shown(screens->StartMenu())) {
        target = screens->StartMenu()->tapToStart.Get();
    }
    return Usable(target) ? target : nullptr;
}

Game::AttackButton* GameButtons::AttackButtonAt(int index) {
    Game::FightInput* input = Game::FightInput::Instance();
    if (input == nullptr || index < 0 ||
        static_cast<size_t>(index) >= input->attackButtons.size()) {
        return nullptr;
    }
    return input->attackButtons[static_cast<size_t>(index)].Get();
}

Engine::Button* GameButtons::TappableAttack(int index) {
    Game::AttackButton* attack = AttackButtonAt(index);
    if (attack == nullptr) {
        return nullptr;
    }
    Engine::Button* button = attack->button.Get();
    return Usable(button) ? button : nullptr;
}

bool GameButtons::Usable(const Engine::Button* button) {
    return button != nullptr && button->Owner().ActiveInHierarchy() && button->IsInteractable();
}

bool GameButtons::Centre(const Engine::Button& button, glm::vec2& centre) {
    const Engine::RectTransform* rect = button.GetRectTransform();
    if (rect == nullptr) {
        return false;
    }
    centre = rect->ScreenRect().Center();
    return true;
}

bool GameButtons::Tap(Engine::Button* button, int pointerId) {
    glm::vec2 centre;
    if (!Usable(button) || !Centre(*button, centre)) {
        return false;
    }
    return Engine::UiEventSystem::Get().Tap(centre, pointerId).IsHit();
}

}  // namespace App
