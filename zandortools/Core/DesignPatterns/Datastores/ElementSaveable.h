#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/JsonRecordReader.h"
#include "engine/storage/JsonRecordWriter.h"
#include "engine/storage/Record.h"
#include "zandortools/Core/DesignPatterns/Datastores/Element.h"
#include "zandortools/Core/DesignPatterns/Datastores/StoreSave.h"

namespace ZandorTools::Core::DesignPatterns::Datastores {

// ElementSaveable<> is the untyped base (a store hands every element its StoreSave through
// it); ElementSaveable<T> is an element whose state is the save record T.
template <class T = void>
class ElementSaveable;

template <>
class ElementSaveable<void> : public Element {
public:
    // Empty base for the save records of elements.
    struct ElementSave {};

    // Shared with the store and its other elements; empty until SetStoreSave.
    std::shared_ptr<StoreSave> storeSave;

    void SetStoreSave(std::shared_ptr<StoreSave> save);

    // Puts this element's record into storeSave; nothing at this level.
    virtual void Save() {}
};

// T: the element's save record, an Engine::Record (usually deriving from ElementSave).
template <class T>
class ElementSaveable : public ElementSaveable<void> {
public:
    // Reads this element's record from storeSave (none when its GUID has no entry, or the
    // entry cannot be parsed), hands it to FromElementSave, then initialises the element.
    void Initialize() override {
        static_assert(Engine::Record<T>, "an element's save record lists its fields");
        std::optional<T> record;
        const std::string json = storeSave ? storeSave->GetData(Guid()) : std::string();
        if (!json.empty()) {
            T parsed{};
            const Engine::JsonRecordReader::Result result =
                Engine::JsonRecordReader::FromText(json, parsed, "element " + Guid());
            if (result.parsed) {
                record = std::move(parsed);
            } else {
                Engine::Log::Error("[Save] Could not read the saved state of element " + Guid() +
                                   ": " + result.error);
            }
        }
        FromElementSave(record ? &*record : nullptr);
        Element::Initialize();
    }

    // Puts the JSON text of ToElementSave() into storeSave under this element's GUID.
    void Save() override {
        ElementSaveable<void>::Save();
        if (!storeSave) {
            Engine::Log::Error("[Save] Element " + Guid() + " has no store save to save into");
            return;
        }
        storeSave->SetData(Guid(), Engine::JsonRecordWriter::ToText(ToElementSave()));
    }

    // `save` is null when there is no stored record; it lives only during the call.
    virtual void FromElementSave(const T* save) = 0;
    virtual T ToElementSave() const = 0;
};

}  // namespace ZandorTools::Core::DesignPatterns::Datastores
