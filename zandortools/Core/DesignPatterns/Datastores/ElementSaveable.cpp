/*
 * Gives an element its share of the store's save; a null pointer leaves it without one.
 */
#include "zandortools/Core/DesignPatterns/Datastores/ElementSaveable.h"

#include <utility>

namespace ZandorTools::Core::DesignPatterns::Datastores {

void ElementSaveable<void>::SetStoreSave(std::shared_ptr<StoreSave> save) {
    storeSave = std::move(save);
}

}  // namespace ZandorTools::Core::DesignPatterns::Datastores
