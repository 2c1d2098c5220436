/*
 * Passes texts and visibility switches on to the fight overlay's widgets and turns a restart click
 * into a level restart. The setters skip a widget that is not assigned, so a scene may leave some
 * out. The attack buttons' area is hidden at the end of each show and returns through
 * ToggleInputs(true).
 */
#include "game/Menus/GameUI.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Game/GameManager.h"
#include "game/Menus/MenuParts.h"

namespace Menus {

void GameUI::Awake() {
    if (Engine::Button* button = restartButton.Get(); button != nullptr) {
        button->OnClick().AddListener(this, &GameUI::Reload);
    }
}

void GameUI::SetCurrentLevelText(const std::string& text) {
    if (Engine::Text* label = currentLevelText.Get(); label != nullptr) {
        label->SetText(LevelPrefix + text);
    }
}

void GameUI::SetOpponentNameText(const std::string& text) {
    if (Engine::Text* label = opponentName.Get(); label != nullptr) {
        label->SetText(text);
    }
}

void GameUI::SetPowerUpsText(const std::string& text) {
    if (Engine::Text* label = powerUps.Get(); label != nullptr) {
        label->SetText(text);
    }
}

void GameUI::ShowTuto(bool active) {
    MenuParts::SetActive(tutoBG, active);
}

void GameUI::ToggleRestartButton(bool interactable) {
    if (Engine::Button* button = restartButton.Get(); button != nullptr) {
        // Despite the parameter's name, this shows or hides the button's whole object; its
        // interactable state is not touched.
        button->Owner().SetActive(interactable);
    }
}

void GameUI::ToggleInputs(bool visible) {
    MenuParts::SetActive(inputs, visible);
}

void GameUI::Reload() {
    if (Game::GameManager* game = Game::GameManager::Instance(); game != nullptr) {
        game->RestartLevel();
    }
}

void GameUI::OnShowEnd() {
    // The attack buttons stay hidden until the fight is entered from the start menu.
    ToggleInputs(false);
    Menu::OnShowEnd();
}

}  // namespace Menus
