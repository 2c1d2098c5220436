#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "zandortools/Menus/Menu.h"

namespace Engine {
class Button;
class RectTransform;
class SceneObject;
class Text;
}  // namespace Engine
namespace ZandorTools::AudioManager {
class AudioData;
}
namespace Game {
class AttackItem;
class FightingStyle;
}  // namespace Game

namespace Menus {

class BonusGeneratorUI;
class StyleSelector;

// The screen before each fight. When a bonus-card roll is due it runs the roll first (a staged
// one on the fourth level) and presents a won style in a pop-up; then the player enters the
// fight with an owned style: from the row of style buttons when two or more are owned, else
// from the tap-to-start prompt (the first owned style).
class StartMenu : public ZandorTools::Menus::Menu {
public:
    // Saved level index of the staged roll.
    static constexpr int StagedRollLevel = 3;
    // Seconds between the slots of the start screen's roll.
    static constexpr float RollSlotDelay = 0.2f;
    // Seconds the style pop-up shows before its claim button.
    static constexpr float ClaimButtonDelaySeconds = 0.8f;
    // Saved level index from which the shop button shows (the second level).
    static constexpr int ShopFromLevel = 1;

    // Not driven by code.
    Engine::Ref<Engine::Button> startButton;
    // Shown when the coming level is a boss level.
    Engine::Ref<Engine::SceneObject> bossFightSign;
    Engine::Ref<StyleSelector> styleSelector;
    Engine::Ref<Engine::SceneObject> styleCasinoUI;
    Engine::Ref<BonusGeneratorUI> bonusGenerator;
    // Shown when fewer than two styles are owned; tapping it enters the fight.
    Engine::Ref<Engine::Button> tapToStart;
    // The style choice area, shown when two or more styles are owned.
    Engine::Ref<Engine::SceneObject> styleSelection;
    Engine::Ref<Engine::Button> claimButton;
    // The attack slots of the style pop-up, in attack order.
    std::vector<Engine::Ref<Game::AttackItem>> items;
    // The style name in the pop-up.
    Engine::Ref<Engine::Text> StyleName;
    Engine::Ref<Engine::SceneObject> popupStyle;
    // Only ever hidden by code.
    Engine::Ref<Engine::SceneObject> popupCasino;
    // Played on entering the fight; may be null.
    ZandorTools::AudioManager::AudioData* audioData = nullptr;
    // Not driven by code.
    Engine::Ref<Engine::RectTransform> styleSelectorRect;
    // The style picked in the last bonus-card roll, or null.
    const Game::FightingStyle* lastPickedStyle = nullptr;
    Engine::Ref<Engine::Button> shopButton;
    Engine::Ref<Engine::SceneObject> shopButtonNotif;

    void ShowStyleCasino();
    void ToggleSelection();
    // The roll was left.
    void HideCasino();
    // The claim button.
    void HideStylePopup();
    void PreparePopupStyle(const Game::FightingStyle* style);
    void ShowPopup();
    Engine::Routine PopupRoutine();
    void OnShopButtonClicked();
    // The fight begins: shows the attack inputs, plays the entry sound, hides this screen.
    void EnterGame();
    // Starts the fight with the first owned style.
    void StartWithDefaultStyle();
    void SetShopNotification(bool active);

protected:
    void Awake() override;
    void OnShowStart() override;
    void OnDestroy() override;

private:
    // The shop badge's endless attention loop.
    Engine::Sequence badgeLoop_;
};

}  // namespace Menus
