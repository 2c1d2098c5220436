#pragma once

#include "zandortools/Menus/Menu.h"

namespace Menus {

// The offline earnings screen. No flow of the game opens it; its payout comes with the reward
// screens.
class OfflineEarningsMenu : public ZandorTools::Menus::Menu {};

}  // namespace Menus
