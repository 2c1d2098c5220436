// The key/value store: any bytes as prefs.json in the data directory.
#include <cstddef>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/KeyValueStore.h"
#include "fuzz/FuzzScratch.h"

// Puts the bytes on disk as the store's own file, makes the store load them, then runs typed reads
// and one write over the result.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Engine::LogCapture quiet;
    const auto& directory = Fuzz::ScratchDirectory();
    // Clears whatever an earlier input left, so each run depends on its own bytes alone.
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    Engine::DataDirectory::Set(directory);
    Fuzz::WriteInput(directory / Engine::KeyValueStore::kFileName, data, size);
    // The store is static and outlives one call, so it has to reload after the new file is
    // written.
    Engine::KeyValueStore::Reload();
    Engine::KeyValueStore::GetInt("level");
    Engine::KeyValueStore::GetFloat("volume");
    Engine::KeyValueStore::GetString("name");
    Engine::KeyValueStore::HasKey("coins");
    Engine::KeyValueStore::SetInt("level", 3);
    return 0;
}
