#include "zandortools/Core/Startup/SingletonAssetRegistry.h"

namespace ZandorTools::Core::Startup {

std::vector<SingletonAssetRegistry::Entry>& SingletonAssetRegistry::Mutable() {
    static std::vector<Entry> entries;
    return entries;
}

void SingletonAssetRegistry::LoadAll() {
    const std::vector<Entry> entries = Entries();
    for (const Entry& entry : entries) {
        entry.load();
    }
}

}  // namespace ZandorTools::Core::Startup
