/*
 * Runs the load functions from a copy of the list, so a registry change during a load cannot
 * invalidate the loop.
 */
#include "zandortools/Core/Startup/SingletonAssetRegistry.h"

namespace ZandorTools::Core::Startup {

void SingletonAssetRegistry::LoadAll() {
    const std::vector<Entry> entries = Entries();
    for (const Entry& entry : entries) {
        entry.load();
    }
}

}  // namespace ZandorTools::Core::Startup
