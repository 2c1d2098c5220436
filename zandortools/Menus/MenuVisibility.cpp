/*
 * Finds the Menu beside this component on demand, searching again whenever the held weak reference
 * reads empty.
 */
#include "zandortools/Menus/MenuVisibility.h"

#include "engine/core/SceneObject.h"
#include "zandortools/Menus/Menu.h"

namespace ZandorTools::Menus {

MenuVisibility::MenuType* MenuVisibility::Menu() {
    if (_menu.Get() == nullptr) {
        _menu = Owner().GetComponent<MenuType>();
    }
    return _menu.Get();
}

}  // namespace ZandorTools::Menus
