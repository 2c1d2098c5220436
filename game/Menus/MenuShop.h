#pragma once

#include "engine/core/Ref.h"
#include "zandortools/Menus/Menu.h"

namespace Menus {

// A bare menu that records itself as the static instance when it is created.
class MenuShop : public ZandorTools::Menus::Menu {
public:
    // The last created one (empty once it is destroyed).
    static MenuShop* Instance() { return m_instance.Get(); }

protected:
    void Awake() override { m_instance = this; }
    void OnDestroy() override {
        if (m_instance.Get() == this) {
            m_instance = {};
        }
        Menu::OnDestroy();
    }

private:
    static inline Engine::Ref<MenuShop> m_instance;
};

}  // namespace Menus
