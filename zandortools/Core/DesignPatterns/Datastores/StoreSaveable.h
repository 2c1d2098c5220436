#pragma once

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "zandortools/Core/DesignPatterns/Datastores/ElementSaveable.h"
#include "zandortools/Core/DesignPatterns/Datastores/GuidGenerator.h"
#include "zandortools/Core/DesignPatterns/Datastores/Store.h"
#include "zandortools/Core/DesignPatterns/Datastores/StoreSave.h"

namespace ZandorTools::Core::DesignPatterns::Datastores {

// A store whose elements keep their state in one save file, "<data dir>/<saveName>.save".
// T must derive from ElementSaveable<>.
template <class T>
class StoreSaveable : public Store<T> {
public:
    std::shared_ptr<StoreSave> storeSave;  // created by Initialize, shared with the elements
    // A new GUID by default; give the store a stable name, or its file changes every run.
    std::string saveName = GuidGenerator::NewGuid();

    // Loads the store's file, hands it to every element, then initialises the elements in
    // list order (each reads its own record).
    void Initialize() override {
        storeSave = std::make_shared<StoreSave>(StoreSave::Create(saveName));
        storeSave->Load();
        for (const auto& element : this->elements) {
            if (element) {
                element->SetStoreSave(storeSave);
            }
        }
        Store<T>::Initialize();
    }

    // Every element puts its record into the store save, then the file is written once.
    // False when the write failed (logged) or the store was never initialised.
    bool Save() {
        if (!storeSave) {
            Engine::Log::Error("[Save] Store " + saveName + " saved before Initialize");
            return false;
        }
        for (const auto& element : this->elements) {
            if (element) {
                element->Save();
            }
        }
        return storeSave->Save();
    }
};

}  // namespace ZandorTools::Core::DesignPatterns::Datastores
