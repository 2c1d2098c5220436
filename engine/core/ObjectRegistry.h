#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

// Owns every scene object and component of the process and resolves ObjectIds. Slots are reused
// through a free list; serial numbers are not, so a Ref to a destroyed object stays empty even
// after its slot holds a new object.
class ObjectRegistry {
public:
    static ObjectRegistry& Instance();

    // Takes ownership and assigns the object its id.
    Object& Add(std::unique_ptr<Object> object);
    // Deletes the object now and frees its slot. Callers run the lifecycle hooks first.
    void Remove(ObjectId id);
    // The live object with this id, or nullptr.
    Object* Resolve(ObjectId id) const {
        if (id.serial == 0 || id.slot >= slots_.size()) {
            return nullptr;
        }
        const Slot& slot = slots_[id.slot];
        return slot.serial == id.serial ? slot.object.get() : nullptr;
    }
    void MarkPendingDestroy(Object& object) { object.pendingDestroy_ = true; }

    size_t LiveCount() const { return slots_.size() - freeSlots_.size(); }

private:
    struct Slot {
        std::unique_ptr<Object> object;
        uint64_t serial = 0;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    uint64_t nextSerial_ = 1;
};

}  // namespace Engine
