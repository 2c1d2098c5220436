#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "zandortools/Menus/Menu.h"

namespace Engine {
class Animator;
class Button;
class RectTransform;
class SceneObject;
class Slider;
class Text;
}  // namespace Engine

namespace Menus {

// The fight overlay: level label, opponent name, the two health bars, the attack buttons'
// panel, the combo label, the tutorial backdrop and the restart button. The bars, the buttons'
// panel, the combo display and the new-style badge are driven by the fighters and the fight
// input; this screen only carries them.
class GameUI : public ZandorTools::Menus::Menu {
public:
    // Shown before the level number on the level label.
    static constexpr const char* LevelPrefix = "关卡 ";

    Engine::Ref<Engine::Text> currentLevelText;
    Engine::Ref<Engine::Text> opponentName;
    // The power-ups the player owns, under the player's health bar.
    Engine::Ref<Engine::Text> powerUps;
    Engine::Ref<Engine::Button> restartButton;
    Engine::Ref<Engine::SceneObject> tutoBG;
    // The attack buttons' area, shown once the fight is entered.
    Engine::Ref<Engine::SceneObject> inputs;
    // The panel the attack buttons are created under.
    Engine::Ref<Engine::SceneObject> fightInputs;
    Engine::Ref<Engine::Slider> PlayerSlider;
    Engine::Ref<Engine::Slider> OpponentSlider;
    Engine::Ref<Engine::Text> combotext;
    Engine::Ref<Engine::Animator> ComboAnimator;
    Engine::Ref<Engine::SceneObject> newStyle;
    Engine::Ref<Engine::RectTransform> inputRect;

    // "关卡 " followed by `text` (the level number the player sees).
    void SetCurrentLevelText(const std::string& text);
    void SetOpponentNameText(const std::string& text);
    void SetPowerUpsText(const std::string& text);
    void ShowTuto(bool active);
    void ToggleRestartButton(bool interactable);
    void ToggleInputs(bool visible);
    // The restart button: replays the level.
    void Reload();

protected:
    void Awake() override;
    void OnShowEnd() override;
};

}  // namespace Menus
