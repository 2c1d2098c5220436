#pragma once

#include <string>

namespace ZandorTools::ItemMaster {

// Anything with a stable string identifier under which its state is kept in the key/value store.
//
// The item interfaces are abstract classes. They all derive virtually from IItem, so an item that
// combines several capabilities (and, further up, a shop item that also has a picture) holds one
// IItem and answers one ItemID however it is reached.
class IItem {
public:
    virtual ~IItem() = default;

    // The identifier the item's keys are built from; never empty for the concrete item kinds.
    virtual const std::string& ItemID() const = 0;

protected:
    IItem() = default;
    IItem(const IItem&) = default;
    IItem& operator=(const IItem&) = delete;
};

}  // namespace ZandorTools::ItemMaster
