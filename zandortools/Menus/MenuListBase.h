#pragma once

namespace ZandorTools::Menus {

// The root of the record of typed screen references the menu manager hands out.
//
// The screens themselves (splash, home, fight overlay, win, shop...) are game classes, and the
// toolkit must not know them. So the toolkit only knows this empty polymorphic base: the game
// derives its record from it (`class MenuList : public ZandorTools::Menus::MenuListBase`, with
// one Engine::Ref per screen), whoever builds the scene gives the manager one instance
// (MenuManager::menuList, owned by the manager), and game code reads it back with its own type
// through MenuManager::MenuList<T>().
class MenuListBase {
public:
    MenuListBase() = default;
    virtual ~MenuListBase() = default;
    MenuListBase(const MenuListBase&) = default;
    MenuListBase& operator=(const MenuListBase&) = default;
    MenuListBase(MenuListBase&&) = default;
    MenuListBase& operator=(MenuListBase&&) = default;
};

}  // namespace ZandorTools::Menus
