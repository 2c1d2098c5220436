/*
 * Keeps the player's key count in a static cache in front of the key/value store, so the count
 * does not depend on a live instance.
 */
#include "zandortools/Chestroom/ChestroomManager.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/storage/KeyValueStore.h"

namespace ZandorTools::Chestroom {

int& ChestroomManager::StoredKeys() {
    static int keys = [] {
        // Read again from storage by the next application (tests run several in a row).
        Engine::Application::RegisterStaticReset([] { StoredKeys() = -1; });
        return -1;
    }();
    return keys;
}

int ChestroomManager::NbKeys() {
    int& keys = StoredKeys();
    if (keys < 0) {
        // Negative stored values become 0, because a negative cache means unread.
        keys = std::max(0, Engine::KeyValueStore::GetInt(NbKeysKey, 0));
    }
    return keys;
}

void ChestroomManager::NbKeys(int value) {
    StoredKeys() = value;
    Engine::KeyValueStore::SetInt(NbKeysKey, value);
}

void ChestroomManager::PlayerObtainedKey() {
    // With 3 required, a fourth key leaves the count at 3.
    NbKeys(std::min(NbKeys() + 1, nbRequiredKeys));
}

void ChestroomManager::Awake() {
    instance_ = this;
}

void ChestroomManager::OnDestroy() {
    // A newer instance stays registered when an older one goes.
    if (instance_.Get() == this) {
        instance_ = {};
    }
}

}  // namespace ZandorTools::Chestroom
