/*
 * Hands out registry slots, most recently freed first, and stamps each registration with a fresh
 * serial, which is how Resolve tells a slot's present object from an earlier one.
 */
#include "engine/core/ObjectRegistry.h"

#include "engine/core/Assert.h"

namespace Engine {

ObjectRegistry& ObjectRegistry::Instance() {
    static ObjectRegistry registry;
    return registry;
}

Object& ObjectRegistry::Add(std::unique_ptr<Object> object) {
    ENGINE_ASSERT(object != nullptr, "cannot register a null object");
    uint32_t index = 0;
    // If slot 3 was freed last, the next Add takes index 3 with a new serial, so ids of its former
    // object no longer match.
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.serial = nextSerial_++;
    slot.object = std::move(object);
    slot.object->id_ = ObjectId{index, slot.serial};
    return *slot.object;
}

void ObjectRegistry::Remove(ObjectId id) {
    if (Resolve(id) == nullptr) {
        return;
    }
    Slot& slot = slots_[id.slot];
    // Detach before deleting so that anything the destructor resolves sees the object as gone.
    std::unique_ptr<Object> doomed = std::move(slot.object);
    slot.serial = 0;
    freeSlots_.push_back(id.slot);
    doomed.reset();
}

}  // namespace Engine
