#pragma once

#include "engine/core/Component.h"

namespace ZandorTools::ItemMaster {
class IItem;
}

namespace ZandorTools::Shop {

// A view on a shop cell that shows one capability of the cell's item. The cell calls Init with
// its item once, and OnClick after its own click event. Both do nothing here.
class UIItem : public Engine::Component {
public:
    virtual void Init(ItemMaster::IItem& item) { (void)item; }
    virtual void OnClick() {}
};

}  // namespace ZandorTools::Shop
