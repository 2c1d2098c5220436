#pragma once

#include <string>
#include <vector>

namespace Engine {
struct Sprite;
}
namespace ZandorTools::ItemMaster {
class Item;
}

namespace ZandorTools::Shop {

// What one tab of the shop offers: its title and icon, and the items of its page in cell order.
// The items are assets owned elsewhere (the registry).
struct ShopPageData {
    std::string title;
    const Engine::Sprite* icon = nullptr;
    std::vector<ItemMaster::Item*> items;
};

}  // namespace ZandorTools::Shop
