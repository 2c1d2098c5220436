#pragma once

#include "engine/core/Ref.h"

namespace ZandorTools::Shop {

class UIShopPage;
class UIShopTab;

// A tab and the page it shows.
struct ShopTabAndPage {
    Engine::Ref<UIShopTab> tab;
    Engine::Ref<UIShopPage> page;
};

}  // namespace ZandorTools::Shop
