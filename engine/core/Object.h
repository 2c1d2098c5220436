#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// Identity of a live engine object: the registry slot plus a serial number that is never reused
// within the process. A stale id (its object destroyed, its slot reused) resolves to nothing.
struct ObjectId {
    uint32_t slot = 0;
    uint64_t serial = 0;  // 0 means "no object"

    bool IsNone() const { return serial == 0; }
    bool operator==(const ObjectId&) const = default;
};

// Base of every object the engine creates and destroys: scene objects and components. Objects
// are owned by the ObjectRegistry; code outside the engine refers to them across frames only
// through Ref<T>.
class Object {
public:
    Object() = default;
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    // True from the Destroy call until the end of the frame, when the object is deleted.
    bool IsPendingDestroy() const { return pendingDestroy_; }

private:
    friend class ObjectRegistry;
    friend class Application;
    ObjectId id_{};
    bool pendingDestroy_ = false;
    bool destroying_ = false;
};

}  // namespace Engine
