#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/storage/DataDirectory.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

namespace ItemMasterTesting {

// A fresh engine with the key/value store in a scratch data directory. Items are made in the
// application's asset registry, as the game keeps them: they outlive every scene object that
// listens to them.
class ItemStoreTest : public Testing::EngineTest {
protected:
    ItemStoreTest() {
        Engine::DataDirectory::Set(dir.Path());
        Engine::KeyValueStore::Reload();
    }
    ~ItemStoreTest() override {
        Engine::DataDirectory::Reset();
        Engine::KeyValueStore::Reload();
    }

    template <class T>
    T& MakeItem(std::string name, std::string identifier) {
        return app.Assets().Emplace<T>(std::move(name), std::move(identifier));
    }

    // Reads the store from its file, so a test sees what a restart would.
    static void Restart() { Engine::KeyValueStore::Reload(); }

    TestSupport::TempDir dir{"items"};
};

}  // namespace ItemMasterTesting
