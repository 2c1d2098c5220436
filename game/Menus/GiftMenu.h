#pragma once

#include "zandortools/Menus/Menu.h"

namespace Menus {

// The gift screen. No flow of the game opens it; its offers come with the reward screens.
class GiftMenu : public ZandorTools::Menus::Menu {};

}  // namespace Menus
