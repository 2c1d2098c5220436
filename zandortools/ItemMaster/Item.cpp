#include "zandortools/ItemMaster/Item.h"

#include "engine/core/Log.h"

namespace ZandorTools::ItemMaster {

const std::string& Item::ItemID() const {
    if (internalId.empty()) {
        // Items are assets and never defined const, so registering through a read is sound; it
        // happens once, as the identifier is no longer empty afterwards.
        auto& self = const_cast<Item&>(*this);
        self.ProcessRegistration();
        Engine::Log::Warning("Item " + Name() + " has no identifier; using " + internalId +
                             " for this run.");
    }
    return internalId;
}

}  // namespace ZandorTools::ItemMaster
