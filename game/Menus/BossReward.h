#pragma once

#include "zandortools/Menus/Menu.h"

namespace Menus {

// The boss reward screen. No flow of the game opens it; its offers come with the reward screens.
class BossReward : public ZandorTools::Menus::Menu {};

}  // namespace Menus
