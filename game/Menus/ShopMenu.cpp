#include "game/Menus/ShopMenu.h"

namespace Menus {

void ShopMenu::InitShopController() {
    // No tabs or pages exist yet: the shop's items are not on sale in this build.
}

void ShopMenu::RefreshNotifications() {
    // Nothing can be bought yet, so no badge is due.
}

}  // namespace Menus
