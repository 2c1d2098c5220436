#include "game/Menus/StartMenu.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/Game/FightInput.h"
#include "game/Game/GameManager.h"
#include "game/Menus/GameUI.h"
#include "game/Menus/MenuLists/MenuList.h"
#include "game/Menus/SettingsMenu.h"
#include "zandortools/AudioManager/AudioManager.h"
#include "zandortools/Menus/MenuManager.h"

namespace Menus {

namespace {

void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
    if (Engine::SceneObject* target = object.Get(); target != nullptr) {
        target->SetActive(active);
    }
}

MenuList* Screens() {
    auto* manager = ZandorTools::Menus::MenuManager::Instance();
    return manager != nullptr ? manager->MenuList<MenuList>() : nullptr;
}

}  // namespace

void StartMenu::Awake() {
    if (Engine::Button* claim = claimButton.Get(); claim != nullptr) {
        claim->OnClick().AddListener(this, &StartMenu::HideStylePopup);
    }
    if (Engine::Button* tap = tapToStart.Get(); tap != nullptr) {
        tap->OnClick().AddListener(this, &StartMenu::StartWithDefaultStyle);
    }
}

void StartMenu::OnShowStart() {
    SetActive(popupStyle, false);
    SetActive(popupCasino, false);
    SetActive(styleSelection, false);
    if (Engine::Button* shop = shopButton.Get(); shop != nullptr) {
        shop->Owner().SetActive(false);
    }
    ToggleSelection();
}

void StartMenu::ToggleSelection() {
    SetActive(popupStyle, false);
    SetActive(popupCasino, false);
    // The style buttons come with the style selector; until then every fight starts from the
    // prompt, with the first owned style.
    if (Engine::Button* tap = tapToStart.Get(); tap != nullptr) {
        tap->Owner().SetActive(true);
    }
    SetActive(styleSelection, false);
    if (MenuList* screens = Screens(); screens != nullptr && screens->SettingsMenu() != nullptr) {
        screens->SettingsMenu()->Show();
    }
}

void StartMenu::HideStylePopup() {
    ToggleSelection();
}

void StartMenu::EnterGame() {
    if (MenuList* screens = Screens(); screens != nullptr && screens->GameUI() != nullptr) {
        screens->GameUI()->ToggleInputs(true);
    }
    if (audioData != nullptr) {
        if (auto* audio = ZandorTools::AudioManager::AudioManager::Instance(); audio != nullptr) {
            audio->Play(audioData);
        }
    }
    Hide();
}

void StartMenu::StartWithDefaultStyle() {
    Game::GameManager* game = Game::GameManager::Instance();
    Game::FightInput* input = Game::FightInput::Instance();
    if (game == nullptr || input == nullptr) {
        return;
    }
    const std::vector<const Game::FightingStyle*> styles = game->AvailableStyles();
    if (styles.empty()) {
        return;
    }
    input->StartGame(styles.front());
}

void StartMenu::SetShopNotification(bool active) {
    SetActive(shopButtonNotif, active);
}

}  // namespace Menus
