#include "game/Menus/WinMenu.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Game/GameManager.h"

namespace Menus {

void WinMenu::Awake() {
    if (Engine::Button* button = nextButton.Get(); button != nullptr) {
        button->OnClick().AddListener(this, &WinMenu::Next);
    }
}

void WinMenu::SetCurrentLevelText(int index) {
    if (Engine::Text* label = currentLevelText.Get(); label != nullptr) {
        label->SetText(" 关卡 " + std::to_string(index) + " 完成");
    }
}

void WinMenu::Next() {
    // The interstitial after level firstLevelBeforeInter comes with the advertisements.
    InterEnd();
}

void WinMenu::InterEnd() {
    if (Game::GameManager* game = Game::GameManager::Instance(); game != nullptr) {
        game->NextLevel();
    }
    Hide();
}

}  // namespace Menus
