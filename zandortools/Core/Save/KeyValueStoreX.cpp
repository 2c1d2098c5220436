/*
 * Maps booleans to integers on the way into the engine's store and back on the way out.
 */
#include "zandortools/Core/Save/KeyValueStoreX.h"

#include "engine/storage/KeyValueStore.h"

namespace ZandorTools::Core::Save {

bool KeyValueStoreX::SetBool(std::string_view name, bool value) {
    return Engine::KeyValueStore::SetInt(name, value ? 1 : 0);
}

bool KeyValueStoreX::GetBool(std::string_view name) {
    // Compares with 1 instead of testing for non-zero, so a stored 2 reads as false.
    return Engine::KeyValueStore::GetInt(name, 0) == 1;
}

bool KeyValueStoreX::GetBool(std::string_view name, bool defaultValue) {
    return Engine::KeyValueStore::GetInt(name, defaultValue ? 1 : 0) == 1;
}

}  // namespace ZandorTools::Core::Save
