#pragma once

#include "engine/core/Ref.h"
#include "zandortools/Menus/Menu.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Menus {

// The victory screen: the level-complete label and the way on to the next level.
class WinMenu : public ZandorTools::Menus::Menu {
public:
    // From this saved level index on, leaving the screen shows an interstitial.
    static constexpr int firstLevelBeforeInter = 4;

    Engine::Ref<Engine::Text> currentLevelText;
    // Leads on to the next level (the reward panel's continue until the panel exists).
    Engine::Ref<Engine::Button> nextButton;

    // " 关卡 " + the number of the level won + " 完成".
    void SetCurrentLevelText(int index);
    void Next();
    void InterEnd();

protected:
    void Awake() override;
};

}  // namespace Menus
