#pragma once

namespace Engine {
class Transform;
}
namespace Menus {
class Currency;
class SettingsMenu;
}  // namespace Menus

namespace Content {

class MenuTransitions;

// The two small screens that sit in a corner over the others, leaving the rest of the screen
// to them (they have no backdrop):
//   Currency      the coin balance in the top right corner: a dark pill with the coin
//                 (`currencyIconTranform`, where flying coins land) and the amount;
//   SettingsMenu  under the player's health bar on the left: a panel with the sound switch
//                 (`muteToggle`: icon_sound when on, icon_mute when off), the haptics switch
//                 (`hapticsToggle`: icon_vibrate / icon_cross) and the "隐私" button
//                 (`gdprBtn`).
// Both fade in and out with the manager's defaults.
class CornerScreensBuilder {
public:
    CornerScreensBuilder() = delete;

    static Menus::Currency& BuildCurrency(Engine::Transform& canvas);
    static Menus::SettingsMenu& BuildSettings(Engine::Transform& canvas);
};

}  // namespace Content
