#pragma once

#include "zandortools/Menus/Menu.h"

namespace Menus {

// The cosmetics shop screen. The game flow prepares it at start and asks it to refresh its
// notification badges after every change of the balance; the tabs, prices and purchases come
// with the shop itself.
class ShopMenu : public ZandorTools::Menus::Menu {
public:
    // Prepares the shop's controller (tabs and pages) once.
    void InitShopController();
    // Shows the badges where the player can afford a coin unlock.
    void RefreshNotifications();
};

}  // namespace Menus
