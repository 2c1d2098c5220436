#pragma once

#include <string>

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
class LevelConfig;
}

namespace Menus {

// The world screen, shown instead of the start screen at the first level of a world and after
// the application starts (from level index 4 on): world number, name and picture, and a pop-up
// announcing a new world whose go button leads to the start screen.
class HomeScreenMenu : public ZandorTools::Menus::Menu {
public:
    static constexpr float GoButtonDelaySeconds = 2.0f;

    Engine::Ref<Engine::Text> worldNumber;
    Engine::Ref<Engine::Text> worldName;
    Engine::Ref<Engine::Image> worldImage;
    Engine::Ref<Engine::SceneObject> popupWorld;
    Engine::Ref<Engine::SceneObject> popupStyle;
    Engine::Ref<Engine::SceneObject> claimButton;
    Engine::Ref<Engine::Button> goButton;
    Engine::Ref<Engine::Text> StyleName;
    Engine::Ref<Engine::Text> worldNamePopup;
    Engine::Ref<Engine::Image> worldImagePopup;
    bool showNewWorld = false;
    bool showNewStyle = false;

    void PreparePopupWorld(const ZandorTools::LevelManager::Levels::LevelSequences::World& world);
    void PreparePopupStyle(const Game::LevelConfig& config);
    void ShowPopup();
    // The go button: the start screen follows.
    void Close();

protected:
    void Awake() override;
    void OnShowStart() override;

private:
    Engine::Routine PopupRoutine();
};

}  // namespace Menus
