#pragma once

#include "zandortools/Menus/Menu.h"

namespace Menus {

// The chest room screen. Its grid of chests and prizes come with the chest room rules; the game
// flow only hides it at start.
class ChestRoomMenu : public ZandorTools::Menus::Menu {};

}  // namespace Menus
