#pragma once

#include "engine/core/Object.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"

namespace ZandorTools::Core::Extensions {

// Destruction helpers for engine objects. Stateless.
class ObjectX {
public:
    ObjectX() = delete;

    // Marks the object (a scene object with its children and components, or a component) for
    // destruction at the end of the current frame and returns none, so the caller can clear its
    // reference in the same statement: `content = ObjectX::SafeDestroy(content);`.
    // forceImmediate is accepted for callers that ask for it, but destruction stays deferred:
    // destroying during the frame would pull objects out from under running callbacks.
    // A null or already destroyed object is ignored.
    template <class T>
    static T* SafeDestroy(T* obj, bool forceImmediate = false) {
        (void)forceImmediate;
        if (obj != nullptr) {
            Engine::Destroy(static_cast<Engine::Object*>(obj));
        }
        return nullptr;
    }
    template <class T>
    static Engine::Ref<T> SafeDestroy(const Engine::Ref<T>& obj, bool forceImmediate = false) {
        SafeDestroy(obj.Get(), forceImmediate);
        return {};
    }
};

}  // namespace ZandorTools::Core::Extensions
