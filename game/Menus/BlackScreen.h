#pragma once

#include "zandortools/Menus/Menu.h"

namespace Menus {

// A full-screen black cover, hidden once a level has loaded.
class BlackScreen : public ZandorTools::Menus::Menu {};

}  // namespace Menus
