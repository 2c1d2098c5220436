#pragma once

#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"

namespace Engine {

// A weak handle to an engine object (scene object or component). It reads as empty once its
// target is destroyed, so it may be kept across frames where a raw pointer may not.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): "none" reads naturally
    Ref(T* object) : id_(object != nullptr ? object->Id() : ObjectId{}) {}  // NOLINT
    Ref(T& object) : id_(object.Id()) {}                                    // NOLINT

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

    // The target, or nullptr when it is gone. Valid only until the current call returns.
    T* Get() const {
        Object* object = ObjectRegistry::Instance().Resolve(id_);
        return object != nullptr ? static_cast<T*>(object) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Alive and not waiting for end-of-frame destruction.
    bool IsAlive() const {
        T* object = Get();
        return object != nullptr && !object->IsPendingDestroy();
    }

    ObjectId Id() const { return id_; }
    void Reset() { id_ = ObjectId{}; }

    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    ObjectId id_{};
};

}  // namespace Engine
