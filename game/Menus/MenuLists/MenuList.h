/*
 * Pairs a handle for each screen with a const accessor that turns the handle into a plain pointer.
 * The two names differ only in the case of the first letter: scene building fills the lower-case
 * handle, and game code calls the upper-case accessor. A new screen therefore needs an include, a
 * handle and an accessor here. The includes also bring in the screens' own headers, so code that
 * includes this one can use what an accessor returns directly.
 */
#pragma once

#include "engine/core/Ref.h"
#include "game/Menus/BlackScreen.h"
#include "game/Menus/BossReward.h"
#include "game/Menus/ChestRoomMenu.h"
#include "game/Menus/Currency.h"
#include "game/Menus/GameUI.h"
#include "game/Menus/GiftMenu.h"
#include "game/Menus/HomeScreenMenu.h"
#include "game/Menus/LooseMenu.h"
#include "game/Menus/OfflineEarningsMenu.h"
#include "game/Menus/SettingsMenu.h"
#include "game/Menus/ShopMenu.h"
#include "game/Menus/SplashScreen.h"
#include "game/Menus/StartMenu.h"
#include "game/Menus/WinMenu.h"
#include "zandortools/Menus/MenuListBase.h"

namespace Menus {

// Every screen of the game, as the menu manager holds them (set when the scene is built). Game
// code reaches its screens only through this record:
//     MenuManager::Instance()->MenuList<Menus::MenuList>()->WinMenu()
// An accessor answers null once its screen is gone.
class MenuList : public ZandorTools::Menus::MenuListBase {
public:
    // The Menus:: prefix is needed because the accessors below share their names with the classes:
    // inside this class a bare BlackScreen means the member function, not the type.
    Engine::Ref<Menus::BlackScreen> blackScreen;
    Engine::Ref<Menus::BossReward> bossReward;
    Engine::Ref<Menus::ChestRoomMenu> chestRoomMenu;
    Engine::Ref<Menus::Currency> currency;
    Engine::Ref<Menus::GameUI> gameUI;
    Engine::Ref<Menus::GiftMenu> giftMenu;
    Engine::Ref<Menus::HomeScreenMenu> homeScreenMenu;
    Engine::Ref<Menus::LooseMenu> looseMenu;
    Engine::Ref<Menus::OfflineEarningsMenu> offlineEarningsMenu;
    Engine::Ref<Menus::SettingsMenu> settingsMenu;
    Engine::Ref<Menus::ShopMenu> shopMenu;
    Engine::Ref<Menus::SplashScreen> splashScreen;
    Engine::Ref<Menus::StartMenu> startMenu;
    Engine::Ref<Menus::WinMenu> winMenu;

    // The result is a raw pointer that does not notice the screen's destruction, so test it for
    // null and fetch it again instead of storing it.
    Menus::BlackScreen* BlackScreen() const { return blackScreen.Get(); }
    Menus::BossReward* BossReward() const { return bossReward.Get(); }
    Menus::ChestRoomMenu* ChestRoomMenu() const { return chestRoomMenu.Get(); }
    Menus::Currency* Currency() const { return currency.Get(); }
    Menus::GameUI* GameUI() const { return gameUI.Get(); }
    Menus::GiftMenu* GiftMenu() const { return giftMenu.Get(); }
    Menus::HomeScreenMenu* HomeScreenMenu() const { return homeScreenMenu.Get(); }
    Menus::LooseMenu* LooseMenu() const { return looseMenu.Get(); }
    Menus::OfflineEarningsMenu* OfflineEarningsMenu() const { return offlineEarningsMenu.Get(); }
    Menus::SettingsMenu* SettingsMenu() const { return settingsMenu.Get(); }
    Menus::ShopMenu* ShopMenu() const { return shopMenu.Get(); }
    Menus::SplashScreen* SplashScreen() const { return splashScreen.Get(); }
    Menus::StartMenu* StartMenu() const { return startMenu.Get(); }
    Menus::WinMenu* WinMenu() const { return winMenu.Get(); }
};

}  // namespace Menus
