#pragma once

#include "zandortools/Menus/Menu.h"

namespace Menus {

// The opening cover, shown at once when the game starts and hidden 2 s later.
class SplashScreen : public ZandorTools::Menus::Menu {};

}  // namespace Menus
