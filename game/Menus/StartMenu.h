#pragma once

#include "engine/core/Ref.h"
#include "zandortools/Menus/Menu.h"

namespace Engine {
class Button;
class SceneObject;
}  // namespace Engine
namespace ZandorTools::AudioManager {
class AudioData;
}
namespace Game {
class FightingStyle;
}

namespace Menus {

// The screen before each fight: the player enters the fight with an owned style. With a single
// owned style it shows the tap-to-start prompt, which starts the fight with that style.
class StartMenu : public ZandorTools::Menus::Menu {
public:
    Engine::Ref<Engine::Button> startButton;
    // Shown when the coming level is a boss level.
    Engine::Ref<Engine::SceneObject> bossFightSign;
    Engine::Ref<Engine::SceneObject> styleCasinoUI;
    // Shown when fewer than two styles are owned; tapping it enters the fight.
    Engine::Ref<Engine::Button> tapToStart;
    // The style choice area, shown when two or more styles are owned.
    Engine::Ref<Engine::SceneObject> styleSelection;
    Engine::Ref<Engine::Button> claimButton;
    Engine::Ref<Engine::SceneObject> popupStyle;
    Engine::Ref<Engine::SceneObject> popupCasino;
    // Played on entering the fight; may be null.
    ZandorTools::AudioManager::AudioData* audioData = nullptr;
    Engine::Ref<Engine::Button> shopButton;
    Engine::Ref<Engine::SceneObject> shopButtonNotif;
    // The style picked in the last bonus-card roll, or null.
    const Game::FightingStyle* lastPickedStyle = nullptr;

    void ToggleSelection();
    void HideStylePopup();
    // The fight begins: shows the attack inputs, plays the entry sound, hides this screen.
    void EnterGame();
    // Starts the fight with the first owned style.
    void StartWithDefaultStyle();
    void SetShopNotification(bool active);

protected:
    void Awake() override;
    void OnShowStart() override;
};

}  // namespace Menus
