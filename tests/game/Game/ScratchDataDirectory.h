#pragma once

#include <filesystem>

#include "engine/storage/DataDirectory.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/TempDir.h"

namespace FightTesting {

// Points the persistent data directory (the save file and the key/value store) at a fresh
// scratch directory for the lifetime of the object. As a base class listed before the engine
// fixture it is set before the engine starts and restored only after the engine is gone, so no
// file of a test ever lands in the real data directory.
class ScratchDataDirectory {
protected:
    ScratchDataDirectory() {
        Engine::DataDirectory::Set(dataDir.Path());
        Engine::KeyValueStore::Reload();
    }
    ~ScratchDataDirectory() {
        Engine::DataDirectory::Reset();
        Engine::KeyValueStore::Reload();
    }
    ScratchDataDirectory(const ScratchDataDirectory&) = delete;
    ScratchDataDirectory& operator=(const ScratchDataDirectory&) = delete;

    TestSupport::TempDir dataDir{"fight"};
};

}  // namespace FightTesting
