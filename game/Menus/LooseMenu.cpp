#include "game/Menus/LooseMenu.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/Game/GameManager.h"
#include "zandortools/AudioManager/AudioManager.h"

namespace Menus {

void LooseMenu::Awake() {
    if (Engine::Button* button = retryBtn.Get(); button != nullptr) {
        button->OnClick().AddListener(this, &LooseMenu::Reload);
    }
}

void LooseMenu::OnShowStart() {
    Menu::OnShowStart();
    if (Engine::Button* button = retryBtn.Get(); button != nullptr) {
        button->Owner().SetActive(false);
    }
    StartRoutine(ShowRetryLater());
}

Engine::Routine LooseMenu::ShowRetryLater() {
    co_await Engine::WaitForSeconds{RetryDelaySeconds};
    if (Engine::Button* button = retryBtn.Get(); button != nullptr) {
        button->Owner().SetActive(true);
    }
}

void LooseMenu::Reload() {
    if (Game::GameManager* game = Game::GameManager::Instance(); game != nullptr) {
        game->RestartLevel();
    }
    if (auto* audio = ZandorTools::AudioManager::AudioManager::Instance(); audio != nullptr) {
        audio->Play(ZandorTools::AudioManager::SFX::Menu_Buttons_1);
    }
    Hide();
}

}  // namespace Menus
