#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "zandortools/Menus/Menu.h"

namespace Engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace Engine
namespace ZandorTools::LevelManager::Levels::LevelSequences {
class World;
}
namespace Game {
class AttackItem;
class LevelConfig;
}  // namespace Game

namespace Menus {

class BonusGeneratorUI;
class LevelBar;

// The world screen, shown instead of the start screen at the first level of a world and after
// the application starts (from level index 4 on): world number, name and picture, and a pop-up
// announcing a new world whose go button leads to the start screen. The go button shows 2 s
// after the new-world pop-up, or at once when there is no pop-up to read (so the screen always
// has a way on).
class HomeScreenMenu : public ZandorTools::Menus::Menu {
public:
    static constexpr float GoButtonDelaySeconds = 2.0f;

    Engine::Ref<Engine::Text> worldNumber;
    Engine::Ref<Engine::Text> worldName;
    Engine::Ref<Engine::Image> worldImage;
    Engine::Ref<LevelBar> bar;
    Engine::Ref<Engine::SceneObject> popupWorld;
    Engine::Ref<Engine::SceneObject> popupStyle;
    Engine::Ref<Engine::SceneObject> claimButton;
    Engine::Ref<Engine::Button> goButton;
    // The attack slots of the new-style pop-up, in attack order.
    std::vector<Engine::Ref<Game::AttackItem>> items;
    Engine::Ref<Engine::Text> StyleName;
    Engine::Ref<Engine::Text> worldNamePopup;
    Engine::Ref<Engine::Image> worldImagePopup;
    bool showNewWorld = false;
    bool showNewStyle = false;
    // Rolled in the new-style pop-up; its collect animation's end runs ShowPopup().
    Engine::Ref<BonusGeneratorUI> bonusGenerator;

    // Hides the go button and puts the world's name (upper case) and picture on the pop-up.
    void PreparePopupWorld(const ZandorTools::LevelManager::Levels::LevelSequences::World& world);
    // Hides the claim button and fills the style pop-up with the level's attacks and style name
    // (upper case). Attacks beyond the slots are left out.
    void PreparePopupStyle(const Game::LevelConfig& config);
    // Runs the pop-up routine again (the bonus roll's end).
    void ShowPopup();
    // The go button: the start screen follows.
    void Close();

protected:
    void Awake() override;
    void OnShowStart() override;
    // Starts a pop-up routine asked for while the screen was still inactive (an animated show
    // runs OnShowStart before it activates the screen).
    void OnEnable() override;

private:
    Engine::Routine PopupRoutine();
    // Starts PopupRoutine now, or once the screen is active.
    void RunPopupRoutine();

    bool popupPending_ = false;
};

}  // namespace Menus
