#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ZandorTools::Menus {

class Menu;

// Put beside a Menu to say whether it follows the menu manager's invisible mode (in which the
// menus of the list keep their state but draw at alpha 0). A menu without one does not follow it.
class MenuVisibility : public Engine::Component {
public:
    using MenuType = ZandorTools::Menus::Menu;

    MenuVisibility() = default;

    // The Menu on the same scene object, looked up on first use and kept; null if there is none.
    MenuType* Menu();

    // Whether this menu follows the manager's invisible mode. Default false; set in the scene.
    bool InInvisibleList() const { return inInvisibleList_; }
    void InInvisibleList(bool value) { inInvisibleList_ = value; }

private:
    Engine::Ref<MenuType> _menu;
    bool inInvisibleList_ = false;
};

}  // namespace ZandorTools::Menus
