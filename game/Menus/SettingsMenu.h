#pragma once

#include "engine/core/Ref.h"
#include "zandortools/Menus/Menu.h"

namespace Menus {

class JuicyButton;
class JuicyToggle;

// The settings screen: sound and haptics switches and the privacy button. The toggles' "on"
// picture stands for sound on and haptics on; the game flow sets them from the saved flags at
// start.
class SettingsMenu : public ZandorTools::Menus::Menu {
public:
    Engine::Ref<JuicyToggle> muteToggle;
    Engine::Ref<JuicyToggle> hapticsToggle;
    Engine::Ref<JuicyButton> gdprBtn;

    void OnToggleMute();
    void OnToggleHaptics();
    void UpdateMuteToggle(bool mute);
    void UpdateHapticsToggle(bool haptics);

protected:
    void Start() override;

private:
    bool listening_ = false;
};

}  // namespace Menus
